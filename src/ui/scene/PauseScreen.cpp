// The pause screen over the play screen: score, resume, restart, home, and the sound and music
// switches.

#include "ui/panels/SmallPanels.h"
#include "ui/scene/ShellScreens.h"
#include "ui/settings/SoundBtns.h"

namespace ui::scene {

using engine::GameObject;

namespace {

/// The sound and music switches side by side below the controls.
void SoundSwitches(Builder& b, GameObject& frame) {
    GameObject& row = b.Node("Sound", frame, {0, -400, 0}, {300, 110});
    // The component is added before the buttons because their handlers need a reference to it.
    auto& switches = row.AddComponent<SoundBtns>();
    // These are bare picture names, without the path that Sprite puts in front.
    switches.soundOn = "icon_sound_on";
    switches.soundOff = "icon_sound_off";
    switches.musicOn = "icon_music_on";
    switches.musicOff = "icon_music_off";
    // Each handler copies this reference and tests it at the click, so a component that is gone
    // turns the click into nothing.
    engine::Ref<SoundBtns> ref(&switches);
    GameObject& sound = b.IconButton("SoundBtn", row, {-75, 0, 0}, 110, "icon_sound_on", [ref] {
        if (SoundBtns* s = ref.Get()) {
            s->Sound();
        }
    });
    GameObject& music = b.IconButton("MusicBtn", row, {75, 0, 0}, 110, "icon_music_on", [ref] {
        if (SoundBtns* s = ref.Get()) {
            s->Music();
        }
    });
    // RoundFace creates the "Icon" child only for a non-null icon name, and the result of Find is
    // used here without a test. Both buttons must therefore keep passing an icon.
    switches.soundImage = sound.Find("Icon")->GetComponent<engine::Image>();
    switches.musicImage = music.Find("Icon")->GetComponent<engine::Image>();
}

}  // namespace

void BuildPause(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Pause", parent);
    b.Mask(root);
    // The frame reaches 520 below its centre. The switches, 110 high at -400, end at -455, so 65
    // remain beneath them; a further row needs a taller frame.
    GameObject& frame = b.Window(root, {0, 0, 0}, {760, 1040});
    b.Themed(&b.Caption(frame, "Title", "PAUSED", 76, kInk, {0, 410, 0}, {700, 110}), ThemeText::PauseHead);
    // Starts empty; PausePanel::Refresh writes the score once m_ScoreText is set below.
    engine::Text& score = b.Label(frame, "Score", "", 96, kInk, {0, 280, 0}, {700, 120});
    // Capturing the builder by reference is fine only because this helper is used during the
    // build. The function it returns holds the engine pointer, the slot and the operation, and
    // nothing of the builder.
    auto call = [&b](void (PausePanel::*operation)()) {
        return b.PanelCall(&GameUIManager::m_Pause, operation);
    };
    GameObject& resume = b.TextButton("Continue", frame, {0, 120, 0}, {540, 140}, "button", "RESUME", 56,
                                      call(&PausePanel::Continue));
    GameObject& restart = b.TextButton("Restart", frame, {0, -50, 0}, {540, 130}, "button_secondary",
                                       "RESTART", 50, call(&PausePanel::Restart));
    GameObject& home = b.TextButton("Home", frame, {0, -210, 0}, {540, 130}, "button_secondary", "HOME", 50,
                                    call(&PausePanel::Home));
    SoundSwitches(b, frame);
    // The three controls above already point at this slot, which is filled here, so their clicks
    // find the panel from now on.
    auto& panel = b.Finish<PausePanel>(root, "Pause", &GameUIManager::m_Pause);
    panel.m_ScoreText = &score;
    b.Themed(CaptionOf(resume), ThemeText::PauseContinue);
    b.Themed(CaptionOf(home), ThemeText::PauseText);
    b.Themed(CaptionOf(restart), ThemeText::PauseTry);
    b.Themed(&score, ThemeText::PauseScore);
}

}  // namespace ui::scene
