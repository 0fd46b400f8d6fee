/*
 * Moves an object along a swaying course, changes its sprite at random and, after a fixed time,
 * has the level controller start a change of room. The alarm sets the controller's lock and the
 * draw event watches it, so the last part of the motion depends on the controller and not on a
 * phase kept here.
 */
#include "game/objects/front_end/arena/RisingScene.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace rising_scene {

constexpr int32_t kFadeAfterSteps = 450;
constexpr double kSwayStep = 2;
constexpr int32_t kFadeGivenBack = 8;

} // namespace rising_scene
} // namespace

using namespace rising_scene;

void obj_scene_571_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_facing) = 180;
    Var(self, kSlot_image_speed) = 0.15;
    Var(self, kSlot_alarm).Index(0) = kFadeAfterSteps;
    Var(self, kSlot_draw_offset_y) = 0;
}

void obj_scene_571_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // facing serves as the angle of the sway: the first step adds -2 degrees, and a full swing
    // takes 180 steps. From a starting direction of 90 the course swings between about 32 and 146.
    direction = direction + lengthdir_x(kSwayStep, facing.ToReal());
    facing = facing + kSwayStep;
}

void obj_scene_571_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_sprite_index) = choose(spr_988, spr_989, spr_990);
}

void obj_scene_571_alarm0(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    With(obj_level_controller, [](GMLObjectInstance* controller) {
        Var(controller, kSlot_menu_locked) = 1;
        Var(controller, kSlot_target_room) = rm_129;
        Var(controller, kSlot_menu_room_151) = 1;
        // A persistent player would be carried along into the next room.
        SetOnAll(obj_player_parent, kSlot_persistent, GMLVarHandle(0));
    });
}

void obj_scene_571_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& offset = Var(self, kSlot_draw_offset_y);
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal() + offset.ToReal(), 1, 1,
                    Var(self, kSlot_image_angle).ToReal(), Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
    if (FirstOf(obj_level_controller, kSlot_menu_locked) == 1) {
        // Counted per draw, after the picture is drawn, and it shifts only the picture; the
        // instance's y stays as it is.
        offset = offset - 1;
        With(obj_level_controller, [](GMLObjectInstance* controller) {
            GMLVarHandle& progress = Var(controller, kSlot_slide_progress);
            progress = progress + kFadeGivenBack;
        });
    }
}

} // namespace gml
