#pragma once
// Input events as the lines of a recording, one JSON object each:
//   {"frame":12,"event":"down","x":540,"y":384,"finger":0}   pointer: down, move, up
//   {"frame":30,"event":"key","key":"Left","down":true}       a key pressed or released
//   {"frame":31,"event":"text","text":"abc"}                  typed text
//   {"frame":40,"event":"size","x":540,"y":960}               the screen size changed
//   {"frame":50,"event":"pause","on":true}                    the application was paused
//   {"frame":51,"event":"focus","on":false}                   … or lost its focus
// Positions are written as the shortest decimals that read back to the same float.

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/input/Input.h"

namespace engine {

[[nodiscard]] nlohmann::json ToJson(const InputEvent& event);
/// The event of a line; none, with the reason in error, when the line is not one.
[[nodiscard]] std::optional<InputEvent> ParseInputEvent(const nlohmann::json& line, std::string& error);

}  // namespace engine
