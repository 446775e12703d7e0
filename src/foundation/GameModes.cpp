/*
 * Keeps the modes in a vector in the order they were added and finds them by walking it. Add is
 * the gate: names stay non-empty and unique, and the four functions are set, so RegisterScenes can
 * call them unchecked.
 */
#include "foundation/GameModes.h"

namespace foundation {

bool GameModes::Add(GameModeRecord mode) {
    if (mode.name.empty() || Find(mode.name) != nullptr || !mode.registerScene || !mode.makePlayer ||
        !mode.invariantFailures || !mode.dumpState ||
        (mode.home && WithConfigEntry(mode.home->configEntry) != nullptr)) {
        return false;
    }
    // Growing the vector can move the records, so pointers from Find or WithConfigEntry do not
    // outlast a later Add.
    modes_.push_back(std::move(mode));
    return true;
}

void GameModes::RegisterScenes(engine::Engine& engine) const {
    for (const GameModeRecord& mode : modes_) {
        mode.registerScene(engine, *this);
    }
}

const GameModeRecord* GameModes::Find(std::string_view name) const {
    for (const GameModeRecord& mode : modes_) {
        if (mode.name == name) {
            return &mode;
        }
    }
    return nullptr;
}

const GameModeRecord* GameModes::WithConfigEntry(std::size_t entry) const {
    for (const GameModeRecord& mode : modes_) {
        if (mode.home && mode.home->configEntry == entry) {
            return &mode;
        }
    }
    return nullptr;
}

std::string GameModes::Names(std::string_view separator) const {
    std::string names;
    for (const GameModeRecord& mode : modes_) {
        // An empty result marks the first mode, which works because Add refuses empty names.
        names += (names.empty() ? "" : std::string(separator)) + mode.name;
    }
    return names;
}

}  // namespace foundation
