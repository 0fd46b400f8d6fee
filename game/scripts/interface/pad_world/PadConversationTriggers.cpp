/*
 * Starts conversations and small scenes from the game pad when the player stands in the right
 * place beside the instance running the script. A script first lets a registered fake replace it,
 * then requires a button, then tests its state and the player's position, and only then acts.
 * Conversations go through scr_start_dialogue, while the scenes replace the player or create
 * another character. Each path that succeeds also changes a variable its own guards test, which
 * keeps a further call from repeating it.
 */
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"

#include <cstdint>

#include "game/dialogue/DialogueStart.h"
#include "game/scripts/interface/PadChecks.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_talk {

constexpr double kTalkReach = 32;
constexpr double kFrontReach = 12;
constexpr double kSceneReach = 8;
constexpr int32_t kLast379Conversation = 3;
constexpr double kScene133Span = 40;
constexpr double kViewPull = 0.2;
constexpr double kRollPerPixel = 160;
constexpr double kBossX = 52;
constexpr double kBossY = 304;
constexpr double kBossHeading = 260;
constexpr double kBossHeadingSpread = 20;
constexpr double kScene190Left = 6;
constexpr double kScene190Right = 18;
constexpr double kScene749Half = 12;
constexpr double kSeatedSteps = 120;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

bool AnyActionHeld(GMLObjectInstance* self, GMLObjectInstance* other) { return scr_pad_action_held(self, other) == 1; }

bool PickUpButtonHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0),
                                scr_pad_button_mask(self, other, Global(kGlobal_pad_button_pickup))) == 1;
}

// Self moved `length` px in `direction` meets an instance of `object`.
bool MeetsAlong(GMLObjectInstance* self, double length, double direction, const GMLVarHandle& object)
{
    // The test uses self's collision shape at the shifted spot and does not move self. Angles are
    // in degrees with 90 pointing up the screen, where y shrinks, so 32 px at 90 tests y - 32.
    return place_meeting(self, self, Real(self, kSlot_x) + lengthdir_x(length, direction),
                         Real(self, kSlot_y) + lengthdir_y(length, direction), object);
}

// Where a player must stand for a starter, as the direction of self's 32 px probe (or in front of a player who
// faces self: 12 px toward it).
enum class Probe : uint8_t { Up, Down, Right, InFront };

bool PlayerAt(GMLObjectInstance* self, Probe probe)
{
    switch (probe) {
    case Probe::Up: return MeetsAlong(self, kTalkReach, 90, obj_player_parent);
    case Probe::Down: return MeetsAlong(self, kTalkReach, 270, obj_player_parent);
    case Probe::Right: return MeetsAlong(self, kTalkReach, 0, obj_player_parent);
    case Probe::InFront:
        // Turning the player's facing by 180 points from self back toward them: a player facing
        // right (0) must stand on the left, and the probe goes 12 px left. If they face away, the
        // probe moves to the other side.
        return MeetsAlong(self, kFrontReach, obj_player_parent.Member(kSlot_facing).ToReal() - 180,
                          obj_player_parent);
    }
    return false;
}

void SetOnPlayers(int32_t slot, const GMLVarHandle& value)
{
    With(obj_player_parent, [slot, &value](GMLObjectInstance* player) { Var(player, slot) = value; });
}

// The player turns to listen.
void PlayerListens()
{
    SetOnPlayers(kSlot_image_index, GMLVarHandle(0));
    // scr_pad_talk_379 refuses to start while this is 0, so clearing it also holds back that
    // script's next conversation.
    SetOnPlayers(kSlot_show_talk_indicator, GMLVarHandle(0));
}

void DestroyPlayers()
{
    With(obj_player_parent, [](GMLObjectInstance* player) { instance_destroy(player); });
}

// The starters that run once while character 67 stands at their probe: conversation 0 and can_interact 1.
struct TalkRow {
    const char* name;
    Probe probe;
    bool marksInteraction; // global.interaction_state := 1 afterwards
};

// The name must match the script that uses the row, because a fake is looked up under it.
const TalkRow kTalk271{"scr_pad_talk_271", Probe::Up, false};
const TalkRow kInteractObject{"scr_pad_interact_object", Probe::Down, false};
const TalkRow kTalk283{"scr_pad_talk_283", Probe::Right, false};
const TalkRow kTalk654{"scr_pad_talk_654", Probe::Down, true};

void TalkOnce(GMLObjectInstance* self, GMLObjectInstance* other, const TalkRow& row)
{
    if (GMLStubRegistry::RunFake(row.name, self, other) || !AnyActionHeld(self, other))
        return;
    GMLVarHandle& done = Var(self, kSlot_can_interact);
    if (!instance_exists(obj_player_variant_67) || done == 1 || !PlayerAt(self, row.probe))
        return;
    PlayerListens();
    Var(self, kSlot_image_index) = 1;
    scr_start_dialogue(self, other, GMLVarHandle(0));
    done = 1;
    // The same global stops scr_pad_talk_632, which will not start while the value stays 1.
    if (row.marksInteraction)
        Global(kGlobal_interaction_state) = 1;
}

// The family of 801 and 807: one conversation when a player faces it.
void TalkFacing(const char* name, GMLObjectInstance* self, GMLObjectInstance* other, int32_t conversation)
{
    if (GMLStubRegistry::RunFake(name, self, other) || !AnyActionHeld(self, other))
        return;
    // Unlike TalkOnce, this keeps its flag in prop_flag_158, does not ask for character 67 and
    // leaves the player's frame and indicator alone.
    GMLVarHandle& done = Var(self, kSlot_prop_flag_158);
    if (done == 1 || !PlayerAt(self, Probe::InFront))
        return;
    scr_start_dialogue(self, other, GMLVarHandle(conversation));
    done = 1;
}

// 715 and 233: the player lays down what it holds and sits to talk.
void SitDownToTalk(GMLObjectInstance* self, GMLObjectInstance* other, int32_t conversation, int32_t doneSlot)
{
    PadThrowOutWeapons(obj_player_parent);
    // The sprite is changed before PlayerListens sets the frame to 0, so the player shows the
    // first frame of the new sprite.
    SetOnPlayers(kSlot_sprite_index, spr_439);
    PlayerListens();
    Var(self, kSlot_image_index) = 1;
    scr_start_dialogue(self, other, GMLVarHandle(conversation));
    // The caller passes the flag its own guard reads; with a different slot the conversation could
    // start again on the next call.
    Var(self, doneSlot) = 1;
    sound_stop(snd_38.ToSound());
    sound_play(snd_30.ToSound());
    Global(kGlobal_level_active) = 1;
}

// The view before the jolt is kept on self; each player pulls the view a fifth of the way toward it from the room's
// centre and rolls it.
void JoltView(GMLObjectInstance* self)
{
    // These must be stored before the loop below, which overwrites all three.
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    Var(self, kSlot_wander_direction) = view_angle.Index(0);
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const double w = room_width.ToReal() / 2, h = room_height.ToReal() / 2;
        const double x = Real(player, kSlot_x), y = Real(player, kSlot_y);
        GMLVarHandle& distance = Var(player, kSlot_view_offset_distance);
        GMLVarHandle& direction = Var(player, kSlot_view_offset_direction);
        distance = point_distance(x, y, w, h);
        direction = point_direction(w, h, x, y);
        const double d = distance.ToReal(), a = direction.ToReal();
        // A player 200 px right of the centre gives d = 200 and a = 0, so the view's middle lies
        // 40 px left of the player. Half the view's size is then taken off because view_xview and
        // view_yview hold its top left corner.
        view_xview.Index(0) = x + lengthdir_x(kViewPull * d, a - 180) - 0.5 * view_wview.Index(0).ToReal();
        view_yview.Index(0) = y + lengthdir_y(kViewPull * d, a - 180) - 0.5 * view_hview.Index(0).ToReal();
        // Doubling the angle makes the roll vanish when the player is straight beside, above or
        // below the centre and peak on the diagonals: 160 px at 45 degrees gives -1 degree, 320 px
        // gives -2.
        view_angle.Index(0) = lengthdir_y(d / kRollPerPixel, 2 * a);
    });
}

void UseScene133(GMLObjectInstance* self)
{
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (mode == 1)
        return;
    // The loop below reports through this global, so it is cleared first; an old 1 would count as
    // a match.
    GMLVarHandle& found = Global(kGlobal_execution_mode);
    found = 0;
    if (!(obj_player_parent.Member(kSlot_x) < Real(self, kSlot_x) + kScene133Span))
        return;
    With(obj_player_parent, [&found](GMLObjectInstance* player) {
        // Here the probe starts from the player and follows their facing, so standing near the
        // object while looking elsewhere is not enough.
        if (!MeetsAlong(player, kFrontReach, Real(player, kSlot_facing), obj_scene_133))
            return;
        Var(player, kSlot_sprite_index) = spr_365;
        Var(player, kSlot_image_index) = 1;
        Var(player, kSlot_image_speed) = 0.5;
        found = 1;
    });
    if (found == 0 || !(mode == 0))
        return;
    JoltView(self);
    mode = 1;
    GMLVarHandle& boss = Var(self, kSlot_new_instance);
    instance_create(boss, kBossX, kBossY, obj_boss_298.ToObject());
    // The random part adds 0 to 20, so the heading lies between 260 and 280 degrees, centred on
    // straight down (270).
    boss.Member(kSlot_direction) = kBossHeading + random_real(kBossHeadingSpread);
}

// The player is replaced by the seated person 698 at an offset from self, which then waits 120 steps.
void SeatPerson(GMLObjectInstance* self, double dx, double dy)
{
    DestroyPlayers();
    GMLVarHandle made;
    instance_create(made, Real(self, kSlot_x) + dx, Real(self, kSlot_y) + dy, obj_npc_698.ToObject());
    Var(self, kSlot_alarm).Index(0) = kSeatedSteps;
    // Both callers return while this is 0, so the person is seated once even if the script is
    // called again.
    Var(self, kSlot_show_talk_indicator) = 0;
}

} // namespace pad_talk
} // namespace

void scr_pad_talk_379(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_talk_379", self, other) || !AnyActionHeld(self, other))
        return;
    GMLVarHandle& next = Var(self, kSlot_can_interact);
    // can_interact is a counter here and would by itself let a second call start the next
    // conversation at once, so the dialogue box and the player's indicator have to hold it back.
    if (!instance_exists(obj_player_variant_67) || next > kLast379Conversation || instance_exists(obj_dialogue_box) ||
        obj_player_parent.Member(kSlot_show_talk_indicator) == 0)
        return;
    if (!PlayerAt(self, Probe::Up))
        return;
    PlayerListens();
    scr_start_dialogue(self, other, next);
    // Raised after the start, so the first conversation is 0; once conversation 3 has begun, the
    // value 4 fails the test above.
    next += 1;
}

void scr_pad_talk_271(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkOnce(self, other, pad_talk::kTalk271);
}

void scr_pad_interact_object(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkOnce(self, other, pad_talk::kInteractObject);
}

void scr_pad_talk_283(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkOnce(self, other, pad_talk::kTalk283);
}

void scr_pad_talk_654(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkOnce(self, other, pad_talk::kTalk654);
}

void scr_pad_talk_801(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkFacing("scr_pad_talk_801", self, other, 1);
}

void scr_pad_talk_807(GMLObjectInstance* self, GMLObjectInstance* other)
{
    pad_talk::TalkFacing("scr_pad_talk_807", self, other, 2);
}

void scr_pad_talk_632(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_talk_632", self, other) || !AnyActionHeld(self, other))
        return;
    // The done mark is global rather than on self, so it stops whichever instance runs this
    // script.
    if (!instance_exists(obj_player_variant_656) || Global(kGlobal_interaction_state) == 1 ||
        !PlayerAt(self, Probe::Up))
        return;
    PlayerListens();
    SetOnPlayers(kSlot_sprite_index, spr_1320);
    Var(self, kSlot_sprite_index) = spr_1080;
    scr_start_dialogue(self, other, GMLVarHandle(0));
    Global(kGlobal_interaction_state) = 1;
    Global(kGlobal_level_active) = 1;
    Global(kGlobal_room_flag_588) = 1;
    sound_play(snd_30.ToSound());
}

void scr_pad_talk_715(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_talk_715", self, other) || !AnyActionHeld(self, other))
        return;
    if (!instance_exists(obj_player_variant_67) || Var(self, kSlot_can_interact) == 1)
        return;
    // Standing in front is not enough: mode on self must also be 1, and this script does not set
    // it.
    if (!PlayerAt(self, Probe::InFront) || !(Var(self, kSlot_mode) == 1))
        return;
    SitDownToTalk(self, other, 4, kSlot_can_interact);
}

void scr_pad_talk_233(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_talk_233", self, other) || !AnyActionHeld(self, other))
        return;
    if (!instance_exists(obj_player_variant_67) || Var(self, kSlot_prop_flag_340) == 1)
        return;
    // prop_flag_325 takes the part that mode has in scr_pad_talk_715, and prop_flag_340 that of
    // can_interact.
    if (!PlayerAt(self, Probe::InFront) || !(Var(self, kSlot_prop_flag_325) == 1))
        return;
    SitDownToTalk(self, other, 0, kSlot_prop_flag_340);
}

void scr_pad_use_scene_133(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (!GMLStubRegistry::RunFake("scr_pad_use_scene_133", self, other) && AnyActionHeld(self, other))
        UseScene133(self);
}

void scr_pad_use_scene_190(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_use_scene_190", self, other) || !PickUpButtonHeld(self, other))
        return;
    if (Var(self, kSlot_show_talk_indicator) == 0 || instance_exists(obj_enemy_trio_595))
        return;
    const double x = Real(self, kSlot_x);
    const GMLVarHandle playerX = obj_player_parent.Member(kSlot_x);
    // Both limits are exclusive: with self at x = 100 the player must be between 106 and 118. The
    // offset of 12 used below is the middle of that span, so the person appears less than 6 px to
    // the side of where the player stood.
    if (!MeetsAlong(self, kSceneReach, 90, obj_player_variant_656) || !(playerX > x + kScene190Left) ||
        !(playerX < x + kScene190Right))
        return;
    SeatPerson(self, 12, -26);
}

void scr_pad_use_interactive_749(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_talk;
    if (GMLStubRegistry::RunFake("scr_pad_use_interactive_749", self, other) || !AnyActionHeld(self, other))
        return;
    if (Var(self, kSlot_show_talk_indicator) == 0 || !instance_exists(obj_player_parent))
        return;
    const double x = Real(self, kSlot_x);
    const GMLVarHandle playerX = obj_player_parent.Member(kSlot_x);
    // With self at x = 100 the player must be strictly between 88 and 112, and self shifted up by
    // 8 px has to touch them. The person is then placed at the middle of that span.
    if (!(playerX > x - kScene749Half) || !(playerX < x + kScene749Half) ||
        !MeetsAlong(self, kSceneReach, 90, obj_player_parent))
        return;
    SeatPerson(self, 0, -21);
}

} // namespace gml
