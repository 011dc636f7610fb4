// The tutorial: a match in tutorial mode with the two players, a slime at the
// centre and, once the slime is gone, a heater; an explanation picture over it.
#pragma once

#include <memory>

#include "camera.h"
#include "field.h"
#include "match.h"

class Player;
class Slime;
class Heater;

class TutorialScene {
public:
    void reset();
    // 1 once the tutorial match is over, else 0.
    int update();
    // The explanation picture, drawn by the main loop after the match.
    void drawExplanation();

    std::unique_ptr<Camera> camera;
    std::unique_ptr<Field> field;
    Player* player1 = nullptr;
    Player* player2 = nullptr;
    Slime* slime = nullptr;
    Heater* heater = nullptr;
    int explanationPicture1 = -1;
    int explanationPicture2 = -1;
    std::unique_ptr<Match> match;
};
