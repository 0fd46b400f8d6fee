/*
 * Starts a conversation once per person when the player comes near enough, then runs what follows
 * it. The creates and steps pass their row to a common create and a common start, and talk_stage
 * carries the progress: 0 before the talk, 1 once it has been started, 2 after a person's
 * follow-up. The steps run the common start first, so later code in the same step can already see
 * stage 1. A dialogue box that no longer exists is taken as the end of the talk.
 */
#include "game/objects/set_pieces/TalkingPersons.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/MusicDucking.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr TalkingPersonRow kTalkingPersonRows[] = {
    {390, &rm_110, 20, 1, 0, false},
    {758, nullptr, 40, 1, 0.085, true},
    {759, nullptr, 80, 1, 0.125, false},
    {823, nullptr, 40, 0, 0, false},
    {413, nullptr, 80, 0, 0.085, true},
};

constexpr double kFollowUpWait = 20;
constexpr int32_t kFollowUpConversation = 2;
constexpr int32_t kAlligatorMask = 22;
constexpr double kTalkFrameStep = 0.1, kTalkFrameTop = 2.33, kTalkFrameBack = 1;
constexpr double kAfterFrameStep = 0.2, kAfterFrameTop = 4;
constexpr double kPlayerStartX = 190, kPlayerStartY = 48;

void TalkerCreate(GMLObjectInstance* self, const TalkingPersonRow& row)
{
    Var(self, kSlot_talk_stage) = 0;
    Var(self, kSlot_image_speed) = row.imageSpeed;
    // Deferred: the create's remaining assignments still run.
    if (row.leavesWithRoomFlag && Global(kGlobal_room_flag_165).ToBool())
        instance_destroy(GMLVarHandle(self));
}

// The common start, run while talk_stage is 0.
void TalkerStart(GMLObjectInstance* self, GMLObjectInstance* other, const TalkingPersonRow& row)
{
    if (!(Var(self, kSlot_talk_stage) == 0))
        return;
    // Rows with a null room skip this test; 390 starts only in rm_110 and only while a player
    // exists.
    if (row.room && !(room == *row.room && instance_exists(obj_player_parent)))
        return;
    const double distance =
        point_distance(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                       FirstOf(obj_player_parent, kSlot_x).ToReal(), FirstOf(obj_player_parent, kSlot_y).ToReal());
    // At reach 20 a distance of 19.9 starts the talk and exactly 20 does not.
    if (!(distance < row.reach))
        return;
    scr_start_dialogue(self, other, GMLVarHandle(row.conversation));
    Var(self, kSlot_talk_stage) = 1;
}

} // namespace

std::span<const TalkingPersonRow> TalkingPersonRows() { return kTalkingPersonRows; }

// An object without a row gets the first one, 390's, so the result is always a valid reference but
// a wrong number goes unnoticed.
const TalkingPersonRow& TalkingPersonRowOf(int32_t object)
{
    for (const TalkingPersonRow& row : kTalkingPersonRows)
        if (row.object == object)
            return row;
    return kTalkingPersonRows[0];
}

void obj_npc_390_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TalkerCreate(self, TalkingPersonRowOf(390));
}

void obj_npc_390_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerStart(self, other, TalkingPersonRowOf(390));
}

void obj_npc_758_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TalkerCreate(self, TalkingPersonRowOf(758));
    Var(self, kSlot_wait_timer) = kFollowUpWait;
}

void obj_npc_758_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerStart(self, other, TalkingPersonRowOf(758));
    if (!(Var(self, kSlot_talk_stage) == 1) || instance_exists(obj_dialogue_box))
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // Counts only steps without a dialogue box: 20 steps bring it to 0 and the 21st starts the
    // follow-up. A box opened in between holds the count where it is.
    if (wait > 0) {
        wait -= 1;
        return;
    }
    scr_start_dialogue(self, other, GMLVarHandle(kFollowUpConversation));
    Var(self, kSlot_talk_stage) = 2;
}

void obj_npc_759_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TalkerCreate(self, TalkingPersonRowOf(759));
}

void obj_npc_759_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerStart(self, other, TalkingPersonRowOf(759));
}

void obj_npc_823_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerCreate(self, TalkingPersonRowOf(823));
    // Asked at every creation while the mask is unlocked, also on later visits.
    if (Global(kGlobal_masks_unlocked).ReadIndex(kAlligatorMask) == 1)
        scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_SEWER_ALLIGATOR"));
}

void obj_npc_823_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerStart(self, other, TalkingPersonRowOf(823));
    GMLVarHandle& stage = Var(self, kSlot_talk_stage);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (stage == 1) {
        if (instance_exists(obj_dialogue_box)) {
            // The first pass runs from the frame it is on, later ones from 1: about 2.3 goes to
            // 2.4, then back to 1.
            if (frame < kTalkFrameTop)
                frame += kTalkFrameStep;
            else
                frame = kTalkFrameBack;
        } else {
            // Reset along with the sprite so the new animation starts at its beginning. Stage 2 is
            // tested below in the same step, which already moves the frame to 0.2.
            frame = 0;
            stage = 2;
            Var(self, kSlot_sprite_index) = spr_1403;
        }
    }
    if (stage == 2) {
        Global(kGlobal_level_active) = 1;
        // The row's image speed is 0, so the frame moves by these steps alone: twenty of them
        // reach about 4, where it is held.
        if (frame < kAfterFrameTop)
            frame += kAfterFrameStep;
    }
}

void obj_npc_823_room_start(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // A player already in the room is kept, whichever member of the family it is; otherwise one is
    // made, which the person's step can then measure its distance to.
    if (instance_exists(obj_player_parent))
        return;
    GMLVarHandle made;
    instance_create(made, kPlayerStartX, kPlayerStartY, obj_player_variant_67.ToObject());
}

void obj_npc_413_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TalkerCreate(self, TalkingPersonRowOf(413));
    Var(self, kSlot_setpiece_value_177) = 1;
}

void obj_npc_413_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkerStart(self, other, TalkingPersonRowOf(413));
    // It stays at 1 for the rest of the room and ducks for every dialogue box, also others' later ones.
    if (Var(self, kSlot_talk_stage) == 1)
        SceneDuckMusic(self);
}

} // namespace gml
