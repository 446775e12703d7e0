/*
 * Passes the side effects of a merge pass on to the score labels, particles, sounds and counters.
 * The label, particle and sound calls reach their service through a cached handle and do nothing
 * when it is absent, so merges resolve without it. CountBigNumber instead looks up the
 * configuration, red-packet manager and progress store on each call.
 */
#include "core/merge/MergeReports.h"

#include "audio/AudioManager.h"
#include "config/GameConfig.h"
#include "config/RunningConfig.h"
#include "core/merge/EffectManager.h"
#include "core/merge/MergeValue.h"
#include "core/merge/ScoreHitManager.h"
#include "core/progress/GameDataManager.h"
#include "engine/core/Engine.h"
#include "foundation/DebugManager.h"
#include "redpacket/RedPacketManager.h"

namespace core {

namespace {

/// One more on a milestone counter read back from the save, which may already stand at the top.
void CountUp(int& counter) {
    // Stops at INT_MAX instead of overflowing: 7 becomes 8, INT_MAX stays as it is.
    counter = AddScore(counter, 1);
}

}  // namespace

void MergeReports::ShowScore(engine::Engine& engine, int score, engine::Vec3 pos) {
    if (ScoreHitManager* labels = scoreHits_.Get(engine)) {
        labels->ShowScore(score, pos);
    }
}

void MergeReports::PlayEffect(engine::Engine& engine, engine::Vec3 pos, int num) {
    if (EffectManager* effects = effects_.Get(engine)) {
        effects->PlayEffect(pos, num);
    }
}

void MergeReports::PlayCombineAudio(engine::Engine& engine, int times) {
    if (audio::AudioManager* audio = audio_.Get(engine)) {
        audio->PlayCombineAudio(times);
    }
}

void MergeReports::PlayHitAudio(engine::Engine& engine) {
    if (audio::AudioManager* audio = audio_.Get(engine)) {
        audio->PlayHitAudio();
    }
}

void MergeReports::PlayMoneyAudio(engine::Engine& engine) {
    if (audio::AudioManager* audio = audio_.Get(engine)) {
        audio->PlayMoneyAudio();
    }
}

void MergeReports::CountBigNumber(engine::Engine& engine, int num) {
    // The comparison is strict: with a configured 512, a result of 512 asks for no check and 1024
    // does. It comes before the store test, so it works without a store.
    if (config::RunningConfig(engine)->shooterMinCanShowRedNum < num) {
        if (redpacket::RedPacketManager* redPacket = redpacket::RedPacketManager::Instance(engine)) {
            redPacket->CheckRedPacket();
        }
    }
    GameDataManager* store = GameDataManager::Instance(engine);
    if (store == nullptr || num < 2048 || num > 8192) {
        return;
    }
    switch (num) {
        case 2048:
            CountUp(store->m_process2048);
            break;
        case 4096:
            CountUp(store->m_process4096);
            break;
        case 8192:
            CountUp(store->m_process8192);
            break;
        // Reached only by values between the milestones, such as 3000; a power of two in this
        // range has its own case.
        default:
            foundation::DebugManager::Instance(engine).LogError("GamePlayManager.gaProcessBigNumCount error");
            break;
    }
}

}  // namespace core
