#include "platform/sdl/key_map.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "platform/kit.h"

TEST(KeyMap, EveryKeyTheGamePlaysWithSitsWhereTheJapaneseKeyboardHasIt) {
    const struct {
        int code;
        SDL_Scancode primary;
        SDL_Scancode alternate;
    } cases[] = {
        {KeyW, SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN},
        {KeyA, SDL_SCANCODE_A, SDL_SCANCODE_UNKNOWN},
        {KeyS, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
        {KeyD, SDL_SCANCODE_D, SDL_SCANCODE_UNKNOWN},
        {KeyC, SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN},
        {KeyAt, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_UNKNOWN},      // right of P
        {KeySemicolon, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UNKNOWN},
        {KeyColon, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_UNKNOWN},    // right of ;
        {KeyRightBracket, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},  // right of :
        {KeyPeriod, SDL_SCANCODE_PERIOD, SDL_SCANCODE_UNKNOWN},
        {KeyReturn, SDL_SCANCODE_RETURN, SDL_SCANCODE_UNKNOWN},
        {KeyNumpadEnter, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_UNKNOWN},
        {KeyEscape, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const KeyScancodes keys = scancodesForKeyCode(c.code);
        EXPECT_EQ(keys.primary, c.primary);
        EXPECT_EQ(keys.alternate, c.alternate);
    }
}

TEST(KeyMap, CodesWithoutAKeyMapToNothing) {
    for (int code : {-1, 0x00, 0x54, 0x55, 0xFF, 0x100, 100000}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(scancodesForKeyCode(code).primary, SDL_SCANCODE_UNKNOWN);
        EXPECT_EQ(scancodesForKeyCode(code).alternate, SDL_SCANCODE_UNKNOWN);
    }
}

// Two codes share a key only where the US and the Japanese names of one key
// position differ; anything else is a slip in the table.
TEST(KeyMap, NoTwoCodesShareAKeyExceptTheNamesOfOnePosition) {
    const std::set<std::pair<int, int>> samePosition = {
        {0x0D, 0x90},  // "=" and "^"
        {0x28, 0x92},  // "'" and ":"
        {0x29, 0x94},  // "`" and half-width/full-width
        {0x1B, 0x2B},  // "]" of the Japanese layout and "\"
    };
    std::map<SDL_Scancode, int> owner;
    int mapped = 0;
    for (int code = 0; code < 256; ++code) {
        const SDL_Scancode key = scancodesForKeyCode(code).primary;
        if (key == SDL_SCANCODE_UNKNOWN) continue;
        ++mapped;
        const auto [it, fresh] = owner.emplace(key, code);
        if (!fresh) {
            EXPECT_TRUE(samePosition.count({it->second, code}))
                << std::hex << "0x" << it->second << " and 0x" << code << " share a key";
        }
    }
    EXPECT_GT(mapped, 100);  // letters, digits, function keys, keypad, arrows and the rest
}
