#pragma once
// What a resolution pass reports beyond the board: floating scores, merge particles, the
// sounds of shots, coins and merges, and the count of big merge results (the progress
// store's counters, the red-packet check). Apart from the pass so that the pass holds the
// board's rules only; the services are found once and kept, as every merge reaches them.

#include "engine/core/Math.h"
#include "foundation/SceneSingleton.h"

namespace audio {
class AudioManager;
}
namespace engine {
class Engine;
}

namespace core {

class EffectManager;
class ScoreHitManager;

class MergeReports {
public:
    void ShowScore(engine::Engine& engine, int score, engine::Vec3 pos);
    void PlayEffect(engine::Engine& engine, engine::Vec3 pos, int num);
    void PlayCombineAudio(engine::Engine& engine, int times);
    void PlayHitAudio(engine::Engine& engine);
    void PlayMoneyAudio(engine::Engine& engine);
    /// A new merge result: a red-packet check above the configured value, and the counters
    /// of 2048, 4096 and 8192.
    void CountBigNumber(engine::Engine& engine, int num);

private:
    foundation::CachedInstance<audio::AudioManager> audio_;
    foundation::CachedInstance<EffectManager> effects_;
    foundation::CachedInstance<ScoreHitManager> scoreHits_;
};

}  // namespace core
