/*
 * Ties the lock to one open descriptor: Take opens and locks it, a move hands it on and the
 * destructor closes it. An fd_ of -1 marks an object with nothing to close, either moved from or
 * made for a folder that could not be locked.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace app {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& dir, std::string& error) {
    // O_CLOEXEC keeps a program started by the game from inheriting the descriptor, which would
    // hold the lock after the game has ended.
    const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = "the data folder " + dir.string() + " cannot be locked (" + std::strerror(errno) +
                "); make sure no other copy of the game uses it";
        return DataFolderLock(-1);
    }
    // LOCK_NB makes the call fail at once with EWOULDBLOCK instead of waiting for the other copy
    // to quit.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int why = errno;
        close(fd);
        if (why == EWOULDBLOCK) {
            error = "the game is already running on the data folder " + dir.string() +
                    "; close that copy first, or give this one another folder with --data-dir DIR";
            return std::nullopt;
        }
        error = "the data folder " + dir.string() + " cannot be locked (" + std::strerror(why) +
                "); make sure no other copy of the game uses it";
        return DataFolderLock(-1);
    }
    return DataFolderLock(fd);
}

// Leaving -1 behind stops the source's destructor from closing the descriptor and so dropping the
// lock.
DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        if (fd_ >= 0) {
            close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        close(fd_);  // releases the lock
    }
}

}  // namespace app
