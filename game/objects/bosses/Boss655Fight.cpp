#include "game/objects/bosses/Boss655.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {
namespace boss_655_fight {

enum Boss655Phase : int32_t {
    kWalkingIn = 0,
    kStartingTalk = 1,
    kTalkingOrFetching = 2,
    kChasing = 3,
    kAfterKill = 4,
    kDead = 5,
};

constexpr double kLegsRate = 0.25;
constexpr double kStopAbove = 80;
constexpr double kWalkInSpeed = 1;
constexpr double kWalkFrameStep = 0.15;
constexpr double kDown = 270;
constexpr int32_t kConversation = 1;

constexpr double kSpeakerAhead = 24;
constexpr double kViewGlide = 0.1;
constexpr double kTiltDistance = 160;

constexpr double kWeaponReach = 12;
constexpr double kTopSpeed = 3;
constexpr double kSpeedUp = 0.5;
constexpr double kFrameRate = 0.1;
constexpr double kChasePush = 0.5;
constexpr double kKillReach = 12;
constexpr double kSwingRate = 0.5;
constexpr double kAfterKillFriction = 0.35;

constexpr double kStrikeReach = 16;
constexpr double kSlideSpeed = 3;
constexpr double kSlideFriction = 0.25;
constexpr double kMaskTurn = 20;
constexpr double kMaskSpread = 90;
constexpr double kMaskSpeed = 3;
constexpr double kDeathLastFrame = 4;
constexpr double kDeathFrameStep = 0.15;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }
double FirstX(const GMLVarHandle& object) { return FirstOf(object, kSlot_x).ToReal(); }
double FirstY(const GMLVarHandle& object) { return FirstOf(object, kSlot_y).ToReal(); }
double View(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

// The restart input: the pad's own test (only with the player's dead body), then the bound key, which performs
// self's key press of R; between them the strike flag of this step is cleared.
void RestartInput(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_restart_boss_655(self, other);
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Global(kGlobal_execution_mode) = 0;
    if (keyboard_check_pressed(ord(string(Global(kGlobal_key_restart)))))
        event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress, ord(u"R"));
}

// Down at 1 px a step while more than 80 px above the person (0 without one); then the person becomes the talking
// variant and the room's doors close.
void WalkIn(GMLObjectInstance* self)
{
    GMLVarHandle& vspeed = Var(self, kSlot_vspeed);
    if (Real(self, kSlot_y) < FirstY(obj_npc_698) - kStopAbove) {
        vspeed = kWalkInSpeed;
        Var(self, kSlot_image_index) += kWalkFrameStep;
        Var(self, kSlot_direction) = kDown;
        return;
    }
    vspeed = 0;
    Var(self, kSlot_direction) = kDown;
    SceneSwapPlayers(kScene655PersonTalks);
    for (const GMLObjectConstant* doors : {&obj_door_31, &obj_door_173}) {
        With(*doors, [](GMLObjectInstance* door) {
            Var(door, kSlot_solid) = 1;
            Var(door, kSlot_image_angle) = 0;
        });
    }
    Var(self, kSlot_phase) = kStartingTalk;
}

// While the conversation runs the view glides a tenth of the way toward the point 24 px ahead of each talking
// variant and tilts by the variant's place in the room.
void FollowTheSpeaker(GMLObjectInstance* talker)
{
    const double x = Real(talker, kSlot_x), y = Real(talker, kSlot_y);
    const double facing = Real(talker, kSlot_facing);
    const double px = x + lengthdir_x(kSpeakerAhead, facing), py = y + lengthdir_y(kSpeakerAhead, facing);
    const double cx = View(view_xview) + View(view_wview) / 2, cy = View(view_yview) + View(view_hview) / 2;
    GMLVarHandle& distance = Var(talker, kSlot_target_distance);
    distance = point_distance(cx, cy, px, py) * kViewGlide;
    GMLVarHandle& direction = Var(talker, kSlot_target_direction);
    direction = point_direction(cx, cy, px, py);
    view_xview.Index(0) = View(view_xview) + lengthdir_x(distance.ToReal(), direction.ToReal());
    view_yview.Index(0) = View(view_yview) + lengthdir_y(distance.ToReal(), direction.ToReal());
    const double roomX = room_width.ToReal() / 2, roomY = room_height.ToReal() / 2;
    GMLVarHandle& offset = Var(talker, kSlot_view_offset_distance);
    offset = point_distance(x, y, roomX, roomY);
    GMLVarHandle& turn = Var(talker, kSlot_view_offset_direction);
    turn = point_direction(roomX, roomY, x, y);
    view_angle.Index(0) = lengthdir_y(offset.ToReal() / kTiltDistance, turn.ToReal() * 2);
}

// After the conversation: the player fights again, and the boss speeds up toward the weapon on the floor by 0.5 a
// step to at most 3; within 12 px it takes it.
void FetchTheWeapon(GMLObjectInstance* self)
{
    SceneSwapPlayers(kScene655TalkerFights);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double weaponX = FirstX(obj_pickup_231), weaponY = FirstY(obj_pickup_231);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (point_distance(x, y, weaponX, weaponY) > kWeaponReach) {
        Var(self, kSlot_direction) = point_direction(x, y, weaponX, weaponY);
        if (speed < kTopSpeed)
            speed += kSpeedUp;
        else
            speed = kTopSpeed;
        Var(self, kSlot_image_index) += speed * kFrameRate;
        return;
    }
    sound_play(snd_9.ToSound());
    SetOnAll(obj_pickup_231, kSlot_image_index, GMLVarHandle(1));
    Var(self, kSlot_sprite_index) = spr_22;
    Var(self, kSlot_image_index) += speed * kFrameRate;
    Var(self, kSlot_phase) = kChasing;
}

void Chase(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (!instance_exists(obj_player_parent)) {
        phase = kAfterKill;
        return;
    }
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double playerX = FirstX(obj_player_parent), playerY = FirstY(obj_player_parent);
    motion_add(GMLVarHandle(self), GMLVarHandle(other), point_direction(x, y, playerX, playerY), kChasePush);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (speed > kTopSpeed)
        speed = kTopSpeed;
    if (!(point_distance(x, y, playerX, playerY) < kKillReach))
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_22) {
        sprite = spr_18;
        Var(self, kSlot_image_speed) = kSwingRate;
        sound_play(choose(snd_3, snd_4).ToSound());
    }
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    scr_kill_player(self, other);
    phase = kAfterKill;
}

// A strike of sprite 375 whose mask, 16 px along the striker's facing, meets the boss; or, while none has counted,
// a thrown object touching it (every such one is removed). Runs once per player-family instance.
void StrikeTest()
{
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const GMLVarHandle& boss = Global(kGlobal_attacker);
        const double facing = Real(player, kSlot_facing);
        if (Var(player, kSlot_sprite_index) == spr_375 &&
            place_meeting(GMLVarHandle(player), GMLVarHandle(player),
                          Real(player, kSlot_x) + lengthdir_x(kStrikeReach, facing),
                          Real(player, kSlot_y) + lengthdir_y(kStrikeReach, facing), boss))
            Global(kGlobal_execution_mode) = 1;
        // Read as a test: repeated while no thrown object counted, the loop would never end.
        if (!(Global(kGlobal_execution_mode) == 0))
            return;
        With(obj_thrown_object_594, [&boss](GMLObjectInstance* thrown) {
            if (!place_meeting(GMLVarHandle(thrown), GMLVarHandle(thrown), Real(thrown, kSlot_x),
                               Real(thrown, kSlot_y), boss))
                return;
            Global(kGlobal_execution_mode) = 1;
            instance_destroy(GMLVarHandle(thrown));
        });
    });
}

// Struck: the blood bursts away from the player, the body slides off the other way, the player talks again and the
// mask flies off.
void Die(GMLObjectInstance* self)
{
    // Mended: the game deletes the floor's snapshot here, yet a reload of the checkpoint still paints it, then
    // whatever dynamic sprite has taken its index (a pause screenshot, say). It stays with the level's other
    // floor snapshots until the surfaces are reset.
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    Var(self, kSlot_death_direction) = point_direction(FirstX(obj_player_parent), FirstY(obj_player_parent), x, y);
    DeathBurst(self, kDeathBurst655);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    direction = point_direction(FirstX(obj_player_parent), FirstY(obj_player_parent), x, y);
    Var(self, kSlot_sprite_index) = spr_1224;
    Var(self, kSlot_speed) = kSlideSpeed;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_friction) = kSlideFriction;
    sound_play(choose(snd_7, snd_8).ToSound());
    Var(self, kSlot_image_angle) = direction - 180;
    sound_play(snd_12.ToSound());
    sound_play(snd_6.ToSound());
    SceneSwapPlayers(kScene655PlayerTalks);
    Var(self, kSlot_has_mask) = 0;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_gore_211.ToObject());
    if (GMLObjectInstance* mask = made.ToInstance()) {
        Var(mask, kSlot_direction) = direction - kMaskTurn + random_real(kMaskSpread);
        Var(mask, kSlot_speed) = kMaskSpeed;
    }
    Var(self, kSlot_phase) = kDead;
}

// Slid to a halt and the death animation done, the talking variant shows its indicator; the player on the body
// becomes the person 739.
void Aftermath(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    if (Var(self, kSlot_speed) > 0)
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kDeathLastFrame) {
        frame += kDeathFrameStep;
        return;
    }
    SetOnAll(obj_player_variant_656, kSlot_show_talk_indicator, GMLVarHandle(1));
    if (place_meeting(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x), Real(self, kSlot_y),
                      obj_player_variant_589))
        SceneSwapPlayers(kScene655OntoTheBody);
}

} // namespace boss_655_fight
} // namespace

void obj_boss_655_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_655_fight;
    Boss655RestoreFloor(self);
    RestartInput(self, other);
    const GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& legs = Var(self, kSlot_player_flag_99);
    if (speed > 0)
        legs += speed * kLegsRate;
    else
        legs = 0;
    // Each phase is tested afresh, so one step may pass through several.
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kWalkingIn)
        WalkIn(self);
    if (phase == kStartingTalk) {
        scr_start_dialogue(self, other, GMLVarHandle(kConversation));
        Var(self, kSlot_phase) = kTalkingOrFetching;
    }
    if (phase == kTalkingOrFetching && instance_exists(obj_dialogue_box))
        With(obj_player_variant_656, &FollowTheSpeaker);
    if (phase == kTalkingOrFetching && !instance_exists(obj_dialogue_box))
        FetchTheWeapon(self);
    if (phase == kChasing)
        Chase(self, other);
    if (phase == kAfterKill) {
        Var(self, kSlot_friction) = kAfterKillFriction;
        Var(self, kSlot_image_speed) = speed * kFrameRate;
    }
    // The strike test follows the phases: a boss that reached the weapon in this step can die in it, one that has
    // killed the player cannot.
    if (phase == kTalkingOrFetching || phase == kChasing) {
        Global(kGlobal_attacker) = Var(self, kSlot_id);
        StrikeTest();
    }
    if (Global(kGlobal_execution_mode) > 0)
        Die(self);
    if (phase == kDead)
        Aftermath(self);
}

} // namespace gml
