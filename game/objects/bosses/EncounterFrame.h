#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;
struct RestartInputRow;
struct ScenePlayerSwap;

// The frame every boss encounter runs around its own fight: the restart input while the player is dead, the opening
// (the player handed to its talking form, the boss music, the opening conversation, the checkpoint), the closing
// (the player handed back once the conversation ends) and what the boss does when the player is gone. Each element
// is a routine of its own, so that an encounter with an order or a condition of its own calls the elements it uses;
// what differs between the encounters that run an element as it stands is a row.

// What the boss does while no player-family instance exists.
enum class EncounterPlayerGone : uint8_t {
    // speed := 0, and image_speed := 0 while it shows its unarmed sprite (`unarmedSprite`).
    StandStill,
    // speed := 0 and phase := 1000.
    Halt,
};

struct EncounterFrame {
    const char* user;
    // The order of the pad and keyboard tests.
    const RestartInputRow* restart;
    // The opening's swap (obj_player -> the talking form) and the closing's (the talking form -> obj_player).
    const ScenePlayerSwap* handOff;
    const ScenePlayerSwap* handBack;
    // music_stop before the boss music starts.
    bool stopsMusic;
    // The opening conversation (scr_start_dialogue's argument).
    int32_t conversation;
    EncounterPlayerGone playerGone;
    // StandStill's sprite; null: none.
    const GMLVarHandle* unarmedSprite;
};

// The encounter of boss 298: pad test first, the player back with sprite 1, conversation 0, standing still (its
// animation stopped on sprite 544) when the player is gone.
extern const EncounterFrame kEncounter298;

// Restart input: the row's pad and keyboard tests, each performing self's key press of R.
void EncounterRestartInput(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row);
// The boss music: (music_stop when the row says so, then) the track from the working directory.
void EncounterMusicSwitch(const EncounterFrame& row);
// The checkpoint: saved with global.checkpoint_saved 1 and every player-family instance not persistent; the running
// game goes on with 0 and the players' own persistent (kept in self's saved_solid across the save).
void EncounterCheckpointSave(GMLObjectInstance* self);
// The opening, once: in phase 0 with the level controller's fade done (slide_progress >= 180, 0 without a
// controller): the hand-off (when an obj_player exists), the music, the conversation, phase 1, the checkpoint.
// Answers whether it ran.
bool EncounterOpening(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row);
// The closing, once: in phase 1 with no dialogue box left: phase 2 and the hand-back. Answers whether it ran.
bool EncounterClosing(GMLObjectInstance* self, const EncounterFrame& row);
// Restart input, opening and closing in this order: the top of a step that runs the frame as it stands.
void RunEncounterFrame(GMLObjectInstance* self, GMLObjectInstance* other, const EncounterFrame& row);
// Player-gone handling: with no player-family instance, the row's reaction, and true (the fight does not run this
// step); otherwise false.
bool EncounterPlayerIsGone(GMLObjectInstance* self, const EncounterFrame& row);

// The death burst around a dying or knocked-down body: sprayed pieces, spatter and chunks, each placed within 3 px
// on each axis of a point along the burst's direction, in this order (y's draw before x's in every placement).
struct DeathBurstRow {
    const char* user;
    // Spray: pieces of obj_gore_15 around the point sprayReach along the direction, sprite 90, pointing away from
    // that point, speed 2 + r(4).
    int32_t sprayPieces;
    double sprayReach;
    // Spatter: the same pieces without the sprite and with speed 1 + r(5), while a count from 0 stays below
    // spatterLeast + r(spatterSpread), the bound drawn anew before every test; spatterSpread 0: exactly
    // spatterLeast pieces, nothing drawn for the bound.
    int32_t spatterLeast;
    double spatterSpread;
    // Chunks: pieces of obj_gore_13 around the point chunkReach along the direction, scale 1.2 - r(0.2), turned
    // the direction - 20 + r(40), speed 2 + r(1), friction 0.15.
    int32_t chunkPieces;
    double chunkReach;
};

// Bosses 298 and 655 and enemy 92: 8 sprayed at 8 px, 2 + r(3) more, 4 chunks at 16 px.
extern const DeathBurstRow kDeathBurst298;
extern const DeathBurstRow kDeathBurst92;
extern const DeathBurstRow kDeathBurst655;

// The burst around self along self's death_direction; each piece made is held in self's new_instance.
void DeathBurst(GMLObjectInstance* self, const DeathBurstRow& row);
// The same along the given direction.
void DeathBurstAlong(GMLObjectInstance* self, const DeathBurstRow& row, double direction);

} // namespace gml
