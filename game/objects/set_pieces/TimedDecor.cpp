/*
 * Gives decor an animation that runs now and then, with the numbers for each object in one table.
 * A create sets the first speed and may arm alarm 0; alarm 0 sets the running speed and arms
 * itself again, so the chain goes on as long as the instance lives. For the emitters the animation
 * end stops the pass and arms alarm 1, which makes the puff. The two alarms count independently.
 */
#include "game/objects/set_pieces/TimedDecor.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kPuffDelay = 100;
constexpr double kPuffReach = 7;
constexpr double kPuffSpeed = 0.1;
constexpr double kPuffAlpha = 0.7;
constexpr double kPuffTurn372 = 35;
constexpr double kPuffTurn862 = -180;

// clang-format off
const TimedDecorRow kTimedDecor[] = {
    // object create first  alarm  next  base
    {369,     0,     600,   0.3,   200,  500},
    {370,     0,     600,   0.1,   200,  500},
    {538,     0.15,  600,   0.15,  200,  500},
    {760,     0.15,  600,   0.15,  200,  500},
    {371,     0,     1500,  0.1,   500,  900},
    {376,     0,     200,   0.15,  200,  200},
    {583,     0,     200,   0.125, 150,  100},
    {584,     0.135, 0,     0,     0,    0},
    {829,     0.135, 0,     0,     0,    0},
    {372,     0,     900,   0.1,   400,  900},
    {862,     0,     900,   0.1,   400,  900},
};
// clang-format on

// The bodies are named after their lowest user: each serves that object's row.
void TimedCreate(GMLObjectInstance* self, int32_t owner)
{
    // The row is used without a null test, so owner must be an object listed in the table.
    const TimedDecorRow& row = *TimedDecorRowOf(owner);
    Var(self, kSlot_image_speed) = row.createSpeed;
    // A range of 0 leaves the alarm alone. Otherwise the added 1 keeps the count above 0 even when
    // the random part is 0: a range of 600 gives 1 to 601 steps.
    if (row.firstRange > 0)
        Var(self, kSlot_alarm).Index(0) = random_real(row.firstRange) + 1;
}

void TimedAlarm(GMLObjectInstance* self, int32_t owner)
{
    const TimedDecorRow& row = *TimedDecorRowOf(owner);
    // A pass still running goes on to its end: only the speed is set again.
    Var(self, kSlot_image_speed) = row.alarmSpeed;
    // Counts from the start of the pass: 583 waits 100 to 250 steps from one start to the next.
    Var(self, kSlot_alarm).Index(0) = random_real(row.nextRange) + row.nextBase;
}

void TimedPuff(GMLObjectInstance* self, double turn)
{
    // At direction 90, 372 puffs toward 125 and 862 toward -90, straight behind.
    const double angle = Var(self, kSlot_direction).ToReal() + turn;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Var(self, kSlot_x).ToReal() + lengthdir_x(kPuffReach, angle),
                    Var(self, kSlot_y).ToReal() + lengthdir_y(kPuffReach, angle), obj_effect_18.ToObject());
    // When the creation yields no instance there is nothing to set.
    if (GMLObjectInstance* puff = made.ToInstance()) {
        Var(puff, kSlot_image_speed) = kPuffSpeed;
        Var(puff, kSlot_image_angle) = angle;
        Var(puff, kSlot_image_alpha) = kPuffAlpha;
    }
}

} // namespace

std::span<const TimedDecorRow> TimedDecorRows() { return kTimedDecor; }

const TimedDecorRow* TimedDecorRowOf(int32_t object)
{
    for (const TimedDecorRow& row : kTimedDecor)
        if (row.object == object)
            return &row;
    return nullptr;
}

// Objects sharing a body also share its owner's row: the create columns of 370, 760, 583, 829 and
// 862 are not read here, so a change to them must be made in the owner's row.
void obj_decor_369_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 369); }
void obj_decor_538_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 538); }
void obj_decor_371_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 371); }
void obj_decor_376_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 376); }
void obj_decor_584_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 584); }
void obj_effect_372_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedCreate(self, 372); }

// Unlike in the creates, 370 and 583 read their own rows here, since their speed or next wait
// differs from that of the object whose create they share.
void obj_decor_369_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 369); }
void obj_decor_370_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 370); }
void obj_decor_538_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 538); }
void obj_decor_371_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 371); }
void obj_decor_376_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 376); }
void obj_decor_583_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 583); }
void obj_effect_372_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedAlarm(self, 372); }

void obj_effect_372_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A sprite loops by itself while its speed is not 0, so the pass has to be stopped here. The
    // delay goes into alarm 1 to leave the count already running in alarm 0 untouched.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_alarm).Index(1) = kPuffDelay;
}

void obj_effect_372_alarm1(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedPuff(self, kPuffTurn372); }
void obj_effect_862_alarm1(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TimedPuff(self, kPuffTurn862); }

} // namespace gml
