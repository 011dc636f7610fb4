// Determinism: the long scripted run gives the same trace twice, and its
// digest is kept in the repository (tests/e2e/data/long_run.sha256), so any
// change of the game's behaviour shows as a changed digest. scripts/test
// checks the same digest with a Release build of the replay runner.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/sha256.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

// The arguments scripts/test passes to the Release build's replay runner too.
constexpr const char* longRunArguments = "--passes 20000 --script tests/e2e/data/long_run.txt";

TEST(Sha256, KnownDigests) {
    struct Case {
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 56 bytes: the length no longer fits the last block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(1000, 'a'),
         "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3"},
    };
    for (const Case& c : cases) EXPECT_EQ(sha256Hex(c.text), c.digest) << c.text.size() << " bytes";
}

TEST(LongReplay, SameTraceTwiceAndTheKeptDigest) {
    const fs::path root = sourceDirectory();
    const fs::path replay =
        fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tools" / "replay";
    const fs::path directory =
        fs::temp_directory_path() / ("long_replay_" + std::to_string(getpid()));
    fs::create_directories(directory);
    const fs::path first = directory / "first.jsonl", second = directory / "second.jsonl";

    // Both runs at once, from the repository's root where the data files are.
    const std::string run =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + replay.string() + "' " + longRunArguments;
    const std::string command = "cd '" + root.string() + "' && { " + run + " > '" + first.string() +
                                "' & " + run + " > '" + second.string() + "'; wait; }";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string trace = readFile(first);
    const bool same = trace == readFile(second);
    fs::remove_all(directory);

    EXPECT_TRUE(same) << "two runs of the same script differ";
    const std::string digest = sha256Hex(trace);
    std::string kept = readFile(root / "tests" / "e2e" / "data" / "long_run.sha256");
    kept = kept.substr(0, kept.find_first_of(" \n"));
    EXPECT_EQ(digest, kept)
        << "The long run's trace changed: the game behaves differently. If that is "
           "meant, explain the change in its commit and keep the new digest "
        << digest << " in tests/e2e/data/long_run.sha256.";
}

}  // namespace
