#pragma once
// The `twofold` executable run as a player's shell runs it: in a process of its own, with its
// standard output and error kept in files, waited for or killed. The tests of what only a whole
// process shows use it: replays, one copy per data folder, kills at random moments, networks
// that fail.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace support {

struct GameRun {
    int status = -1;      ///< the exit status; -1 when killed or still running
    bool killed = false;  ///< ended by a signal
    std::string out;      ///< standard output
    std::string err;      ///< standard error
    double seconds = 0;   ///< how long it ran
};

class GameProcess {
public:
    /// Starts `twofold args…` (the executable named by TWOFOLD_EXECUTABLE).
    explicit GameProcess(const std::vector<std::string>& args) : files_("game") {
        std::vector<std::string> all = {TWOFOLD_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (files_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, (files_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        start_ = std::chrono::steady_clock::now();
        if (posix_spawn(&pid_, argv.front(), &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        if (pid_ > 0 && !run_) {
            Kill();
        }
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }

    /// Waits for the end, at most `limit`; killed when it has not ended by then.
    const GameRun& Wait(std::chrono::seconds limit = std::chrono::seconds(300)) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!run_ && std::chrono::steady_clock::now() < deadline) {
            Reap(WNOHANG);
            if (!run_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        }
        if (!run_) {
            Kill();
        }
        return *run_;
    }

    /// Sends the signal (SIGTERM: a system shutting down, SIGINT: Ctrl+C) and waits for the end.
    const GameRun& Signal(int signal, std::chrono::seconds limit = std::chrono::seconds(30)) {
        if (!run_ && pid_ > 0) {
            ::kill(pid_, signal);
        }
        return Wait(limit);
    }

    /// Ends the process with SIGKILL, as a crash or a power button would.
    const GameRun& Kill() {
        if (!run_ && pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Reap(0);
        }
        return *run_;
    }

private:
    void Reap(int flags) {
        int status = 0;
        if (pid_ <= 0) {
            run_.emplace();
            return;
        }
        if (waitpid(pid_, &status, flags) != pid_) {
            return;
        }
        GameRun run;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        run.killed = WIFSIGNALED(status);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = Read(files_ / "out");
        run.err = Read(files_ / "err");
        run_ = std::move(run);
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempDir files_;
    pid_t pid_ = -1;
    std::chrono::steady_clock::time_point start_;
    std::optional<GameRun> run_;
};

/// Runs the game to its end (at most `limit`).
inline GameRun RunGame(const std::vector<std::string>& args,
                       std::chrono::seconds limit = std::chrono::seconds(300)) {
    GameProcess game(args);
    return game.Wait(limit);
}

}  // namespace support
