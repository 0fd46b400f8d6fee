#pragma once

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_weapon_pickup: a weapon that obj_enemy_92 drops; it slides and spins out, stops at once inside a solid, and a
// right press by an overlapping player takes it (the gamepad takes it through scr_pad_take_weapon_pickup).
void obj_weapon_pickup_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_weapon_pickup_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Armed players throw their weapon out, every player shows sprite 364, the taken popup and the effect mark the
// spot and the level counts as started. Nothing without an overlapping player.
void obj_weapon_pickup_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_weapon_pickup_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The pieces the lying pickups share.
// Random angle, still frame, random pulse phase, a spin sign; the pad's latches in gamepad mode.
void LyingPickupCreate(GMLObjectInstance* self, GMLObjectInstance* other);
// Stops inside a solid, then turns by spin sign x speed x 3.
void LyingPickupSpin(GMLObjectInstance* self);
// Every armed player throws its weapon out (busy 0 when armed); unarmed sprites are 1, 133 and 145.
void LyingPickupWeaponDrop(GMLObjectInstance* self);
// Self moved 12 px against the first player's facing meets a player.
bool LyingPickupPlayerInFront(GMLObjectInstance* self);
// Shadow, swaying body and the pulsing highlight; facing is not advanced here.
void LyingPickupDraw(GMLObjectInstance* self, const GMLVarHandle& highlight);
// The deferred indicator bobbing 12 px above self.
void LyingPickupIndicator(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
