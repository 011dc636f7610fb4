// A body in the arena: one of the two players or an enemy.
#pragma once

struct Camera;

// What a body is, set once by its constructor, for those that name it (the
// replay's trace).
enum class ActorKind { Actor, Player, Heater, Nabe, Slime, Cow };

class Actor {
public:
    // A body of no particular kind.
    Actor();
    explicit Actor(ActorKind kind);
    virtual ~Actor() = default;
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    // Starts dying. The enemy kinds play their destruction sound first.
    virtual void die();
    // Draws the body with its effects.
    virtual void draw(const Camera& camera);
    // One frame: death counter, input, charge and dash, animation, launch timer.
    void update();

    const ActorKind kind;
    bool alive = true;
    int arrowPicture = -1;
    int playerNumber = 0;  // 0 for an enemy, 1 or 2 for a player
    bool isEnemy = false;
    float x = 320.0f;
    float y = 240.0f;
    float radius = 20.0f;
    float mass = 1.0f;
    float restitution = 0.9f;
    float vx = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float launchSpeed = 5.0f;
    float moveAccel = 0.2f;
    float dashPower = 10.0f;
    float chargeFriction = 1.15f;
    float normalFriction = 1.03f;
    float friction = 1.03f;
    float health = 50.0f;
    float maxHealth = 50.0f;
    int chargeMax = 30;
    int charge = 0;
    bool onIce = true;
    int launchDuration = 20;
    int launchTimer = -1;
    float comboBoost = 4.0f;
    Actor* launcher = nullptr;  // the player that put the last launch mark; never cleared
    int deathLength = 60;
    int deathCounter = -1;
    bool dying = false;
    float angle = 0.0f;
    int tiles[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int tile = 0;
    int framesPerTile = 3;
    int tileCount = 1;  // every kind sets its own
    int age = 0;
    int puffTiles[5] = {-1, -1, -1, -1, -1};
    int fireTiles[5] = {-1, -1, -1, -1, -1};
};

class Player : public Actor {
public:
    explicit Player(int playerNumber);
    // The body, then the player label and, while off screen, the edge marker.
    void draw(const Camera& camera) override;

    int markerPicture = -1;
    int labelPicture = -1;
};
