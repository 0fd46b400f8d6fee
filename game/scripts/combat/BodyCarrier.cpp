/*
 * Runs the player object that carries a body: firing its gun, letting the body go and changing
 * back to obj_player. The sprite on show serves as the state, telling which gun is held and
 * whether a shot or a drop is playing, and the tables translate one sprite into the next. An
 * animated drop begins with a change of sprite, and the animation end later creates the corpse and
 * the player; the quick drop creates both at once.
 */
#include "game/scripts/combat/BodyCarrier.h"

#include "game/scripts/combat/PlayerAttack.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {


// weapon, walking sprite, drop animation, obj_player's walking sprite
constexpr BodyCarrierRow kRows[] = {
    {6, &spr_330, &spr_1378, &spr_100},  {7, &spr_325, &spr_1376, &spr_137},  {9, &spr_327, &spr_1377, &spr_177},
    {10, &spr_328, &spr_1379, &spr_175}, {11, &spr_329, &spr_1375, &spr_173}, {12, &spr_331, &spr_1380, &spr_323},
};

// No sprite stands in both columns, so a pose changed to its walking sprite cannot match a later
// row.
constexpr BodyCarrierPoseRow kPoses[] = {
    {&spr_336, &spr_330}, {&spr_337, &spr_330}, {&spr_332, &spr_325}, {&spr_333, &spr_327},
    {&spr_334, &spr_328}, {&spr_335, &spr_329}, {&spr_338, &spr_331},
};

constexpr GunShell kNoShell{nullptr, 0, 0, 0};
constexpr GunShell kShell{&spr_52, 16, 0, 4};

// walk, sound, heard, delay, shake, test, barrel, bullets, muzzle, spread, speed loss, piercing, doors, shell,
// firing, firing with 1 round left, rate, cooldown, entry
constexpr GunRow kGuns[] = {
    {&spr_330, &snd_0, true, 8, kNoShake, MuzzleTest::Wall12, 3, 16, 16, 10, 6, false, false, kNoShell, &spr_337, &spr_336, 0.5,
     25, kNoEntry},
    {&spr_325, &snd_16, false, 10, kNoShake, MuzzleTest::Wall12, 0, 1, 20, 3, 0, false, false, kShell, &spr_332, nullptr, 0.5, 12,
     kNoEntry},
    {&spr_327, &snd_25, true, 1, kNoShake, MuzzleTest::Wall12, 0, 1, 20, 5, 0, false, false, kShell, &spr_333, nullptr, 1, 12,
     kNoEntry},
    {&spr_331, &snd_33, true, 2, kNoShake, MuzzleTest::Wall12, 0, 1, 20, 5, 0, false, false, kShell, &spr_338, nullptr, 1, 12,
     kNoEntry},
    {&spr_328, &snd_24, true, 8, kNoShake, MuzzleTest::Wall12, 0, 1, 20, 0, 0, true, false, kNoShell, &spr_334, nullptr, 0.5, 12,
     kNoEntry},
    {&spr_329, &snd_26, true, 2, kNoShake, MuzzleTest::Wall12, 0, 1, 20, 3, 0, false, false, kShell, &spr_335, nullptr, 1, 12,
     kNoEntry},
};

constexpr double kPushReach = 12;
// A fifth of a frame per step, so a frame of the drop shows for five steps.
constexpr double kDropRate = 0.2;
constexpr double kHitsForAnimatedDrop = 8;

// The held body as a corpse at the carrier, pushed up to 12 px toward facing - 45 short of any solid; held in
// new_instance. `frames` > 0: its frame is floor(random(frames)), drawn before the push.
GMLVarHandle& DropCorpse(GMLObjectInstance* self, const GMLVarHandle& sprite, double frames)
{
    // The reference returned is the carrier's own new_instance variable, which BackToPlayer
    // overwrites with the new player. Callers have to finish setting up the corpse before they
    // call it.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    made.Member(kSlot_sprite_index) = sprite;
    if (frames > 0)
        made.Member(kSlot_image_index) = floor(random_real(frames));
    GMLVarHandle& angle = Global(kGlobal_temp_angle);
    angle = Var(self, kSlot_facing);
    // With facing 90 the push runs toward 45; the direction set below is the full facing again, so
    // the corpse then slides along 90.
    move_contact_solid(made, self, (angle - 45).ToReal(), kPushReach);
    made.Member(kSlot_direction) = Var(self, kSlot_facing);
    return made;
}

// The corpse slides off at 2 to 3 along its direction, drawn turned to it.
void Slide(GMLVarHandle& corpse)
{
    corpse.Member(kSlot_speed) = random_real(1) + 2;
    corpse.Member(kSlot_image_angle) = corpse.Member(kSlot_direction);
}

// obj_player takes the carrier's place with its rounds, weapon_flag 1 and (when given) the walking sprite.
void BackToPlayer(GMLObjectInstance* self, const GMLVarHandle* walk)
{
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player.ToObject());
    made.Member(kSlot_ammo) = Var(self, kSlot_ammo);
    made.Member(kSlot_weapon_flag) = 1;
    // Null leaves obj_player with the sprite it starts with, as in the quick drop.
    if (walk)
        made.Member(kSlot_sprite_index) = *walk;
    instance_destroy(self);
}

void AnimationEnd(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    for (const BodyCarrierPoseRow& pose : kPoses) {
        if (sprite == *pose.firing)
            sprite = *pose.walk;
    }
    // A firing pose was changed to a walking sprite above, and no walking sprite is a drop sprite,
    // so the end of a shot creates nothing here.
    for (const BodyCarrierRow& row : kRows) {
        if (sprite != *row.drop)
            continue;
        GMLVarHandle& corpse = DropCorpse(self, spr_1381, 0);
        corpse.Member(kSlot_image_yscale) = 1;
        Slide(corpse);
        // The carrier is gone, but its variables stay readable: no later row matches its sprite.
        BackToPlayer(self, row.playerWalk);
    }
}

void AttackAlt(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (BodyCarrierDropping(self))
        return;
    GMLVarHandle& mask = Var(self, kSlot_mask_index);
    GMLVarHandle& kept = Var(self, kSlot_portrait_sprite);
    // The mask is parked in portrait_sprite while a shot runs under mask 73, and it is put back
    // below whether or not a gun fired.
    kept = mask;
    if (Var(self, kSlot_delay_timer) <= 0 && Var(self, kSlot_ammo) > 0) {
        mask = spr_73;
        Var(self, kSlot_image_angle) = Var(self, kSlot_facing);
        // The sprite is read again for each row. No firing sprite of the table is also a walking
        // one, so a shot that puts up its pose does not set off a second gun.
        for (const GunRow& gun : kGuns) {
            if (Var(self, kSlot_sprite_index) == *gun.walk)
                PlayerGunShot(self, other, gun);
        }
    }
    mask = kept;
    Var(self, kSlot_image_angle) = 0;
}

void DropBody(GMLObjectInstance* self)
{
    if (BodyCarrierDropping(self) || Var(self, kSlot_player_flag_456) == 1)
        return;
    // A hit_timer of 7 drops the body at once, 8 starts the animation. In the second case nothing
    // is created here: AnimationEnd does that when it finds the drop sprite.
    if (Var(self, kSlot_hit_timer) < kHitsForAnimatedDrop) {
        GMLVarHandle& corpse = DropCorpse(self, spr_264, 4);
        Slide(corpse);
        corpse.Member(kSlot_enemy_type) = obj_enemy_parent;
        BackToPlayer(self, nullptr);
        return;
    }
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    for (const BodyCarrierRow& row : kRows) {
        if (sprite == *row.walk)
            sprite = *row.drop;
    }
    Var(self, kSlot_image_speed) = kDropRate;
    Var(self, kSlot_image_index) = 0;
}

} // namespace

std::span<const BodyCarrierRow> BodyCarrierRows() { return kRows; }
std::span<const BodyCarrierPoseRow> BodyCarrierPoseRows() { return kPoses; }
std::span<const GunRow> BodyCarrierGunRows() { return kGuns; }

bool BodyCarrierDropping(GMLObjectInstance* self)
{
    // Because the answer comes from the sprite, it turns true as soon as DropBody swaps a drop
    // sprite in, and from then on it blocks both another shot and another drop.
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    for (const BodyCarrierRow& row : kRows) {
        if (sprite == *row.drop)
            return true;
    }
    return false;
}

void scr_body_carrier_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A fake registered under this name replaces the whole script; the same holds for the two
    // scripts below.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_body_carrier_animation_end")) {
        (*fake)(self, other, {});
        return;
    }
    AnimationEnd(self);
}

void scr_player_attack_alt(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_attack_alt")) {
        (*fake)(self, other, {});
        return;
    }
    AttackAlt(self, other);
}

void scr_player_drop_body(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_drop_body")) {
        (*fake)(self, other, {});
        return;
    }
    DropBody(self);
}

} // namespace gml
