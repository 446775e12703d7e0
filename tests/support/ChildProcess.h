#pragma once
// A program run as a shell runs it: in a process of its own, with its standard output and error
// kept in files, waited for, stopped or killed.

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

struct ChildRun {
    int status = -1;      ///< the exit status; -1 when killed or still running
    bool killed = false;  ///< ended by a signal
    std::string out;      ///< standard output
    std::string err;      ///< standard error
    double seconds = 0;   ///< how long it ran
};

class ChildProcess {
public:
    /// Starts argv[0] with the arguments after it.
    explicit ChildProcess(std::vector<std::string> all) : files_("child") {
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
    ~ChildProcess() {
        if (pid_ > 0 && !run_) {
            Kill();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool started() const { return pid_ > 0; }
    [[nodiscard]] pid_t pid() const { return pid_; }
    /// Whether it has not ended yet.
    [[nodiscard]] bool Running() {
        Reap(WNOHANG);
        return pid_ > 0 && !run_;
    }
    /// What it has written to its standard error so far.
    [[nodiscard]] std::string ErrorSoFar() const { return Read(files_ / "err"); }

    /// Waits for the end, at most `limit`; killed when it has not ended by then.
    const ChildRun& Wait(std::chrono::seconds limit = std::chrono::seconds(300)) {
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

    /// Ends the process with SIGKILL, as a crash or a power button would.
    const ChildRun& Kill() {
        if (!run_ && pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Reap(0);
        }
        return *run_;
    }
    /// Asks the process to end (SIGTERM) and waits for it, at most `limit`.
    const ChildRun& Stop(std::chrono::seconds limit = std::chrono::seconds(30)) {
        return Signal(SIGTERM, limit);
    }
    /// Sends the signal (SIGTERM: a system shutting down, SIGINT: Ctrl+C) and waits for the end.
    const ChildRun& Signal(int signal, std::chrono::seconds limit = std::chrono::seconds(30)) {
        if (!run_ && pid_ > 0) {
            ::kill(pid_, signal);
        }
        return Wait(limit);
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
        ChildRun run;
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
    std::optional<ChildRun> run_;
};

}  // namespace support
