/*
 * Takes a dead body from its creation to being stamped into the decal surface. The create event
 * sets mirror, friction and two countdowns; the step event stops the body at solids and then picks
 * one routine by sprite. Ordinary bodies wait for speed 0, bleed once from the two tables and bake
 * when their wait has run out, while the animated kinds move their own frames and bleed from code.
 * body_state goes from 0 to 1 when one-time blood is made; new_instance and facing are working
 * slots that these routines overwrite.
 */
#include "game/objects/enemies/Corpse.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kWaitSteps = 500;

const GMLVarHandle* const kPoolSprites24[] = {&spr_10, &spr_12, &spr_635, &spr_636};
const GMLVarHandle* const kPoolSprites6[] = {&spr_63};
const GMLVarHandle* const kPoolSpritesMany[] = {&spr_265, &spr_631, &spr_267, &spr_632};
const GMLVarHandle* const kPoolSpritesOne[] = {&spr_264, &spr_815, &spr_814, &spr_630, &spr_266, &spr_633};
const GMLVarHandle* const kPoolSprites2[] = {&spr_130, &spr_131, &spr_132};

// With a fresh draw per test, {1, 2} gives two passes and a third about half the time, {2, 2}
// gives three or four, and {2, 3} three to five: counter 4 still passes when random(3) exceeds 2,
// counter 5 cannot.
constexpr CorpseLoop kLoop12{1, 2};
constexpr CorpseLoop kLoop22{2, 2};
constexpr CorpseLoop kLoop23{2, 3};

const CorpsePoolRow kPoolRows[] = {
    {kPoolSprites24, kLoop12, 24, false, true},
    {kPoolSprites6, kLoop12, 6, false, true},
    {kPoolSpritesMany, kLoop22, 0, true, true},
    {kPoolSpritesOne, kLoop22, 0, true, true},
    {kPoolSprites2, kLoop12, 2, false, false},
};

constexpr CorpseAngle Facing(double offset, double range) { return {CorpseAngleBase::Facing, 0, offset, range, false}; }
constexpr CorpseAngle Turned(double offset, double range)
{
    return {CorpseAngleBase::ImageAngle, 0, offset, range, false};
}
constexpr CorpseAngle kAnyAngle{CorpseAngleBase::Zero, 0, 0, 360, false};

using Test = CorpseFrameTest;
// Rows are not exclusive: sprite 169 on frame 1 matches two of them and gets a wide fan at 6 px as
// well as a narrower one at 16 px.
const CorpseSpurtRow kSpurtRows[] = {
    {&spr_236, Test::Any, 0, 0, kLoop23, Turned(0, 0), 0, kAnyAngle},
    {&spr_154, Test::Any, 0, 0, kLoop23, Turned(-2, 4), 24, Facing(-100, 200)},
    {&spr_169, Test::Frame, 0, 0, kLoop23, Turned(-2, 4), 20, Facing(-30, 60)},
    {&spr_169, Test::Frame, 1, 0, kLoop23, Turned(-26, 52), 6, Facing(-30, 60)},
    {&spr_169, Test::Frame, 1, 0, kLoop23, Turned(-16, 32), 16, Facing(-30, 60)},
    {&spr_10, Test::FrameOrAngle, 6, 13, kLoop23, Turned(-2, 4), 24, Facing(-35, 70)},
    // facing + image_yscale x (2 + random(4)); the spurt at facing - random(50).
    {&spr_10, Test::Frame, 14, 0, kLoop23, {CorpseAngleBase::ImageAngle, 0, 2, 4, true}, 24, Facing(0, -50)},
    {&spr_10, Test::Frame, 12, 0, kLoop23, Turned(-2, 4), 24, Facing(-70, 140)},
    {&spr_131, Test::Frame, 3, 0, kLoop23, Turned(-2, 4), 8, Facing(-30, 60)},
    {&spr_265, Test::Frame, 2, 0, kLoop23, {CorpseAngleBase::ImageAngle, 12, 0, 0, false}, 15,
     {CorpseAngleBase::ImageAngle, 90, -20, 60, false}},
    {&spr_265, Test::Frame, 3, 0, kLoop23, Turned(-2, 4), 19, Facing(-30, 60)},
    {&spr_63, Test::Frame, 2, 0, kLoop23, {CorpseAngleBase::ImageAngle, 12, 0, 0, false}, 19, kAnyAngle},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Chance(n): round(random(n)) = 2, true one time in n.
bool Chance(double n) { return round(random_real(n)) == 2; }

// One more pass of a Loop while the counter is below base + random(range), drawn for every test.
bool LoopGoesOn(int32_t counter, const CorpseLoop& loop) { return counter < loop.base + random_real(loop.range); }

// Example with image_angle 90 and image_yscale -1: a yscaleTurn of 12 gives 78, and the byYscale
// rule with offset 2 and range 4 gives 84 to 88, so both lean to the other side when the body is
// mirrored.
double AngleOf(GMLObjectInstance* self, const CorpseAngle& rule)
{
    double value = 0;
    if (rule.base == CorpseAngleBase::Facing)
        value = Real(self, kSlot_facing);
    else if (rule.base == CorpseAngleBase::ImageAngle)
        value = Real(self, kSlot_image_angle);
    const double yscale = Real(self, kSlot_image_yscale);
    if (rule.yscaleTurn != 0)
        value += rule.yscaleTurn * yscale;
    if (rule.byYscale)
        return value + yscale * (rule.offset + random_real(rule.range));
    value += rule.offset;
    return rule.range != 0 ? value + random_real(rule.range) : value;
}

// An object at distance d along angle a from self, held in self's new_instance.
GMLObjectInstance* CreateAlong(GMLObjectInstance* self, double d, double a, const GMLVarHandle& object)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Real(self, kSlot_x) + lengthdir_x(d, a), Real(self, kSlot_y) + lengthdir_y(d, a),
                    object.ToObject());
    return created.ToInstance();
}

// A blood spurt at distance d along angle a, turned to the angle `turn` gives (drawn after its place).
template <class Turn>
void Spurt(GMLObjectInstance* self, double d, double a, Turn turn)
{
    GMLObjectInstance* spurt = CreateAlong(self, d, a, obj_gore_32);
    const double angle = turn();
    if (spurt)
        Var(spurt, kSlot_image_angle) = angle;
}

// Stamped into the decal surface with its shadow (which destroys it), unless a pool under it has not baked yet or
// there is no surface; then it tries again next step.
void Bake(GMLObjectInstance* self)
{
    // Pools this corpse laid itself count as well, so its own blood can hold it back until it is
    // gone from this place.
    if (place_meeting(self, self, Real(self, kSlot_x), Real(self, kSlot_y), obj_gore_16))
        return;
    const GMLVarHandle& surface = Global(kGlobal_decal_surface);
    if (surface_exists(surface.ToSurface()))
        scr_stamp_on_surface(self, self, surface, GMLVarHandle(1));
}

// image_index += step while below the limit; true when it was at or past it.
bool FramesDone(GMLObjectInstance* self, double limit, double step)
{
    // The frame can pass the limit by less than one step, and true comes only on the call after
    // that: with limit 13, 12.9 becomes 13.05 and returns false, the next call returns true. Later
    // calls stay true, which lets the callers retry Bake.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < limit) {
        frame += step;
        return false;
    }
    return true;
}

// The bleeding frames loop: up to the limit, then back to frame 0.
void LoopFrames(GMLObjectInstance* self, double limit)
{
    // With limit 7.3 the frame climbs from 0 to 7.35 in 49 steps and drops to 0 on the next, so
    // frame 7 is shown for about three steps where the others get six or seven.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < limit)
        frame += 0.15;
    else
        frame = 0;
}

bool PoolRowMatches(const CorpsePoolRow& row, const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* candidate : row.sprites) {
        if (sprite == *candidate)
            return true;
    }
    return false;
}

bool SpurtRowMatches(GMLObjectInstance* self, const CorpseSpurtRow& row)
{
    if (Var(self, kSlot_sprite_index) != *row.sprite)
        return false;
    // An exact comparison, not one on the whole part: a frame of 1.5 matches neither a row for 1
    // nor one for 2. It relies on the frame holding still, which image_speed 0 from the create
    // event gives.
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    switch (row.test) {
    case CorpseFrameTest::Any: return true;
    case CorpseFrameTest::Frame: return frame == row.frame;
    case CorpseFrameTest::FrameOrAngle: return frame == row.frame || Var(self, kSlot_image_angle) == row.angle;
    }
    return false;
}

// The ordinary corpse at rest: its pools, then its spurts.
void RestingBlood(GMLObjectInstance* self)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const double imageAngle = Real(self, kSlot_image_angle);
    for (const CorpsePoolRow& row : kPoolRows) {
        if (!PoolRowMatches(row, sprite))
            continue;
        // The distance drawn at rest is shared by all pools of the row, so they gather round one
        // point up to 24 px from the body's origin, within 2 px of it per axis.
        const double d = row.atRestDistance ? Real(self, kSlot_world_value_279) : row.distance;
        for (int32_t i = 0; LoopGoesOn(i, row.count); ++i) {
            const double jitterY = row.jitterY ? -2 + random_real(4) : 0;
            const double jitterX = -2 + random_real(4);
            GMLVarHandle& created = Var(self, kSlot_new_instance);
            instance_create(created, Real(self, kSlot_x) + lengthdir_x(d, imageAngle) + jitterX,
                            Real(self, kSlot_y) + lengthdir_y(d, imageAngle) + jitterY, obj_gore_16.ToObject());
        }
    }
    for (const CorpseSpurtRow& row : kSpurtRows) {
        if (!SpurtRowMatches(self, row))
            continue;
        for (int32_t i = 0; LoopGoesOn(i, row.count); ++i) {
            GMLVarHandle& facing = Var(self, kSlot_facing);
            // Written to the slot and not kept local, because a spurtAngle rule based on Facing
            // reads it back when the spurt is turned. No row bases its facing column on Facing, so
            // passes do not add up.
            facing = AngleOf(self, row.facing);
            Spurt(self, row.distance, facing.ToReal(), [&] { return AngleOf(self, row.spurtAngle); });
        }
    }
}

void OrdinaryCorpse(GMLObjectInstance* self)
{
    GMLVarHandle& bodyState = Var(self, kSlot_body_state);
    // body_state keeps this to one time; without it a resting body would bleed anew on every step
    // of its wait.
    if (Var(self, kSlot_speed) == 0 && bodyState == 0) {
        bodyState = 1;
        Var(self, kSlot_world_value_279) = random_real(24);
        RestingBlood(self);
    }
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0)
        wait -= 1;
    else if (bodyState == 1)
        Bake(self);
}

void Corpse347(GMLObjectInstance* self)
{
    GMLVarHandle& bodyState = Var(self, kSlot_body_state);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (bodyState == 0) {
        CreateAlong(self, 19, facing.ToReal(), obj_gore_16);
        bodyState = 1;
        return;
    }
    GMLVarHandle& timer = Var(self, kSlot_enemy_timer_245);
    // The chance is drawn on every step, also once the timer has run out.
    if (Chance(25) && timer > 0) {
        // The timer starts at 100 to 160 and the chance is one in 25, which makes about four to
        // six spurts in all. The mirror picks the side of the 12 degrees: image_angle 90 with
        // yscale -1 gives 78.
        facing = Real(self, kSlot_image_angle) + 12 * Real(self, kSlot_image_yscale);
        Spurt(self, 19, facing.ToReal(), [] { return random_real(360); });
    }
    if (timer > 0) {
        timer -= 1;
    } else {
        Var(self, kSlot_image_speed) = 0;
        Bake(self);
    }
}

// Kinds 424, 1301 and 1298 loop frames 0 to 7 while they bleed, then play to frame 13; 1298 bleeds gore and
// never bakes.
void CorpseBleedingLoop(GMLObjectInstance* self, bool gore)
{
    // The frames are moved by hand below; automatic animation would be added on top of that.
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& timer = Var(self, kSlot_enemy_timer_245);
    if (timer > 0) {
        timer -= 1;
        // The timer starts at 100 to 160, so gore falls only during the first 40 to 100 steps, and
        // the last 60 steps of the loop run without it.
        if (gore && timer > 60 && Chance(3))
            CreateAlong(self, 21, Real(self, kSlot_image_angle), obj_gore_849);
        LoopFrames(self, 7.3);
        return;
    }
    // Kept as the game has it: the sprite-1298 kind stays an instance for the rest of the room.
    if (FramesDone(self, 13, 0.15) && !gore)
        Bake(self);
}

void Corpse494(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& timer = Var(self, kSlot_enemy_timer_245);
    if (timer > 0) {
        timer -= 1;
        LoopFrames(self, 3.3);
        if (Chance(30)) {
            const double imageAngle = Real(self, kSlot_image_angle);
            Spurt(self, 22, imageAngle, [&] { return imageAngle - 20 + random_real(40); });
        }
        return;
    }
    if (FramesDone(self, 9, 0.15))
        Bake(self);
}

void Corpse495(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& timer = Var(self, kSlot_enemy_timer_245);
    if (timer > 0) {
        timer -= 2;
        return;
    }
    if (FramesDone(self, 6, 0.15))
        Bake(self);
    if (Chance(12)) {
        const double imageAngle = Real(self, kSlot_image_angle);
        Spurt(self, 21, imageAngle, [&] { return imageAngle - 30 + random_real(60); });
    }
}

// Kinds 493 and 1372 play their frames once; at a set frame they make their pool and five spurts.
void Corpse493(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    if (FramesDone(self, 26, 0.15))
        Bake(self);
    GMLVarHandle& bodyState = Var(self, kSlot_body_state);
    // The frame is tested with >= because steps of 0.15 can jump over a whole number: from 0 it
    // reaches 18.9, then 19.05. body_state then keeps the later frames from repeating the blood.
    if (bodyState == 0 && Var(self, kSlot_image_index) >= 19) {
        const double imageAngle = Real(self, kSlot_image_angle), yscale = Real(self, kSlot_image_yscale);
        GMLVarHandle& facing = Var(self, kSlot_facing);
        // A turn of one degree by the mirror, as the game has it.
        facing = imageAngle - yscale;
        CreateAlong(self, 7, facing.ToReal(), obj_gore_16);
        bodyState = 1;
        // They sit 15 degrees off the pool's direction and point sideways from the body:
        // image_angle 0 gives 50 to 130 with yscale 1 and -130 to -50 with yscale -1.
        for (int32_t i = 0; i < 5; ++i)
            Spurt(self, 7, facing.ToReal() - 15, [&] { return imageAngle + 90 * yscale - 40 + random_real(80); });
    }
}

void Corpse1372(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    if (FramesDone(self, 19, 0.2))
        Bake(self);
    GMLVarHandle& bodyState = Var(self, kSlot_body_state);
    if (bodyState == 0 && Var(self, kSlot_image_index) >= 13) {
        const double imageAngle = Real(self, kSlot_image_angle);
        GMLVarHandle& facing = Var(self, kSlot_facing);
        facing = imageAngle;
        CreateAlong(self, 40, imageAngle, obj_gore_16);
        bodyState = 1;
        for (int32_t i = 0; i < 5; ++i)
            Spurt(self, 45, imageAngle, [&] { return imageAngle - 40 + random_real(80); });
    }
}

} // namespace

std::span<const CorpsePoolRow> CorpsePoolRows() { return kPoolRows; }
std::span<const CorpseSpurtRow> CorpseSpurtRows() { return kSpurtRows; }

void obj_corpse_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    // Taken off the speed every step: a body thrown at speed 3 stops after about 30 steps unless a
    // solid stops it first, and only then can an ordinary one bleed.
    Var(self, kSlot_friction) = 0.1;
    // round gives 0 or 1, which becomes -1 or 1: a draw of 0.3 mirrors the body, 0.7 does not.
    Var(self, kSlot_image_yscale) = round(random_real(1)) * 2 - 1;
    Var(self, kSlot_body_state) = 0;
    Var(self, kSlot_wait_timer) = kWaitSteps;
    Var(self, kSlot_enemy_timer_245) = random_real(60) + 100;
    scr_add_stat(self, other, GMLVarHandle(u"Kills"), GMLVarHandle(1));
}

void obj_corpse_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // place_free looks at solid instances only, so the group is made solid just for this test and
    // must be switched back before anything else runs its own solid tests.
    solid_group_enable(GMLVarHandle());
    if (!place_free(self, self, Real(self, kSlot_x), Real(self, kSlot_y)))
        Var(self, kSlot_speed) = 0;
    solid_group_disable(GMLVarHandle());

    // Tested on every step and not at creation, because the creator sets the sprite only after the
    // create event has run.
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_347)
        Corpse347(self);
    else if (sprite == spr_424)
        CorpseBleedingLoop(self, false);
    else if (sprite == spr_495)
        Corpse495(self);
    else if (sprite == spr_494)
        Corpse494(self);
    else if (sprite == spr_493)
        Corpse493(self);
    else if (sprite == spr_1372)
        Corpse1372(self);
    else if (sprite == spr_1301)
        CorpseBleedingLoop(self, false);
    else if (sprite == spr_1298)
        CorpseBleedingLoop(self, true);
    else
        OrdinaryCorpse(self);
}

} // namespace gml
