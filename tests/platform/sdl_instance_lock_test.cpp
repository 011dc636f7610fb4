// Where the lock that keeps a second copy from starting is taken: the first
// place whose file can be opened and is a regular file of the user's own,
// never through a symbolic link, and no further place once another copy
// holds one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/sdl/instance_lock.h"
#include "tests/platform/sdl_test_support.h"
#include "tests/platform/temp_working_dir.h"

namespace fs = std::filesystem;

namespace {

enum class FirstPlace { Usable, InAMissingFolder, ALink, NotARegularFile, HeldByAnotherCopy };

TEST(SdlInstanceLock, TakesTheFirstPlaceThatCanHoldItButNoneAfterAnotherCopysLock) {
    const struct {
        const char* name;
        FirstPlace first;
        const char* held;  // empty: refused
        const char* reason;
    } cases[] = {
        {"usable", FirstPlace::Usable, "first.lock", ""},
        {"in a missing folder", FirstPlace::InAMissingFolder, "second.lock",
         "cannot open the lock file missing/first.lock: No such file or directory"},
        {"a link", FirstPlace::ALink, "second.lock",
         "cannot open the lock file first.lock: it is a symbolic link"},
        {"not a regular file", FirstPlace::NotARegularFile, "second.lock",
         "the lock file first.lock is not a regular file"},
        {"held by another copy", FirstPlace::HeldByAnotherCopy, "",
         "another copy of the game is running (lock file first.lock)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkingDir workingDir;
        std::string first = "first.lock";
        InstanceLock otherCopy;
        std::string reason;
        if (c.first == FirstPlace::InAMissingFolder) first = "missing/first.lock";
        if (c.first == FirstPlace::ALink) fs::create_symlink("elsewhere.lock", first);
        if (c.first == FirstPlace::NotARegularFile) {
            ASSERT_EQ(mkfifo(first.c_str(), 0600), 0) << std::strerror(errno);
        }
        if (c.first == FirstPlace::HeldByAnotherCopy) {
            ASSERT_TRUE(otherCopy.acquire(first, &reason));
        }

        InstanceLock lock;
        const bool held = lock.acquireFirstOf({first, "second.lock"}, &reason);
        EXPECT_EQ(held, *c.held != '\0') << reason;
        EXPECT_EQ(lock.heldPath(), c.held);
        EXPECT_EQ(held ? lock.passedOver() : reason, c.reason);
        EXPECT_FALSE(fs::exists("elsewhere.lock")) << "the link was followed";
        if (!held) {
            EXPECT_FALSE(fs::exists("second.lock")) << "a further place was taken";
        }
    }
}

// The user's runtime folder first where it is set, then /tmp with the user's
// id in the name; an empty setting counts as none.
TEST(SdlInstanceLock, DefaultPlacesAreTheRuntimeFolderThenTmpPerUser) {
    const std::string perUser = "/tmp/floe-" + std::to_string(::getuid()) + ".lock";
    {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", "/run/user/1234");
        EXPECT_EQ(InstanceLock::defaultPaths(),
                  (std::vector<std::string>{"/run/user/1234/floe.lock", perUser}));
    }
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", "");
    EXPECT_EQ(InstanceLock::defaultPaths(), std::vector<std::string>{perUser});
}

TEST(SdlInstanceLock, NamesEveryPlaceWhenNoneCanHoldIt) {
    TempWorkingDir workingDir;
    InstanceLock lock;
    std::string reason;
    EXPECT_FALSE(lock.acquireFirstOf({"a/floe.lock", "b/floe.lock"}, &reason));
    EXPECT_EQ(reason,
              "cannot open the lock file a/floe.lock: No such file or directory; "
              "cannot open the lock file b/floe.lock: No such file or directory");
    EXPECT_EQ(lock.heldPath(), "");
}

// Another user may make the lock's name in a shared folder such as /tmp and
// hold a lock on it: that is no copy of the game, and their file is left as
// it is.
TEST(SdlInstanceLock, PassesOverALockFileOfAnotherUserThatTheyHold) {
    if (::geteuid() == 65534) GTEST_SKIP() << "runs as uid 65534, the other user here";
    TempWorkingDir workingDir;
    std::ofstream("theirs.lock");
    if (::chown("theirs.lock", 65534, 65534) != 0) {
        GTEST_SKIP() << "cannot give a file to uid 65534 here: " << std::strerror(errno);
    }
    ASSERT_EQ(::chmod("theirs.lock", 0666), 0) << std::strerror(errno);
    ASSERT_EQ(mkfifo("fifo.lock", 0600), 0) << std::strerror(errno);
    const int theirLock = ::open("theirs.lock", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(theirLock, 0) << std::strerror(errno);
    ASSERT_EQ(::flock(theirLock, LOCK_EX | LOCK_NB), 0) << std::strerror(errno);

    InstanceLock lock;
    std::string reason;
    EXPECT_TRUE(lock.acquireFirstOf({"theirs.lock", "mine.lock"}, &reason)) << reason;
    EXPECT_EQ(lock.heldPath(), "mine.lock");
    EXPECT_EQ(lock.passedOver(), "the lock file theirs.lock belongs to uid 65534");

    InstanceLock refused;
    EXPECT_FALSE(
        refused.acquireFirstOf({"theirs.lock", "fifo.lock", "missing/floe.lock"}, &reason));
    EXPECT_EQ(reason,
              "the lock file theirs.lock belongs to uid 65534; "
              "the lock file fifo.lock is not a regular file; "
              "cannot open the lock file missing/floe.lock: No such file or directory");

    struct stat status {};
    ASSERT_EQ(::stat("theirs.lock", &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0666u);
    EXPECT_EQ(status.st_size, 0);
    ::close(theirLock);
}

}  // namespace
