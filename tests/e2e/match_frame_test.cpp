// One rendered frame of a running match on the headless backend, checked by
// pixel probes: the time bar and its icon, a player's body, its danger overlay
// and, once the time runs out, "CLEAR!!".
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/fresh_run.h"
#include "game/game_scene.h"
#include "game/main_loop.h"
#include "game/match.h"
#include "game/actor.h"
#include "platform/canvas/canvas.h"
#include "platform/headless/headless_backend.h"
#include "tests/platform/png_fixture_writer.h"
#include "tests/platform/temp_working_dir.h"

namespace {

constexpr uint32_t Black = 0x000000;
constexpr uint32_t BarBlue = 0x2040C0;
constexpr uint32_t IconGreen = 0x30C060;
constexpr uint32_t BodyRed = 0xFF0000;  // pure red survives the low-health red pulse
constexpr uint32_t DangerTile0 = 0x808000;
constexpr uint32_t DangerTile1 = 0xC000C0;
constexpr uint32_t DangerLater = 0x00A0A0;
constexpr uint32_t Yellow = 0xFFFF00;

// A picture of `colours.size()` tiles in one row, each one solid colour.
void writeTiles(const std::string& path, int tileWidth, int tileHeight,
                const std::vector<uint32_t>& colours) {
    PngFixture png;
    png.width = tileWidth * static_cast<int>(colours.size());
    png.height = tileHeight;
    png.colourType = PNG_COLOR_TYPE_RGB;
    std::vector<unsigned char> row;
    for (uint32_t colour : colours)
        for (int x = 0; x < tileWidth; ++x) {
            row.push_back(static_cast<unsigned char>(colour >> 16));
            row.push_back(static_cast<unsigned char>(colour >> 8));
            row.push_back(static_cast<unsigned char>(colour));
        }
    png.rows.assign(tileHeight, row);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(writePngFixture(path, png)) << path;
}

// Only the pictures probed here; every other file is missing and draws nothing.
void writeFixturePictures() {
    writeTiles("Resources/image/time.png", 640, 16, {BarBlue});
    writeTiles("Resources/image/icon.png", 32, 32, {IconGreen});
    writeTiles("Resources/anim/player.png", 64, 64, std::vector<uint32_t>(8, BodyRed));
    writeTiles("Resources/anim/1pdanger.png", 256, 96, {DangerTile0, DangerTile1});
    writeTiles("Resources/anim/1pdanger_2.png", 256, 96, {DangerLater, DangerLater});
    writeTiles("Resources/anim/2pdanger.png", 256, 96, {DangerLater, DangerLater});
}

struct Frame {
    bool seen = false;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[y * ScreenWidth + x] & 0xFFFFFF; }
    int countIn(uint32_t colour, int top, int bottom) const {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < ScreenWidth; ++x) count += at(x, y) == colour;
        return count;
    }
};

TEST(MatchFrame, ShowsTimeBarBodyDangerOverlayAndClearText) {
    TempWorkingDir directory;
    writeFixturePictures();

    HeadlessBackend backend;
    FreshRun fresh(backend);
    backend.setPassLimit(40);

    Frame running;  // frame 5: player 1 at low health since frame 1
    Frame clearing; // the pass whose update reached the time limit
    LoopHooks hooks;
    hooks.startState = StateMatch;
    hooks.onDrawn = [&](int state, const Scenes& scenes) {
        if (state != StateMatch) return;
        Match& match = *scenes.game.match;
        const std::vector<uint32_t> shown(backend.canvas().pixels(),
                                          backend.canvas().pixels() + ScreenWidth * ScreenHeight);
        if (match.frame == 1) scenes.game.player1->health = 10.0f;
        if (match.frame == 5 && !running.seen) {
            running = {true, shown};
            match.frame = match.length;  // the next update reaches the time limit
        }
        if (match.cleared && !clearing.seen) clearing = {true, shown};
    };
    EXPECT_EQ(runGame(hooks), 0);

    ASSERT_TRUE(running.seen);
    // The bar across the top, the icon at x = 5 * 608 / 7200 = 0 over it.
    EXPECT_EQ(running.at(400, 4), BarBlue);
    EXPECT_EQ(running.at(16, 4), IconGreen);
    EXPECT_EQ(running.at(16, 24), IconGreen);
    EXPECT_EQ(running.at(400, 40), Black);
    // Player 1's 64 x 64 body centred on its starting point (320, 150).
    EXPECT_EQ(running.at(320, 150), BodyRed);
    EXPECT_EQ(running.at(288, 120), BodyRed);
    EXPECT_EQ(running.at(250, 150), Black);
    // Player 1's overlay, tile 1 at frame 5, on the bottom-left 256 x 96;
    // player 2 at full health has none.
    EXPECT_EQ(running.at(10, 470), DangerTile1);
    EXPECT_EQ(running.at(255, 384), DangerTile1);
    EXPECT_EQ(running.at(256, 470), Black);
    EXPECT_EQ(running.at(10, 383), Black);
    EXPECT_EQ(running.at(630, 470), Black);
    EXPECT_EQ(running.countIn(Yellow, 0, ScreenHeight), 0);

    ASSERT_TRUE(clearing.seen);
    // "CLEAR!!" scaled ten times in the top band; the icon at the bar's end.
    EXPECT_GT(clearing.countIn(Yellow, 0, 160), 1000);
    EXPECT_EQ(clearing.countIn(Yellow, 160, ScreenHeight), 0);
    EXPECT_EQ(clearing.at(620, 16), IconGreen);
}

}  // namespace
