#pragma once
// Moves the preferences' write-ahead log into the database on a thread of its own, with a
// connection of its own, so that no commit of a frame waits on the disk syncs of a checkpoint.
// A checkpoint never blocks the game's commits (it is "passive"), and what was committed is in
// the log until it has been copied: a crash or a kill in between loses nothing.

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace engine {

class Log;

class WalCheckpointer {
public:
    WalCheckpointer(std::filesystem::path file, Log& log);
    /// Finishes a checkpoint under way and ends the thread.
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    /// Asks for a checkpoint and returns at once; asks made while one runs are served by one more.
    void Request();
    /// Returns once no checkpoint runs or is asked for.
    void WaitIdle();
    /// Checkpoints run so far (each may have copied all, part or none of the log).
    [[nodiscard]] int completed() const;

private:
    void Loop();

    const std::filesystem::path file_;
    Log& log_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool requested_ = false;
    bool running_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;  // last: starts once the fields above are set
};

}  // namespace engine
