// Where the lock that keeps a second copy from starting is taken: the first
// place whose file can be opened, never through a symbolic link, and no
// further place once another copy holds one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/sdl/instance_lock.h"
#include "tests/platform/temp_working_dir.h"

namespace fs = std::filesystem;

namespace {

enum class FirstPlace { Usable, InAMissingFolder, ALink, HeldByAnotherCopy };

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

}  // namespace
