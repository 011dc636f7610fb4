/*
 * Checks the title scene through the recording fake: which pictures it loads and when, the order
 * and place of each draw, and the frame-driven glow and motion. It also checks menu input from
 * keys and pad and the sound calls it makes. `TitleTest` resets a scene and clears the calls, and
 * `updateHolding` writes the held pad bits and keys into the fake before each `update`. As the
 * cases show, `update` returns 0 to stay, 1 for play and -1 for exit. The last test runs the whole
 * main loop until the exit entry ends it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/main_loop.h"
#include "game/title_scene.h"
#include "platform/kit.h"
#include "tests/support/game_fixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {
// Picture handles as the fake issues them on the title's first reset, in load order.
constexpr int letter0 = 1, letter1 = 2, letter2 = 3;
constexpr int background = 4, logo = 5;
constexpr int play0 = 6, play1 = 7, play2 = 8;
constexpr int exit0 = 9, exit1 = 10;
// The exit strip's three tiles take 9 to 11, so the mask loaded after them gets 12.
constexpr int mask = 12;
constexpr int bgmTitle = 26;

// Moving the cursor plays `selectCall`. Confirming stops the title music (`stopCall`) and then
// plays `confirmCall`.
const std::string selectCall = "playSoundFile(sound\\セレクト.mp3, 1)";
const std::string confirmCall = "playSoundFile(sound\\決定.mp3, 0)";
const std::string musicCall = "playMusic(" + std::to_string(bgmTitle) + ", 3)";
const std::string stopCall = "stopMusicPiece(" + std::to_string(bgmTitle) + ")";

// Builds the fake's record of a plain picture draw, for comparing whole call lists.
std::string drawAt(int x, int y, int picture) {
    return "drawPicture(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
           std::to_string(picture) + ", 1)";
}

// What is held during one update.
struct Hold {
    // `pad` is a bit mask that is written to the fake's pad slot 1.
    int pad = 0;
    std::vector<int> keys;
};

class TitleTest : public GameTest {
protected:
    // The reset loads the pictures here, so each test's calls start with updates and draws only.
    TitleTest() {
        title.reset();
        fake.clearCalls();
    }

    // `keysDown` is emptied first so that keys held in an earlier update do not carry over.
    int updateHolding(const Hold& hold) {
        fake.padButtons[1] = hold.pad;
        fake.keysDown.clear();
        for (int key : hold.keys) fake.keysDown[key] = 1;
        return title.update();
    }

    // The music and file sound calls so far.
    std::vector<std::string> soundCalls() const {
        std::vector<std::string> found;
        for (const std::string& call : fake.calls)
            if (call.rfind("play", 0) == 0 || call.rfind("stop", 0) == 0) found.push_back(call);
        return found;
    }

    // The handle of the play entry and of the exit entry in a fresh draw.
    std::pair<std::string, std::string> drawnEntries() {
        fake.clearCalls();
        title.draw();
        const auto draws = fake.callsStartingWith("drawPicture");
        // A draw lists background, mask and logo first, so the 4th and 5th picture draws are the
        // play and exit entries.
        return {draws[3], draws[4]};
    }

    TitleScene title;
};

// Each tile list repeats its first tile as a fourth entry, giving a four-step cycle. A later reset
// loads nothing and starts no sound, but it sets `cursor` and `framesSinceReset` back to 0 and
// keeps the handles.
TEST_F(GameTest, TitleLoadsItsPicturesOnceInOrder) {
    TitleScene title;
    title.reset();
    EXPECT_THAT(fake.callsStartingWith("load"),
                ElementsAre("loadPictureTiles(Resources\\image\\a.png, 3, 3, 1, 66, 100, 1)",
                            "loadPicture(Resources\\image\\title2.png)",
                            "loadPicture(Resources\\image\\logo2.png)",
                            "loadPictureTiles(Resources\\anim\\logo_play.png, 3, 3, 1, 100, 50, 0)",
                            "loadPictureTiles(Resources\\anim\\logo_exit.png, 3, 3, 1, 100, 50, 0)",
                            "loadPicture(Resources\\image\\mask.png)"));
    EXPECT_THAT(title.playButtonTiles, ElementsAre(play0, play1, play2, play0));
    EXPECT_THAT(title.exitButtonTiles, ElementsAre(exit0, exit1, 11, exit0));

    title.cursor = 1;
    title.update();
    fake.clearCalls();
    title.reset();
    EXPECT_TRUE(fake.calls.empty()) << "a later reset loads nothing and starts no sound";
    EXPECT_EQ(title.cursor, 0);
    EXPECT_EQ(title.framesSinceReset, 0);
    EXPECT_EQ(title.maskPicture, mask);
}

// Before any update the glow parameter is 128, the letters sit at y 180 and the logo at 230,120.
TEST_F(TitleTest, EnteringDrawShowsTheResetValuesWithoutMusic) {
    title.draw();
    EXPECT_THAT(fake.calls, ElementsAre(drawAt(0, 0, background), "setBlendMode(2, 128)",
                                        drawAt(0, 0, mask), "setBlendMode(0, 255)",
                                        drawAt(230, 120, logo), drawAt(43, 300, play0),
                                        drawAt(43, 330, exit0), drawAt(0, 180, letter0),
                                        drawAt(66, 180, letter1), drawAt(132, 180, letter2)));
}

TEST_F(TitleTest, FirstUpdateStartsTheMusicOnceAndMovesTheLetters) {
    EXPECT_EQ(updateHolding({}), 0);
    EXPECT_THAT(soundCalls(), ElementsAre(musicCall));
    fake.clearCalls();
    title.draw();
    EXPECT_THAT(fake.calls, ElementsAre(drawAt(0, 0, background), "setBlendMode(2, 133)",
                                        drawAt(0, 0, mask), "setBlendMode(0, 255)",
                                        drawAt(238, 125, logo), drawAt(43, 300, play0),
                                        drawAt(43, 330, exit0), drawAt(0, 180, letter0),
                                        drawAt(66, 184, letter1), drawAt(132, 180, letter2)));

    fake.clearCalls();
    updateHolding({});
    EXPECT_TRUE(soundCalls().empty());
}

// `letterY` and `logoX` are computed in double from the frame and only then cast to float, so
// exact equality holds.
TEST_F(TitleTest, GlowAndPositionsFollowTheFrameInDoublePrecision) {
    // Frame 39 is near the glow's peak (parameter 255), frame 118 near its trough.
    struct Row {
        int frame;
        int glow;
    } rows[] = {{39, 255}, {118, 0}, {157, 127}};
    for (const Row& row : rows) {
        title.reset();
        for (int i = 0; i < row.frame; ++i) updateHolding({});
        fake.clearCalls();
        title.draw();
        EXPECT_EQ(fake.calls[1], "setBlendMode(2, " + std::to_string(row.glow) + ")")
            << "frame " << row.frame;
        const double t = row.frame;
        EXPECT_EQ(title.letterY[1], static_cast<float>(std::cos(t * 0.02) * 5.0 + 180.0));
        EXPECT_EQ(title.logoX, static_cast<float>(std::sin(t * 0.01 + 1.0) * 10.0 + 230.0));
    }
}

// The tile index is (cursorFrames/10)%4: frames 1-9 give tile 0, 30-39 give index 3 (`play0`
// again) and 40-41 wrap to 0.
TEST_F(TitleTest, SelectedEntryCyclesItsTilesEveryTenUpdates) {
    for (int cursorFrames = 1; cursorFrames <= 41; ++cursorFrames) {
        updateHolding({});
        const int tile = (cursorFrames / 10) % 4;
        const int expected[] = {play0, play1, play2, play0};
        EXPECT_EQ(drawnEntries(), std::make_pair(drawAt(43, 300, expected[tile]),
                                                 drawAt(43, 330, exit0)))
            << "cursorFrames " << cursorFrames;
    }
}

// After 15 updates the counter is in its second tile, so the exit entry first shows `exit1`. On
// the next pass the count starts over and it shows `exit0`.
TEST_F(TitleTest, MovedCursorShowsTheOldTileForOnePass) {
    for (int i = 0; i < 15; ++i) updateHolding({});
    updateHolding({0, {KeyS}});
    EXPECT_EQ(drawnEntries(), std::make_pair(drawAt(43, 300, play0), drawAt(43, 330, exit1)));
    updateHolding({0, {KeyS}});
    EXPECT_EQ(drawnEntries(), std::make_pair(drawAt(43, 300, play0), drawAt(43, 330, exit0)));
}

// Each case sets the cursor, holds the listed input for one update each and compares results,
// final cursor and sound calls.
struct MenuCase {
    const char* name;
    int cursor;                        // at the first update
    std::vector<Hold> updates;         // what is held in each update
    std::vector<int> results;          // each update's result
    int finalCursor;
    std::vector<std::string> sounds;   // every music and file sound call, in order
};

// Gives each case its name in test output.
void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.name; }

class TitleMenu : public TitleTest, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(TitleMenu, HeldInputMovesAndConfirms) {
    const MenuCase& c = GetParam();
    title.cursor = c.cursor;
    std::vector<int> results;
    for (const Hold& hold : c.updates) results.push_back(updateHolding(hold));
    EXPECT_THAT(results, ElementsAreArray(c.results));
    EXPECT_EQ(title.cursor, c.finalCursor);
    EXPECT_THAT(soundCalls(), ElementsAreArray(c.sounds));
}

// A held direction moves only once. Up and down together do nothing on play but go up on exit. A
// move and a confirm in the same update move first, then exit. A confirm held from the first
// update confirms, and keypad enter never does.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleMenu,
    ::testing::Values(
        MenuCase{"DownHeldMovesOnce", 0, {{0, {KeyS}}, {0, {KeyS}}, {0, {KeyS}}}, {0, 0, 0}, 1,
                 {musicCall, selectCall}},
        MenuCase{"PadDownMovesOnce", 0, {{PadDown, {}}, {PadDown, {}}}, {0, 0}, 1,
                 {musicCall, selectCall}},
        MenuCase{"UpOnPlayDoesNothing", 0, {{0, {KeyW}}}, {0}, 0, {musicCall}},
        MenuCase{"UpAndDownOnPlayDoNothing", 0, {{0, {KeyW, KeyS}}, {PadUp | PadDown, {}}},
                 {0, 0}, 0, {musicCall}},
        MenuCase{"UpAndDownOnExitGoUp", 1, {{PadUp, {KeyS}}}, {0}, 0, {musicCall, selectCall}},
        MenuCase{"DownThenUp", 0, {{0, {KeyS}}, {0, {KeyW}}}, {0, 0}, 0,
                 {musicCall, selectCall, selectCall}},
        MenuCase{"DownAndConfirmTogetherExit", 0, {{0, {KeyS, KeyReturn}}}, {-1}, 1,
                 {musicCall, selectCall, stopCall, confirmCall}},
        MenuCase{"ConfirmHeldOnEntryPlays", 0, {{0, {KeyReturn}}}, {1}, 0,
                 {musicCall, stopCall, confirmCall}},
        MenuCase{"PadButtonConfirms", 0, {{}, {PadButton1, {}}}, {0, 1}, 0,
                 {musicCall, stopCall, confirmCall}},
        MenuCase{"ReturnOnExitExits", 1, {{}, {0, {KeyReturn}}}, {0, -1}, 1,
                 {musicCall, stopCall, confirmCall}},
        MenuCase{"KeypadEnterDoesNotConfirm", 0, {{0, {KeyNumpadEnter}}, {0, {KeyNumpadEnter}}},
                 {0, 0}, 0, {musicCall}}),
    [](const auto& info) { return std::string(info.param.name); });

// With W held, S is not queried; `isKeyDown(28)` is queried in both passes.
TEST_F(TitleTest, DownIsNotAskedWhileUpIsHeld) {
    updateHolding({0, {KeyW, KeyS}});
    EXPECT_THAT(fake.callsStartingWith("isKeyDown"),
                ElementsAre("isKeyDown(17)", "isKeyDown(28)"));
    fake.clearCalls();
    // The pad's up bit answers first, so neither W nor S is asked.
    updateHolding({PadUp, {}});
    EXPECT_THAT(fake.callsStartingWith("isKeyDown"), ElementsAre("isKeyDown(28)"));
}

// Through the real main loop: choosing exit still clears, draws the title and
// flips in that pass, then shuts the kit down without asking for messages again.
TEST_F(GameTest, ExitEntryEndsTheProgramAfterOneMoreTitleFrame) {
    // The loop can end only through the title's result: pass 0 holds S and pass 1 holds Return.
    fake.quitAfterScript = false;
    fake.onPass = [](int pass, RecordingBackend& backend) {
        backend.keysDown.clear();
        backend.keysDown[pass == 0 ? KeyS : KeyReturn] = 1;
    };
    EXPECT_EQ(runGame(), 0);
    EXPECT_EQ(fake.passes, 2);

    const auto confirm = std::find(fake.calls.begin(), fake.calls.end(), confirmCall);
    ASSERT_NE(confirm, fake.calls.end());
    std::vector<std::string> after(confirm + 1, fake.calls.end());
    // The 13 calls after the confirm sound are clear, the title draw's ten calls, flip and
    // `endKit`.
    ASSERT_EQ(after.size(), 13u);
    EXPECT_EQ(after.front(), "clearScreen()");
    EXPECT_EQ(after[1].rfind("drawPicture(0, 0, ", 0), 0u) << after[1];
    EXPECT_EQ(after[7].rfind("drawPicture(43, 330, ", 0), 0u) << "the exit entry is drawn";
    EXPECT_EQ(after[11], "flipScreen()");
    EXPECT_EQ(after[12], "endKit()");
}
}  // namespace
