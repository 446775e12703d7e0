// Sound through SDL2_mixer on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "platform/sdl/SdlAudio.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// Plays packaged and made-up clips through SdlAudio and checks voices, muting, warnings and a
// device that opens late. The fixture opens the device in its constructor and leaves audio_ empty
// where that fails, so tests that play through it first check it and skip. Play answers with a
// voice id, or 0 when nothing starts, and IsPlaying, SetMuted, SetVolume and Stop take that id.
class SdlAudioTest : public support::EngineFixture {
protected:
    SdlAudioTest() {
        // Set before Open, since SDL reads the variable when its audio starts; the last argument
        // replaces a value already there.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio_ = platform_sdl::SdlAudio::Open(engine().resources(), engine().log());
    }
    [[nodiscard]] std::vector<std::string> warnings() const { return log().Lines(engine::LogLevel::Warning); }
    std::unique_ptr<platform_sdl::SdlAudio> audio_;
};

TEST_F(SdlAudioTest, EveryClipTheGameNamesIsPackaged) {
    for (const char* clip : {"merge1", "merge2", "merge3", "merge4", "merge5", "merge6", "merge7", "merge8",
                             "hit", "coin", "button", "Move-Success", "GameOver", "bg3"}) {
        // Only files are looked up, so this runs without a device. Either ending will do.
        EXPECT_TRUE(engine().resources().FindFile(std::string("Audio/") + clip, {".ogg", ".wav"}).has_value())
            << clip;
    }
}

TEST_F(SdlAudioTest, MusicLoopsAndAMutedVoiceKeepsPlaying) {
    if (!audio_) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    // The last argument starts a voice muted: the music is heard, the effect is not, and both must
    // count as playing.
    const engine::VoiceId music = audio_->Play("bg3", true, 0.8f, false);
    const engine::VoiceId effect = audio_->Play("button", false, 1, true);
    ASSERT_NE(music, 0);
    ASSERT_NE(effect, 0);
    EXPECT_NE(music, effect);
    EXPECT_TRUE(audio_->IsPlaying(music));
    EXPECT_TRUE(audio_->IsPlaying(effect)) << "muted, yet playing";

    audio_->SetMuted(music, true);
    EXPECT_TRUE(audio_->IsPlaying(music));
    audio_->SetMuted(music, false);
    audio_->SetVolume(music, 0.2f);
    EXPECT_TRUE(audio_->IsPlaying(music));

    audio_->Stop(music);
    EXPECT_FALSE(audio_->IsPlaying(music));
    audio_->Stop(music);  // twice is harmless
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

// A sound file far larger than a clip is not decoded (that held the window for seconds): it is
// silent, with one warning.
TEST(SdlAudioFiles, AClipTooLargeIsNotDecoded) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const support::TempDir assets("audio");
    std::filesystem::create_directories(assets / "Audio");
    std::ofstream(assets / "Audio" / "huge.ogg").close();
    // 50u << 20 is 52,428,800 bytes, the 50 MB of the message. The file has to exist before it can
    // be resized.
    std::filesystem::resize_file(assets / "Audio" / "huge.ogg", 50u << 20);  // sparse: no time to write
    engine::Log log;
    support::LogCapture capture(log);
    engine::Resources resources(assets.path(), log);
    const auto audio = platform_sdl::SdlAudio::Open(resources, log);
    if (!audio) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    EXPECT_EQ(audio->Play("huge", false, 1, false), 0);
    EXPECT_EQ(audio->Play("huge", false, 1, false), 0);
    // Comparing the whole list shows that the second request added no warning.
    EXPECT_EQ(capture.Lines(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "Sound: the clip huge is 50 MB, more than a clip of the game can be; it is not played"});
}

TEST_F(SdlAudioTest, AnUnknownClipIsSilentAndWarnedOnce) {
    if (!audio_) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    EXPECT_EQ(audio_->Play("no-such-clip", false, 1, false), 0);
    EXPECT_EQ(audio_->Play("no-such-clip", true, 1, false), 0);
    // Id 0 stands for no voice, so asking about it must be harmless.
    EXPECT_FALSE(audio_->IsPlaying(0));
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_NE(warnings()[0].find("no-such-clip"), std::string::npos);
}

TEST_F(SdlAudioTest, ManyEffectsAtOnceGetChannelsOfTheirOwn) {
    if (!audio_) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    std::vector<engine::VoiceId> voices;
    for (int i = 0; i < 40; ++i) {
        // Looped, so that no clip ends before the check. SDL_mixer starts with 8 channels, so 40
        // voices need more to be made.
        voices.push_back(audio_->Play("bg3", true, 1, true));
    }
    for (engine::VoiceId v : voices) {
        EXPECT_TRUE(audio_->IsPlaying(v));
    }
}

TEST_F(SdlAudioTest, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    audio_.reset();  // one device at a time
    auto audio = platform_sdl::SdlAudio::OpenInBackground(engine().resources(), engine().log());
    // The music gets its id at once, even if the device is not open yet, and can be muted through
    // it.
    const engine::VoiceId music = audio->Play("bg3", true, 0.5f, false);
    ASSERT_NE(music, 0);
    EXPECT_TRUE(audio->IsPlaying(music));
    audio->SetMuted(music, true);
    // Waits at most 500 × 10 ms, five seconds; the first effect that starts ends the wait.
    for (int i = 0; i < 500 && audio->Play("button", false, 1, false) == 0; ++i) {
        SDL_Delay(10);  // the device is still opening: effects are skipped meanwhile
    }
    audio->Update();
    // Mix_QuerySpec answers 0 when no device is open, so a failed opening is skipped, not reported
    // as lost music.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) == 0) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    EXPECT_TRUE(audio->IsPlaying(music));  // now on a mixer channel, muted as asked
    audio->Stop(music);
    EXPECT_FALSE(audio->IsPlaying(music));
    EXPECT_EQ(warnings(), std::vector<std::string>{});
}

}  // namespace
