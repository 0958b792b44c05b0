/*
 * Takes named locks through several objects and through a forked child to show that a name has one
 * holder at a time and stays taken while a process still shares it. The last tests cover how names
 * are told apart, by their full length and by folder.
 */
#include "platform/PlatInstanceLock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The process id keeps test runs going on at the same time from blocking each other.
std::string UniqueName(const char* what)
{
    return std::string("DovrinLockTest:") + what + ":" + std::to_string(::getpid());
}

TEST(PlatInstanceLockTest, OneHolderAtATime)
{
    const std::string name = UniqueName("one");
    PlatInstanceLock first, second;
    ASSERT_TRUE(first.Acquire(name));
    EXPECT_TRUE(first.IsHeld());
    EXPECT_FALSE(second.Acquire(name));
    EXPECT_FALSE(second.IsHeld());
    // Another name is another lock.
    PlatInstanceLock other;
    EXPECT_TRUE(other.Acquire(name + "-other"));

    first.Release();
    EXPECT_TRUE(second.Acquire(name));
}

TEST(PlatInstanceLockTest, TheLockGoesWithTheLastProcessHoldingIt)
{
    const std::string name = UniqueName("dead");
    PlatInstanceLock held;
    ASSERT_TRUE(held.Acquire(name));
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The child shares the lock and holds it until told to end; it ends
    // without releasing anything, as a killed program would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char c = 0;
        (void)!::read(go[0], &c, 1);
        ::_exit(0);
    }
    // The parent lets go, but the child inherited the lock through fork, so the name must still be
    // taken.
    held.Release();
    PlatInstanceLock after;
    EXPECT_FALSE(after.Acquire(name));

    const char c = 'x';
    ASSERT_EQ(::write(go[1], &c, 1), 1);
    ::close(go[0]);
    ::close(go[1]);
    int status = 0;
    // Waiting for the child makes sure that its share is gone before the next attempt.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(after.Acquire(name));
}

TEST(PlatInstanceLockTest, LongNamesStillLockApart)
{
    // The names differ only in their last character, after 200 others, so cutting them short would
    // make them collide.
    const std::string base = UniqueName("long") + std::string(200, 'x');
    PlatInstanceLock a, b, c;
    EXPECT_TRUE(a.Acquire(base + "a"));
    EXPECT_TRUE(b.Acquire(base + "b"));
    EXPECT_FALSE(c.Acquire(base + "a"));
}

TEST(PlatInstanceLockTest, NameIsPerFolder)
{
    std::string here, there;
    {
        TempDir a(true);
        here = PlatInstanceLockName("Dovrin");
    }
    {
        TempDir b(true);
        there = PlatInstanceLockName("Dovrin");
        EXPECT_EQ(there, PlatInstanceLockName("Dovrin"));
    }
    EXPECT_NE(here, there);
    EXPECT_EQ(here.rfind("Dovrin:", 0), 0u);
}

} // namespace
