/*
 * Handles level pieces that react once: a panel that breaks when hit, the remains it leaves, two
 * obstacles that pick their sprite by position, and a window frame that blocks path cells. The
 * panel's step creates the remains and the shards and then destroys the panel. The remains set up
 * their frame count on creation, and their step relies on it to know where to stop.
 */
#include "game/objects/world/GlassPanel.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kPanelShards = 16;
// The first shard: 9 px along the panel's angle and 28 px across it; then one every 56 / 16 px across.
constexpr double kPanelAlong = 9;
constexpr double kPanelAcross = 28;
constexpr double kPanelSpan = 56;
constexpr int32_t kPanelShake = 2;
constexpr double kPanelRemainsSpeed = 0.2;
constexpr double kPanelHalfAlpha = 0.5;

double PanelReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void PanelRemains(GMLObjectInstance* panel, const GMLVarHandle& object)
{
    // The slot holds just the latest instance, so the angle has to be set before the next
    // creation, here or in the shard loop, replaces it.
    GMLVarHandle& created = Var(panel, kSlot_new_instance);
    instance_create(created, PanelReal(panel, kSlot_x), PanelReal(panel, kSlot_y), object.ToObject());
    created.Member(kSlot_image_angle) = Var(panel, kSlot_image_angle);
}

void PanelRemainsCreate(GMLObjectInstance* self, bool halfAlpha)
{
    // The engine's own animation is switched off so that only obj_spawned_180_step advances the
    // frame.
    Var(self, kSlot_image_speed) = 0;
    if (halfAlpha)
        Var(self, kSlot_image_alpha) = kPanelHalfAlpha;
    Var(self, kSlot_frame_count) = sprite_get_number(Var(self, kSlot_sprite_index).ToSprite());
}

void PanelStillOnFrameOne(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = 1;
}

} // namespace

void obj_spawner_179_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = PanelReal(self, kSlot_x), y = PanelReal(self, kSlot_y);
    if (!place_meeting(self, self, x, y, obj_player_bullet) && !place_meeting(self, self, x, y, obj_thrown_weapon))
        return;
    PanelRemains(self, obj_spawned_180);
    PanelRemains(self, obj_spawned_181);
    sound_play(choose(snd_22, snd_23).ToSound());
    Global(kGlobal_screen_shake) = kPanelShake;
    const double angle = PanelReal(self, kSlot_image_angle);
    GMLVarHandle& count = Var(self, kSlot_loop_index);
    GMLVarHandle& targetX = Var(self, kSlot_target_x);
    GMLVarHandle& targetY = Var(self, kSlot_target_y);
    GMLVarHandle& stepX = Var(self, kSlot_step_x);
    GMLVarHandle& stepY = Var(self, kSlot_step_y);
    count = 0;
    // For a panel at angle 0 the first shard lies at x + 9, y + 28. Each next one is 56 / 16 = 3.5
    // px higher, so the ninth is level with y and the last is at y - 24.5.
    targetX = x + lengthdir_x(kPanelAlong, angle) + lengthdir_x(kPanelAcross, angle - 90);
    targetY = y + lengthdir_y(kPanelAlong, angle) + lengthdir_y(kPanelAcross, angle - 90);
    stepX = lengthdir_x(kPanelSpan / kPanelShards, angle + 90);
    stepY = lengthdir_y(kPanelSpan / kPanelShards, angle + 90);
    GMLVarHandle& shard = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kPanelShards; ++i) {
        instance_create(shard, (targetX + count * stepX).ToReal(), (targetY + count * stepY).ToReal(),
                        obj_glass_shard.ToObject());
        // The direction runs from the panel's origin through the shard, so the shards fan out: at
        // angle 0 the first flies steeply down and the ninth straight to the right.
        shard.Member(kSlot_direction) =
            point_direction(x, y, shard.Member(kSlot_x).ToReal(), shard.Member(kSlot_y).ToReal());
        shard.Member(kSlot_speed) = 1 + random_real(1);
        count += 1;
    }
    instance_destroy(self);
}

void obj_spawned_180_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { PanelRemainsCreate(self, false); }

void obj_spawned_181_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { PanelRemainsCreate(self, true); }

void obj_spawned_180_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Frames count from 0, so the last is frame_count - 1. With 5 frames the index climbs from 0
    // to 4 in about 20 steps and then stays, as the test fails.
    if (frame < Var(self, kSlot_frame_count) - 1)
        frame += kPanelRemainsSpeed;
}

void obj_obstacle_10_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // An obstacle exactly on the middle line keeps its sprite: in a room 480 high, y 240 is
    // unchanged and y 241 gets spr_79.
    if (Var(self, kSlot_y) > room_height / 2)
        Var(self, kSlot_sprite_index) = spr_79;
    PanelStillOnFrameOne(self);
}

void obj_obstacle_11_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only spr_76 is swapped, so an obstacle placed with another sprite keeps it on either side.
    if (Var(self, kSlot_x) < room_width / 2 && Var(self, kSlot_sprite_index) == spr_76)
        Var(self, kSlot_sprite_index) = spr_77;
    PanelStillOnFrameOne(self);
}

void obj_window_broken_56_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Passing the instance and not its object blocks cells for this one frame only. It happens
    // once, at creation, so the grid has to exist by then.
    mp_grid_add_instances(Global(kGlobal_motion_grid).ToMotionGrid(), GMLVarHandle(self), 0);
}

} // namespace gml
