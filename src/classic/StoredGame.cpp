/*
 * Keeps one game in the preferences and answers what a scene start may do with it. The board
 * string and the score sit under separate keys, so the resume check looks at both. The restart
 * flag works once: AskRestart sets it, and the first TakeRestart that finds it clears it.
 */
#include "classic/StoredGame.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"

namespace classic {

std::string SaveGame(engine::Engine& engine, const Board& board, int score) {
    std::string save = SaveString(board);
    engine::Preferences& prefs = engine.prefs();
    prefs.SetString(kSaveKey, save);
    prefs.SetInt(kScoreKey, score);
    engine.log().Debug("存档" + save);
    return save;
}

std::optional<std::vector<SavedTile>> LoadSavedTiles(engine::Engine& engine) {
    const std::string saved = engine.prefs().GetString(kSaveKey);
    auto tiles = ParseSave(saved);
    if (!tiles) {
        constexpr std::size_t kShown = 120;  // enough to recognise the save without flooding the log
        engine.log().Warning("存档无法读取，开始新游戏: \"" + saved.substr(0, kShown) +
                             (saved.size() > kShown ? "…" : "") + "\"");
    }
    return tiles;
}

int SavedScore(const engine::Preferences& prefs) {
    return std::max(0, prefs.GetInt(kScoreKey));
}

bool HasSavedScore(const engine::Preferences& prefs) {
    // A stored score of 0 counts as no score, just like a negative one.
    return prefs.GetInt(kScoreKey) >= 1;
}

bool HasResumableSave(const engine::Preferences& prefs) {
    const auto tiles = ParseSave(prefs.GetString(kSaveKey));
    if (!HasSavedScore(prefs) || !tiles) {
        return false;
    }
    // The tiles go onto a scratch board so that CanMove can judge them; a readable save with no
    // move left gives false.
    Board saved;
    for (const SavedTile& tile : *tiles) {
        saved.Place(tile.index, tile.number);
    }
    return saved.CanMove();
}

void AskRestart(engine::Preferences& prefs) {
    prefs.SetInt(kRestartKey, 1);
}

bool TakeRestart(engine::Preferences& prefs) {
    if (prefs.GetInt(kRestartKey) != 1) {
        return false;
    }
    // Cleared before reporting true, so a second call gives false until AskRestart runs again.
    prefs.SetInt(kRestartKey, 0);
    return true;
}

}  // namespace classic
