#include "game/objects/player/PlayerFamily.h"

#include "game/scripts/interface/LockOnSounds.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

constexpr int32_t kClearNoticeText = 1513;
constexpr double kWeaponReach = 32;
constexpr double kAheadDistance = 24;

// Element 0 of a built-in view array, for writing.
GMLVarHandle View(GMLVarHandle& array) { return array.Index(0); }
double ViewOf(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

bool SpriteIs(const GMLVarHandle& object, const GMLVarHandle& a, const GMLVarHandle& b)
{
    const GMLVarHandle sprite = FirstOf(object, kSlot_sprite_index);
    return sprite == a || sprite == b;
}

// Glide toward P a tenth of the way, or centre on it at once.
void MoveView(GMLObjectInstance* self, double px, double py, bool centre)
{
    const double cx = ViewOf(view_xview) + ViewOf(view_wview) / 2;
    const double cy = ViewOf(view_yview) + ViewOf(view_hview) / 2;
    GMLVarHandle& distance = Var(self, kSlot_target_distance);
    GMLVarHandle& direction = Var(self, kSlot_target_direction);
    distance = point_distance(cx, cy, px, py) * 0.1;
    direction = point_direction(cx, cy, px, py);
    if (centre) {
        View(view_xview) = px - ViewOf(view_wview) / 2;
        View(view_yview) = py - ViewOf(view_hview) / 2;
    } else {
        View(view_xview) = ViewOf(view_xview) + lengthdir_x(distance.ToReal(), direction.ToReal());
        View(view_yview) = ViewOf(view_yview) + lengthdir_y(distance.ToReal(), direction.ToReal());
    }
}

// The tilt: -(d / 160) sin(2 theta) degrees, 0 at the room centre and on its axes.
void TiltView(GMLObjectInstance* self)
{
    const double cx = room_width.ToReal() / 2, cy = room_height.ToReal() / 2;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& distance = Var(self, kSlot_view_offset_distance);
    GMLVarHandle& direction = Var(self, kSlot_view_offset_direction);
    distance = point_distance(x, y, cx, cy);
    direction = point_direction(cx, cy, x, y);
    View(view_angle) = lengthdir_y(distance.ToReal() / 160, direction.ToReal() * 2);
}

// The look mode's aim point into (player_value_115, player_value_116); false when the window has no size.
bool LookAimPoint(GMLObjectInstance* self, GMLObjectInstance* other, double speedFactor, bool padAware,
                  const PlayerViewRules& view)
{
    GMLVarHandle& aimX = Var(self, kSlot_player_value_115);
    GMLVarHandle& aimY = Var(self, kSlot_player_value_116);
    const double vw = ViewOf(view_wview), vh = ViewOf(view_hview);
    const bool pad = padAware && Global(kGlobal_gamepad_mode) == 1;
    const bool shoulderLayout = padAware && Global(kGlobal_pad_shoulder_layout).ToBool();
    if (pad && shoulderLayout) {
        const double angle = Var(self, kSlot_screen_angle_150).ToReal();
        aimX = (vw / 960) * (scr_pad_right_thumb_x(self, other, GMLVarHandle(0)).ToReal() / 32768) +
               lengthdir_x(kAheadDistance, angle);
        aimY = lengthdir_y(kAheadDistance, angle) -
               (vh / 544) * (scr_pad_right_thumb_y(self, other, GMLVarHandle(0)).ToReal() / 32768);
        const double reachX = vw * 0.5 * speedFactor, reachY = vh * 0.5 * speedFactor;
        if (aimX > reachX)
            aimX = reachX;
        else if (aimX < -reachX)
            aimX = -reachX;
        if (aimY > reachY)
            aimY = reachY;
        else if (aimY < -reachY)
            aimY = -reachY;
        aimX += FirstOf(obj_player_parent, kSlot_x);
        aimY += FirstOf(obj_player_parent, kSlot_y);
        return true;
    }
    if (pad) {
        // 0.006 across and 0.004 down, as the game has them; the stick is read afresh for each line.
        aimX = FirstOf(obj_player_parent, kSlot_x).ToReal() +
               scr_pad_right_thumb_x(self, other, GMLVarHandle(0)).ToReal() * 0.006 * speedFactor;
        aimY = FirstOf(obj_player_parent, kSlot_y).ToReal() -
               scr_pad_right_thumb_y(self, other, GMLVarHandle(0)).ToReal() * 0.004 * speedFactor;
        return true;
    }
    const double w = window_get_width(), h = window_get_height();
    // Mended: a minimised window (size 0) would divide by zero; the view stays as it was.
    if (w <= 0 || h <= 0)
        return false;
    const double mouseFactor = view.mouseSpeedFactor ? speedFactor : 1;
    aimX = FirstOf(obj_player_parent, kSlot_x).ToReal() + (vw / w) * (window_mouse_get_x() - w * 0.5) * mouseFactor;
    aimY = FirstOf(obj_player_parent, kSlot_y).ToReal() + (vh / h) * (window_mouse_get_y() - h * 0.5) * mouseFactor;
    return true;
}

} // namespace

GMLVarHandle FirstOf(const GMLVarHandle& object, int32_t slot)
{
    GMLObject* type = object.ToObject();
    GMLVarHandle* variable = type ? ObjectVariable(type, slot) : nullptr;
    return variable ? *variable : GMLVarHandle(0);
}

void SetOnAll(const GMLObjectConstant& object, int32_t slot, const GMLVarHandle& value)
{
    With(object, [&](GMLObjectInstance* instance) { Var(instance, slot) = value; });
}

void PlayerLevelClearCheck(GMLObjectInstance* self, std::span<const GMLVarHandle* const> blockers, bool room78Quiet,
                           bool setPieceRooms)
{
    GMLVarHandle& shown = Var(self, kSlot_clear_notice_shown);
    if (room == rm_15 || room == rm_56 || instance_exists(obj_set_piece_481) || (room78Quiet && room == rm_78))
        shown = 1;

    int32_t left = 0;
    for (const GMLVarHandle* blocker : blockers)
        left += instance_number(blocker->ToObject());
    if (left != 0) {
        shown = 0;
        return;
    }
    GMLVarHandle& clear = Var(self, kSlot_saved_solid);
    clear = 1;
    if (setPieceRooms && room == rm_118 &&
        (SpriteIs(obj_enemy_457, spr_795, spr_796) || SpriteIs(obj_enemy_458, spr_798, spr_799)))
        clear = 0;
    if (setPieceRooms && room == rm_119 && SpriteIs(obj_enemy_469, spr_816, spr_817))
        clear = 0;
    if (clear == 1 && shown == 0 && Global(kGlobal_level_active) == 0) {
        shown = 1;
        GMLVarHandle& popup = Var(self, kSlot_new_instance);
        instance_create(popup, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                        obj_text_popup_174.ToObject());
        if (GMLObjectInstance* instance = popup.ToInstance())
            Var(instance, kSlot_title_text) = GameText(kClearNoticeText);
    }
}

void PlayerProximityPrompt(GMLObjectInstance* self)
{
    GMLVarHandle& prompt = Global(kGlobal_execution_mode);
    prompt = 0;
    With(obj_debris_7, [&](GMLObjectInstance* weapon) {
        if (point_distance(Var(weapon, kSlot_x).ToReal(), Var(weapon, kSlot_y).ToReal(),
                           FirstOf(obj_player_parent, kSlot_x).ToReal(),
                           FirstOf(obj_player_parent, kSlot_y).ToReal()) < kWeaponReach)
            prompt = 2;
    });
    if (place_meeting(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_enemy_knocked_down))
        prompt = 1;
    SetOnAll(obj_level_controller, kSlot_cursor_style, prompt);
}

void PlayerAimAndView(GMLObjectInstance* self, GMLObjectInstance* other, bool look, bool padAware,
                      const PlayerViewRules& view)
{
    if (look) {
        if (padAware && view.lookArray)
            Global(kGlobal_game_array_625).Index(0) = 1;
        GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
        if (view.maskSpeedFactor)
            speedFactor = Global(kGlobal_mask_number) == 7 ? 2 : 1;
        if (!LookAimPoint(self, other, speedFactor.ToReal(), padAware, view))
            return;
        MoveView(self, Var(self, kSlot_player_value_115).ToReal(), Var(self, kSlot_player_value_116).ToReal(),
                 padAware && Global(kGlobal_pad_shoulder_layout).ToBool());
        TiltView(self);
        return;
    }
    if (view.pulledTarget) {
        // The tilt's offsets first: the target is the player pulled a fifth of that distance toward the centre.
        TiltView(self);
        const double distance = Var(self, kSlot_view_offset_distance).ToReal() * 0.2;
        const double direction = Var(self, kSlot_view_offset_direction).ToReal() - 180;
        MoveView(self, Var(self, kSlot_x).ToReal() + lengthdir_x(distance, direction),
                 Var(self, kSlot_y).ToReal() + lengthdir_y(distance, direction), false);
        return;
    }
    const double facing = Var(self, kSlot_facing).ToReal();
    MoveView(self, Var(self, kSlot_x).ToReal() + lengthdir_x(kAheadDistance, facing),
             Var(self, kSlot_y).ToReal() + lengthdir_y(kAheadDistance, facing), false);
    TiltView(self);
}

bool PlayerFrozenWalk(GMLObjectInstance* self)
{
    if (!(Var(self, kSlot_persistent) == 1 && FirstOf(obj_level_controller, kSlot_menu_locked) == 1))
        return false;
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle& stepX = Var(self, kSlot_step_x);
    const GMLVarHandle& stepY = Var(self, kSlot_step_y);
    if (place_free(self, self, (x + stepX).ToReal(), y.ToReal()))
        x += stepX;
    if (place_free(self, self, x.ToReal(), (y + stepY).ToReal()))
        y += stepY;
    if (Var(self, kSlot_image_speed) == 0)
        Var(self, kSlot_image_index) += 0.15;
    Var(self, kSlot_player_flag_99) += 0.4;
    return true;
}

void PlayerRoomStartView(GMLObjectInstance* self, const PlayerRoomStartViewRules& rules)
{
    const auto tellControllers = [&rules] {
        if (!rules.controllersTold)
            return;
        SetOnAll(obj_level_controller, kSlot_player_value_286, view_xview.Index(0));
        SetOnAll(obj_level_controller, kSlot_player_value_287, view_yview.Index(0));
    };
    if (Var(self, kSlot_persistent) == 1) {
        View(view_xview) = Var(self, kSlot_player_value_205);
        View(view_yview) = Var(self, kSlot_player_value_206);
        tellControllers();
        Var(self, kSlot_alarm).Index(0) = 36;
        return;
    }
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (!rules.pulledAndTilted) {
        View(view_angle) = 1;
        View(view_xview) = x - ViewOf(view_wview) / 2;
        View(view_yview) = y - ViewOf(view_hview) / 2;
        tellControllers();
        return;
    }
    const double cx = room_width.ToReal() / 2, cy = room_height.ToReal() / 2;
    GMLVarHandle& distance = Var(self, kSlot_view_offset_distance);
    GMLVarHandle& direction = Var(self, kSlot_view_offset_direction);
    distance = point_distance(x, y, cx, cy);
    direction = point_direction(cx, cy, x, y);
    View(view_xview) = x + lengthdir_x(distance.ToReal() * 0.2, direction.ToReal() - 180) - ViewOf(view_wview) * 0.5;
    View(view_yview) = y + lengthdir_y(distance.ToReal() * 0.2, direction.ToReal() - 180) - ViewOf(view_hview) * 0.5;
    View(view_angle) = lengthdir_y(distance.ToReal() * (1.0 / 160), direction.ToReal() * 2);
    tellControllers();
}

void PlayerRoomStart(GMLObjectInstance* self, const PlayerRoomStartRules& rules)
{
    GMLVarHandle& shown = Var(self, kSlot_clear_notice_shown);
    shown = instance_exists(obj_enemy_parent) ? 0 : 1;
    if (rules.room131Quiet && room == rm_131)
        shown = 1;
    if (Global(kGlobal_pause_resume) == 1)
        return;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    for (const GMLVarHandle* controller : {&obj_level_controller, &obj_overlay_23, &obj_floor_surface_controller}) {
        if (instance_exists(*controller))
            continue;
        if (controller == &obj_overlay_23 && !rules.overlayInRoom145 && room == rm_145)
            continue;
        GMLVarHandle made;
        instance_create(made, x, y, controller->ToObject());
    }
    PlayerRoomStartView(self);
}

void PlayerLockOnToggle(GMLObjectInstance* self, GMLObjectInstance* other,
                        std::span<const GMLObjectConstant* const> targets)
{
    GMLVarHandle& lockTarget = Global(kGlobal_lock_target);
    if (instance_exists(lockTarget)) {
        scr_play_lock_off_sound(self, other);
        lockTarget = -1234;
        return;
    }
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle& cursorX = Global(kGlobal_hud_value_b);
    const GMLVarHandle& cursorY = Global(kGlobal_hud_value_a);
    Var(self, kSlot_saved_x) = x;
    Var(self, kSlot_saved_y) = y;
    x = cursorX;
    y = cursorY;
    Var(self, kSlot_image_xscale) = 2;
    Var(self, kSlot_image_yscale) = 2;
    bool first = true;
    for (const GMLObjectConstant* target : targets) {
        if (place_meeting(self, other, cursorX.ToReal(), cursorY.ToReal(), *target)) {
            if (!first) {
                x = cursorX;
                y = cursorY;
            }
            lockTarget = -1234;
            With(*target, [&](GMLObjectInstance* candidate) {
                if (place_meeting(candidate, self, Var(candidate, kSlot_x).ToReal(), Var(candidate, kSlot_y).ToReal(),
                                  obj_player_parent))
                    lockTarget = Var(candidate, kSlot_id);
            });
        }
        first = false;
    }
    x = Var(self, kSlot_saved_x);
    y = Var(self, kSlot_saved_y);
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
    scr_play_lock_on_sound(self, other);
}

void AssignStartValues(GMLObjectInstance* self, std::span<const PlayerStartValue> values)
{
    for (const PlayerStartValue& start : values)
        Var(self, start.slot) = start.value;
}

} // namespace gml
