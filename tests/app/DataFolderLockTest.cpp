// One copy of the game per data folder.

#include "app/DataFolderLock.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/TempDir.h"

namespace app {
namespace {

// Takes the lock on one folder twice, then on another folder, then on the first again once its
// holder is gone, checking the error text along the way.
TEST(DataFolderLock, ASecondCopyOnTheFolderIsToldWhyItCannotStart) {
    const support::TempDir data("lock");
    std::string error;
    std::optional<DataFolderLock> first = DataFolderLock::Take(data.path(), error);
    ASSERT_TRUE(first);
    EXPECT_EQ(error, "");

    // Both locks are asked for by this one process, so the refusal has to hold within a process
    // too.
    const std::optional<DataFolderLock> second = DataFolderLock::Take(data.path(), error);
    EXPECT_FALSE(second);
    EXPECT_EQ(error, "the game is already running on the data folder " + data.path().string() +
                         "; close that copy first, or give this one another folder with --data-dir DIR");

    const support::TempDir other("lock");
    error.clear();
    EXPECT_TRUE(DataFolderLock::Take(other.path(), error)) << "another folder is free";

    first.reset();  // the first copy ends
    // Clears the text so that the last check proves a successful take leaves the error empty.
    error.clear();
    EXPECT_TRUE(DataFolderLock::Take(data.path(), error));
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace app
