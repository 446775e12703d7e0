#pragma once
// A folder of a test's own under the system's temporary folder: made empty, removed with the
// object. Names hold the process and a counter, so parallel test processes never share one.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace support {

class TempDir {
public:
    /// "<temporary folder>/twofold-<purpose>-<process>-<n>".
    explicit TempDir(std::string_view purpose = "test") {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("twofold-" + std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::filesystem::path operator/(const std::filesystem::path& part) const {
        return path_ / part;
    }

private:
    std::filesystem::path path_;
};

}  // namespace support
