#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_debris_7: a weapon lying on the floor; its frame names the weapon and ammo holds its rounds. Created
// without a frame from its creator it takes a random unlocked weapon (masks 17 and 3 narrow the choice) with that
// weapon's rounds; a creator that sets image_index and ammo afterwards wins.
void obj_debris_7_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Shadow, body raised by the glint phase, then the pulsing glint (objects 7 and 156).
void obj_debris_7_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_debris_156: a floor weapon of its placement's frame; frame 23 drips blood.
void obj_debris_156_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_debris_156_step(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_effect_813: a collectible mask; gone at creation when already unlocked (26 also without either flag).
void obj_effect_813_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Raised with a glint while a player is within 24 px (or under mask 1), else plain.
void obj_effect_813_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The rounds a floor weapon of the frame starts with.
struct WeaponAmmoRow {
    int32_t frame;
    int32_t ammo;
};
// A frame a random floor weapon may not keep: always (flagIndex -1) or while that progress flag is 0.
struct ExcludedFrameRow {
    int32_t frame;
    int32_t flagIndex;
};
std::span<const WeaponAmmoRow> WeaponAmmoRows();
std::span<const ExcludedFrameRow> ExcludedFrameRows();

} // namespace gml
