// Joypads through SDL's virtual joysticks, read back through the SDL backend,
// and short presses of keys and buttons as queued events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "platform/sdl/joypads.h"
#include "platform/kit.h"
#include "platform/common/log.h"
#include "tests/platform/sdl_backend_fixture.h"

namespace {

// The cases bracket the dead zone. 8224 × 1000 / 32767 truncates to 250 and must still read 0,
// while 8258 gives 252 and passes through. Both ends of the Sint16 range are expected to read
// ±1000, so -32768 reads the same as -32767.
TEST(PadAxis, ScalesToAThousandWithADeadZoneAroundTheCentre) {
    const struct {
        Sint16 raw;
        int value;
    } cases[] = {
        {0, 0},          {8191, 0},      {-8191, 0},     {8224, 0},  // 250: still inside
        {8258, 252},     {-8258, -252},  {16384, 500},   {-16384, -500},
        {32767, 1000},   {-32767, -1000}, {-32768, -1000},
    };
    for (const auto& c : cases) EXPECT_EQ(padAxisValue(c.raw), c.value) << c.raw;
}

// Gives each test a started backend plus virtual pads that the test plugs in and out. Every change
// to a pad is followed by event pumps before the backend is read.
class VirtualPads : public SdlBackendTest {
protected:
    // Detaches every virtual joystick still attached before the backend ends. Index 0 is used each
    // time because the list shrinks, so the next test starts with no pads.
    void TearDown() override {
        while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
        SdlBackendTest::TearDown();
    }

    // Attaches a virtual game controller and lets the backend see it.
    SDL_Joystick* plugIn() {
        const int index = attachVirtualController("Virtual pad");
        EXPECT_GE(index, 0) << SDL_GetError();
        // The opened handle is what the virtual axis and button setters and
        // detachVirtualController need.
        SDL_Joystick* joystick = SDL_JoystickOpen(index);
        settle();
        return joystick;
    }
    void unplug(SDL_Joystick* joystick) {
        detachVirtualController(joystick);
        settle();
    }
    // Virtual input reaches the controllers on the next event pumps.
    void settle() {
        // Each pump must return 0; a -1 would mean a quit request, not pad input.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(backend.processMessages(), 0);
    }
    void setStick(SDL_Joystick* joystick, Sint16 x, Sint16 y) {
        setVirtualStick(joystick, x, y);
        settle();
    }
    void setButton(SDL_Joystick* joystick, SDL_GameControllerButton button, bool held) {
        SDL_JoystickSetVirtualButton(joystick, button, held ? 1 : 0);
        settle();
    }
    std::pair<int, int> stick(int pad) {
        // Seeding both values with 77 means a getter that left them untouched fails the test
        // instead of passing as 0.
        int x = 77;
        int y = 77;
        backend.getPadStick(&x, &y, pad);
        return {x, y};
    }

    // The hint is set when the fixture is built, before SetUp starts the backend. It is reset only
    // after TearDown has ended it.
    JoystickEventsInBackground inBackground_;
};

// With nothing attached, pads 1 and 2 read no buttons and a centred stick, so the 77 seeds must be
// overwritten.
TEST_F(VirtualPads, NoPadReadsZero) {
    for (int pad : {1, 2}) {
        EXPECT_EQ(backend.getPadButtons(pad), 0);
        EXPECT_EQ(stick(pad), std::make_pair(0, 0));
    }
}

TEST_F(VirtualPads, TheStickGivesAxesAndDirectionBitsPastTheDeadZone) {
    SDL_Joystick* pad = plugIn();
    // A full left x and a half-way positive y read as (-1000, 500) with the left and down bits.
    // Positive y therefore counts as down.
    setStick(pad, -32768, 16384);
    EXPECT_EQ(stick(1), std::make_pair(-1000, 500));
    EXPECT_EQ(backend.getPadButtons(1), PadLeft | PadDown);
    setStick(pad, 32767, -32768);
    EXPECT_EQ(stick(1), std::make_pair(1000, -1000));
    EXPECT_EQ(backend.getPadButtons(1), PadRight | PadUp);
    // 6000 lies below the dead-zone edge tested above, so both the axes and the direction bits
    // clear.
    setStick(pad, 6000, -6000);  // inside the dead zone
    EXPECT_EQ(stick(1), std::make_pair(0, 0));
    EXPECT_EQ(backend.getPadButtons(1), 0);
}

TEST_F(VirtualPads, TheDpadGivesDirectionBitsAndTheSouthButtonTheFirstButton) {
    SDL_Joystick* pad = plugIn();
    const struct {
        SDL_GameControllerButton button;
        int bit;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadDown},   {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadRight}, {SDL_CONTROLLER_BUTTON_DPAD_UP, PadUp},
        {SDL_CONTROLLER_BUTTON_A, PadButton1},        {SDL_CONTROLLER_BUTTON_B, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bit);
        setButton(pad, c.button, true);
        EXPECT_EQ(backend.getPadButtons(1), c.bit);
        EXPECT_EQ(stick(1), std::make_pair(0, 0)) << "the d-pad moves no stick";
        // Each button is released before the next case, so each case sees only its own bit.
        setButton(pad, c.button, false);
    }
    setButton(pad, SDL_CONTROLLER_BUTTON_A, true);
    setButton(pad, SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(backend.getPadButtons(1), PadButton1 | PadUp);
}

// Pad numbers are 1-based positions among the connected pads. Unplugging the first moves the
// second to pad 1 and the third to pad 2.
TEST_F(VirtualPads, PadOneAndTwoAreTheFirstTwoConnectedAndFollowUnplugging) {
    SDL_Joystick* first = plugIn();
    SDL_Joystick* second = plugIn();
    SDL_Joystick* third = plugIn();
    setButton(first, SDL_CONTROLLER_BUTTON_A, true);
    setButton(second, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    setButton(third, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(backend.getPadButtons(1), PadButton1);
    EXPECT_EQ(backend.getPadButtons(2), PadLeft);
    // Numbers outside 1 and 2, including 0 and negatives, read no buttons.
    for (int other : {0, 3, -1}) EXPECT_EQ(backend.getPadButtons(other), 0) << other;

    unplug(first);
    EXPECT_EQ(backend.getPadButtons(1), PadLeft);
    EXPECT_EQ(backend.getPadButtons(2), PadRight);
    unplug(second);
    unplug(third);
    EXPECT_EQ(backend.getPadButtons(1), 0);

    // Once all pads are gone, a newly plugged pad becomes pad 1 again.
    SDL_Joystick* again = plugIn();
    setStick(again, 0, 32767);
    EXPECT_EQ(backend.getPadButtons(1), PadDown);
    EXPECT_EQ(stick(1), std::make_pair(0, 1000));
}

// A key or button pressed and released between two frames (both events
// queued before the frame's messages are processed) reads as held for that
// frame and as released in the next; one held across frames reads as held
// until it is let go.
TEST_F(VirtualPads, ATapBetweenTwoFramesReadsAsHeldForOneFrame) {
    SDL_Joystick* pad = plugIn();
    const SDL_JoystickID padId = SDL_JoystickInstanceID(pad);
    // Both the down and the up event are queued before a single processMessages call, so the press
    // and release fall between two frames.
    const auto keyTap = [](SDL_Scancode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.scancode = key;
            SDL_PushEvent(&event);
        }
    };
    // The events carry the pad's instance id so the backend can match them to pad 1.
    const auto buttonTap = [padId](SDL_GameControllerButton button) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.cbutton.which = padId;
            event.cbutton.button = static_cast<Uint8>(button);
            SDL_PushEvent(&event);
        }
    };
    const struct {
        const char* name;
        std::function<void()> tap;
        std::function<bool()> held;
    } cases[] = {
        {"key S", [&] { keyTap(SDL_SCANCODE_S); }, [&] { return backend.isKeyDown(KeyS) == 1; }},
        {"pad button 1", [&] { buttonTap(SDL_CONTROLLER_BUTTON_A); },
         [&] { return backend.getPadButtons(1) == PadButton1; }},
        {"d-pad up", [&] { buttonTap(SDL_CONTROLLER_BUTTON_DPAD_UP); },
         [&] { return backend.getPadButtons(1) == PadUp; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.tap();
        ASSERT_EQ(backend.processMessages(), 0);
        EXPECT_TRUE(c.held()) << "the frame after the tap";
        ASSERT_EQ(backend.processMessages(), 0);
        EXPECT_FALSE(c.held()) << "the frame after that";
        // After each case nothing is left held, so the next case starts clean.
        EXPECT_EQ(backend.getPadButtons(1), 0);
        EXPECT_EQ(backend.isKeyDown(KeyS), 0);
    }

    // The virtual button state is held across frames here, rather than sent as queued events.
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    settle();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(backend.getPadButtons(1), PadButton1) << "held, frame " << frame;
        ASSERT_EQ(backend.processMessages(), 0);
    }
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0);
    settle();
    EXPECT_EQ(backend.getPadButtons(1), 0) << "let go";
}

// This test has no fixture because the pad must exist before startKit runs. The joystick subsystem
// is started first so the attach can succeed, and it is stopped at the end.
TEST(SdlJoypadLog, PadsConnectedAtStartAreLogged) {
    DummyDrivers drivers;
    TempWorkingDir workingDir;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
    const int index = attachVirtualController("Early pad");
    ASSERT_GE(index, 0);
    SdlBackend::Settings settings;
    settings.paced = false;
    settings.lockPaths = {"floe.lock"};
    SdlBackend backend(settings);
    ASSERT_EQ(backend.startKit(), 0);
    const std::vector<std::string>& lines = kitlog::lines();
    // The log line uses the name given at attach and the 1-based pad number.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Joypad 1: Early pad"), lines.end());
    backend.endKit();
    SDL_JoystickDetachVirtual(index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
