#pragma once

#include <cstdint>
#include <span>

#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;
struct PlayerMeleeRules;

// Routines that the player characters' events share (the other player objects reuse them with the differences
// their events list).

// object.variable read: the first live instance's value, int 0 when there is none or the object is not bound.
GMLVarHandle FirstOf(const GMLVarHandle& object, int32_t slot);
// object.variable := value: every live instance of the object gets it.
void SetOnAll(const GMLObjectConstant& object, int32_t slot, const GMLVarHandle& value);

// One start value of a player object's create; a table of them is assigned in its order.
struct PlayerStartValue {
    int32_t slot;
    int32_t value;
};
void AssignStartValues(GMLObjectInstance* self, std::span<const PlayerStartValue> values);

// What differs between the player objects' create events; obj_player's rules are the default.
struct PlayerCreateRules {
    bool inputLatches;     // scr_init_input_latches first in pad mode
    bool maskHitAllowance; // masks 9 and 21 raise the hit allowance
    bool lockTargetAlways; // the lock target -1234 even when it was assigned before
    bool startFacing;      // scr_set_start_facing at the end
};
void PlayerCreate(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerCreateRules& rules);

// What differs between the player objects' draw events.
struct PlayerDrawRules {
    const GMLVarHandle* walkLegs; // the legs sprite unless max_speed is 2.25 (then sprite 455)
    bool padFacing;               // in pad mode the body faces the pad's aim, else the cursor
    bool mask;                    // the worn mask is drawn
    const GMLVarHandle* slowLegs = &spr_455; // the legs sprite while max_speed is 2.25
    bool overlays = true; // the mask offsets, the scene facing of sprite 365, the weapon of 162, the overlay of 269
    bool aimWhenFlag290 = false; // the body turns toward the aim only while player_flag_290 is 1
};
void PlayerDraw(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerDrawRules& rules);

// What differs between the player objects' steps; obj_player's rules are the default.
struct PlayerStepRules {
    // The pad's buttons, the shoulder-layout latch and the look latch (player_flag_250, set from Shift or the
    // pad's left shoulder); else look mode is Shift held, read directly, and the view never reads the pad.
    bool padInput;
    bool drip;                                      // the wounded body's drip (sprite 1285)
    std::span<const GMLVarHandle* const> clearBlockers; // objects whose instances keep the level unfinished
    bool room78Quiet;                               // room 78 shows no level-clear notice
    bool room61Spray;                               // obj_pickup_676 sprayed in a cleared room 61
    const PlayerMeleeRules* melee;
};

// The whole step of a player object: the checks, the view, the frozen walk (which ends the step), the walk and
// the melee sweeps (a blocked hit ends the step too).
void PlayerStep(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerStepRules& rules);

// The level-clear notice: kept off in rooms 15 and 56 (and 78 when room78Quiet) and while set piece 481 exists;
// cleared while an instance of a blocker exists; shown once (text 1513 in an obj_text_popup_174) per
// blocker-free stretch while the level is not active and (setPieceRooms) room 118's or 119's set pieces do not show
// their listed sprites.
void PlayerLevelClearCheck(GMLObjectInstance* self, std::span<const GMLVarHandle* const> blockers, bool room78Quiet,
                           bool setPieceRooms = true);

// The context prompt of the heads-up display: 2 while a floor weapon lies within 32 px of the player, 1 while a
// knocked-down enemy touches it (this wins), else 0; every level controller gets it.
void PlayerProximityPrompt(GMLObjectInstance* self);

// What differs between the player objects' views; obj_player's are the default.
struct PlayerViewRules {
    bool mouseSpeedFactor = true; // the mouse look's offset is scaled by speed_factor
    bool lookArray = true;        // a pad-aware look sets element 0 of global.game_array_625
    // The normal view aims at the player pulled a fifth of the way toward the room centre, else 24 px ahead.
    bool pulledTarget = false;
    bool maskSpeedFactor = true; // the look sets speed_factor (2 under mask 7, else 1); else keeps the caller's
};

// View 0 glides a tenth of the way toward the aim point each step and tilts by the player's place in the room.
// In look mode the aim point comes from the mouse or (padAware, in pad mode) the right stick, and in the pad's
// shoulder layout the view centres on it at once; otherwise it is 24 px ahead along facing. A pad-aware look also
// sets element 0 of global.game_array_625. A window of size 0 (minimised) would divide by zero: the mouse look
// keeps the last view then.
void PlayerAimAndView(GMLObjectInstance* self, GMLObjectInstance* other, bool look, bool padAware,
                      const PlayerViewRules& view = {});

// While the player is persistent and the level controller's menu_locked is 1, it drifts by (step_x, step_y),
// each axis stopping where a solid blocks it, and the walk cycle runs by hand. True when it did (the step ends).
bool PlayerFrozenWalk(GMLObjectInstance* self);

// The held mouse buttons without a device test (ObjPlayerMouse.cpp): the left attacks, or in room 119 opens the
// obstacle a player stands beside; the right counts its steps in weapon_flag and throws at the 21st.
void PlayerLeftButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other);
void PlayerRightButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other);

// What differs between the player objects' room-start views; obj_player's are the default.
struct PlayerRoomStartViewRules {
    bool pulledAndTilted = true; // else centred on the player with a roll of 1 degree
    bool controllersTold = true; // the level controllers get the view position
};
// The room start's view: the kept view position for a persistent player (alarm 0 armed to 36), else the player's
// place pulled a fifth of the way toward the room centre, tilted; the level controllers get the view position.
void PlayerRoomStartView(GMLObjectInstance* self, const PlayerRoomStartViewRules& rules = {});

// The glow under a player: an additive disc from a grey centre to a black rim, 48 px plus a flicker of up to 6,
// larger and brighter by the attack cooldown.
void PlayerGlow(GMLObjectInstance* self);

// What differs between the player objects' room starts; obj_player's rules are the default.
struct PlayerRoomStartRules {
    bool room131Quiet = true;     // room 131 never shows the level-clear notice
    bool overlayInRoom145 = true; // obj_overlay_23 is made in room 145 too
};
// The room start: the level-clear notice kept off while an enemy exists; unless a pause is being resumed, the
// level controller, the overlay and the floor surface controller made where none exists, then the room start's
// view.
void PlayerRoomStart(GMLObjectInstance* self, const PlayerRoomStartRules& rules = {});

// The lock-on toggle: a live global.lock_target is released (lock-off sound, -1234). Otherwise self, its mask
// doubled, stands on the aiming cursor; each target object that it meets there in turn resets the lock to -1234
// and hands it to the last of its instances (in list order) that touches a player-family instance. Position and
// scale are restored, then the lock-on sound script runs (it plays only for a live target).
void PlayerLockOnToggle(GMLObjectInstance* self, GMLObjectInstance* other,
                        std::span<const GMLObjectConstant* const> targets);


} // namespace gml
