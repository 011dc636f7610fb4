#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/common/data_folder.h"
#include "platform/common/path_resolver.h"
#include "tests/platform/temp_working_dir.h"

namespace {

void touch(const std::string& path) { std::ofstream(path) << "x"; }

struct Resolved {
    std::string path;
    std::string reason;
};

Resolved resolve(const std::string& gamePath) {
    Resolved r;
    r.path = resolvePath(gamePath, &r.reason);
    return r;
}

TEST(PathResolver, FindsFilesByWindowsPathsAndMismatchedCase) {
    TempWorkingDir dir;
    std::filesystem::create_directories("Resources/image");
    touch("Resources/image/time.png");
    touch("Resources/image/Logo_Play.PNG");
    EXPECT_EQ(resolve("Resources\\image\\time.png").path, "Resources/image/time.png");
    EXPECT_EQ(resolve("resources\\IMAGE\\logo_play.png").path, "Resources/image/Logo_Play.PNG");
    EXPECT_EQ(resolve(".\\Resources\\image\\..\\image\\time.png").path, "Resources/image/time.png");
}

TEST(PathResolver, FindsFilesNamedInShiftJis) {
    TempWorkingDir dir;
    std::filesystem::create_directory("sound");
    // "衝突（派手）.mp3" in code page 932, with an upper-case extension.
    touch("sound/\x8f\xd5\x93\xcb\x81i\x94h\x8e\xe8\x81j.MP3");
    // "ソ表.png": both characters end in the byte of a backslash.
    touch("sound/\x83\\\x95\\.png");
    // "！.png": its second byte is an upper-case I, which must not fold.
    touch("sound/\x81I.png");
    EXPECT_EQ(resolve("sound\\衝突（派手）.mp3").path,
              "sound/\x8f\xd5\x93\xcb\x81i\x94h\x8e\xe8\x81j.MP3");
    EXPECT_EQ(resolve("sound\\ソ表.png").path, "sound/\x83\\\x95\\.png");
    EXPECT_EQ(resolve("sound\\！.PNG").path, "sound/\x81I.png");
    // "（" is 0x81 0x69: the same bytes as "！" but for the case of the I.
    EXPECT_EQ(resolve("sound\\（.png").path, "");
}

TEST(PathResolver, RefusesPathsThatLeaveTheWorkingDirectory) {
    TempWorkingDir dir;
    std::filesystem::create_directory("inside");
    touch("inside/file.png");
    for (const char* path : {"..\\file.png", "inside\\..\\..\\file.png", "/etc/passwd",
                             "\\etc\\passwd", "C:\\file.png", ""}) {
        const Resolved r = resolve(path);
        EXPECT_EQ(r.path, "") << path;
        EXPECT_FALSE(r.reason.empty()) << path;
    }
}

TEST(PathResolver, MissingFilesAndDirectoriesGiveReasons) {
    TempWorkingDir dir;
    std::filesystem::create_directories("Resources/image.png");
    touch("Resources/plain");
    EXPECT_EQ(resolve("Resources\\missing.png").reason, "no such file");
    EXPECT_EQ(resolve("Resources\\image.png").reason, "is a directory");
    EXPECT_EQ(resolve("Resources\\plain\\x.png").path, "");
    EXPECT_EQ(resolve("Resources\\").reason, "is a directory");
}

// A working directory without Resources/ or sound/ sends the paths to the
// program's folder, and they stay inside it; a working directory with either
// (in any case) keeps them.
TEST(DataFolder, TheProgramsFolderServesWhereTheWorkingDirectoryHasNoData) {
    TempWorkingDir dir;
    const std::filesystem::path program = std::filesystem::current_path() / "bin";
    std::filesystem::create_directories(program / "Resources/image");
    touch("bin/Resources/image/time.png");
    touch("bin/outside.png");

    chooseDataFolder(program);
    EXPECT_EQ(resolve("Resources\\image\\time.png").path,
              (program / "Resources/image/time.png").string());
    EXPECT_EQ(resolve("Resources\\..\\..\\bin\\outside.png").path, "");
    EXPECT_EQ(resolve("..\\bin\\outside.png").path, "");

    std::filesystem::create_directories("SOUND");
    chooseDataFolder(program);
    EXPECT_EQ(resolve("Resources\\image\\time.png").reason, "no such file");
    setDataFolder({});
}

}  // namespace
