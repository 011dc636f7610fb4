// A whole match played on a data tree in which every file the game loads is
// broken in its own way: the game neither crashes nor hangs, and Log.txt has
// exactly one line for each broken file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "game/actor.h"
#include "game/fresh_run.h"
#include "game/game_scene.h"
#include "game/main_loop.h"
#include "platform/headless/headless_backend.h"
#include "platform/kit.h"
#include "platform/common/log.h"
#include "platform/common/path_resolver.h"
#include "platform/canvas/png_loader.h"
#include "tests/platform/png_fixture_writer.h"
#include "tests/platform/temp_working_dir.h"
#include "tests/support/read_file.h"
#include "tests/support/source_directory.h"

namespace fs = std::filesystem;

namespace {

// The match runs 7201 updates and freezes for 180; the title then needs a few
// dozen passes to reach the exit entry. Far more passes mean a hang.
constexpr int PassLimit = 9000;

enum class Break {
    Missing,
    Empty,
    Truncated,       // cut inside the file, where decoding needs more
    OtherFormat,     // a PNG where a sound belongs, a sound where a PNG belongs
    Text,            // plain text under the file's name
    RandomBytes,     // seeded noise
    ZeroSizedPng,    // a PNG header that declares 0 x 0 pixels
    Wide,            // a valid PNG of 100000 x 1 pixels
    StripTooSmall,   // the good tile strip, one pixel too narrow for its tiles
    Directory,       // a directory under the file's name
    Unreadable,      // the good file without read permission
};

struct BrokenFile {
    const char* gamePath;  // as the game asks for it
    Break kind;
};

// Every file the game loads: its pictures (whole and cut into tiles), its
// sounds, voices and music, and the title's two sound files.
const BrokenFile brokenFiles[] = {
    {"Resources\\anim\\arrow.png", Break::Missing},
    {"Resources\\image\\indicator.png", Break::Empty},
    {"Resources\\image\\roupe.png", Break::Truncated},
    {"Resources\\image\\ice.png", Break::OtherFormat},
    {"Resources\\fog\\fog_4.png", Break::Wide},
    {"Resources\\image\\time.png", Break::Directory},
    {"Resources\\image\\icon.png", Break::Unreadable},
    {"Resources\\image\\hit.png", Break::RandomBytes},
    {"Resources\\image\\steam.png", Break::ZeroSizedPng},
    {"Resources\\image\\title2.png", Break::Truncated},
    {"Resources\\image\\logo2.png", Break::Empty},
    {"Resources\\image\\mask.png", Break::Missing},
    {"Resources\\image\\説明文_1.png", Break::Text},
    {"Resources\\image\\説明文_2.png", Break::Wide},

    {"Resources\\anim\\delete.png", Break::Missing},
    {"Resources\\anim\\fire.png", Break::Truncated},
    {"Resources\\anim\\player.png", Break::StripTooSmall},
    {"Resources\\anim\\player2.png", Break::Directory},
    {"Resources\\anim\\heater.png", Break::StripTooSmall},
    {"Resources\\anim\\nabe.png", Break::Wide},
    {"Resources\\anim\\slime.png", Break::StripTooSmall},
    {"Resources\\anim\\ushi.png", Break::Empty},
    {"Resources\\anim\\maguma.png", Break::StripTooSmall},
    {"Resources\\anim\\1pdanger.png", Break::StripTooSmall},
    {"Resources\\anim\\1pdanger_2.png", Break::OtherFormat},
    {"Resources\\anim\\2pdanger.png", Break::RandomBytes},
    {"Resources\\anim\\2pdanger_2.png", Break::ZeroSizedPng},
    {"Resources\\image\\a.png", Break::StripTooSmall},
    {"Resources\\anim\\logo_play.png", Break::StripTooSmall},
    {"Resources\\anim\\logo_exit.png", Break::Text},

    {"Resources\\sound\\衝突１.mp3", Break::RandomBytes},
    {"Resources\\sound\\衝突２.mp3", Break::Empty},
    {"Resources\\sound\\衝突（派手）.mp3", Break::Truncated},
    {"Resources\\sound\\チャージ.mp3", Break::OtherFormat},
    {"Resources\\sound\\（ぴゅーん).mp3", Break::Missing},
    {"Resources\\sound\\破壊（ラーメン１） (2).mp3", Break::Directory},
    {"Resources\\sound\\破壊（スライム） (1).mp3", Break::Text},
    {"Resources\\sound\\破壊成功.mp3", Break::RandomBytes},
    {"Resources\\voice\\1_あつい.wav", Break::Missing},
    {"Resources\\voice\\1_うおおお.wav", Break::Empty},
    {"Resources\\voice\\1_おわりだ.wav", Break::Truncated},
    {"Resources\\voice\\1_なにすんだ.wav", Break::OtherFormat},
    {"Resources\\voice\\1_むり.wav", Break::Text},
    {"Resources\\voice\\1_もういっちょ.wav", Break::RandomBytes},
    {"Resources\\voice\\1_やったぜ.wav", Break::Directory},
    {"Resources\\voice\\1_死亡.wav", Break::Unreadable},
    {"Resources\\voice\\2_あつい.wav", Break::Truncated},
    {"Resources\\voice\\2_いて.wav", Break::Missing},
    {"Resources\\voice\\2_うおおお.wav", Break::RandomBytes},
    {"Resources\\voice\\2_おせー.wav", Break::Empty},
    {"Resources\\voice\\2_もういっかい.wav", Break::OtherFormat},
    {"Resources\\voice\\2_やったね.wav", Break::Text},
    {"Resources\\voice\\2_やばい.wav", Break::Directory},
    {"Resources\\voice\\2_死亡.wav", Break::Truncated},
    {"Resources\\music\\main.mp3", Break::RandomBytes},
    {"Resources\\music\\op.mp3", Break::Truncated},
    {"Resources\\music\\vumbrel_kaze_kouya01.mp3", Break::OtherFormat},
    {"sound\\セレクト.mp3", Break::RandomBytes},
    {"sound\\決定.mp3", Break::Directory},
};

fs::path diskPath(const char* gamePath) { return fs::u8path(forwardSlashes(gamePath)); }

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    std::string chunk;
    auto bigEndian = [&chunk](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>(value >> shift);
    };
    bigEndian(static_cast<uint32_t>(data.size()));
    chunk += type + data;
    const std::string crcd = type + data;
    bigEndian(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(crcd.data()), static_cast<uInt>(crcd.size()))));
    return chunk;
}

// Signature and IHDR of an 8-bit RGB picture of 0 x 0 pixels, then IEND.
std::string zeroSizedPng() {
    const std::string header{"\0\0\0\0\0\0\0\0\x08\x02\0\0\0", 13};
    return std::string("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IEND", "");
}

bool writePicture(const fs::path& path, const Picture& picture) {
    PngFixture png;
    png.width = picture.width;
    png.height = picture.height;
    png.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < picture.height; ++y) {
        std::vector<unsigned char> row;
        for (int x = 0; x < picture.width; ++x) {
            const uint32_t pixel = picture.pixels[size_t(y) * picture.width + x];
            for (int shift : {16, 8, 0, 24})
                row.push_back(static_cast<unsigned char>(pixel >> shift));
        }
        png.rows.push_back(std::move(row));
    }
    return writePngFixture(path.string(), png);
}

// Writes the broken version of the file at `path`; `good` is the intact one.
void writeBroken(const fs::path& path, Break kind, const fs::path& good, const fs::path& root) {
    const bool isPng = path.extension() == ".png";
    switch (kind) {
    case Break::Missing:
        break;
    case Break::Empty:
        writeBytes(path, "");
        break;
    case Break::Truncated: {
        // A PNG loses its second half; a sound keeps only its first 24 bytes,
        // inside the header that says how it is encoded.
        const std::string bytes = readFile(good);
        writeBytes(path, bytes.substr(0, isPng ? bytes.size() / 2 : 24));
        break;
    }
    case Break::OtherFormat:
        fs::copy_file(isPng ? root / diskPath("Resources\\voice\\1_むり.wav")
                            : root / diskPath("Resources\\image\\icon.png"),
                      path);
        break;
    case Break::Text:
        writeBytes(path, "This is a text file, whatever its name says.\n");
        break;
    case Break::RandomBytes: {
        std::mt19937 generator(static_cast<unsigned>(path.string().size()));
        std::string bytes(4096, '\0');
        for (char& byte : bytes) byte = static_cast<char>(generator());
        writeBytes(path, bytes);
        break;
    }
    case Break::ZeroSizedPng:
        writeBytes(path, zeroSizedPng());
        break;
    case Break::Wide: {
        PngFixture wide;
        wide.width = 100000;
        wide.height = 1;
        wide.colourType = PNG_COLOR_TYPE_GRAY;
        wide.rows.push_back(std::vector<unsigned char>(100000, 0x80));
        ASSERT_TRUE(writePngFixture(path.string(), wide));
        break;
    }
    case Break::StripTooSmall: {
        Picture strip;
        std::string reason;
        ASSERT_TRUE(decodePngFile(good.string(), &strip, &reason)) << good << ": " << reason;
        Picture narrower;
        narrower.width = strip.width - 1;
        narrower.height = strip.height;
        for (int y = 0; y < strip.height; ++y) {
            const auto row = strip.pixels.begin() + ptrdiff_t(y) * strip.width;
            narrower.pixels.insert(narrower.pixels.end(), row, row + narrower.width);
        }
        ASSERT_TRUE(writePicture(path, narrower));
        break;
    }
    case Break::Directory:
        fs::create_directory(path);
        break;
    case Break::Unreadable:
        fs::copy_file(good, path);
        fs::permissions(path, fs::perms::none);
        break;
    }
}

// The log lines that name the game path with forward slashes, as in
// "Cannot load picture \"Resources/image/time.png\": …".
int linesNaming(const std::vector<std::string>& lines, const char* gamePath) {
    // Appended piece by piece: gcc 12 wrongly flags the chain of + as an overlapping copy.
    std::string quoted = "\"";
    quoted += diskPath(gamePath).string();
    quoted += "\": ";
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
        return line.find(quoted) != std::string::npos;
    }));
}

bool isLoadFailure(const std::string& line) { return line.rfind("Cannot load ", 0) == 0; }

std::vector<std::string> fileLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the run showed, and the input for the next pass: the players are kept
// alive so the match runs its full length and every enemy kind comes on; then
// the title's cursor goes down to the exit entry, which is confirmed.
struct MatchRun {
    InputState next;
    std::vector<int> states;
    bool matchCleared = false;
    int titlePasses = 0;

    void watch(int state, const Scenes& scenes) {
        if (states.empty() || states.back() != state) states.push_back(state);
        next = InputState{};
        if (state == StateMatch) {
            for (Player* player : {scenes.game.player1, scenes.game.player2})
                player->health = player->maxHealth;
            matchCleared = matchCleared || scenes.game.match->cleared;
        } else if (state == StateTitle) {
            ++titlePasses;
            next.keys[KeyS] = titlePasses == 30;
            next.keys[KeyReturn] = titlePasses == 40;
        }
    }
};

TEST(BrokenData, AWholeMatchOnBrokenFilesLogsEachOnceAndEndsNormally) {
    const fs::path root = sourceDirectory();
    if (!fs::exists(root / "Resources") || !fs::exists(root / "sound"))
        GTEST_SKIP() << "no data files beside the sources";
    // Root reads a file whatever its permissions say.
    const bool unreadableIsReadable = geteuid() == 0;
    if (unreadableIsReadable)
        std::cout << "Running as root: the files without read permission still load, so "
                     "they are expected to log nothing\n";

    TempWorkingDir directory;
    for (const BrokenFile& file : brokenFiles) {
        const fs::path path = diskPath(file.gamePath);
        fs::create_directories(path.parent_path());
        writeBroken(path, file.kind, root / path, root);
    }

    HeadlessBackend backend;
    backend.setLogFile("Log.txt");  // in the scratch folder, to be read back
    FreshRun fresh(backend);
    backend.setPassLimit(PassLimit);
    MatchRun run;
    backend.setInputSource([&run](int) { return run.next; });
    LoopHooks hooks;
    hooks.startState = StateMatch;
    hooks.onDrawn = [&run](int state, const Scenes& scenes) { run.watch(state, scenes); };
    const int exitCode = runGame(hooks);

    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(run.states, (std::vector<int>{StateMatch, StateTitle}));
    EXPECT_TRUE(run.matchCleared);
    EXPECT_LT(backend.passesStarted(), PassLimit) << "the title's exit entry ended the run";

    const std::vector<std::string>& lines = kitlog::lines();
    for (const BrokenFile& file : brokenFiles) {
        const bool logs = !(file.kind == Break::Unreadable && unreadableIsReadable);
        EXPECT_EQ(linesNaming(lines, file.gamePath), logs ? 1 : 0) << file.gamePath;
    }
    int failures = 0;
    for (const std::string& line : lines) failures += isLoadFailure(line);
    int expected = 0;
    for (const BrokenFile& file : brokenFiles)
        expected += !(file.kind == Break::Unreadable && unreadableIsReadable);
    EXPECT_EQ(failures, expected) << "a load failure of a file outside the list";
    EXPECT_EQ(fileLines("Log.txt"), lines);
    if (HasFailure())
        for (const std::string& line : lines) std::cout << "Log.txt: " << line << '\n';
}

}  // namespace
