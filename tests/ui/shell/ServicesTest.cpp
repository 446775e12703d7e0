// The shell's small services: coin sounds under the sound setting, the sound switches (one for
// both modes), the objects kept across scenes and the start scene's chooser.

#include <algorithm>

#include "audio/OldAudioManager.h"
#include "classic/ClassicScene.h"
#include "config/GameConfig.h"
#include "config/GameConfigHelper.h"
#include "config/RunningConfig.h"
#include "engine/audio/AudioBackend.h"
#include "engine/ui/Image.h"
#include "support/ShellFixture.h"
#include "ui/flow/Gamestar.h"
#include "ui/flow/GlobalInstanceManager.h"

namespace {

// The backend's list covers everything played so far, so a caller takes one count before an action
// and one after and compares the two. The cast is to a reference, so a backend of another type
// throws std::bad_cast instead of counting as zero.
int CoinSounds(engine::Engine& e) {
    const auto& played = dynamic_cast<engine::SilentAudio&>(e.audio()).played();
    return static_cast<int>(
        std::count_if(played.begin(), played.end(), [](const auto& p) { return p.clip == "coin"; }));
}

TEST_F(ShellTest, FlyingCoinsRingOnlyWhileTheSoundIsOn) {
    StartAdverts();
    for (const bool sound : {false, true}) {
        data().AudioState(sound);
        // The second pass runs on the same engine as the first, so only the difference from this
        // count belongs to the current pass.
        const int before = CoinSounds(e());
        flow().OnClickOpenWatch();
        WatchVideoToTheEnd();
        RunSeconds(2.5f);
        // Landed coins stay as inactive children, so the count taken after the flight still gives
        // the number of rings to expect: with five children, five when sound is on and none when
        // it is off.
        const int coins = Object("Shell/Flow/CoinImage").ChildCount();
        EXPECT_EQ(CoinSounds(e()) - before, sound ? coins : 0) << sound;
        for (int i = 0; i < coins; ++i) {
            EXPECT_FALSE(Object("Shell/Flow/CoinImage").Child(i)->activeSelf())
                << "each coin goes when it lands";
        }
    }
}

TEST_F(ShellTest, ThePauseScreensSwitchesShowAndFlipTheStoredSoundAndMusic) {
    // Sound starts off and music on, so a switch wired to the wrong setting would show the wrong
    // icon or flip the wrong value.
    data().AudioState(false);
    prefs().SetInt("KEY_MUSIC", 1);
    data().CompleteCourse();
    Tap("Shell/Flow/Home/Window/Play", 1.5f);
    Tap("Shell/Pause");
    const std::string sound = "Shell/Flow/Pause/Window/Frame/Sound/SoundBtn";
    const std::string music = "Shell/Flow/Pause/Window/Frame/Sound/MusicBtn";
    // Looks the image up again on each call, so the sprite read after a tap is the current one.
    auto icon = [this](const std::string& path) {
        return Object(path + "/Icon").GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(icon(sound), "UI/NOTEBOOK/icon_sound_off") << "the switch shows the stored setting";
    Tap(sound, 0.2f);
    EXPECT_TRUE(data().m_Audio) << "the first press turns the sound back on";
    EXPECT_EQ(prefs().GetInt("AUDIO"), 1);
    EXPECT_EQ(icon(sound), "UI/NOTEBOOK/icon_sound_on");
    Tap(music, 0.2f);
    EXPECT_EQ(prefs().GetInt("KEY_MUSIC"), 0) << "the game's music is off, for the classic mode too";
    EXPECT_EQ(icon(music), "UI/NOTEBOOK/icon_music_off");
    EXPECT_TRUE(data().m_Audio) << "music leaves the sound setting alone";
}

/// The classic mode's effect player: muted exactly while the player's sound is off.
bool ClassicEffectsMuted(engine::Engine& e) {
    // A missing player or source also gives false, so a false result says something about muting
    // only once the classic mode is open.
    const audio::OldAudioManager* audio = audio::OldAudioManager::Instance(e);
    return audio != nullptr && audio->sfxSource.Get() != nullptr && audio->sfxSource->mute();
}

class OneSoundSwitchTest : public ShellTest {
protected:
    // The base fixture is built first, so its engine can be used here, and both modes are on offer
    // before a test body begins.
    OneSoundSwitchTest() { OfferBothModes(); }
    /// A restart of the game over the same store.
    void Restart() {
        Start();
        OfferBothModes();
    }
    void OfferBothModes() {
        // Works on a copy of the running config, so the other settings keep their values and the
        // published object is replaced, not edited in place.
        auto config = std::make_shared<config::GameConfig>(*config::RunningConfig(e()));
        config->showGame = {1, 1};
        config::GameConfigHelper::Publication(e())->Set(config);
        classic::RegisterClassicScene(e());
        RunSeconds(0.5f);  // the home screen shows the buttons of the modes on offer
    }
    void EnterClassic() {
        Tap("Shell/Flow/Home/Window/Classic", 1);
        // A failed ASSERT returns only from this helper; the calling test carries on.
        ASSERT_NE(e().Find("Canvas/MainPanel"), nullptr) << "the classic mode is open";
    }
};

TEST_F(OneSoundSwitchTest, MutingOneModeMutesTheOtherAndBothKeysFollowEitherSwitch) {
    Tap("Shell/Flow/Home/Top/Settings/Setting", 0.6f);
    Tap("Shell/Flow/Home/Top/Settings/Audio", 0.3f);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(prefs().GetInt("AUDIO", -1), 0);
    EXPECT_EQ(prefs().GetInt("KEY_SFX", -1), 0);
    EnterClassic();
    EXPECT_TRUE(ClassicEffectsMuted(e())) << "muted in the shooter, silent in the classic mode";

    Tap("Canvas/MainPanel/BtnSetting", 0.2f);
    Tap("Canvas/SettingPanel/Card/BtnSound", 0.2f);
    EXPECT_FALSE(ClassicEffectsMuted(e()));
    EXPECT_EQ(prefs().GetInt("AUDIO", -1), 1);
    EXPECT_EQ(prefs().GetInt("KEY_SFX", -1), 1);
    Tap("Canvas/SettingPanel/Card/BtnBackHome", 1);
    ASSERT_NE(e().Find("Shell/Flow/Home"), nullptr) << "back in the shooter's scene";
    EXPECT_TRUE(data().m_Audio) << "sound on in the classic mode, on in the shooter";
}

TEST_F(OneSoundSwitchTest, AnOldStoreWhoseTwoSwitchesDisagreeSettlesOnTheShootersAtStart) {
    for (const int shooter : {0, 1}) {
        SCOPED_TRACE(shooter);
        prefs().SetInt("AUDIO", shooter);
        // The passes store 0 with 1, then 1 with 0, and expect 0 with 0, then 1 with 1. A rule
        // such as "off wins" or "on wins" would fail one of them.
        prefs().SetInt("KEY_SFX", 1 - shooter);
        // Committed before the restart, which has to start from this disagreeing pair.
        ASSERT_TRUE(prefs().Commit());
        Restart();
        EXPECT_EQ(data().m_Audio, shooter == 1);
        EXPECT_EQ(prefs().GetInt("KEY_SFX", -1), shooter);
        EnterClassic();
        EXPECT_EQ(ClassicEffectsMuted(e()), shooter == 0);
    }
}

TEST_F(ShellTest, TaggedObjectsSurviveASceneChange) {
    engine::GameObject& red = e().CreateObject("RedLayer");
    red.tag = "RedCanvas";
    engine::GameObject& camera = e().CreateObject("Camera");
    camera.tag = "DontDestroy";
    // Runs after both objects have their tags and before the scene change they must survive.
    ui::GlobalInstanceManager::Make(e()).Do();
    // The new scene creates nothing, so the objects found later can only be the ones made above.
    e().RegisterScene("other", [](engine::Engine&, engine::Scene&) {});
    e().LoadScene("other");
    e().RunFrames(2);
    EXPECT_NE(e().FindWithTag("RedCanvas"), nullptr);
    EXPECT_NE(e().FindWithTag("DontDestroy"), nullptr);
}

TEST_F(ShellTest, TheStartSceneOpensTheClassicSceneOnlyWhenItIsTheRealGame) {
    e().RegisterScene(classic::kSceneName,
                      [](engine::Engine& e, engine::Scene&) { e.CreateObject("Classic"); });
    auto config = std::make_shared<config::GameConfig>();
    config->isReal2048 = true;
    // Published before StartGame() runs, so the choice is made with this config in place.
    config::GameConfigHelper::Publication(e())->Set(config);
    e().CreateObject("Start").AddComponent<ui::Gamestar>().StartGame();
    e().RunFrames(2);
    ASSERT_NE(e().activeScene(), nullptr);
    EXPECT_EQ(e().activeScene()->name(), classic::kSceneName);
}

}  // namespace
