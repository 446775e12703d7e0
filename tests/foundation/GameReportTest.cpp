// The command line's line for a finished game: the same fields in the same order for both
// modes, shots for the shooter and moves for the classic mode.

#include "foundation/GameReport.h"

#include <gtest/gtest.h>

namespace foundation {
namespace {

TEST(GameReport, OneLinePerModeWithItsOwnCount) {
    GameReport shooter{.game = 2,
                       .score = 1024,
                       .best = 4096,
                       .moves = 57,
                       .maxValue = 256,
                       .frames = 9000,
                       .continues = 1,
                       .adverts = 3};
    EXPECT_EQ(
        ToJsonLine(shooter),
        R"({"game":2,"mode":"shooter","score":1024,"best":4096,"shots":57,"maxValue":256,"frames":9000,)"
        R"("continues":1,"adverts":3,"redPackets":0,"cash":0.0})");
    GameReport classic = shooter;
    classic.mode = GameReport::Mode::Classic;
    classic.continues = 0;
    classic.redPackets = 3;
    classic.cash = 2.3f;  // the balance as it is shown, not the float's long expansion
    EXPECT_EQ(
        ToJsonLine(classic),
        R"({"game":2,"mode":"classic","score":1024,"best":4096,"moves":57,"maxValue":256,"frames":9000,)"
        R"("continues":0,"adverts":3,"redPackets":3,"cash":2.3})");
}

}  // namespace
}  // namespace foundation
