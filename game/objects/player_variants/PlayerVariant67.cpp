#include "game/objects/player_variants/PlayerVariant67.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/PlayerAnimationEnd.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/MaskPickUpAhead.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kV67MaskReach = 10;     // a mask effect this far ahead (or under the character) is in reach
constexpr int32_t kV67TalkReach = 12;     // persons and scene objects this far ahead
constexpr int32_t kV67LifeAfterCreate = 18;
constexpr double kV67ShadowAlpha = 0.5;
constexpr double kV67TalkFrames = 3;      // the talk animation stops at this sub-image
constexpr double kV67TalkFrameStep = 0.15;

// The start values of step 3 of the create, in their order.
const PlayerStartValue kV67StartValues[] = {
    {kSlot_image_speed, 0},    {kSlot_facing, 0},        {kSlot_player_flag_290, 1},   {kSlot_target_distance, 0},
    {kSlot_delay_timer, 0},    {kSlot_attack_cooldown, 0}, {kSlot_start_angle, 0},     {kSlot_player_flag_99, 0},
    {kSlot_player_flag_84, 1}, {kSlot_ammo, 0},          {kSlot_hit_timer, 1},
};

// Putting the mask on (sprite 985): up to which sub-image each stage lasts, and how far ahead the mask sprite 441
// is drawn (0: the worn mask's own drawing). Past the last stage nothing is drawn.
struct MaskStageV67 {
    double below;
    double distance;
};
constexpr MaskStageV67 kV67MaskStages[] = {{3, 0}, {4, 4}, {5, 6}, {16, 7}};

double RealV67(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A point `distance` px along facing from the character.
double AheadXV67(GMLObjectInstance* self, double distance)
{
    return RealV67(self, kSlot_x) + lengthdir_x(distance, RealV67(self, kSlot_facing));
}
double AheadYV67(GMLObjectInstance* self, double distance)
{
    return RealV67(self, kSlot_y) + lengthdir_y(distance, RealV67(self, kSlot_facing));
}

// One pass of a sprite: the shadow one pixel right of and below, black at half alpha, or the sprite itself.
void DrawPassV67(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y, double yscale,
              double angle, bool shadow)
{
    const double xscale = RealV67(self, kSlot_image_xscale);
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kV67ShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        RealV67(self, kSlot_image_alpha));
}

// Every mask effect is taken: unlocked, listed as found, announced by its quoted name, gone (the pad's pick-up).
void TakeMasksV67(GMLObjectInstance* character) { PickUpEveryFloorMask(character, false); }

// The scene object ahead: in its first state every one switches to its second; else each starts the dialogue of
// obj_scene_84 and becomes one, and the level goes on.
void OperateSceneV67(GMLObjectInstance* self)
{
    if (FirstOf(obj_scene_83, kSlot_sprite_index) == spr_201) {
        SetOnAll(obj_scene_83, kSlot_sprite_index, spr_202);
        SetOnAll(obj_scene_83, kSlot_image_index, GMLVarHandle(1));
        sound_play(snd_49.ToSound());
        return;
    }
    With(obj_scene_83, [self](GMLObjectInstance* scene) {
        sound_play(snd_9.ToSound());
        scr_start_dialogue(scene, self, obj_scene_84);
        GMLVarHandle& made = Var(scene, kSlot_new_instance);
        instance_create(made, RealV67(scene, kSlot_x), RealV67(scene, kSlot_y), obj_scene_84.ToObject());
        made.Member(kSlot_image_angle) = Var(scene, kSlot_image_angle);
        instance_destroy(scene);
        Global(kGlobal_room_flag_597) = 1;
        Global(kGlobal_level_active) = 1;
    });
}

// Sprite 985 puts the mask on: the worn mask first, then the mask sprite moving in along facing.
void DrawMaskPutOnV67(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const double frame = RealV67(self, kSlot_image_index);
    for (const MaskStageV67& stage : kV67MaskStages) {
        if (frame >= stage.below)
            continue;
        if (stage.distance == 0) {
            scr_draw_mask(self, other, GMLVarHandle(0));
            return;
        }
        draw_sprite_ext(spr_441.ToSprite(), Global(kGlobal_mask_number).ToInt(), AheadXV67(self, stage.distance),
                        AheadYV67(self, stage.distance), 1, 1, RealV67(self, kSlot_facing),
                        Var(self, kSlot_image_blend).ToColour(), RealV67(self, kSlot_image_alpha));
        return;
    }
}

} // namespace

void obj_player_variant_67_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    With(obj_player, [self](GMLObjectInstance* player) { scr_player_animation_end(player, self); });
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    AssignStartValues(self, kV67StartValues);
    if (Global(kGlobal_debug_player) == 1) {
        // The rest of the create still runs on the destroyed instance, whose body stays until the flush.
        GMLVarHandle debug;
        instance_create(debug, RealV67(self, kSlot_x), RealV67(self, kSlot_y), obj_player_debug.ToObject());
        instance_destroy(self);
    }
    scr_set_walk_frame_offsets(self, other);
    scr_clear_mask_offsets(self, other);
    Var(self, kSlot_weapon_index_override) = 0;
    Var(self, kSlot_alarm).Index(0) = kV67LifeAfterCreate;
    Var(self, kSlot_sprite_copy) = Var(self, kSlot_sprite_index);
    Var(self, kSlot_has_mask) = 0;
    Var(self, kSlot_worn_mask) = 0;
    Var(self, kSlot_step_start_x) = Var(self, kSlot_x);
    Var(self, kSlot_step_start_y) = Var(self, kSlot_y);
    Var(self, kSlot_show_talk_indicator) = 1;
    if (room == rm_109)
        Var(self, kSlot_show_talk_indicator) = 0;
    Var(self, kSlot_velocity_x) = 0;
    Var(self, kSlot_velocity_y) = 0;
    Var(self, kSlot_max_speed) = 0;
    if (room == rm_166) {
        Var(self, kSlot_has_mask) = 1;
        Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
        Global(kGlobal_mask_chosen) = 1;
    }
}

void obj_player_variant_67_room_start(GMLObjectInstance* self, GMLObjectInstance*)
{
    PlayerRoomStartView(self, {.pulledAndTilted = false, .controllersTold = false});
    Global(kGlobal_mask_chosen) = 0;
    if (room == rm_166) {
        Var(self, kSlot_has_mask) = 1;
        Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
        Global(kGlobal_mask_chosen) = 1;
    }
}

void obj_player_variant_67_keyboard_w(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_67_keyboard_s(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_67_keyboard_d(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_67_keyboard_a(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_variant_67_global_right_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1 || instance_exists(obj_dialogue_box))
        return;
    if (place_meeting(self, other, AheadXV67(self, kV67MaskReach), AheadYV67(self, kV67MaskReach), obj_effect_813) ||
        place_meeting(self, other, RealV67(self, kSlot_x), RealV67(self, kSlot_y), obj_effect_813)) {
        TakeMasksV67(self);
        return;
    }
    if (place_meeting(self, other, AheadXV67(self, kV67TalkReach), AheadYV67(self, kV67TalkReach), obj_npc_66) &&
        FirstOf(obj_npc_66, kSlot_show_talk_indicator) == 1) {
        scr_start_dialogue(self, other, obj_npc_66);
        Var(self, kSlot_sprite_index) = spr_439;
        Var(self, kSlot_image_index) = 0;
        sound_play(snd_30.ToSound());
    }
    if (place_meeting(self, other, AheadXV67(self, kV67TalkReach), AheadYV67(self, kV67TalkReach), obj_scene_83))
        OperateSceneV67(self);
}

void obj_player_variant_67_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (sprite == spr_439) {
        // Read as one advance per drawn frame: the talk animation runs up to sub-image 3 and stays there.
        if (!instance_exists(obj_dialogue_box))
            sprite = spr_1;
        else if (frame < kV67TalkFrames)
            frame += kV67TalkFrameStep;
    }
    if (Var(self, kSlot_persistent) == 1)
        return;
    GMLVarHandle& spriteCopy = Var(self, kSlot_sprite_copy);
    if (sprite == spriteCopy) {
        Var(self, kSlot_active) = 1;
    } else {
        scr_set_mask_offsets(self, other, sprite);
        spriteCopy = sprite;
    }
    PlayerGlow(self);

    GMLVarHandle& legs = Var(self, kSlot_player_sprite_166);
    legs = Var(self, kSlot_max_speed) == 2.25 ? spr_455 : spr_75;
    if (sprite == spr_561)
        legs = spr_737;

    const double x = RealV67(self, kSlot_x), y = RealV67(self, kSlot_y);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (Var(self, kSlot_player_flag_290) == 1) {
        facing = point_direction(x, y, Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal());
        if (Global(kGlobal_gamepad_mode) == 1) {
            const double fromX = RealV67(self, kSlot_step_start_x), fromY = RealV67(self, kSlot_step_start_y);
            if (Var(self, kSlot_show_talk_indicator) == 1)
                facing = scr_pad_aim_direction(self, other);
            else if (point_distance(x, y, fromX, fromY) > 0.1)
                facing = point_direction(fromX, fromY, x, y);
        }
    }
    if (sprite == spr_667)
        facing = 90;

    const double yscale = RealV67(self, kSlot_image_yscale);
    const double bodyYscale = (Var(self, kSlot_image_yscale) * Var(self, kSlot_player_flag_84)).ToReal();
    const int32_t legsFrame = Var(self, kSlot_player_flag_99).ToInt();
    const double legsAngle = RealV67(self, kSlot_start_angle);
    for (bool shadow : {true, false}) {
        DrawPassV67(self, legs, legsFrame, x, y, yscale, legsAngle, shadow);
        DrawPassV67(self, sprite, frame.ToInt(), x, y, bodyYscale, facing.ToReal(), shadow);
    }

    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    if (cooldown > 3)
        cooldown -= 3;

    if (sprite == spr_162) {
        Var(self, kSlot_player_flag_84) = 1;
        const double imageIndex = frame.ToReal();
        const double behind = Var(self, kSlot_walk_frame_offsets).ReadIndex(floor(imageIndex)).ToReal();
        const double angle = facing.ToReal();
        const double px = x + lengthdir_x(behind, angle - 180) + lengthdir_x(8, angle - 90);
        const double py = y + lengthdir_y(behind, angle - 180) + lengthdir_y(8, angle - 90);
        const int32_t weaponFrame = Var(self, kSlot_weapon_index_override).ToInt();
        // The shadow and the weapon swing by different rules, as the game has them.
        DrawPassV67(self, spr_163, weaponFrame, px, py, yscale, angle + (imageIndex - 3) * 5, true);
        DrawPassV67(self, spr_163, weaponFrame, px, py, yscale, angle + lengthdir_x(20, imageIndex * 360 / 8), false);
    }
    if (Var(self, kSlot_has_mask) == 1)
        scr_draw_mask(self, other, GMLVarHandle(0));
    if (sprite == spr_985)
        DrawMaskPutOnV67(self, other);
}

} // namespace gml
