// The match's short-lived effects: a flash where two bodies collide and puffs
// of steam rising from the enemies, kept in a list of 32 slots.
#pragma once

#include <array>
#include <memory>

struct Camera;

// What a particle is, set once by its constructor, for those that name it (the
// replay's trace).
enum class ParticleKind { Particle, Hit, Steam };

class Particle {
public:
    virtual ~Particle() = default;
    virtual void update() = 0;
    virtual void draw(const Camera& camera) = 0;

    const ParticleKind kind;
    bool alive = true;
    float x = 0.0f;
    float y = 0.0f;
    float pivotX = 64.0f;
    float pivotY = 64.0f;
    float scale = 1.0f;
    float angle = 0.0f;
    float alpha = 255.0f;
    int lifetime = 0;
    int framesLeft = 0;
    int picture = -1;

protected:
    // Draws the random angle.
    Particle(ParticleKind kind, int lifetime, int picture);
};

class HitParticle : public Particle {
public:
    HitParticle();
    void update() override;
    void draw(const Camera& camera) override;

    float growth = 1.05f;
};

class SteamParticle : public Particle {
public:
    SteamParticle();
    void update() override;
    void draw(const Camera& camera) override;

    float vx = 0.0f;
    float vy = 0.0f;
    float drag = 1.05f;
    float lift = -0.1f;
    float growth = 1.02f;
};

class ParticleList {
public:
    // Takes ownership; a full list refuses the particle and releases it.
    void add(std::unique_ptr<Particle> particle);
    // Removes the finished particles, then updates the rest.
    void update();

    std::array<std::unique_ptr<Particle>, 32> slots;
    int count = 0;
};
