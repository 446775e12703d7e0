/*
 * Starts a program as a forked child, collects what it prints through two pipes and measures what
 * it used. The constructor leaves the parent with the read ends; WaitForError reads both until a
 * marker turns up, and Finish drains the rest, reaps the child and fills in the times and peak
 * memory. CpuSecondsSoFar reads /proc, so it has to be called before Finish. The destructor kills
 * and reaps a child that was never finished.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace bench {

namespace {
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
double Seconds(timeval t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}
}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv) {
    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0) {
        return;
    }
    started_ = Now();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) {
            args.push_back(const_cast<char*>(a.c_str()));
        }
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers inherited
        // from the parent, and 127 makes Finish return false.
        _exit(127);
    }
    // A pipe reports its end only once every write end is closed, so the parent must drop its own
    // copies or its reads would never see the end.
    close(out[1]);
    close(err[1]);
    out_ = out[0];
    err_ = err[0];
}

ChildProcess::~ChildProcess() {
    if (!finished_) {
        Kill();
        Finish();
    }
}

bool ChildProcess::WaitForError(const std::string& text) {
    char chunk[4096];
    pollfd fds[2] = {{err_, POLLIN, 0}, {out_, POLLIN, 0}};
    // The search covers everything read so far, so a text split over two reads is found, and one
    // already read returns at once.
    while (errors_.find(text) == std::string::npos) {
        if (poll(fds, 2, -1) < 0) {
            return false;
        }
        // Standard output is emptied here too, or a child filling that pipe would block before
        // writing the awaited text.
        if ((fds[1].revents & POLLIN) != 0) {
            const ssize_t got = read(out_, chunk, sizeof chunk);
            output_.append(chunk, static_cast<size_t>(std::max<ssize_t>(got, 0)));
        }
        if ((fds[0].revents & (POLLIN | POLLHUP)) != 0) {
            const ssize_t got = read(err_, chunk, sizeof chunk);
            if (got <= 0) {
                return false;
            }
            errors_.append(chunk, static_cast<size_t>(got));
        }
    }
    return true;
}

double ChildProcess::CpuSecondsSoFar() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the command's name (which may hold spaces) are numbers; utime and stime
    // are the 12th and 13th of them, in clock ticks.
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    // Skips the bracket and the space: in "7 (a b) S 1 ..." counting starts at S.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 1; i <= 13 && fields >> field; ++i) {
        if (i >= 12) {
            ticks += std::atof(field.c_str());
        }
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void ChildProcess::Kill() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (pid_ > 0 && !finished_) {
        kill(pid_, SIGKILL);
    }
}

bool ChildProcess::Finish() {
    if (pid_ <= 0 || finished_) {
        return false;
    }
    // Both pipes are drained until the child closes them, so that it never blocks on a full one.
    char chunk[4096];
    pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    int open = 2;
    while (open > 0 && poll(fds, 2, -1) >= 0) {
        for (pollfd& fd : fds) {
            if (fd.fd >= 0 && (fd.revents & (POLLIN | POLLHUP)) != 0) {
                const ssize_t got = read(fd.fd, chunk, sizeof chunk);
                if (got <= 0) {
                    close(fd.fd);
                    // poll ignores negative descriptors, so the closed pipe drops out while the
                    // other is drained.
                    fd.fd = -1;
                    --open;
                } else if (fd.fd == out_) {
                    // Standard error read here is discarded; errors() keeps what WaitForError
                    // gathered.
                    output_.append(chunk, static_cast<size_t>(got));
                }
            }
        }
    }
    int status = 0;
    rusage usage{};
    wait4(pid_, &status, 0, &usage);
    finished_ = true;
    // Wall time runs from just before the fork until the reaping, including any delay before
    // Finish was called.
    wallSeconds_ = Now() - started_;
    cpuSeconds_ = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    peakKilobytes_ = usage.ru_maxrss;
    // A child ended by a signal, as by Kill, gives false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string NewTempFolder(const std::string& purpose) {
    std::string pattern = "/tmp/twofold-" + purpose + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? made : "/tmp";
}

}  // namespace bench
