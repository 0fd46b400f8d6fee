#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Scene chain 323 to 326: the player climbs into the obstacle beside which it pressed the button (obj_scene_324,
// entering), is moved up and down by the player along a fixed run (obj_scene_326, riding) while the view follows and
// tilts, and leaves either as obj_player by moving down past the foot of the first form (getting out) or as
// obj_player_variant_310 by a press at the foot of the second form (obj_scene_325, leaving, the view kept).
// obj_scene_323 is the mark left at the obstacle: it fades once and stays. 324, 325 and 326 are player-family
// members; every frame change is made by the steps (image_speed 0), the host's wrap still applies.

// The two riding forms differ only in values; the keyboard moves either through its row.
struct SceneChainRide {
    const GMLVarHandle* sprite;
    double top;     // up stops here
    double foot;    // down stops here
    double upFrame; // image_index per step moving up (the second form runs its animation backwards)
    int32_t upYscale;
    bool getsOutAtFoot; // down at the foot turns the form into the getting-out sprite 801
};
// 803 (first form, 192..464) and 577 (second form, 368..528).
std::span<const SceneChainRide> SceneChainRides();

// The mark: still for 15 steps, then one frame per step up to frame 6, image_alpha 1 - 0.1 x frame.
void obj_scene_323_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_323_step(GMLObjectInstance* self, GMLObjectInstance* other);

// Entering: 0.2 of a frame per step up to 19, then an obj_scene_326 in sprite 803 (from 802) or 577 in its place.
void obj_scene_324_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_324_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The mask offsets follow a changed sprite; the sprite with its small shadow; the worn mask over sprite 802.
void obj_scene_324_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// Leaving: 0.15 of a frame per step up to 12, then obj_player_variant_310 at (x + 3, y) with the view kept as it was.
void obj_scene_325_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_325_step(GMLObjectInstance* self, GMLObjectInstance* other);

// Riding: the view follows and tilts; the getting-out animation; the up and down keys (the pad's scripts in pad
// mode) unless show_talk_indicator is 0.
void obj_scene_326_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_326_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Like 324's, with the worn mask over sprite 803 and, while getting out, unrotated and turned by the frame.
void obj_scene_326_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// At exactly y = 528 (the second form's foot) the press hands over to obj_scene_325.
void obj_scene_326_global_left_pressed(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
