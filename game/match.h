// One match: the list of bodies in the arena, the frame in which they move and
// the end of the match.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "particles.h"

class Actor;
class Field;
struct Camera;

class Match {
public:
    Match();
    ~Match();
    Match(const Match&) = delete;
    Match& operator=(const Match&) = delete;

    void addField(Field* field);
    // Lists the actor (unless 32 are listed) and owns it until the match ends.
    void addActor(std::unique_ptr<Actor> actor);
    // One frame; 1 once the match is over, else 0.
    int update();
    // The camera, the field, the time bar, the actors, the particles, "CLEAR!!".
    void draw();

    // Stages that have files of their own.
    void spawnEnemies(float spawnRadius);  // the spawn schedule
    void collidePairs();                   // pair collisions, launches and combos

    Field& current() { return *fields[currentField]; }

    bool tutorialMode = false;
    bool cleared = false;
    int frame = 0;
    int length = 7200;
    int endDelay = 0;
    int endCounter = 0;
    std::array<Field*, 32> fields{};
    std::array<Actor*, 32> actors{};
    std::array<Actor*, 2> players{};  // by player number: players[0] is player 1
    int actorCount = 0;
    int playerCount = 0;
    int fieldCount = 0;
    int currentField = 0;
    bool playerDied = false;
    int spawnIntervals[4] = {12, 10, 7, 5};
    int timeBarPicture = -1;
    int timeIconPicture = -1;
    int dangerTilesP1[4] = {-1, -1, -1, -1};
    int dangerTilesP2[4] = {-1, -1, -1, -1};
    ParticleList particles;
    Camera* camera = nullptr;

private:
    // Every actor ever added, listed or not, until the match is released.
    std::vector<std::unique_ptr<Actor>> owned_;
};
