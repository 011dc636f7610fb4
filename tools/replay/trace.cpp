#include "tools/replay/trace.h"

#include <sstream>
#include <string_view>

#include "game/actor.h"
#include "game/camera.h"
#include "game/enemies.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/particles.h"
#include "game/random.h"
#include "game/sounds.h"
#include "game/tutorial_scene.h"
#include "platform/headless/headless_backend.h"
#include "tools/replay/json_writer.h"

namespace {

struct SoundName {
    const char* name;
    int Sounds::*handle;
};

constexpr SoundName soundNames[] = {
    {"seCollision1", &Sounds::seCollision1},   {"seCollision2", &Sounds::seCollision2},
    {"seCollisionBig", &Sounds::seCollisionBig}, {"seCharge", &Sounds::seCharge},
    {"seWhoosh", &Sounds::seWhoosh},           {"seBreakNabe", &Sounds::seBreakNabe},
    {"seBreakSlime", &Sounds::seBreakSlime},   {"seBreakSuccess", &Sounds::seBreakSuccess},
    {"voiceP1Hot", &Sounds::voiceP1Hot},       {"voiceP1Roar", &Sounds::voiceP1Roar},
    {"voiceP1ItsOver", &Sounds::voiceP1ItsOver}, {"voiceP1WhatNow", &Sounds::voiceP1WhatNow},
    {"voiceP1NoWay", &Sounds::voiceP1NoWay},   {"voiceP1OneMore", &Sounds::voiceP1OneMore},
    {"voiceP1DidIt", &Sounds::voiceP1DidIt},   {"voiceP1Death", &Sounds::voiceP1Death},
    {"voiceP2Hot", &Sounds::voiceP2Hot},       {"voiceP2Ouch", &Sounds::voiceP2Ouch},
    {"voiceP2Roar", &Sounds::voiceP2Roar},     {"voiceP2TooSlow", &Sounds::voiceP2TooSlow},
    {"voiceP2OnceMore", &Sounds::voiceP2OnceMore}, {"voiceP2DidIt", &Sounds::voiceP2DidIt},
    {"voiceP2UhOh", &Sounds::voiceP2UhOh},     {"voiceP2Death", &Sounds::voiceP2Death},
};

constexpr SoundName musicNames[] = {
    {"bgmMain", &Sounds::bgmMain},
    {"bgmTitle", &Sounds::bgmTitle},
    {"bgmTutorial", &Sounds::bgmTutorial},
};

// The table's name of a handle; the file it came from when the table does not know it.
template <size_t N>
std::string nameOf(const SoundName (&names)[N], int handle, const HeadlessBackend& backend) {
    if (handle != -1)
        for (const SoundName& entry : names)
            if (sounds().*entry.handle == handle) return entry.name;
    const std::string path = backend.soundPath(handle);
    return path.empty() ? std::to_string(handle) : path;
}

const char* kindOf(const Actor& actor) {
    if (actor.playerNumber == 1) return "player1";
    if (actor.playerNumber == 2) return "player2";
    if (dynamic_cast<const Heater*>(&actor)) return "heater";
    if (dynamic_cast<const Nabe*>(&actor)) return "nabe";
    if (dynamic_cast<const Slime*>(&actor)) return "slime";
    if (dynamic_cast<const Cow*>(&actor)) return "cow";
    return "actor";
}

const char* kindOf(const Particle& particle) {
    if (dynamic_cast<const HitParticle*>(&particle)) return "hit";
    if (dynamic_cast<const SteamParticle*>(&particle)) return "steam";
    return "particle";
}

void writeActor(JsonWriter& json, const Match& match, const Actor& actor) {
    json.beginObject();
    json.value("kind", std::string(kindOf(actor)));
    json.value("x", actor.x);
    json.value("y", actor.y);
    json.value("vx", actor.vx);
    json.value("vy", actor.vy);
    json.value("ax", actor.ax);
    json.value("ay", actor.ay);
    json.value("friction", actor.friction);
    json.value("health", actor.health);
    json.value("charge", actor.charge);
    json.value("angle", actor.angle);
    json.value("tile", actor.tile);
    json.value("age", actor.age);
    json.value("dying", actor.dying);
    json.value("deathCounter", actor.deathCounter);
    json.value("alive", actor.alive);
    json.value("launchTimer", actor.launchTimer);
    int launcherSlot = -1;
    for (int slot = 0; slot < match.actorCount; ++slot)
        if (actor.launcher && match.actors[slot] == actor.launcher) launcherSlot = slot;
    if (launcherSlot >= 0)
        json.value("launcher", launcherSlot);
    else
        json.null("launcher");
    json.value("onIce", actor.onIce);
    json.endObject();
}

void writeMatch(JsonWriter& json, const Match& match) {
    json.beginObject("match");
    json.value("frame", match.frame);
    json.value("cleared", match.cleared);
    json.value("playerDied", match.playerDied);
    json.value("endDelay", match.endDelay);
    json.value("endCounter", match.endCounter);

    const Field& field = *match.fields[match.currentField];
    json.beginObject("field");
    json.value("frame", field.frame);
    json.value("radius", field.radius);
    json.value("enemyCount", field.enemyCount);
    json.value("shakeX", field.shakeX);
    json.endObject();

    json.beginObject("camera");
    json.value("x", match.camera ? match.camera->x : 0.0f);
    json.value("y", match.camera ? match.camera->y : 0.0f);
    json.endObject();

    json.beginArray("actors");
    for (int slot = 0; slot < match.actorCount; ++slot) writeActor(json, match, *match.actors[slot]);
    json.endArray();

    json.beginArray("particles");
    for (int slot = 0; slot < match.particles.count; ++slot) {
        const Particle& particle = *match.particles.slots[slot];
        json.beginObject();
        json.value("kind", std::string(kindOf(particle)));
        json.value("x", particle.x);
        json.value("y", particle.y);
        json.value("scale", particle.scale);
        json.value("alpha", particle.alpha);
        json.value("framesLeft", particle.framesLeft);
        json.endObject();
    }
    json.endArray();
    json.endObject();
}

const Match* shownMatch(int state, const Scenes& scenes) {
    if (state == StateMatch) return scenes.game.match.get();
    if (state == StateTutorial) return scenes.tutorial.match.get();
    return nullptr;
}

const char* stateName(int state) {
    switch (state) {
    case StateTitle:
        return "title";
    case StateMatch:
        return "match";
    case StateTutorial:
        return "tutorial";
    }
    return "unknown";
}

}  // namespace

std::vector<std::string> describeSoundEvents(const std::vector<std::string>& events,
                                             const HeadlessBackend& backend) {
    std::vector<std::string> described;
    for (const std::string& event : events) {
        std::istringstream words(event);
        std::string operation;
        std::string handleText;
        words >> operation >> handleText;
        const bool music = operation == "playMusic" || operation == "stopMusicPiece";
        const bool sound = operation == "playSound" || operation == "stopSound";
        if (!music && !sound) {
            // Loads and questions start or stop nothing.
            if (operation == "playSoundFile" || operation == "stopMusic") described.push_back(event);
            continue;
        }
        int handle = 0;
        std::istringstream number(handleText);
        if (!(number >> handle) || !number.eof()) {
            described.push_back(event);
            continue;
        }
        std::string rest;
        std::getline(words, rest);
        const std::string name =
            music ? nameOf(musicNames, handle, backend) : nameOf(soundNames, handle, backend);
        described.push_back(operation + " " + name + rest);
    }
    return described;
}

std::string traceLine(int pass, int state, const Scenes& scenes,
                      const std::vector<std::string>& soundEvents) {
    JsonWriter json;
    json.beginObject();
    json.value("pass", pass);
    json.value("state", state);
    json.value("scene", std::string(stateName(state)));
    json.beginObject("random");
    json.value("state", static_cast<unsigned long long>(gameRandom().state()));
    json.value("draws", static_cast<unsigned long long>(gameRandom().drawCount()));
    json.endObject();
    if (const Match* match = shownMatch(state, scenes))
        writeMatch(json, *match);
    else
        json.null("match");
    json.beginArray("sounds");
    for (const std::string& event : soundEvents) json.value(nullptr, event);
    json.endArray();
    json.endObject();
    return json.text();
}
