#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/data_folder.h"
#include "platform/common/log.h"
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

// What a folder holds of the game's kind of data: PNG, MP3 and WAV files in
// any case under Resources/ and sound/ (found in any case, through a link),
// two folders down at most, not through links inside.
TEST(DataFolder, CountsTheGamesKindOfFilesUnderResourcesAndSound) {
    namespace fs = std::filesystem;
    TempWorkingDir dir;
    fs::create_directories("full/Resources/image/deeper/deepest");
    fs::create_directories("full/Resources/image/folder.png");
    fs::create_directories("full/SOUND");
    for (const char* counted :
         {"full/Resources/voice.wav", "full/Resources/image/a.png", "full/Resources/image/b.PNG",
          "full/Resources/image/deeper/c.png", "full/SOUND/d.Mp3"})
        touch(counted);
    for (const char* passedOver : {"full/Resources/image/readme.txt", "full/x.png",
                                   "full/Resources/image/deeper/deepest/too_deep.png"})
        touch(passedOver);
    fs::create_directory_symlink(fs::absolute("full/Resources/image"), "full/SOUND/image");
    EXPECT_EQ(countGameData("full"), 5);

    fs::create_directories("linked");
    fs::create_directory_symlink(fs::absolute("full/Resources"), "linked/resources");
    EXPECT_EQ(countGameData("linked"), 4);

    fs::create_directories("empty/sound");
    fs::create_directories("empty/Resources/image");
    EXPECT_EQ(countGameData("empty"), 0);
}

// The paths go to whichever of the working directory and the program's
// folder holds more of the game's files, the working directory on a tie, and
// stay inside the folder chosen.
TEST(DataFolder, TheFolderHoldingMoreOfTheGamesFilesServes) {
    enum Chosen { Here, Program };
    const struct {
        const char* name;
        std::vector<const char*> here, program;  // files, or folders ending in '/'
        Chosen chosen;
    } cases[] = {
        {"empty sound/ here", {"sound/"}, {"Resources/image/time.png"}, Program},
        {"empty resources/ here", {"resources/"}, {"Resources/image/time.png"}, Program},
        {"fewer here", {"SOUND/a.mp3"}, {"Resources/image/time.png", "sound/b.mp3"}, Program},
        {"a tie", {"Resources/image/time.png"}, {"Resources/image/time.png"}, Here},
        {"more here", {"Resources/image/time.png", "sound/a.mp3"}, {"sound/b.mp3"}, Here},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkingDir dir;
        const std::filesystem::path program = std::filesystem::current_path() / "bin";
        const auto make = [](const std::filesystem::path& folder, const char* entry) {
            std::filesystem::create_directories((folder / entry).parent_path());
            if (!std::string_view(entry).ends_with('/')) touch((folder / entry).string());
        };
        for (const char* entry : c.here) make(".", entry);
        for (const char* entry : c.program) make(program, entry);
        touch("bin/outside.png");

        chooseDataFolder(program);
        const std::filesystem::path folder = c.chosen == Program ? program : "";
        EXPECT_EQ(resolve("Resources\\image\\time.png").path,
                  (folder / "Resources/image/time.png").string());
        EXPECT_EQ(resolve("Resources\\..\\..\\bin\\outside.png").path, "");
        EXPECT_EQ(resolve("..\\bin\\outside.png").path, "");
    }
    setDataFolder({});
}

// Once after the start-up's loads, the log says how many files were found
// where. Where any picture or most of the files were missing from a folder
// that held data, standard error says so too, once; where no folder held
// any, "No game data" has said it already.
TEST(DataFolder, MissingPicturesOrMostFilesAtStartUpAreSaidOnStandardErrorOnce) {
    const char* const picture = "Resources\\image\\a.png";
    const char* const sound = "Resources\\sound\\b.wav";
    const struct {
        bool withData;
        std::vector<const char*> asked;
        const char* line;   // the line logged, up to the folder
        const char* after;  // what follows the folder
        bool onStandardError;
    } cases[] = {
        {true, {picture, sound, "x.wav"}, "Data files at start-up: 2 of 3 found in ", "", false},
        {true,
         {picture, "x.wav", "y.mp3"},
         "Game data incomplete: 2 of the 3 files the game loads at start-up are missing from ",
         " (the log names each). ",
         true},
        {true,
         {picture, picture, sound, "x.png"},
         "Game data incomplete: 1 of the 4 files the game loads at start-up are missing from ",
         " (among them 1 of the 3 pictures; the log names each). ",
         true},
        {false, {picture, "x.wav", "y.png"}, "Data files at start-up: 0 of 3 found in ", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line + std::string(c.after));
        TempWorkingDir dir;
        std::filesystem::create_directories("Resources/image");
        std::filesystem::create_directories("Resources/sound");
        if (c.withData) {
            touch("Resources/image/a.png");
            touch("Resources/sound/b.wav");
        }
        chooseDataFolder("");
        kitlog::clearMemory();
        for (const char* path : c.asked) resolve(path);
        testing::internal::CaptureStderr();
        reportDataFiles();
        reportDataFiles();
        const std::string printed = testing::internal::GetCapturedStderr();
        const std::string folder = std::filesystem::current_path().string();
        ASSERT_EQ(kitlog::lines().size(), 1u);
        EXPECT_EQ(kitlog::lines()[0].rfind(c.line + folder + c.after, 0), 0u) << kitlog::lines()[0];
        EXPECT_EQ(printed, c.onStandardError ? kitlog::lines()[0] + "\n" : "");
    }
    kitlog::clearMemory();
}

}  // namespace
