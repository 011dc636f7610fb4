// Building blocks shared by the scenes that set up a match (the real match and
// the tutorial).
#pragma once

#include <memory>

#include "actor.h"
#include "camera.h"
#include "field.h"
#include "match.h"

// Releases a scene's previous set, if any (the match first: it owns the
// actors and refers to the field and the camera), then makes a camera at
// (0, 0), a field and a match, in this order.
void renewSet(std::unique_ptr<Camera>& camera, std::unique_ptr<Field>& field,
              std::unique_ptr<Match>& match);

// The two players of a fresh match at their starting points: player 1 at
// (320, 150) and player 2 at (320, 330), 90 pixels above and below the ice centre.
struct StartingPlayers {
    std::unique_ptr<Player> player1;
    std::unique_ptr<Player> player2;
};
StartingPlayers createPlayers();

// Adds player 1, then player 2, so they hold slots 0 and 1 of the match's
// list; the match owns them from then on.
void addPlayers(Match& match, StartingPlayers players);
