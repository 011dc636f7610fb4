#include "tutorial_scene.h"

#include "enemies.h"
#include "picture_cache.h"
#include "scene_setup.h"
#include "sounds.h"
#include "platform/kit.h"

void TutorialScene::reset() {
    renewSet(camera, field, match);
    match->tutorialMode = true;
    StartingPlayers players = createPlayers();
    player1 = players.player1.get();
    player2 = players.player2.get();
    field->music = sounds().bgmTutorial;

    // The constructor draws its spawn point as usual; the slime starts at the centre.
    auto newSlime = std::make_unique<Slime>(0.0f);
    newSlime->x = 320.0f;
    newSlime->y = 240.0f;
    slime = newSlime.get();
    heater = nullptr;

    explanationPicture1 = cachedPicture("Resources\\image\\説明文_1.png");
    explanationPicture2 = cachedPicture("Resources\\image\\説明文_2.png");

    // The field first, so the slime counts as its one living enemy.
    match->addField(field.get());
    addPlayers(*match, std::move(players));
    match->addActor(std::move(newSlime));
    match->camera = camera.get();
}

int TutorialScene::update() {
    // The slime stays owned by the match after it leaves the list, so its
    // flag can be read on every update.
    if (slime->dying && heater == nullptr) {
        auto newHeater = std::make_unique<Heater>(0.0f);
        newHeater->x = 320.0f;
        newHeater->y = 240.0f;
        heater = newHeater.get();
        match->addActor(std::move(newHeater));
    }
    if (heater != nullptr && heater->dying) {
        match->cleared = true;
        match->endDelay = 180;
    }
    return match->update();
}

void TutorialScene::drawExplanation() {
    const int picture = heater == nullptr ? explanationPicture1 : explanationPicture2;
    drawPictureRotated(640, 480, 1134, 680, 0.3, 0.0, picture, 1, 0);
}
