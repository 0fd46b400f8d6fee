#pragma once

#include <array>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The player character killed: every instance of obj_player_parent becomes an obj_player_dead sliding away from
// the killer (the instance whose id global.attacker holds; one that is gone reads as (0, 0) and sprite 0), with
// blood, a gore piece, its weapon flying off and the enemy it held falling free, and is destroyed. Self is the
// killer, which the callers pass as themselves; each character runs its death as self with the killer as other.
// Each created instance is held in the character's new_instance while it is set up, and death_direction holds the
// direction from the killer to the character.

// An enemy or boss kills: a shake of 10, then for each character the blood (none against sprite 719), a body
// whose sprite, frame and sounds the killer's sprite chooses, the second character's own bodies, the body carrier's
// held enemy, the weapon (destroyed at once when its index is negative) and the enemy held in an execution.
void scr_kill_player(GMLObjectInstance* self, GMLObjectInstance* other);
// An animal leaps onto the character: no shake and no frame on the body; sound 20, the blood, a body of sprite 136
// (1429 for obj_player_variant_589, whose gore piece is obj_gore_591), an obj_enemy_dog_spawn on the body, the
// weapon unless the sprite shows none (1, 133, 145), and the enemy of the execution pose 145.
void scr_kill_player_by_animal(GMLObjectInstance* self, GMLObjectInstance* other);
// The animal against the body carrier: the dog spawn before the gore piece, the weapon always, and the carried
// enemy falling toward facing - 45 until a solid or 12 px (global.temp_angle keeps the last facing).
void scr_kill_player_by_animal_2(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_enemy_550's kill: the animal's death with sprite 136 and obj_gore_211 for every character and an
// obj_enemy_550_spawn on the body.
void scr_kill_player_by_enemy_550(GMLObjectInstance* self, GMLObjectInstance* other);

// What the killer's sprite makes of the body in scr_kill_player, rows tested in order (their sprites do not
// overlap): the body's sprite picked among `bodies` and the sounds, each picked among its candidates (a choose,
// one draw, over two or more; the only one as it is; none: the body keeps the sprite its creation gave it), and
// the body's animation speed where the row sets one.
struct DeathBodyRow {
    std::array<const GMLVarHandle*, 7> killers; // unused places null
    std::array<const GMLVarHandle*, 3> bodies;
    bool soundsFirst; // the sounds before the body's sprite
    std::array<std::array<const GMLVarHandle*, 2>, 2> sounds;
    double imageSpeed; // kKeepImageSpeed: not set
};
constexpr double kKeepImageSpeed = -1;
std::span<const DeathBodyRow> DeathBodyRows();
// Killer sprites whose body starts at frame 4 to 14; every other killer's at 2 to 4.
std::span<const GMLVarHandle* const> DeathLateFrameKillers();
// The second character's bodies (objects 589, 609, 610, 611, 656): a body sprite of the enemy rows replaced by
// its own, and whether that one leaves an obj_gore_591 (the others leave none).
struct SecondCharacterBodyRow {
    const GMLVarHandle* body;
    const GMLVarHandle* secondBody;
    bool gore;
};
std::span<const SecondCharacterBodyRow> SecondCharacterBodyRows();
std::span<const GMLVarHandle* const> SecondCharacterObjects();
// The enemy a character holds in an execution pose, left as an obj_enemy_knocked_down at its place lying along
// its image_angle: of the enemy type, in the lying sprite where a row names one.
struct HeldVictimRow {
    std::array<const GMLVarHandle*, 3> poses; // unused places null
    const GMLVarHandle* lying;                // null: the knocked-down enemy's own
    const GMLVarHandle* enemyType;
};
std::span<const HeldVictimRow> HeldVictimRows();

// How the three animal deaths differ.
enum class FallenBody {
    ExecutionVictim, // the enemy of the execution pose 145, as an obj_enemy_parent
    CarriedBody,     // every character drops a knocked-down obj_enemy_parent along its facing
};
struct AnimalDeathRules {
    const char* script;
    const GMLVarHandle* secondCharacterBody; // obj_player_variant_589's body sprite, or null: 136 for everyone
    const GMLVarHandle* secondCharacterGore; // obj_player_variant_589's gore piece, or null: obj_gore_211
    const GMLVarHandle* spawn;               // the object put on the body
    bool spawnBeforeGore;
    bool unarmedTest; // busy from the sprites that show no weapon; else the weapon always flies and busy stays
    FallenBody fallen;
};
std::span<const AnimalDeathRules> AnimalDeathRows();

} // namespace gml
