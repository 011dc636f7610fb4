// The real match's set: camera, field, the two players and the match.
#pragma once

#include <memory>

#include "camera.h"
#include "field.h"
#include "match.h"

class Player;

class GameScene {
public:
    // Releases the previous set and builds a fresh match.
    void reset();

    std::unique_ptr<Camera> camera;
    std::unique_ptr<Field> field;
    Player* player1 = nullptr;
    Player* player2 = nullptr;
    std::unique_ptr<Match> match;
};
