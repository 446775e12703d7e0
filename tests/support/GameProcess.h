#pragma once
// The `twofold` executable run as a player's shell runs it, in a process of its own (see
// ChildProcess). The tests of what only a whole process shows use it: replays, one copy per data
// folder, kills at random moments, networks that fail.

#include <chrono>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace support {

using GameRun = ChildRun;

class GameProcess : public ChildProcess {
public:
    /// Starts `twofold args…` (the executable named by TWOFOLD_EXECUTABLE).
    explicit GameProcess(const std::vector<std::string>& args) : ChildProcess(WithGame(args)) {}

private:
    static std::vector<std::string> WithGame(const std::vector<std::string>& args) {
        std::vector<std::string> all = {TWOFOLD_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
};

/// Runs the game to its end (at most `limit`).
inline GameRun RunGame(const std::vector<std::string>& args,
                       std::chrono::seconds limit = std::chrono::seconds(300)) {
    GameProcess game(args);
    return game.Wait(limit);
}

}  // namespace support
