// The single-instance lock: one holder at a time, and the kernel frees it when the holder dies.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/temp_dir.h"

namespace klr {
namespace {

const char* const kName = "Zerk KL-R52M(MPT) APP Exclusive Mutex";

TEST(InstanceLock, PathInTheRuntimeFolderOrTmp) {
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    EXPECT_EQ(InstanceLock::LockPath(kName), runtime.Path() + "/Zerk_KL-R52M_MPT__APP_Exclusive_Mutex.lock");
    for (const char* bad : {"relative", "/no/such/folder"}) {
        setenv("XDG_RUNTIME_DIR", bad, 1);
        EXPECT_EQ(InstanceLock::LockPath("a b"), "/tmp/a_b-" + std::to_string(getuid()) + ".lock");
    }
}

TEST(InstanceLock, OneHolderAtATime) {
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    InstanceLock first(kName);
    EXPECT_TRUE(first.Held());
    {
        InstanceLock second(kName);
        EXPECT_FALSE(second.Held());
        InstanceLock other("another program");
        EXPECT_TRUE(other.Held());
    }
    first.Release();
    InstanceLock third(kName);
    EXPECT_TRUE(third.Held());
}

TEST(InstanceLock, ReleasedWhenTheHolderIsKilled) {
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held(kName);
        char c = held.Held() ? 'y' : 'n';
        (void)!write(ready[1], &c, 1);
        for (;;) pause();
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_FALSE(InstanceLock(kName).Held());
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(InstanceLock(kName).Held());
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace klr
