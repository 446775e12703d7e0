// The dialogs' pops on their own: a pop-out cut short by a pop-in must leave the dialog up (its
// old end would otherwise hide it), and a dialog is on its way out only until it is hidden.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "redpacket/DialogPops.h"
#include "support/EngineFixture.h"

namespace redpacket {
namespace {

class DialogPopsTest : public support::EngineTest {
protected:
    engine::GameObject& dialog = engine().CreateObject("Dialog");
    DialogPops pops;
};

TEST_F(DialogPopsTest, APopOutEndsHiddenAndNoLongerLeaving) {
    bool after = false;
    pops.PopOutAndHide(engine().tweens(), &dialog, &dialog, [&after] { after = true; });
    EXPECT_TRUE(pops.IsLeaving(dialog));
    RunSeconds(DialogPops::kPopOutSeconds + 0.1f);
    EXPECT_FALSE(dialog.activeSelf());
    EXPECT_FALSE(pops.IsLeaving(dialog));
    EXPECT_TRUE(after);
}

TEST_F(DialogPopsTest, APopInDuringAPopOutKeepsTheDialogUpAtFullSize) {
    pops.PopOutAndHide(engine().tweens(), &dialog, &dialog);
    RunSeconds(DialogPops::kPopOutSeconds / 2);
    pops.Pop(engine().tweens(), dialog, true);
    EXPECT_FALSE(pops.IsLeaving(dialog));
    RunSeconds(DialogPops::kPopInSeconds + 0.1f);
    EXPECT_TRUE(dialog.activeSelf());
    EXPECT_FLOAT_EQ(dialog.transform.localScale.x, 1.f);
}

TEST_F(DialogPopsTest, ACardPoppedInBringsBackThePanelThatWasLeavingWithIt) {
    engine::GameObject& card = engine().CreateObject("Card", &dialog);
    pops.PopOutAndHide(engine().tweens(), &card, &dialog);
    EXPECT_TRUE(pops.IsLeaving(dialog));
    pops.Pop(engine().tweens(), card, true);
    EXPECT_FALSE(pops.IsLeaving(dialog));
    RunSeconds(DialogPops::kPopInSeconds + 0.1f);
    EXPECT_TRUE(dialog.activeSelf());
}

}  // namespace
}  // namespace redpacket
