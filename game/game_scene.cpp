#include "game/game_scene.h"

#include "game/scene_setup.h"

void GameScene::reset() {
    // The match goes first: it owns the players and refers to field and camera.
    match.reset();
    field.reset();
    camera.reset();

    camera = std::make_unique<Camera>();
    field = std::make_unique<Field>();
    match = std::make_unique<Match>();
    StartingPlayers players = createPlayers();
    player1 = players.player1.get();
    player2 = players.player2.get();

    // The field before any actor: adding an enemy counts it on the current field.
    match->addField(field.get());
    addPlayers(*match, std::move(players));
    match->camera = camera.get();
}
