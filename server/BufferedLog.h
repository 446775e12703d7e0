#pragma once
// The server's log: lines gathered in memory and written out by a thread of their own about
// twice a second (and when much has gathered), so a busy server never waits on its log, and
// at most half a second of lines is lost to a kill.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace server {

class BufferedLog {
public:
    /// nullptr keeps it quiet.
    explicit BufferedLog(std::ostream* out,
                         std::chrono::milliseconds period = std::chrono::milliseconds(500));
    /// Writes what is left.
    ~BufferedLog();
    BufferedLog(const BufferedLog&) = delete;
    BufferedLog& operator=(const BufferedLog&) = delete;

    /// Adds one line (without its line feed).
    void Write(std::string_view line);

private:
    void WriteOut();

    std::ostream* out_;
    std::chrono::milliseconds period_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string pending_;
    bool stopping_ = false;
    std::thread writer_;
};

}  // namespace server
