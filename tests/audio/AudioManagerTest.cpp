// The shooter's effects: gated by the sound setting, merge clips chosen by combo length.

#include "audio/AudioManager.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

// The clips are bare names and no assets folder is given. The tests compare the names that
// PlayedClips() reports, in playing order.
class AudioManagerTest : public support::EngineFixture {
protected:
    AudioManagerTest() : EngineFixture({.assetsDir = {}}) {
        OpenEmptyScene("main");
        audio = &engine().CreateObject("AudioManager").AddComponent<AudioManager>();
        audio->m_Combine = {{"combine0"}, {"combine1"}, {"combine2"}, {"combine3"}};
        audio->m_Hit = {"hit"};
        audio->m_Money = {"money"};
        // A callback rather than a value: a test can flip soundOn between two calls and the
        // manager follows.
        audio->soundSetting = [this] { return soundOn; };
    }

    AudioManager* audio = nullptr;
    bool soundOn = true;
};

TEST_F(AudioManagerTest, MergeClipByComboLength) {
    // No argument plays the first clip, and 2 picks index 2. A combo of 10 is past the end of the
    // four clips, so it gets the last, combine3.
    audio->PlayCombineAudio();
    audio->PlayCombineAudio(2);
    audio->PlayCombineAudio(10);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"combine0", "combine2", "combine3"}));
    audio->m_Combine.clear();
    audio->PlayCombineAudio(1);
    // With no merge clips the call plays nothing, so the count stays at 3.
    EXPECT_EQ(PlayedClips().size(), 3u);
}

TEST_F(AudioManagerTest, SoundSettingOffSilencesEveryEffect) {
    soundOn = false;
    audio->PlayCombineAudio(1);
    audio->PlayHitAudio();
    audio->PlayMoneyAudio();
    EXPECT_TRUE(PlayedClips().empty());
    soundOn = true;
    audio->PlayHitAudio();
    audio->PlayMoneyAudio();
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"hit", "money"}));
}

TEST_F(AudioManagerTest, IsTheSceneInstance) {
    EXPECT_EQ(AudioManager::Instance(engine()), audio);
}

}  // namespace
}  // namespace audio
