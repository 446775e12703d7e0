#pragma once
// Children for the benchmarks that measure whole runs of the game: started from an argument
// list, their standard output and error read through pipes, their CPU time and peak memory
// taken from the kernel when they end.

#include <sys/types.h>
#include <string>
#include <vector>

namespace bench {

class ChildProcess {
public:
    /// Starts argv[0] with the arguments; what it prints is kept (standard output) or can be
    /// waited for line by line (standard error).
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    /// Reads standard error until some text appears; false when the child ends first.
    bool WaitForError(const std::string& text);
    /// CPU time (user + system, every thread) the running child has used so far.
    [[nodiscard]] double CpuSecondsSoFar() const;
    /// Ends the child at once.
    void Kill();
    /// Waits for the end. True when it exited with status 0.
    bool Finish();

    [[nodiscard]] const std::string& output() const { return output_; }
    /// Standard error as read so far (by WaitForError).
    [[nodiscard]] const std::string& errors() const { return errors_; }
    [[nodiscard]] double cpuSeconds() const { return cpuSeconds_; }  ///< user + system
    [[nodiscard]] double wallSeconds() const { return wallSeconds_; }
    [[nodiscard]] long peakKilobytes() const { return peakKilobytes_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    double started_ = 0;
    std::string output_;
    std::string errors_;
    double cpuSeconds_ = 0;
    double wallSeconds_ = 0;
    long peakKilobytes_ = 0;
    bool finished_ = false;
};

/// A new empty folder under the temporary folder (a fresh data folder for the game).
[[nodiscard]] std::string NewTempFolder(const std::string& purpose);

}  // namespace bench
