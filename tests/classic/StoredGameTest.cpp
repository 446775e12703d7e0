// The stored classic game on a store alone: which saves can be played on.

#include "classic/StoredGame.h"

#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "support/EngineFixture.h"

namespace classic {
namespace {

// Each case writes a save string and a score straight into the preferences and asks
// HasResumableSave about them, so the verdict comes from the stored values alone.
class StoredGameTest : public support::EngineTest {};

TEST_F(StoredGameTest, OnlyAScoredReadableBoardWithAMoveLeftResumes) {
    // Twos and fours alternate like a chessboard over all sixteen cells, so no two neighbours
    // match and no move is left.
    constexpr const char* kFull = "0,2|1,4|2,2|3,4|4,4|5,2|6,4|7,2|8,2|9,4|10,2|11,4|12,4|13,2|14,4|15,2";
    struct Case {
        const char* save;
        int score;
        bool resumes;
    };
    for (const Case& t : {Case{"0,2|5,4", 12, true}, Case{"0,2|5,4", 0, false}, Case{"0,2|5,4", -3, false},
                          Case{"0,2|0,4", 12, false}, Case{"", 12, false}, Case{kFull, 12, false}}) {
        engine().prefs().SetString(kSaveKey, t.save);
        engine().prefs().SetInt(kScoreKey, t.score);
        EXPECT_EQ(HasResumableSave(engine().prefs()), t.resumes) << '"' << t.save << "\" " << t.score;
    }
}

}  // namespace
}  // namespace classic
