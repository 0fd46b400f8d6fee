#include "game/objects/player_variants/PlayerVariant310.h"

#include <cstdint>

#include "engine/core/base/PTTYCallback.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kV310CheckpointDelay = 2;   // alarm 1 writes the checkpoint two steps after creation
constexpr double kV310ObstacleX = 32;         // the one obstacle that reacts stands exactly here
constexpr double kV310ObstacleY = 352;
constexpr double kV310BesideObstacle = 16;    // the family is tested (and scene 324 made) this far right of it
constexpr double kV310MarkerSway = 3;         // the markers swing this many px with global.temp_angle
constexpr double kV310MarkerSwaySpeed = 8;
constexpr double kV310ShadowAlpha = 0.5;
constexpr int32_t kV310GlobalLeftPress = 53;

// Step 2 of the create, in its order.
const PlayerStartValue kV310StartValues[] = {
    {kSlot_image_speed, 0},     {kSlot_facing, 0},       {kSlot_target_distance, 0}, {kSlot_delay_timer, 0},
    {kSlot_attack_cooldown, 0}, {kSlot_start_angle, 0},  {kSlot_player_flag_99, 0},  {kSlot_player_flag_84, 1},
    {kSlot_ammo, 0},            {kSlot_hit_timer, 1},
};

double RealV310(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double ViewAtV310(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

bool IsInteractionSpotV310(GMLObjectInstance* obstacle)
{
    return Var(obstacle, kSlot_x) == kV310ObstacleX && Var(obstacle, kSlot_y) == kV310ObstacleY;
}

// A letter's flag: the game takes the index as an unsigned integer.
void FlagLetterFoundV310(const GMLVarHandle& letter)
{
    const int32_t index = letter.ToInt();
    // Mended: any other index would write far outside the 16 flags (a negative one grows the array to billions);
    // it changes nothing.
    if (index < 0 || index >= kHiddenLetterCount) {
        Quelm::ttyPrintf(Quelm::PTTY_INFO, "A hidden letter has index %d, outside 0 to 15: no flag is set\n", index);
        return;
    }
    Global(kGlobal_ach_eye_for_details_progress).Index(index) = 1;
}

// The obstacle at (32, 352): used (sprite 575) it only becomes active; else a player-family instance just right of
// it ends the family's part of the level.
void UseObstacleV310(GMLObjectInstance* obstacle, GMLObjectInstance* character)
{
    if (!IsInteractionSpotV310(obstacle))
        return;
    if (Var(obstacle, kSlot_sprite_index) == spr_575) {
        Var(obstacle, kSlot_active) = 1;
        return;
    }
    const double x = RealV310(obstacle, kSlot_x), y = RealV310(obstacle, kSlot_y);
    if (!place_meeting(obstacle, character, x + kV310BesideObstacle, y, obj_player_parent))
        return;
    With(obj_player_parent, [](GMLObjectInstance* member) { instance_destroy(member); });
    GMLVarHandle made;
    instance_create(made, x + kV310BesideObstacle, y + kV310BesideObstacle, obj_scene_324.ToObject());
    Var(obstacle, kSlot_sprite_index) = spr_575;
    Var(obstacle, kSlot_image_index) = 0;
    instance_create(made, x, y, obj_scene_323.ToObject());
}

// One hidden letter collected: gone, the sound, the flag for the results screen, its letter quoted in a popup.
void CollectLetterV310(GMLObjectInstance* letter, GMLObjectInstance* character)
{
    instance_destroy(letter);
    sound_play(snd_58.ToSound());
    Global(kGlobal_screen_flag_642) = 1;
    GMLVarHandle& popup = Var(letter, kSlot_new_instance);
    instance_create(popup, RealV310(letter, kSlot_x), RealV310(letter, kSlot_y), obj_text_popup_802.ToObject());
    const GMLVarHandle& index = Var(letter, kSlot_screen_text_123);
    popup.Member(kSlot_title_text) = u"\"" + scr_hidden_letter(letter, character, index) + u"\"";
    FlagLetterFoundV310(index);
}

// A marker drawn late, above the room: sprite 184's frame 0 beside `at`, swaying with global.temp_angle.
void DeferredMarkerV310(GMLObjectInstance* at, GMLObjectInstance* character, double dx, double rotation)
{
    const double sway = lengthdir_x(kV310MarkerSway, Global(kGlobal_temp_angle).ToReal() * kV310MarkerSwaySpeed);
    draw_sprite_ext_deferred(at, character, GMLVarHandle(0), GMLVarHandle(RealV310(at, kSlot_x) + dx + sway),
                             GMLVarHandle(RealV310(at, kSlot_y) + 16), GMLVarHandle(1), GMLVarHandle(1),
                             GMLVarHandle(rotation), c_white, GMLVarHandle(1), GMLVarHandle());
}

// One pass of a sprite: its shadow one pixel right of and below, black at half alpha, or the sprite itself.
void DrawPassV310(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double yscale, double angle,
                  bool shadow)
{
    const double x = RealV310(self, kSlot_x), y = RealV310(self, kSlot_y);
    const double xscale = RealV310(self, kSlot_image_xscale);
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kV310ShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        RealV310(self, kSlot_image_alpha));
}

} // namespace

void obj_player_variant_310_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    AssignStartValues(self, kV310StartValues);
    if (Global(kGlobal_debug_player) == 1) {
        // The rest of the create still runs on the destroyed instance, whose body stays until the flush.
        GMLVarHandle debug;
        instance_create(debug, RealV310(self, kSlot_x), RealV310(self, kSlot_y), obj_player_debug.ToObject());
        instance_destroy(self);
    }
    Var(self, kSlot_show_talk_indicator) = 1;
    Var(self, kSlot_velocity_x) = 0;
    Var(self, kSlot_velocity_y) = 0;
    Var(self, kSlot_max_speed) = 0;
    Var(self, kSlot_sprite_copy) = spr_561;
    view_xview.Index(0) = RealV310(self, kSlot_x) - ViewAtV310(view_wview) / 2;
    view_yview.Index(0) = RealV310(self, kSlot_y) - ViewAtV310(view_hview) / 2;
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    Var(self, kSlot_alarm).Index(1) = kV310CheckpointDelay;
}

void obj_player_variant_310_alarm1(GMLObjectInstance*, GMLObjectInstance*)
{
    GMLVarHandle& saved = Global(kGlobal_checkpoint_saved);
    GMLVarHandle& fade = Global(kGlobal_saved_slide_progress);
    saved = 1;
    With(obj_level_controller, [&fade](GMLObjectInstance* controller) {
        GMLVarHandle& progress = Var(controller, kSlot_slide_progress);
        fade = progress;
        progress = 0;
    });
    game_save(string(working_directory) + u"\\tempsave.sav");
    // Kept as the game has it: one global holds the fade, so with several controllers all get the last one's back.
    With(obj_level_controller, [&fade](GMLObjectInstance* controller) { Var(controller, kSlot_slide_progress) = fade; });
    saved = 0;
}

void obj_player_variant_310_room_start(GMLObjectInstance* self, GMLObjectInstance*)
{
    PlayerRoomStartView(self, {.pulledAndTilted = false, .controllersTold = false});
}

void obj_player_variant_310_animation_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite != spr_570)
        return;
    sprite = spr_561;
    Var(self, kSlot_image_speed) = 0;
}

void obj_player_variant_310_keyboard_w(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_310_keyboard_s(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_310_keyboard_d(GMLObjectInstance*, GMLObjectInstance*) {}
void obj_player_variant_310_keyboard_a(GMLObjectInstance*, GMLObjectInstance*) {}

void PlayerVariant310Interact(GMLObjectInstance* self, GMLObjectInstance*)
{
    With(obj_obstacle_11, [self](GMLObjectInstance* obstacle) { UseObstacleV310(obstacle, self); });
    if (!place_meeting(self, self, RealV310(self, kSlot_x), RealV310(self, kSlot_y), obj_scene_638))
        return;
    With(obj_scene_638, [self](GMLObjectInstance* letter) { CollectLetterV310(letter, self); });
}

void obj_player_variant_310_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerVariant310Interact(self, other);
}

void shared_right_press_to_left_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    event_perform(self, other, eGMLEvent_Mouse, kV310GlobalLeftPress);
}

void obj_player_variant_310_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    With(obj_obstacle_11, [self](GMLObjectInstance* obstacle) {
        if (IsInteractionSpotV310(obstacle))
            DeferredMarkerV310(obstacle, self, 12, 270);
    });
    if (Global(kGlobal_hud_flag_609) == 0)
        With(obj_door_329, [self](GMLObjectInstance* door) {
            if (Var(door, kSlot_solid) == 1)
                DeferredMarkerV310(door, self, -12, 90);
        });
    PlayerGlow(self);

    GMLVarHandle& legs = Var(self, kSlot_player_sprite_166);
    legs = spr_562;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const int32_t legsFrame = Var(self, kSlot_player_flag_99).ToInt(); // legs_image_index
    const double legsAngle = RealV310(self, kSlot_start_angle);
    const double yscale = RealV310(self, kSlot_image_yscale);
    const double bodyYscale = (Var(self, kSlot_image_yscale) * Var(self, kSlot_player_flag_84)).ToReal();
    GMLVarHandle& facing = Var(self, kSlot_facing);
    DrawPassV310(self, legs, legsFrame, yscale, legsAngle, true);
    // The body's shadow takes the facing of the last frame: it lags a turn by one frame.
    DrawPassV310(self, sprite, frame, bodyYscale, facing.ToReal(), true);
    DrawPassV310(self, legs, legsFrame, yscale, legsAngle, false);
    if (sprite == spr_561) {
        facing = point_direction(RealV310(self, kSlot_x), RealV310(self, kSlot_y),
                                 Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal());
        if (Global(kGlobal_gamepad_mode) == 1)
            facing = scr_pad_aim_direction(self, other);
    }
    DrawPassV310(self, sprite, frame, bodyYscale, facing.ToReal(), false);

    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    if (cooldown > 3)
        cooldown -= 3;
}

} // namespace gml
