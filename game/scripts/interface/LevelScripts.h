#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Scripts that act on a level as a whole.

// The host's pause request: the first level controller (children included) runs scr_open_pause_menu; without
// one nothing happens.
void scr_pause_level(GMLObjectInstance* self, GMLObjectInstance* other);
// ammo := ceil(ammo * 1.33) on every enemy, then every marker 470, then every weapon on the floor; each run
// multiplies again.
void scr_apply_ammo_bonus(GMLObjectInstance* self, GMLObjectInstance* other);
// Sets a new player character's facing by room (StartFacingRows); other rooms leave it.
void scr_set_start_facing(GMLObjectInstance* self, GMLObjectInstance* other);

struct StartFacingRow {
    const GMLVarHandle* room;
    int32_t facing;
};
// The rooms in the order they are tested.
std::span<const StartFacingRow> StartFacingRows();

} // namespace gml
