#include "game_scene.h"

#include "scene_setup.h"

void GameScene::reset() {
    renewSet(camera, field, match);
    StartingPlayers players = createPlayers();
    player1 = players.player1.get();
    player2 = players.player2.get();

    // The field before any actor: adding an enemy counts it on the current field.
    match->addField(field.get());
    addPlayers(*match, std::move(players));
    match->camera = camera.get();
}
