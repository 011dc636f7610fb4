// The kit: every platform operation the game calls, with the kit's names and
// argument orders, and the constants the game passes. Each operation forwards
// to the installed Backend (platform/backend.h). These two are the kit's public
// headers and the only platform headers on the game's path: game/ calls the
// platform through this one, and includes backend.h only where a run installs
// and removes the backend it plays on (fresh_run.cpp).
#pragma once

#if defined(__GNUC__)
#define KIT_PRINTF_FORMAT(formatIndex, firstArg) \
    __attribute__((format(printf, formatIndex, firstArg)))
#else
#define KIT_PRINTF_FORMAT(formatIndex, firstArg)
#endif

// Blend modes for setBlendMode.
constexpr int BlendNone = 0;
constexpr int BlendAlpha = 1;
constexpr int BlendAdd = 2;
constexpr int BlendSub = 3;
constexpr int BlendMulAlpha = 4;

// Play types for playSound, playMusic and playSoundFile.
constexpr int PlayWait = 0;        // play and return once the sound has ended
constexpr int PlayBackground = 1;  // play once in the background
constexpr int PlayLoop = 3;        // play in the background, looped

// Draw target for setDrawTarget.
constexpr int BackBuffer = -2;

// Joypad button bits returned by getPadButtons.
constexpr int PadDown = 0x01;
constexpr int PadLeft = 0x02;
constexpr int PadRight = 0x04;
constexpr int PadUp = 0x08;
constexpr int PadButton1 = 0x10;

// DirectInput key codes (scan-code positions of a Japanese 106/109 keyboard).
constexpr int KeyEscape = 0x01;
constexpr int KeyW = 0x11;
constexpr int KeyRightBracket = 0x1B;  // the key right of the colon key
constexpr int KeyReturn = 0x1C;        // main Return
constexpr int KeyA = 0x1E;
constexpr int KeyS = 0x1F;
constexpr int KeyD = 0x20;
constexpr int KeySemicolon = 0x27;
constexpr int KeyC = 0x2E;
constexpr int KeyPeriod = 0x34;        // full stop
constexpr int KeyAt = 0x91;            // the key right of P
constexpr int KeyColon = 0x92;         // the key right of the semicolon key
constexpr int KeyNumpadEnter = 0x9C;   // keypad Enter, a key of its own

// Screen and frame.
int setScreenMode(int width, int height, int colourBits, int refreshRate);
int startKit();  // -1 on failure
int endKit();
int setDrawTarget(int target);
int clearScreen();
int flipScreen();
int processMessages();  // 0 to go on, -1 once quitting is requested

// Pictures. A handle of -1 (or any number never issued) draws nothing.
int loadPicture(const char* path);
int loadPictureTiles(const char* path, int count, int across, int down, int tileWidth,
                     int tileHeight, int* handles, int softwareOnly);

// Drawing.
int drawPicture(int x, int y, int picture, int transparent);
int drawPicturePart(int x, int y, int srcX, int srcY, int width, int height, int picture,
                    int transparent, int mirrored);
// Puts the picture's point (pivotX, pivotY) on the screen point (x, y); the
// angle is in radians, clockwise on the screen.
int drawPictureRotated(int x, int y, int pivotX, int pivotY, double scale, double angle,
                       int picture, int transparent, int mirrored);
int setBlendMode(int mode, int parameter);
int setDrawBrightness(int red, int green, int blue);
unsigned int makeColour(int red, int green, int blue);
int drawTextScaled(int x, int y, double scaleX, double scaleY, unsigned int colour,
                   const char* format, ...) KIT_PRINTF_FORMAT(6, 7);

// Input.
int isKeyDown(int keyCode);  // exactly 1 or 0
int getPadButtons(int pad);  // pad 1 or 2
int getPadStick(int* x, int* y, int pad);

// Sound and music. Sound and music handles of -1 play nothing.
int loadSound(const char* path, int bufferCount);
int playSound(int sound, int playType, int fromStart);
int isSoundPlaying(int sound);  // 1 playing, 0 not, -1 invalid handle
int stopSound(int sound);
int playSoundFile(const char* path, int playType);
int loadMusic(const char* path);
int playMusic(int music, int playType);
int stopMusic();
int stopMusicPiece(int music);
