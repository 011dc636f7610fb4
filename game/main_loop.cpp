/*
 * Runs the title, tutorial and match states over one kit session. Start-up opens the screen and
 * kit, loads the sounds and resets all three scenes. Each pass then updates the current state,
 * draws the state it led to, and flips. A transition resets the scene being entered: the title
 * leads to the tutorial, the tutorial to the match, and the match back to the title.
 */
#include "main_loop.h"

#include <memory>

#include "game_scene.h"
#include "sounds.h"
#include "title_scene.h"
#include "tutorial_scene.h"
#include "platform/kit.h"

namespace {

// Updates the current state and returns the state it leads to; sets quit when
// the title's exit entry is chosen.
int updateState(int state, const Scenes& scenes, bool& quit) {
    switch (state) {
    case StateTitle: {
        const int choice = scenes.title.update();
        if (choice == 1) {
            scenes.tutorial.reset();
            return StateTutorial;
        }
        // Any choice other than 1 or -1 stays on the title; -1 still returns the title state, so
        // its frame is drawn before the loop breaks.
        if (choice == -1) quit = true;
        return state;
    }
    case StateMatch:
        if (scenes.game.match->update() == 1) {
            scenes.title.reset();
            return StateTitle;
        }
        return state;
    case StateTutorial:
        if (scenes.tutorial.update() == 1) {
            scenes.game.reset();
            return StateMatch;
        }
        return state;
    }
    return state;
}

void drawState(int state, const Scenes& scenes) {
    switch (state) {
    case StateTitle:
        scenes.title.draw();
        break;
    case StateMatch:
        scenes.game.match->draw();
        break;
    case StateTutorial:
        scenes.tutorial.match->draw();
        scenes.tutorial.drawExplanation();
        break;
    }
}

}  // namespace

int runGame() { return runGame(LoopHooks{}); }

int runGame(const LoopHooks& hooks) {
    setScreenMode(640, 480, 16, 60);
    // On failure no scene is built and endKit is not called.
    if (startKit() == -1) return -1;
    setDrawTarget(BackBuffer);
    loadSounds();

    auto title = std::make_unique<TitleScene>();
    auto game = std::make_unique<GameScene>();
    auto tutorial = std::make_unique<TutorialScene>();
    const Scenes scenes{*title, *game, *tutorial};
    title->reset();
    game->reset();
    tutorial->reset();

    // All three scenes were reset just above, so any start state can be drawn on the first pass.
    int state = hooks.startState;
    while (processMessages() == 0) {
        bool quit = false;
        state = updateState(state, scenes, quit);
        clearScreen();
        // The state as it now stands: one just entered is drawn right after its reset.
        drawState(state, scenes);
        if (hooks.onDrawn) hooks.onDrawn(state, scenes);
        flipScreen();
        if (quit) break;
    }

    endKit();
    return 0;
}
