/*
 * Runs three enemies that wait in place until they catch sight of the player. The step handlers
 * each choose a row and share StationaryEnemyStep, where the sprite shown is the state: idle,
 * alert or dead. The dead sprites are tested first and end the step, so a sprite set by a bullet
 * hit or by StationaryBurnUp is simply played to its last frame. The sight test, the alert
 * animation and the burning follow in that order for an enemy still alive.
 */
#include "game/objects/set_pieces/StationaryEnemies.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Added by hand once a step: an alert animation from frame 0 to 4 takes about 20 steps, a dead one
// ending at frame 9 about 45.
constexpr double kStationaryAnimationStep = 0.2;
constexpr double kStationaryLastAlertFrame = 4;
constexpr double kStationarySightStep = 4;
// The player's burning sprite sets 469 alight when it overlaps the enemy shifted this far right.
constexpr double kStationaryFireReach = 4;

// Only the row that burns has a second dead sprite; the others hold a null there, which the step
// skips.
const StationaryEnemyRow kStationaryRows[] = {
    {res::obj_enemy_457, &spr_795, &spr_796, {&spr_797, nullptr}, 9, false},
    {res::obj_enemy_458, &spr_798, &spr_799, {&spr_800, nullptr}, 4, false},
    {res::obj_enemy_469, &spr_816, &spr_817, {&spr_818, &spr_858}, 4, true},
};

const StationaryEnemyRow& StationaryRowOf(int32_t object)
{
    for (const StationaryEnemyRow& row : kStationaryRows) {
        if (row.object == object)
            return row;
    }
    // An object without a row gets the first one, so the reference returned is valid for any
    // number.
    return kStationaryRows[0];
}

// A burst of blood and gore 4 px left of self, set up by `dress` after it is made at the y-before-x jittered spot.
template <typename Dress>
void StationaryFireGore(GMLObjectInstance* self, const GMLVarHandle& object, int32_t count, Dress dress)
{
    // Read once before the loop, so all the pieces scatter around the same point.
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < count; ++i) {
        // The y offset takes its random number before the x offset; swapping the two lines would
        // give each axis the other's number. For an enemy at x 100 the pieces land between 93 and
        // 99, centred on 96.
        const double py = y - 3 + random_real(6);
        const double px = x - 7 + random_real(6);
        instance_create(made, px, py, object.ToObject());
        // The angle runs from the centre of the burst to the piece, so a piece made to the right
        // of it gets 0 and the burst flies apart.
        if (GMLObjectInstance* piece = made.ToInstance())
            dress(piece, point_direction(x - 4, y, Var(piece, kSlot_x).ToReal(), Var(piece, kSlot_y).ToReal()));
    }
}

// 469 set alight: smoke sliding right to left, ten bits of ash, ten drops and five chunks, two sounds and the
// achievement; nothing is scored.
void StationaryBurnUp(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x - 4, y, obj_gore_62.ToObject());
    if (GMLObjectInstance* smoke = made.ToInstance()) {
        Var(smoke, kSlot_sprite_index) = spr_1385;
        Var(smoke, kSlot_direction) = 0;
        Var(smoke, kSlot_speed) = 2;
    }
    for (int32_t i = 0; i < 10; ++i) {
        instance_create(made, x - 3, y, obj_gore_32.ToObject());
        if (GMLObjectInstance* ash = made.ToInstance()) {
            // Flight and rotation are drawn separately, so a bit of ash does not point along its
            // path, unlike the drops and chunks below.
            Var(ash, kSlot_direction) = random_real(360);
            Var(ash, kSlot_image_angle) = random_real(360);
        }
    }
    StationaryFireGore(self, obj_gore_15, 10, [](GMLObjectInstance* drop, double away) {
        GMLVarHandle& scale = Var(drop, kSlot_image_xscale);
        // One random size between 0.8 and 1 is used for both axes, so a drop is not distorted.
        scale = 1 - random_real(0.2);
        Var(drop, kSlot_image_yscale) = scale;
        Var(drop, kSlot_image_angle) = away;
        Var(drop, kSlot_direction) = away;
        Var(drop, kSlot_speed) = 1 + random_real(5);
    });
    StationaryFireGore(self, obj_gore_13, 5, [](GMLObjectInstance* chunk, double away) {
        GMLVarHandle& scale = Var(chunk, kSlot_image_xscale);
        scale = 1.2 - random_real(0.2);
        Var(chunk, kSlot_image_yscale) = scale;
        Var(chunk, kSlot_image_angle) = away;
        Var(chunk, kSlot_direction) = away;
        Var(chunk, kSlot_speed) = 2 + random_real(1);
        // GameMaker takes friction off the speed each step, so a chunk starting at 2 to 3 comes to
        // rest after about 14 to 20 steps.
        Var(chunk, kSlot_friction) = 0.15;
    });
    sound_play(snd_6.ToSound());
    sound_play(snd_7.ToSound());
    scr_unlock_achievement(self, self, GMLVarHandle(u"ACH_SMELL_SOMETHING_BURNING"));
    // This is the second dead sprite in the row of 469, so the next step takes the dead branch and
    // the fire is not set off twice. Frame 0 makes it play from the start.
    Var(self, kSlot_sprite_index) = spr_858;
    Var(self, kSlot_image_index) = 0;
}

} // namespace

std::span<const StationaryEnemyRow> StationaryEnemyRows() { return kStationaryRows; }

void StationaryEnemyStep(GMLObjectInstance* self, GMLObjectInstance* other, const StationaryEnemyRow& row)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    for (const GMLVarHandle* dead : row.deadSprites) {
        if (dead && sprite == *dead) {
            if (frame < row.lastDeadFrame)
                frame += kStationaryAnimationStep;
            // Stops the engine's own animation, which would otherwise add to the frame beside the
            // manual step and run past the last one.
            Var(self, kSlot_image_speed) = 0;
            return;
        }
    }
    // The position and sprite of the player are read below, so there must be one. The dead branch
    // stands above this test and keeps playing without a player.
    if (!instance_exists(obj_player_parent))
        return;
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle playerY = FirstOf(obj_player_parent, kSlot_y);
    if (sprite == *row.idleSprite) {
        // The result is kept in saved_solid, the same variable that SmallEnemyBulletHit sets to 0
        // on a hit, so it holds nothing lasting.
        GMLVarHandle& sight = Var(self, kSlot_saved_solid);
        check_line_of_sight(sight, self, other, playerX, playerY, GMLVarHandle(kStationarySightStep));
        // Mended: the game leaves the window group solid after this sight test, against the state the frame's other
        // handlers expect.
        solid_group_disable(GMLVarHandle());
        // Results 0 and 2 both wake the enemy; any other leaves it idle, to be tested again on the
        // next step.
        if (sight == 0 || sight == 2) {
            // The frame goes back to 0 with the change of sprite, so the alert animation starts at
            // its beginning instead of at the idle frame reached.
            frame = 0;
            Var(self, kSlot_image_speed) = 0;
            sprite = *row.alertSprite;
        }
    }
    // Not an else: an enemy that has just been alerted already moves to frame 0.2 in this step.
    if (sprite == *row.alertSprite && frame < kStationaryLastAlertFrame)
        frame += kStationaryAnimationStep;
    // The overlap is tested last, after the row and the player's sprite allow it. Being alert is
    // not required, so an idle enemy can be set alight too.
    if (row.burns && FirstOf(obj_player_parent, kSlot_sprite_index) == spr_321 &&
        place_meeting(self, other, Var(self, kSlot_x).ToReal() + kStationaryFireReach, Var(self, kSlot_y).ToReal(),
                      obj_player_parent))
        StationaryBurnUp(self);
}

void obj_enemy_457_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // One frame every ten steps while idle; the step sets this to 0 on alert or death and moves
    // the frame itself.
    Var(self, kSlot_image_speed) = 0.1;
    Var(self, kSlot_hit_timer) = 0;
}

void obj_enemy_458_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Half the idle pace of 457, or one frame every twenty steps.
    Var(self, kSlot_image_speed) = 0.05;
    Var(self, kSlot_hit_timer) = 0;
}

void obj_enemy_457_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StationaryEnemyStep(self, other, StationaryRowOf(res::obj_enemy_457));
}

void obj_enemy_458_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StationaryEnemyStep(self, other, StationaryRowOf(res::obj_enemy_458));
}

void obj_enemy_469_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    StationaryEnemyStep(self, other, StationaryRowOf(res::obj_enemy_469));
}

} // namespace gml
