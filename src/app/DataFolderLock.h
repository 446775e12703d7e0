#pragma once
// One copy of the game per data folder: two copies on one folder would both write its store and
// mix their saves. The lock is the operating system's (flock) on the folder itself, so it also
// holds on a folder that cannot be written, and it ends with the process however that ends.

#include <filesystem>
#include <optional>
#include <string>

namespace app {

class DataFolderLock {
public:
    /// Takes the folder; none, with a message for the player in error, when another copy of the
    /// game holds it. A folder that cannot be locked at all is taken with a warning in error.
    [[nodiscard]] static std::optional<DataFolderLock> Take(const std::filesystem::path& dir,
                                                            std::string& error);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace app
