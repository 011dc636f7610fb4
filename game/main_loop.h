// Start-up, the three-state main loop and shut-down.
#pragma once

#include <functional>

class TitleScene;
class GameScene;
class TutorialScene;

// The main loop's states.
constexpr int StateTitle = 0;
constexpr int StateMatch = 1;
constexpr int StateTutorial = 2;

// The three scenes, alive from start-up to shut-down.
struct Scenes {
    TitleScene& title;
    GameScene& game;
    TutorialScene& tutorial;
};

// Lets a tool or a test start in another state and watch every pass.
struct LoopHooks {
    // The state entered after the start-up resets (the game starts on the title).
    int startState = StateTitle;
    // Called in every pass once the current state is drawn, before the flip.
    std::function<void(int state, const Scenes& scenes)> onDrawn;
};

// Runs the game on the installed backend; returns the exit code (-1 when the
// kit cannot start, else 0).
int runGame();
int runGame(const LoopHooks& hooks);
