// The continue offer: the countdown track, the continues left, and the video that buys one.

#include "ui/panels/ContinuePanel.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::Color;
using engine::GameObject;

void BuildContinue(Builder& b, GameObject& parent) {
    GameObject& root = b.Stretch("Continue", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 60, 0}, {820, 960});
    b.Themed(&b.Caption(frame, "Title", "CONTINUE_TITLE", 68, kInk, {0, 380, 0}, {760, 100}),
             ThemeText::Continue);
    // The track is 360 high, so its top lies 180 above its centre. TimerRoot sits at 150, which is
    // 30 below that top, and gives the coin a local zero at this point.
    GameObject& track = b.Node("Track", frame, {0, 100, 0}, {70, 360});
    b.Picture(track, Sprite("progress_bg"));
    GameObject& timerRoot = b.Node("TimerRoot", track, {0, 150, 0}, {0, 0});
    GameObject& timer = b.Node("TimerImage", timerRoot, {}, {96, 96});
    b.Picture(timer, Sprite("coin"));
    GameObject& last = b.Node("ReturnTime", frame, {130, 100, 0}, {90, 90});
    // No sprite is named here: the disc is a plain red picture made round, with the "!" as a child
    // on top.
    b.Picture(last, "", Color::Rgb255(240, 70, 70)).round = true;
    b.Label(last, "Text", "!", 60, kWhite, {}, {80, 80});
    b.Caption(frame, "CountCaption", "CONTINUES_LEFT", 38, kInk, {-40, -140, 0}, {460, 60});
    engine::Text& count = b.Label(frame, "Count", "0", 48, kInk, {200, -140, 0}, {100, 60});
    GameObject& watch = b.TextButton("Watch", frame, {0, -270, 0}, {600, 140}, "button", "CONTINUE_WATCH", 52,
                                     b.Flow(&GameManager::WatchAD));
    // The icon lies over the button, so it must not take the clicks meant for it.
    b.Picture(b.Node("Video", watch, {-250, 4, 0}, {70, 70}), Sprite("icon_video")).raycastTarget = false;
    GameObject& no = b.Node("NoThanks", frame, {0, -400, 0}, {400, 80});
    engine::Text& noThanks = b.Caption(no, "Text", "NO_THANKS", 40, kInk, {}, {400, 80});
    b.Clickable(no, b.Flow(&GameManager::ContinueToGameOver));

    // Finish puts the panel in its registry slot before the two images below are set, so nothing
    // may open it until this function is done.
    auto& panel = b.Finish<ContinuePanel>(root, "Continue", &GameUIManager::m_Continue);
    panel.m_TimerImage = &timer;
    panel.m_ReturnTimeImage = &last;
    // The count text goes to the flow controller, not to the panel.
    b.flow.ContinueCountText = &count;
    b.Themed(CaptionOf(watch), ThemeText::WatchAdFree);
    b.Themed(&noThanks, ThemeText::WatchAdTip);
    b.Themed(&count, ThemeText::WatchAdTip2);
}

}  // namespace ui::scene
