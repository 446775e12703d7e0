// The continue offer: the countdown track, the continues left, and the video that buys one.

#include "ui/panels/ContinuePanel.h"
#include "ui/scene/ShellScreens.h"

namespace ui::scene {

using engine::Color;
using engine::GameObject;

ContinuePanel& BuildContinue(Builder& b, GameObject& parent, GameManager& flow, ContinueTexts& texts) {
    GameObject& root = b.Stretch("Continue", parent);
    b.Mask(root);
    GameObject& frame = b.Window(root, {0, 60, 0}, {820, 960});
    texts.title = &b.Label(frame, "Title", "CONTINUE_TITLE", 68, kInk, {0, 380, 0}, {760, 100});
    GameObject& track = b.Node("Track", frame, {0, 100, 0}, {70, 360});
    b.Picture(track, Sprite("progress_bg"));
    GameObject& timerRoot = b.Node("TimerRoot", track, {0, 150, 0}, {0, 0});
    GameObject& timer = b.Node("TimerImage", timerRoot, {}, {96, 96});
    b.Picture(timer, Sprite("coin"));
    GameObject& last = b.Node("ReturnTime", frame, {130, 100, 0}, {90, 90});
    b.Picture(last, "", Color::Rgb255(240, 70, 70)).round = true;
    b.Label(last, "Text", "", 60, kWhite, {}, {80, 80}).text = "!";
    b.Label(frame, "CountCaption", "CONTINUES_LEFT", 38, kInk, {-40, -140, 0}, {460, 60});
    texts.count = &b.Label(frame, "Count", "", 48, kInk, {200, -140, 0}, {100, 60});
    texts.count->text = "0";
    GameObject& watch = b.TextButton("Watch", frame, {0, -270, 0}, {600, 140}, "button", "CONTINUE_WATCH", 52,
                                     b.Flow(&GameManager::WatchAD));
    b.Picture(b.Node("Video", watch, {-250, 4, 0}, {70, 70}), Sprite("icon_video")).raycastTarget = false;
    texts.watch = CaptionOf(watch);
    GameObject& no = b.Node("NoThanks", frame, {0, -400, 0}, {400, 80});
    texts.noThanks = &b.Label(no, "Text", "NO_THANKS", 40, kInk, {}, {400, 80});
    b.Click(no, b.Flow(&GameManager::ContinueToGameOver));

    auto& panel = b.Finish<ContinuePanel>(root, "Continue");
    panel.m_TimerImage = &timer;
    panel.m_ReturnTimeImage = &last;
    flow.ContinueCountText = texts.count;
    return panel;
}

}  // namespace ui::scene
