// The silent sound output of headless runs: it tells loops apart and remembers the latest
// clips, never all of them (a long autoplay plays millions).

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {
namespace {

TEST(SilentAudio, RemembersTheLatestClipsOnly) {
    SilentAudio audio;
    constexpr int kPlays = 100'000;
    for (int i = 0; i < kPlays; ++i) {
        audio.Play("clip" + std::to_string(i), false, 1, false);
    }
    ASSERT_EQ(audio.played().size(), SilentAudio::kPlaysKept);
    EXPECT_EQ(audio.played().back().clip, "clip" + std::to_string(kPlays - 1));
    EXPECT_EQ(audio.played().front().clip, "clip" + std::to_string(kPlays - SilentAudio::kPlaysKept));
}

TEST(SilentAudio, ALoopPlaysUntilStopped) {
    SilentAudio audio;
    const VoiceId music = audio.Play("bg3", true, 1, false);
    const VoiceId click = audio.Play("button", false, 1, false);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(click));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
}

}  // namespace
}  // namespace engine
