/*
 * Tears down and rebuilds a scene's objects, and seats the two players in a new match.
 */
#include "scene_setup.h"

void renewSet(std::unique_ptr<Camera>& camera, std::unique_ptr<Field>& field,
              std::unique_ptr<Match>& match) {
    match.reset();
    field.reset();
    camera.reset();
    camera = std::make_unique<Camera>();
    field = std::make_unique<Field>();
    match = std::make_unique<Match>();
}

StartingPlayers createPlayers() {
    StartingPlayers players{std::make_unique<Player>(1), nullptr};
    players.player1->y = 150.0f;
    players.player2 = std::make_unique<Player>(2);
    players.player2->y = 330.0f;
    return players;
}

void addPlayers(Match& match, StartingPlayers players) {
    // Each addActor sets players[playerNumber - 1] and increments playerCount, so a fresh match
    // ends up with playerCount 2.
    match.addActor(std::move(players.player1));
    match.addActor(std::move(players.player2));
}
