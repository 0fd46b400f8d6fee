/*
 * Turns each instance of obj_player_parent into a sliding corpse with the things that fly off it.
 * The public functions first offer the call to a registered stub, then run one death per character
 * through With, handing on their self as the killer. DieByEnemy finds its variations in the tables
 * by the killer's sprite, while DieByAnimal takes them from one AnimalDeathRules row. Both destroy
 * the character last, because the helpers read its place, angles and sprite. The character's
 * new_instance slot is shared scratch: each helper that creates something overwrites it, so a
 * reference to it names the latest creation.
 */
#include "game/scripts/combat/PlayerDeath.h"

#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/FallingWeapon.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace player_death {

constexpr double kShake = 10;
constexpr double kGoreDistance = 24;
constexpr double kCarriedBodyDistance = 7;
constexpr double kCarriedBodyTurn = 45;
constexpr double kCarriedBodySlide = 12;

// Places left out of the braces are null. Repeating a candidate weights the draw: of {278, 278,
// 280}, spr_278 comes up two times in three.
constexpr DeathBodyRow kDeathBodyRows[] = {
    {{&spr_117, &spr_18, &spr_22, &spr_649, &spr_546, &spr_118, &spr_116},
     {&spr_278, &spr_278, &spr_280},
     true,
     {{{&snd_6}}},
     kKeepImageSpeed},
    {{&spr_115, &spr_921, &spr_965, &spr_375, &spr_378}, {&spr_279}, false, {{{&snd_7, &snd_8}}}, kKeepImageSpeed},
    {{&spr_340, &spr_1433}, {&spr_278, &spr_278, &spr_280}, false, {{{&snd_6}, {&snd_17}}}, kKeepImageSpeed},
    {{&spr_719}, {&spr_722}, false, {}, 0.25},
};

// This list cuts across the body rows: 117, 546, 118 and 116 stand in the first row, but 18, 22
// and 649 of that row are absent here. The starting frame therefore cannot be derived from the row
// and needs its own test.
constexpr const GMLVarHandle* kLateFrameKillers[] = {&spr_117, &spr_546, &spr_118, &spr_116, &spr_340, &spr_1433};

// No secondBody is also listed as a body, so the replacing loop in DieByEnemy cannot swap one
// sprite twice.
constexpr SecondCharacterBodyRow kSecondCharacterBodyRows[] = {
    {&spr_278, &spr_1021, true},
    {&spr_280, &spr_1025, true},
    {&spr_279, &spr_1022, false},
};

// Matched against object_index by equality, which ignores inheritance: a descendant object counts
// only if it is listed itself.
constexpr const GMLVarHandle* kSecondCharacterObjects[] = {&obj_player_variant_589, &obj_execution_610,
                                                           &obj_execution_611, &obj_execution_609,
                                                           &obj_player_variant_656};

// No pose stands in both rows, so the loop in DieByEnemy, which does not stop at a match, frees
// one victim at most.
constexpr HeldVictimRow kHeldVictimRows[] = {
    {{&spr_145, &spr_1102}, nullptr, &obj_enemy_parent},
    {{&spr_645, &spr_644, &spr_1449}, &spr_628, &obj_enemy_parent_347},
};
// The animals know only the execution pose 145.
constexpr HeldVictimRow kAnimalVictimRow{{&spr_145}, nullptr, &obj_enemy_parent};

// Sprites in which the character holds no weapon that could fly off.
constexpr const GMLVarHandle* kUnarmedPoses[] = {&spr_1, &spr_133, &spr_364, &spr_281, &spr_596};
// Holds 145, the pose of kAnimalVictimRow: where the unarmed test applies, a character in that
// pose drops its victim and no weapon. kUnarmedPoses lacks 145, so an enemy's kill lets both fall.
constexpr const GMLVarHandle* kAnimalUnarmedPoses[] = {&spr_1, &spr_133, &spr_145};

// The public functions pick their row by position (0, 1, 2), so the order must not change. The
// script name is the key under which KillByAnimal looks for a stub.
constexpr AnimalDeathRules kAnimalDeathRows[] = {
    {"scr_kill_player_by_animal", &spr_1429, &obj_gore_591, &obj_enemy_dog_spawn, false, true,
     FallenBody::ExecutionVictim},
    {"scr_kill_player_by_animal_2", nullptr, nullptr, &obj_enemy_dog_spawn, true, false, FallenBody::CarriedBody},
    {"scr_kill_player_by_enemy_550", nullptr, nullptr, &obj_enemy_550_spawn, false, true,
     FallenBody::ExecutionVictim},
};

// Skips null places instead of stopping at them, so a gap would not hide later entries. Pick
// differs: it stops at the first null.
template <size_t N>
bool Names(const std::array<const GMLVarHandle*, N>& candidates, const GMLVarHandle& value)
{
    for (const GMLVarHandle* candidate : candidates) {
        if (candidate && value == *candidate)
            return true;
    }
    return false;
}

// Dereferences each pointer untested, so the lists given to this overload must have no null
// places.
bool Names(std::span<const GMLVarHandle* const> candidates, const GMLVarHandle& value)
{
    for (const GMLVarHandle* candidate : candidates) {
        if (value == *candidate)
            return true;
    }
    return false;
}

// A choose over two or more candidates (one draw), the only one as it is; null for none.
template <size_t N>
const GMLVarHandle* Pick(const std::array<const GMLVarHandle*, N>& candidates)
{
    // The switch spells out three candidates at most; with a larger array the default case would
    // leave the fourth out of the draw.
    static_assert(N <= 3);
    size_t count = 0;
    while (count < N && candidates[count])
        ++count;
    switch (count) {
    case 0: return nullptr;
    case 1: return candidates[0];
    case 2: return &choose(*candidates[0], *candidates[1]);
    default: return &choose(*candidates[0], *candidates[1], *candidates[2]);
    }
}

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// death_direction := the direction from the killer (through global.attacker) to the character.
double FaceAwayFromKiller(GMLObjectInstance* character)
{
    // The position is read through global.attacker, not from the killer instance handed to the
    // deaths, so that global must be set before the kill.
    const GMLVarHandle& killer = Global(kGlobal_attacker);
    GMLVarHandle& direction = Var(character, kSlot_death_direction);
    // Angles run counterclockwise with y growing downward: a killer at (100, 100) and a character
    // at (100, 50) give 90, straight up.
    direction = point_direction(killer.Member(kSlot_x).ToReal(), killer.Member(kSlot_y).ToReal(),
                                Real(character, kSlot_x), Real(character, kSlot_y));
    return direction.ToReal();
}

// A gore piece 24 px along the death's direction, flying off within 40 degrees of it at 1.5 to 2.5.
void ThrowGorePiece(GMLObjectInstance* character, const GMLVarHandle& object, double direction)
{
    // From here on the slot no longer names the body. DieByEnemy has finished with its body by
    // then, and DieByAnimal has stored it in player_instance_201.
    GMLVarHandle& gore = Var(character, kSlot_new_instance);
    instance_create(gore, Real(character, kSlot_x) + lengthdir_x(kGoreDistance, direction),
                    Real(character, kSlot_y) + lengthdir_y(kGoreDistance, direction), object.ToObject());
    gore.Member(kSlot_direction) = direction - 40 + random_real(80);
    gore.Member(kSlot_speed) = 1.5 + random_real(1);
}

// soundsFirst only moves the sound_play calls before or after the sprite change. No row has two or
// more candidates for both body and sound, so the flag does not reorder draws.
void DressBody(GMLVarHandle& body, const DeathBodyRow& row)
{
    auto sounds = [&row] {
        for (const auto& candidates : row.sounds) {
            if (const GMLVarHandle* sound = Pick(candidates))
                sound_play(sound->ToSound());
        }
    };
    if (row.soundsFirst)
        sounds();
    if (const GMLVarHandle* sprite = Pick(row.bodies))
        body.Member(kSlot_sprite_index) = *sprite;
    if (!row.soundsFirst)
        sounds();
    if (row.imageSpeed != kKeepImageSpeed)
        body.Member(kSlot_image_speed) = row.imageSpeed;
}

// Must run before the character is destroyed. The angle goes into wander_direction alone; the
// victim's image_angle is not set here.
void FreeHeldVictim(GMLObjectInstance* character, const HeldVictimRow& row)
{
    GMLVarHandle& victim = Var(character, kSlot_new_instance);
    instance_create(victim, Real(character, kSlot_x), Real(character, kSlot_y), obj_enemy_knocked_down.ToObject());
    if (row.lying)
        victim.Member(kSlot_sprite_index) = *row.lying;
    victim.Member(kSlot_wander_direction) = Var(character, kSlot_image_angle);
    victim.Member(kSlot_enemy_type) = *row.enemyType;
}

// The body carrier's enemy, falling from its arms away from the killer.
void DropCarriedEnemy(GMLObjectInstance* character, double direction)
{
    // The arms lie 45 degrees clockwise of the facing: facing 90 gives 45, which puts the enemy
    // about 5 px right of the character and 5 px above it.
    const double arms = Real(character, kSlot_facing) - kCarriedBodyTurn;
    GMLVarHandle& enemy = Var(character, kSlot_new_instance);
    instance_create(enemy, Real(character, kSlot_x) + lengthdir_x(kCarriedBodyDistance, arms),
                    Real(character, kSlot_y) + lengthdir_y(kCarriedBodyDistance, arms),
                    obj_enemy_knocked_down.ToObject());
    // Turned 20 degrees from the death's direction, so the enemy and the body do not slide along
    // one line.
    enemy.Member(kSlot_direction) = direction - 20;
    enemy.Member(kSlot_speed) = 1.5 + random_real(1);
    enemy.Member(kSlot_image_angle) = enemy.Member(kSlot_direction);
    enemy.Member(kSlot_wander_direction) = enemy.Member(kSlot_image_angle);
}

// The killer instance serves only LetWeaponFall; the killer's place and sprite come through
// global.attacker. The body is completed first, then gore, carried enemy, weapon and held victim
// follow, each reusing new_instance.
void DieByEnemy(GMLObjectInstance* character, GMLObjectInstance* killer)
{
    const double direction = FaceAwayFromKiller(character);
    const GMLVarHandle killerSprite = Global(kGlobal_attacker).Member(kSlot_sprite_index);
    const double x = Real(character, kSlot_x), y = Real(character, kSlot_y);
    if (killerSprite == spr_719)
        Var(character, kSlot_active) = 1;
    else
        SprayBlood(character, x, y, direction, kMeleeKillBlood);

    // A reference to the slot, not a handle of its own: each use of body has to come before
    // ThrowGorePiece, which puts the gore piece there.
    GMLVarHandle& body = Var(character, kSlot_new_instance);
    instance_create(body, x, y, obj_player_dead.ToObject());
    for (const DeathBodyRow& row : kDeathBodyRows) {
        if (Names(row.killers, killerSprite))
            DressBody(body, row);
    }
    // floor makes whole frames: a draw of 7.6 out of 11 gives 4 + 7 = 11, and one of 2.3 out of 3
    // gives 2 + 2 = 4.
    body.Member(kSlot_image_index) = Names(kLateFrameKillers, killerSprite) ? 4 + floor(random_real(11))
                                                                             : 2 + floor(random_real(3));
    body.Member(kSlot_direction) = direction;
    body.Member(kSlot_speed) = 1.5 + random_real(1);
    body.Member(kSlot_image_angle) = body.Member(kSlot_direction);

    const GMLVarHandle& object = Var(character, kSlot_object_index);
    if (Names(kSecondCharacterObjects, object)) {
        bool gore = false;
        for (const SecondCharacterBodyRow& row : kSecondCharacterBodyRows) {
            if (body.Member(kSlot_sprite_index) == *row.body)
                body.Member(kSlot_sprite_index) = *row.secondBody;
        }
        // Tests the sprite after the replacement: 280 has become 1025 and leaves gore, 279 has
        // become 1022 and leaves none. Sprite 722, from killer sprite 719, is in no row, so it
        // stays as it is and leaves none either.
        for (const SecondCharacterBodyRow& row : kSecondCharacterBodyRows)
            gore = gore || (row.gore && body.Member(kSlot_sprite_index) == *row.secondBody);
        if (gore)
            ThrowGorePiece(character, obj_gore_591, direction);
    } else {
        ThrowGorePiece(character, obj_gore_211, direction);
    }
    if (object == obj_player_variant_160)
        DropCarriedEnemy(character, direction);

    // The character's own sprite, still its pose at the moment of death, since only the body has
    // been dressed. It decides both the weapon and the victim.
    const GMLVarHandle& sprite = Var(character, kSlot_sprite_index);
    GMLVarHandle& busy = Var(character, kSlot_busy);
    // The conditional binds more loosely than ||, so either test alone gives 1. For
    // obj_player_variant_589 no weapon falls, whatever its pose.
    busy = Names(kUnarmedPoses, sprite) || object == obj_player_variant_589 ? 1 : 0;
    // LetWeaponFall runs only when busy is 0. A negative result destroys whatever new_instance
    // then holds, so nothing else may be created between the call and the With.
    if (busy == 0 && LetWeaponFall(character, killer, direction, kDeathWeaponFall) < 0)
        With(Var(character, kSlot_new_instance), [](GMLObjectInstance* none) { instance_destroy(none); });
    for (const HeldVictimRow& row : kHeldVictimRows) {
        if (Names(row.poses, sprite))
            FreeHeldVictim(character, row);
    }
    instance_destroy(character);
}

// The object that keeps to the body, at its place and angle.
void PutSpawnOnBody(GMLObjectInstance* character, const AnimalDeathRules& rules)
{
    // The body is read from player_instance_201 because new_instance is about to hold the spawn;
    // DieByAnimal must have filled it first.
    const GMLVarHandle& body = Var(character, kSlot_player_instance_201);
    GMLVarHandle& spawn = Var(character, kSlot_new_instance);
    instance_create(spawn, body.Member(kSlot_x).ToReal(), body.Member(kSlot_y).ToReal(), rules.spawn->ToObject());
    spawn.Member(kSlot_image_angle) = body.Member(kSlot_image_angle);
    spawn.Member(kSlot_player_instance_201) = body;
}

// The carried enemy slides from the character's place toward facing - 45 until a solid or 12 px, then lies along
// the facing.
void DropCarriedEnemyAlongFacing(GMLObjectInstance* character)
{
    GMLVarHandle& enemy = Var(character, kSlot_new_instance);
    instance_create(enemy, Real(character, kSlot_x), Real(character, kSlot_y), obj_enemy_knocked_down.ToObject());
    Global(kGlobal_temp_angle) = Var(character, kSlot_facing);
    With(enemy, [character](GMLObjectInstance* fallen) {
        // Facing 0 gives -45, down and to the right. Sliding, rather than placing the enemy at an
        // offset as DropCarriedEnemy does, lets a solid beside the character stop it short.
        move_contact_solid(fallen, character, (Global(kGlobal_temp_angle) - kCarriedBodyTurn).ToReal(),
                           kCarriedBodySlide);
    });
    enemy.Member(kSlot_direction) = Var(character, kSlot_facing);
    enemy.Member(kSlot_wander_direction) = enemy.Member(kSlot_direction);
    enemy.Member(kSlot_speed) = 2 + random_real(1);
    enemy.Member(kSlot_image_angle) = enemy.Member(kSlot_direction);
    enemy.Member(kSlot_ammo) = Var(character, kSlot_ammo);
    enemy.Member(kSlot_enemy_type) = obj_enemy_parent;
}

// Goes through the same stages as DieByEnemy, but the killer's sprite plays no part: the
// variations come from rules, and global.attacker supplies only the direction.
void DieByAnimal(GMLObjectInstance* character, GMLObjectInstance* killer, const AnimalDeathRules& rules)
{
    sound_play(snd_20.ToSound());
    const double direction = FaceAwayFromKiller(character);
    const double x = Real(character, kSlot_x), y = Real(character, kSlot_y);
    SprayBlood(character, x, y, direction, kMeleeKillBlood);

    const GMLVarHandle& object = Var(character, kSlot_object_index);
    // Only object 589 itself counts here, not the longer list in kSecondCharacterObjects.
    const bool secondCharacter = object == obj_player_variant_589;
    GMLVarHandle& body = Var(character, kSlot_new_instance);
    instance_create(body, x, y, obj_player_dead.ToObject());
    body.Member(kSlot_sprite_index) =
        secondCharacter && rules.secondCharacterBody ? *rules.secondCharacterBody : spr_136;
    body.Member(kSlot_direction) = direction;
    body.Member(kSlot_speed) = 2.5 + random_real(1);
    body.Member(kSlot_image_angle) = body.Member(kSlot_direction);
    // Stored apart because the next creation overwrites new_instance, to which body refers, and
    // PutSpawnOnBody still needs the body.
    Var(character, kSlot_player_instance_201) = body;

    const GMLVarHandle& gore = secondCharacter && rules.secondCharacterGore ? *rules.secondCharacterGore : obj_gore_211;
    if (rules.spawnBeforeGore)
        PutSpawnOnBody(character, rules);
    ThrowGorePiece(character, gore, direction);
    if (!rules.spawnBeforeGore)
        PutSpawnOnBody(character, rules);

    const GMLVarHandle& sprite = Var(character, kSlot_sprite_index);
    if (rules.unarmedTest) {
        GMLVarHandle& busy = Var(character, kSlot_busy);
        busy = Names(kAnimalUnarmedPoses, sprite) ? 1 : 0;
        if (busy == 0)
            LetWeaponFall(character, killer, direction, kDeathWeaponFall);
    } else {
        LetWeaponFall(character, killer, direction, kDeathWeaponFall);
    }
    // The two outcomes exclude each other: with CarriedBody each character drops an enemy whatever
    // its sprite, and the pose is not tested.
    if (rules.fallen == FallenBody::CarriedBody)
        DropCarriedEnemyAlongFacing(character);
    else if (Names(kAnimalVictimRow.poses, sprite))
        FreeHeldVictim(character, kAnimalVictimRow);
    instance_destroy(character);
}

// A stub registered under the row's script name replaces the whole kill. Otherwise self becomes
// the killer of each character; other goes only to the stub.
void KillByAnimal(GMLObjectInstance* self, GMLObjectInstance* other, const AnimalDeathRules& rules)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor(rules.script)) {
        (*fake)(self, other, {});
        return;
    }
    With(obj_player_parent, [self, &rules](GMLObjectInstance* character) { DieByAnimal(character, self, rules); });
}

} // namespace player_death

// These spans view constexpr arrays at namespace scope, so they stay valid for the whole run.
std::span<const DeathBodyRow> DeathBodyRows() { return player_death::kDeathBodyRows; }
std::span<const GMLVarHandle* const> DeathLateFrameKillers() { return player_death::kLateFrameKillers; }
std::span<const SecondCharacterBodyRow> SecondCharacterBodyRows() { return player_death::kSecondCharacterBodyRows; }
std::span<const GMLVarHandle* const> SecondCharacterObjects() { return player_death::kSecondCharacterObjects; }
std::span<const HeldVictimRow> HeldVictimRows() { return player_death::kHeldVictimRows; }
std::span<const AnimalDeathRules> AnimalDeathRows() { return player_death::kAnimalDeathRows; }

void scr_kill_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_kill_player")) {
        (*fake)(self, other, {});
        return;
    }
    // Set once per call, before the characters are visited, so the shake comes even when no
    // character exists; a stub leaves it unset.
    Global(kGlobal_screen_shake) = player_death::kShake;
    With(obj_player_parent, [self](GMLObjectInstance* character) { player_death::DieByEnemy(character, self); });
}

void scr_kill_player_by_animal(GMLObjectInstance* self, GMLObjectInstance* other)
{
    player_death::KillByAnimal(self, other, player_death::kAnimalDeathRows[0]);
}

void scr_kill_player_by_animal_2(GMLObjectInstance* self, GMLObjectInstance* other)
{
    player_death::KillByAnimal(self, other, player_death::kAnimalDeathRows[1]);
}

void scr_kill_player_by_enemy_550(GMLObjectInstance* self, GMLObjectInstance* other)
{
    player_death::KillByAnimal(self, other, player_death::kAnimalDeathRows[2]);
}

} // namespace gml
