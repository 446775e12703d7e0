#pragma once
// The classic game-over panel as the player sees it: the game's score, the caption of a new
// best ("新纪录") or of a plain score ("分数") in the player's language, and the star that
// fills over 1.5 s. Apart from the controller, which only decides that the game is over.

#include "classic/ClassicSceneRefs.h"

namespace engine {
class Engine;
class Object;
}  // namespace engine

namespace classic {

inline constexpr float kStarFillSeconds = 1.5f;

/// Shows the panel for a game that ended on `score`; the star fills in a routine of `host`.
void ShowGameOverPanel(engine::Engine& engine, const engine::Object& host, const ClassicSceneRefs& refs,
                       int score);

}  // namespace classic
