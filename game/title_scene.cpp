#include "title_scene.h"

#include <cmath>

#include "picture_cache.h"
#include "sounds.h"
#include "platform/kit.h"

namespace {
const char* const selectSound = "sound\\セレクト.mp3";
const char* const confirmSound = "sound\\決定.mp3";

// The menu reads joypad 1 afresh for every test and asks the key only when
// the pad's bit is clear.
bool held(int padBit, int keyCode) {
    return (getPadButtons(1) & padBit) != 0 || isKeyDown(keyCode) == 1;
}
}  // namespace

void TitleScene::reset() {
    // The cache loads each file once; later resets get the same handles back.
    cachedPictureTiles("Resources\\image\\a.png", 3, 3, 1, 66, 100, letterTiles, 1);
    backgroundPicture = cachedPicture("Resources\\image\\title2.png");
    logoPicture = cachedPicture("Resources\\image\\logo2.png");
    cachedPictureTiles("Resources\\anim\\logo_play.png", 3, 3, 1, 100, 50, playButtonTiles, 0);
    playButtonTiles[3] = playButtonTiles[0];
    cachedPictureTiles("Resources\\anim\\logo_exit.png", 3, 3, 1, 100, 50, exitButtonTiles, 0);
    exitButtonTiles[3] = exitButtonTiles[0];
    maskPicture = cachedPicture("Resources\\image\\mask.png");

    cursor = 0;
    cursorFrames = 0;
    frame = 0;
    buttonFrame = 0;
    framesSinceReset = 0;
    letterY[0] = letterY[1] = letterY[2] = 180.0f;
    logoX = 230.0f;
    logoY = 120.0f;
}

int TitleScene::update() {
    if (framesSinceReset == 0) playMusic(sounds().bgmTitle, PlayLoop);
    ++frame;
    ++cursorFrames;
    ++framesSinceReset;

    const double t = static_cast<double>(frame);
    letterY[0] = static_cast<float>(std::sin(t * 0.02) * 5.0 + 180.0);
    letterY[1] = static_cast<float>(std::cos(t * 0.02) * 5.0 + 180.0);
    letterY[2] = static_cast<float>(std::sin(t * 0.04) * 2.0 + 180.0);
    logoY = static_cast<float>(std::sin(t * 0.02 + 1.0) * 7.0 + 120.0);
    logoX = static_cast<float>(std::sin(t * 0.01 + 1.0) * 10.0 + 230.0);

    // Taken before the input, so a move shows on the tiles from the next update.
    buttonFrame = (cursorFrames / 10) % 4;

    // What is held counts, not presses: a held direction moves the cursor
    // once, since it only moves toward the other entry. Up wins over down.
    int newCursor = cursor;
    if (held(PadUp, KeyW)) {
        newCursor = 0;
    } else if (held(PadDown, KeyS)) {
        newCursor = 1;
    }
    if (newCursor != cursor) {
        cursor = newCursor;
        cursorFrames = 0;
        playSoundFile(selectSound, PlayBackground);
    }

    if (held(PadButton1, KeyReturn)) {
        stopMusicPiece(sounds().bgmTitle);
        // Plays to its end before the update returns: the screen stands still.
        playSoundFile(confirmSound, PlayWait);
        return cursor == 0 ? 1 : -1;
    }
    return 0;
}

void TitleScene::draw() {
    drawPicture(0, 0, backgroundPicture, 1);
    const int glow = static_cast<int>(std::sin(frame * 0.04) * 128.0 + 128.0);
    setBlendMode(BlendAdd, glow);
    drawPicture(0, 0, maskPicture, 1);
    setBlendMode(BlendNone, 255);

    drawPicture(static_cast<int>(logoX), static_cast<int>(logoY), logoPicture, 1);

    const int playTile = cursor == 0 ? buttonFrame : 0;
    const int exitTile = cursor == 1 ? buttonFrame : 0;
    drawPicture(43, 300, playButtonTiles[playTile], 1);
    drawPicture(43, 330, exitButtonTiles[exitTile], 1);

    drawPicture(0, static_cast<int>(letterY[0]), letterTiles[0], 1);
    drawPicture(66, static_cast<int>(letterY[1]), letterTiles[1], 1);
    drawPicture(132, static_cast<int>(letterY[2]), letterTiles[2], 1);
}
