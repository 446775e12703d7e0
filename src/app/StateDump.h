#pragma once
// `--dump-state FILE`: the game as it stands at exit, as one JSON document: the frame, the
// scene, the running mode's board and scores under the mode's name (the shooter's columns,
// state, descent and next value; the classic tiles and state) and every value of the store.

#include <filesystem>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Engine;
}
namespace foundation {
class GameModes;
}

namespace app {

[[nodiscard]] nlohmann::json DumpState(engine::Engine& engine, const foundation::GameModes& modes);
/// Writes DumpState to the file; false, with a message in error, when it cannot be written.
bool WriteStateDump(engine::Engine& engine, const foundation::GameModes& modes,
                    const std::filesystem::path& file, std::string& error);

}  // namespace app
