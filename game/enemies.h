// The four enemy kinds. Each is created at a random point of the disc of the
// given radius around the ice centre (two draws: angle, then distance).
#pragma once

#include "actor.h"

class Heater : public Actor {
public:
    explicit Heater(float spawnRadius);
    void die() override;
};

class Nabe : public Actor {
public:
    explicit Nabe(float spawnRadius);
    void die() override;
};

class Slime : public Actor {
public:
    explicit Slime(float spawnRadius);
    void die() override;
};

// The cow dies like the heater, with the same destruction sound.
class Cow : public Actor {
public:
    explicit Cow(float spawnRadius);
    void die() override;
};
