#pragma once

#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;
struct GunRow;

// The scripts of the body carrier (obj_player_variant_160): the player walking with a knocked-down enemy held in
// front of him and one of six guns. Self is the carrier in all three.

// One of the carrier's guns: its walking sprite, the pose of a shot, the drop animation that lets the body go, and
// obj_player's walking sprite of the same gun. Sprites are distinct across rows, so the order in which a script
// tests them changes nothing.
struct BodyCarrierRow {
    int32_t weapon; // weapon index, for reading
    const GMLVarHandle* walk;
    const GMLVarHandle* drop;
    const GMLVarHandle* playerWalk;
};
std::span<const BodyCarrierRow> BodyCarrierRows();

// A shot's pose that ends in a walking sprite (the shotgun has two).
struct BodyCarrierPoseRow {
    const GMLVarHandle* firing;
    const GMLVarHandle* walk;
};
std::span<const BodyCarrierPoseRow> BodyCarrierPoseRows();

// The six guns in the order the gunfire tests them (PlayerAttack.h's row form: the muzzle along facing, the wall
// 12 px ahead, no shake, doors or progress).
std::span<const GunRow> BodyCarrierGunRows();

// True while a drop animation shows.
bool BodyCarrierDropping(GMLObjectInstance* self);

// The animation end: the animation stops; a shot's pose returns to its walking sprite; the end of a drop animation
// leaves the body as a corpse (sprite 1381) pushed ahead-right and an obj_player with the carrier's rounds,
// weapon_flag 1 and its walking sprite of the gun; the carrier goes.
void scr_body_carrier_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

// The carrier's gunfire: nothing during a drop animation; otherwise, once delay_timer has run out and rounds are
// left, the held gun fires (mask 73 and image_angle facing meanwhile). mask_index is restored and image_angle is 0
// afterwards.
void scr_player_attack_alt(GMLObjectInstance* self, GMLObjectInstance* other);

// The right-button action: nothing during a drop animation or while the button that began the hold is still
// down (player_flag_456); with hit_timer below 8 the body drops at once (corpse sprite 264, frame 0 to 3, enemy_type
// the enemy parent) and an obj_player with the carrier's rounds and weapon_flag 1 replaces the carrier; otherwise
// the gun's drop animation starts (any sprite restarts from frame 0 at 0.2).
void scr_player_drop_body(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
