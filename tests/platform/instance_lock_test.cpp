// The single-instance lock: one holder at a time, and the kernel frees it when the holder dies.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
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
}

// Without a usable XDG_RUNTIME_DIR: /run/user/<uid> when it is the user's, else a private folder
// in the temp folder, never one another user could have planted.
TEST(InstanceLock, RuntimeFolderWithoutXdgRuntimeDir) {
    test::TempDir places;
    const std::string own = places.Path() + "/run-user";
    ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
    const std::string none = places.Path() + "/no-run-user";
    const std::string temp = places.Path() + "/tmp";
    ASSERT_EQ(mkdir(temp.c_str(), 01777), 0);
    const std::string priv = temp + "/klr52m-" + std::to_string(getuid());
    std::string problem;
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative", "/no/such/folder"}) {
        SCOPED_TRACE(xdg ? xdg : "(unset)");
        EXPECT_EQ(RuntimeFolderAmong(xdg, own, temp, &problem), own);
        EXPECT_EQ(RuntimeFolderAmong(xdg, none, temp, &problem), priv);
    }
    struct stat st {};
    ASSERT_EQ(lstat(priv.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Opened to others since: made private again.
    ASSERT_EQ(chmod(priv.c_str(), 0777), 0);
    EXPECT_EQ(RuntimeFolderAmong(nullptr, none, temp, &problem), priv);
    ASSERT_EQ(lstat(priv.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // A link planted in its place is refused, naming the folder.
    ASSERT_EQ(rmdir(priv.c_str()), 0);
    ASSERT_EQ(symlink(own.c_str(), priv.c_str()), 0);
    EXPECT_EQ(RuntimeFolderAmong(nullptr, none, temp, &problem), "");
    EXPECT_NE(problem.find(priv), std::string::npos) << problem;

    // The lock itself, with the environment as a session without XDG_RUNTIME_DIR has it.
    ASSERT_EQ(unlink(priv.c_str()), 0);
    unsetenv("XDG_RUNTIME_DIR");
    setenv("TMPDIR", temp.c_str(), 1);
    if (RuntimeFolder() == priv) {
        InstanceLock first(kName);
        EXPECT_TRUE(first.Held()) << first.Problem();
        InstanceLock second(kName);
        EXPECT_FALSE(second.Held());
        EXPECT_EQ(second.Problem(), "");
        EXPECT_EQ(InstanceLock::LockPath(kName), priv + "/Zerk_KL-R52M_MPT__APP_Exclusive_Mutex.lock");
    }
    unsetenv("TMPDIR");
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
