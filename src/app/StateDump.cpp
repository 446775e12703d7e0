/*
 * Gathers the frame, the active scene, the modes' own dumps and the stored values into one JSON
 * object, and writes it to a file as indented text.
 */
#include "app/StateDump.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "app/Recording.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Preferences.h"
#include "foundation/GameModes.h"

namespace app {

nlohmann::json DumpState(engine::Engine& engine, const foundation::GameModes& modes) {
    nlohmann::json dump = {{"frame", engine.time().frameCount},
                           {"scene", engine.activeScene() != nullptr ? engine.activeScene()->name() : ""}};
    for (const foundation::GameModeRecord& mode : modes.All()) {
        // A mode that returns null adds no key, so readers must expect a mode's name to be absent.
        if (nlohmann::json game = mode.dumpState(engine); !game.is_null()) {
            dump[mode.name] = std::move(game);
        }
    }
    dump["store"] = StoreToJson(engine.prefs().Values());
    return dump;
}

bool WriteStateDump(engine::Engine& engine, const foundation::GameModes& modes,
                    const std::filesystem::path& file, std::string& error) {
    std::ofstream out(file, std::ios::trunc);
    // A stored text that is not UTF-8 is written with its bad bytes replaced, not refused.
    out << DumpState(engine, modes).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // Tested once, after the flush: a stream that failed to open stays failed, so this catches
    // that as well as a failed write.
    if (!out) {
        error = "the state dump " + file.string() + " could not be written";
        return false;
    }
    return true;
}

}  // namespace app
