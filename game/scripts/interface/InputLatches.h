#pragma once

#include <span>

#include "game/tables/GameVariableSlots.h"

namespace gml {

class GMLObjectInstance;

// The pad's edge latches and its restart button (global 629), which stands for the R key in gamepad mode.

// Zeroes self's thirteen input latches (InputLatchSlots, in order).
void scr_init_input_latches(GMLObjectInstance* self, GMLObjectInstance* other);
// The level controller's restart press: a live player (or scene 633 on its last sprite) only sets active; else
// the achievement progress is saved and the controller fades out to reload the checkpoint.
void scr_pad_restart_level(GMLObjectInstance* self, GMLObjectInstance* other);
// Self's key-press event of R in every step the restart button is held.
void scr_pad_restart_as_key_r(GMLObjectInstance* self, GMLObjectInstance* other);
// While held with the player dead: the level controller fades out.
void scr_pad_restart_boss_655(GMLObjectInstance* self, GMLObjectInstance* other);
// While held with the player dead and the controller idle: the controller fades to room 112 with its music, and
// where the player fell is kept in globals 681-683.
void scr_pad_restart_npc_389(GMLObjectInstance* self, GMLObjectInstance* other);

// The latches that scr_init_input_latches clears, in its order.
std::span<const GameVariableSlot> InputLatchSlots();

} // namespace gml
