// The hold that running copies take for a read-change-write of a shared
// value: processes adding to one counter file under it never lose an addition.
#include "core/settings/exclusive_lock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A missing counter file or unreadable text reads as 0.
int readCounter(const std::string& path) {
    std::ifstream in(path);
    int value = 0;
    in >> value;
    return value;
}

// Four forked processes each add 1 a hundred and fifty times under the lock; the counter ends at
// exactly 600 only if no read-change-write overlapped another.
TEST(ExclusiveLock, ProcessesAddingUnderItLoseNoAddition) {
    char pattern[] = "/tmp/penvox-hold-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string lock = std::string(pattern) + "/.penvox-points.lock";
    const std::string counter = std::string(pattern) + "/counter";
    std::ofstream(counter) << 0;
    constexpr int kProcesses = 4, kAdditions = 150;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit so its forked copy runs no exit handlers or static
        // destructors; exit code 2 marks a lock that was not held.
        if (child == 0) {
            for (int i = 0; i < kAdditions; ++i) {
                const penvox::ExclusiveLock hold(lock);
                if (!hold.held()) ::_exit(2);
                const int value = readCounter(counter);
                ::usleep(50);  // the moment another writer would slip in
                std::ofstream(counter, std::ios::trunc) << value + 1;
            }
            ::_exit(0);
        }
    }
    // Each wait collects one child, whichever ends first.
    for (int p = 0; p < kProcesses; ++p) {
        int status = 0;
        ::wait(&status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(readCounter(counter), kProcesses * kAdditions);
    std::filesystem::remove_all(pattern);
}

// The lock file cannot be created in a folder that does not exist, so held() is false and the
// constructor returns at once.
TEST(ExclusiveLock, WithoutALockFileNothingIsHeldAndNothingWaits) {
    const penvox::ExclusiveLock nowhere("/nonexistent-folder/.penvox-points.lock");
    EXPECT_FALSE(nowhere.held());
}

}  // namespace
