/*
 * Renders one pass of the game as a single JSON line. traceLine writes the pass number, the state,
 * the random generator's state and draw count, then the match on show or null, then the sound
 * lines already described. The match is found through the match or tutorial scene according to the
 * state. It is written with its current field, camera, each actor in slot order and each particle.
 * describeSoundEvents turns the backend's recorded sound operations into text before the caller
 * clears them, naming handles through the sound and music tables.
 */
#include "tools/replay/trace.h"

#include <span>

#include "game/actor.h"
#include "game/camera.h"
#include "game/field.h"
#include "game/game_scene.h"
#include "game/match.h"
#include "game/particles.h"
#include "game/random.h"
#include "game/sounds.h"
#include "game/tutorial_scene.h"
#include "tools/replay/json_writer.h"

namespace {

using Operation = SoundEvent::Operation;

// The table's name of the event's handle; the file it came from when the
// table does not know it, or else its number.
std::string nameOf(std::span<const SoundFile> table, const SoundEvent& event) {
    // A handle of -1 skips the table search, so it never gets a table name. Each entry holds a
    // pointer to a member of the sounds() object, and the first entry whose member equals the
    // handle names it.
    if (event.handle != -1)
        for (const SoundFile& entry : table)
            if (sounds().*entry.handle == event.handle) return entry.name;
    // With no table match, a path recorded on the event is used; otherwise the bare number, such
    // as "-1".
    return event.path.empty() ? std::to_string(event.handle) : event.path;
}

const char* kindOf(const Actor& actor) {
    switch (actor.kind) {
    case ActorKind::Player:
        // Any playerNumber other than 1 is named player2.
        return actor.playerNumber == 1 ? "player1" : "player2";
    case ActorKind::Heater:
        return "heater";
    case ActorKind::Nabe:
        return "nabe";
    case ActorKind::Slime:
        return "slime";
    case ActorKind::Cow:
        return "cow";
    // Plain actors fall out of the switch to the common name, and particles below follow the same
    // shape.
    case ActorKind::Actor:
        break;
    }
    return "actor";
}

const char* kindOf(const Particle& particle) {
    switch (particle.kind) {
    case ParticleKind::Hit:
        return "hit";
    case ParticleKind::Steam:
        return "steam";
    case ParticleKind::Particle:
        break;
    }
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
    // The launcher pointer is written as its slot in match.actors by scanning every slot. A null
    // launcher, or one not among the first actorCount slots, is written as null.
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

    // Only the current field is traced, with currentField used as an index into fields.
    const Field& field = *match.fields[match.currentField];
    json.beginObject("field");
    json.value("frame", field.frame);
    json.value("radius", field.radius);
    json.value("enemyCount", field.enemyCount);
    json.value("shakeX", field.shakeX);
    json.endObject();

    json.beginObject("camera");
    // A match without a camera writes 0 and 0 rather than null, so camera always holds numbers.
    json.value("x", match.camera ? match.camera->x : 0.0f);
    json.value("y", match.camera ? match.camera->y : 0.0f);
    json.endObject();

    json.beginArray("actors");
    for (int slot = 0; slot < match.actorCount; ++slot)
        writeActor(json, match, *match.actors[slot]);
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

// The title and any other state show no match, so the trace writes "match": null.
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
    // A state outside the three is named unknown rather than failing.
    return "unknown";
}

}  // namespace

std::vector<std::string> describeSoundEvents(const std::vector<SoundEvent>& events) {
    std::vector<std::string> described;
    for (const SoundEvent& event : events) {
        // The text followed by the play type. Appended piece by piece: gcc 12
        // warns falsely (-Wrestrict) on " " + to_string(...).
        const auto withPlayType = [&event](std::string text) {
            text += ' ';
            text += std::to_string(event.playType);
            return text;
        };
        // PlaySoundFile writes its path as it stands, with no table lookup. The play type is
        // appended only to PlaySoundFile and PlayMusic.
        switch (event.operation) {
        case Operation::PlaySound:
            described.push_back("playSound " + nameOf(soundFiles(), event));
            break;
        case Operation::StopSound:
            described.push_back("stopSound " + nameOf(soundFiles(), event));
            break;
        case Operation::PlaySoundFile:
            described.push_back(withPlayType("playSoundFile " + event.path));
            break;
        case Operation::PlayMusic:
            described.push_back(withPlayType("playMusic " + nameOf(musicFiles(), event)));
            break;
        case Operation::StopMusic:
            described.push_back("stopMusic");
            break;
        case Operation::StopMusicPiece:
            described.push_back("stopMusicPiece " + nameOf(musicFiles(), event));
            break;
        case Operation::LoadSound:
        case Operation::LoadMusic:
        case Operation::IsSoundPlaying:
            break;  // loads and questions start or stop nothing
        }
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
    // Both counters are widened to unsigned long long, the widest integer the writer takes.
    json.value("state", static_cast<unsigned long long>(gameRandom().state()));
    json.value("draws", static_cast<unsigned long long>(gameRandom().drawCount()));
    json.endObject();
    if (const Match* match = shownMatch(state, scenes))
        writeMatch(json, *match);
    else
        json.null("match");
    json.beginArray("sounds");
    // A null key writes bare array elements, and the writer's flag supplies the commas.
    for (const std::string& event : soundEvents) json.value(nullptr, event);
    json.endArray();
    json.endObject();
    // The returned line has no newline; the caller's puts adds it.
    return json.text();
}
