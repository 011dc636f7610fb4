#include "game/scene_setup.h"

#include "game/match.h"

StartingPlayers createPlayers() {
    StartingPlayers players{std::make_unique<Player>(1), nullptr};
    players.player1->y = 150.0f;
    players.player2 = std::make_unique<Player>(2);
    players.player2->y = 330.0f;
    return players;
}

void addPlayers(Match& match, StartingPlayers players) {
    match.addActor(std::move(players.player1));
    match.addActor(std::move(players.player2));
}
