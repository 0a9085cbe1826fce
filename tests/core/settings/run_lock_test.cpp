#include "core/settings/run_lock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

TEST(RunLock, OnlyTheLastCopyToEndIsTheLast) {
    char pattern[] = "/tmp/penvox-lock-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string lock = std::string(pattern) + "/.penvox.lock";
    {
        auto first = std::make_unique<penvox::RunLock>(lock);
        auto second = std::make_unique<penvox::RunLock>(lock);
        auto third = std::make_unique<penvox::RunLock>(lock);
        EXPECT_FALSE(second->releaseAndCheckLast());  // two others still run
        second.reset();
        EXPECT_FALSE(first->releaseAndCheckLast());  // the third still runs
        EXPECT_FALSE(first->releaseAndCheckLast());  // asking twice changes nothing
        EXPECT_TRUE(third->releaseAndCheckLast());
    }
    // A copy started after the others ended is alone again.
    penvox::RunLock later(lock);
    EXPECT_TRUE(later.releaseAndCheckLast());
    std::filesystem::remove_all(pattern);
}

TEST(RunLock, WithoutALockFileEveryCopyIsTheLast) {
    penvox::RunLock nowhere("/nonexistent-folder/.penvox.lock");
    EXPECT_TRUE(nowhere.releaseAndCheckLast());
}

}  // namespace
