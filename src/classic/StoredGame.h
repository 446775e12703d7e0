#pragma once
// The classic game kept in the preferences: the board under "blockIndexAndNumber" with its
// score under "score", and the "RestartGame" flag a restart control leaves for the next scene
// start. Apart from the controller, so that what a scene start resumes is decided on a store.

#include <optional>
#include <string>
#include <vector>

#include "classic/Board.h"
#include "classic/SaveFormat.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace classic {

inline constexpr const char* kSaveKey = "blockIndexAndNumber";
inline constexpr const char* kScoreKey = "score";
inline constexpr const char* kRestartKey = "RestartGame";

/// Stores the board and the score (logged as "存档" and the save string); the save string.
std::string SaveGame(engine::Engine& engine, const Board& board, int score);
/// The saved tiles, or none (with a warning naming the save) when they cannot be read.
[[nodiscard]] std::optional<std::vector<SavedTile>> LoadSavedTiles(engine::Engine& engine);
/// The saved score, never below 0.
[[nodiscard]] int SavedScore(const engine::Preferences& prefs);
/// A score was saved: the scene starts by resuming.
[[nodiscard]] bool HasSavedScore(const engine::Preferences& prefs);
/// A saved game that can be played on: a score, a readable board, and a move left.
[[nodiscard]] bool HasResumableSave(const engine::Preferences& prefs);

/// The next scene start begins a new game.
void AskRestart(engine::Preferences& prefs);
/// Whether a restart was asked for; it is used up here, so a board saved from now on
/// resumes on the next entry.
[[nodiscard]] bool TakeRestart(engine::Preferences& prefs);

}  // namespace classic
