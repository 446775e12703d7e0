// The kit's audio manager: saved switches, muting, named clips and the one-switch mode.

#include "audio/OldAudioManager.h"

#include <gtest/gtest.h>

#include <deque>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"

namespace audio {
namespace {

// Builds a manager with three effects and one music track, and reads what it played from the
// silent audio backend.
class OldAudioManagerTest : public support::EngineFixture {
protected:
    OldAudioManagerTest() : EngineFixture({.assetsDir = {}}) {
        OpenEmptyScene("empty");
        auto& host = engine().CreateObject("OldAudioManager");
        audio = &host.AddComponent<OldAudioManager>();
        audio->listSfx = {{"button"}, {"Move-Success"}, {"loop"}};
        audio->listMusic = {{"bg3"}};
        // The icon names for each switch, first for on and then for off.
        audio->sfxReachedEventArgs = {"soundOn", "soundOff"};
        audio->musicReachedEventArgs = {"musicOn", "musicOff"};
    }

    // The cast to a reference throws std::bad_cast if the engine runs on another backend, so a
    // wrong setup fails at once instead of reading nonsense.
    [[nodiscard]] const std::deque<engine::SilentAudio::Played>& played() {
        return dynamic_cast<engine::SilentAudio&>(engine().audio()).played();
    }

    OldAudioManager* audio = nullptr;
};

TEST_F(OldAudioManagerTest, SwitchesAreSavedAndMuteWithoutStopping) {
    audio->PlayMusic("bg3", true);
    engine::Image icon;
    // Both switches below are given this one icon, so it shows the state of whichever was switched
    // last.
    const std::vector<engine::Image*> images{&icon};
    audio->SwitchMusicVolume(images);
    EXPECT_FALSE(audio->IsEnableMusic());
    // The default of -1 tells a switch that was saved as off (0) from one never saved.
    EXPECT_EQ(engine().prefs().GetInt(kKeyMusic, -1), 0);
    EXPECT_TRUE(audio->musicSource->mute());
    EXPECT_TRUE(audio->musicSource->isPlaying()) << "a muted player keeps playing silently";
    EXPECT_EQ(icon.sprite, "musicOff");

    audio->SwitchSfxVolume(images);
    EXPECT_EQ(engine().prefs().GetInt(kKeySfx, -1), 0);
    EXPECT_TRUE(audio->sfxSource->mute());
    EXPECT_EQ(icon.sprite, "soundOff");
    audio->SwitchSfxVolume(images);
    EXPECT_EQ(engine().prefs().GetInt(kKeySfx, -1), 1);
    EXPECT_EQ(icon.sprite, "soundOn");
}

// With nothing stored, both switches come up on. A 0 then written straight to the preferences
// takes effect when GetSfx() reads it, which also mutes the player and raises the change event.
TEST_F(OldAudioManagerTest, ReadsStoredSwitchesWithOnAsDefault) {
    audio->Initialization();
    EXPECT_TRUE(audio->IsEnableSfx());
    EXPECT_TRUE(audio->IsEnableMusic());
    engine().prefs().SetInt(kKeySfx, 0);
    std::vector<std::string> raised;
    // Keeps the sprite name from each event, so the comparison below also proves that the event
    // was raised exactly once.
    audio->OnChangeSfxValue.push_back(
        [&](const AudioReachedEventArgs& args) { raised.push_back(args.spriteOff); });
    audio->GetSfx();
    EXPECT_FALSE(audio->IsEnableSfx());
    EXPECT_TRUE(audio->sfxSource->mute());
    EXPECT_EQ(raised, std::vector<std::string>{"soundOff"});
}

TEST_F(OldAudioManagerTest, PlaysClipsByExactName) {
    // The second argument of PlaySfx means the opposite of looping: false gives a looping effect,
    // and true one that plays once. In PlayMusic, true is the looping case.
    audio->PlaySfx("loop", false);
    ASSERT_EQ(played().size(), 1u);
    EXPECT_TRUE(played().back().loop);
    audio->PlaySfx("nothing", true);
    // Differs from "button" in case alone, which is enough to make it unknown.
    audio->PlaySfx("BUTTON", true);
    EXPECT_EQ(played().size(), 1u) << "unknown names play nothing";
    EXPECT_TRUE(audio->sfxSource->isPlaying()) << "and leave the looping effect running";
    audio->PlaySfx("button", true);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_EQ(played().back().clip, "button");
    EXPECT_FALSE(played().back().loop);
}

// Asking for the track that is already playing starts it anew, so two calls leave two entries, the
// second without looping.
TEST_F(OldAudioManagerTest, MusicRestartsAndStops) {
    audio->PlayMusic("bg3", true);
    audio->PlayMusic("bg3", false);
    ASSERT_EQ(played().size(), 2u);
    EXPECT_FALSE(played().back().loop);
    audio->PlayMusic("missing", true);
    EXPECT_FALSE(audio->musicSource->isPlaying()) << "an unknown track still stops the music";
    audio->PlayMusic("bg3", true);
    audio->StopMusic();
    EXPECT_FALSE(audio->musicSource->isPlaying());
}

// In this mode the effects switch drives both players, and the music's mute is the reverse of the
// effects' mute. Effects are set off first, so the first switch turns them on and mutes the music,
// and the second does the opposite.
TEST_F(OldAudioManagerTest, OneSwitchForBothPlayersMutesMusicWhileEffectsAreOn) {
    audio->isOneButtonSelect = true;
    audio->SetIsEnableSfx(false);
    audio->SwitchSfxVolume();  // on
    EXPECT_TRUE(audio->musicSource->mute());
    EXPECT_FALSE(audio->sfxSource->mute());
    audio->SwitchSfxVolume();  // off
    EXPECT_FALSE(audio->musicSource->mute());
    EXPECT_TRUE(audio->sfxSource->mute());
}

// A second manager does not take over as the instance, and the first outlives a scene load. A
// frame is run after each change so that its deferred work is done before the check.
TEST_F(OldAudioManagerTest, OneInstanceSurvivesSceneLoads) {
    auto& second = engine().CreateObject("Another");
    second.AddComponent<OldAudioManager>();
    engine().RunFrame();
    EXPECT_EQ(OldAudioManager::Instance(engine()), audio);
    engine().LoadScene("empty");
    engine().RunFrame();
    EXPECT_EQ(OldAudioManager::Instance(engine()), audio);
    audio->PlaySfx("button", true);
    EXPECT_EQ(played().back().clip, "button");
}

TEST_F(OldAudioManagerTest, SetupReplacesThePlayers) {
    // Kept just to compare addresses. The old player may be gone after the frame below, so this
    // pointer must not be dereferenced.
    auto* oldSfx = audio->sfxSource.Get();
    audio->SetupAudioSource();
    engine().RunFrame();
    EXPECT_NE(audio->sfxSource.Get(), oldSfx);
    int players = 0;
    // Counts the children that carry a player. Exactly two means the replaced pair did not stay
    // behind beside the new one.
    for (const auto& child : audio->gameObject().children()) {
        players += child->GetComponent<engine::AudioSource>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(players, 2);
    ASSERT_NE(audio->gameObject().Find("sfx"), nullptr);
    ASSERT_NE(audio->gameObject().Find("music"), nullptr);
}

}  // namespace
}  // namespace audio
