/*
 * Runs one crawling figure through three stretches of its step: a rise whose frames are counted by
 * hand, a slide that friction ends, and a crawl whose pushes follow the animation frame. The step
 * returns early during the rise and the slide, so the wait and the reach test begin only with the
 * crawl. When the player is close enough, Finish makes the players let go of their weapons,
 * creates the debris and the execution, and destroys the players and the survivor last, because
 * the new instances still copy values from them.
 */
#include "game/objects/bosses/CrawlingSurvivor835.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace crawling_survivor_835 {
namespace {

constexpr double kSurvivorFriction = 0.2;
constexpr int32_t kSurvivorWait = 60;
constexpr double kSurvivorRiseStep = 0.15;
constexpr double kSurvivorRisen = 4.25;
constexpr double kSurvivorStopBelow = 0.2;
constexpr double kSurvivorCrawlAnimation = 0.15;
constexpr double kSurvivorPush = 0.5;
constexpr double kSurvivorLookAhead = 16;
constexpr double kSurvivorTurn = 4;
constexpr double kSurvivorReach = 12;
constexpr double kDropSide = 8;
constexpr double kDropTurn = 70;
constexpr double kDropSpread = 40;
constexpr double kDropSpeed = 1;
constexpr double kDropExtraSpeed = 2;
constexpr int32_t kDebrisCount = 3;
constexpr double kDebrisSpread = 64;
constexpr int32_t kDebrisFrame = 34;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The pushes of the crawl: frames strictly between 0 and 3, between 5 and 9, and above 12.
bool Pushing(double frame) { return (frame > 0 && frame < 3) || (frame > 5 && frame < 9) || frame > 12; }

// Makes doors and windows count as obstacles for the place_free test in Crawl. saved_solid has
// room for one value, so a second call before DoorsAndWindowsRestored would save the 1 and lose
// the original.
void DoorsAndWindowsSolid()
{
    const auto solid = [](GMLObjectInstance* piece) {
        Var(piece, kSlot_saved_solid) = Var(piece, kSlot_solid);
        Var(piece, kSlot_solid) = 1;
    };
    With(obj_door_parent, solid);
    With(obj_window_parent, solid);
}

// Puts back what DoorsAndWindowsSolid saved. It has to run after that call and once per pair,
// since it copies whatever saved_solid holds.
void DoorsAndWindowsRestored()
{
    const auto restored = [](GMLObjectInstance* piece) { Var(piece, kSlot_solid) = Var(piece, kSlot_saved_solid); };
    With(obj_door_parent, restored);
    With(obj_window_parent, restored);
}

// Sets the speed anew from the current frame, so the body moves in bursts. Doors and windows are
// solid only between the first and last statement; an early return added in between would leave
// them solid.
void Crawl(GMLObjectInstance* self, GMLObjectInstance* other)
{
    DoorsAndWindowsSolid();
    Var(self, kSlot_image_speed) = kSurvivorCrawlAnimation;
    GMLVarHandle& speed = Var(self, kSlot_speed);
    speed = 0;
    if (Pushing(Real(self, kSlot_image_index)))
        speed = kSurvivorPush;
    if (speed > 0) {
        const double direction = Real(self, kSlot_direction);
        // The test looks 16 px along the old direction, before this step's turn. A blocked push
        // turns the body by 4 degrees, so a quarter turn takes 23 blocked steps (22 give only 88
        // degrees).
        if (!place_free(self, other, Real(self, kSlot_x) + lengthdir_x(kSurvivorLookAhead, direction),
                        Real(self, kSlot_y) + lengthdir_y(kSurvivorLookAhead, direction)))
            Var(self, kSlot_image_angle) += kSurvivorTurn;
        // The movement follows the drawn angle on every pushing step, blocked or not, so the body
        // crawls the way it points.
        Var(self, kSlot_direction) = Var(self, kSlot_image_angle);
    }
    DoorsAndWindowsRestored();
}

// A sprite outside these three counts as holding a weapon, so PlayersLetGo will create a thrown
// weapon for it.
bool EmptyHanded(const GMLVarHandle& sprite) { return sprite == spr_1 || sprite == spr_364 || sprite == spr_133; }

// Each player-family instance: empty hands wake it; a weapon falls to the side of the first player (its place and
// facing), flying off by the holder's own facing.
void PlayersLetGo(GMLObjectInstance* self)
{
    With(obj_player_parent, [self](GMLObjectInstance* player) {
        GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
        if (EmptyHanded(sprite)) {
            Var(player, kSlot_active) = 1;
            return;
        }
        // A quarter turn from the facing: with facing 0 the side is -90, which puts the weapon 8
        // px below the player on screen, where y grows downward.
        const double side = FirstOf(obj_player_parent, kSlot_facing).ToReal() - 90;
        GMLVarHandle& made = Var(player, kSlot_new_instance);
        instance_create(made, FirstOf(obj_player_parent, kSlot_x).ToReal() + lengthdir_x(kDropSide, side),
                        FirstOf(obj_player_parent, kSlot_y).ToReal() + lengthdir_y(kDropSide, side),
                        obj_thrown_weapon.ToObject());
        if (GMLObjectInstance* weapon = made.ToInstance()) {
            // The weapon's frame is worked out from the holder's sprite, so this has to come
            // before the sprite is set to spr_1 below.
            Var(weapon, kSlot_image_index) = scr_weapon_from_sprite(player, self, sprite);
            // The spread is centred on the holder's side: facing 90 gives a direction between 20
            // and -20.
            Var(weapon, kSlot_direction) = Var(player, kSlot_facing) - kDropTurn - random_real(kDropSpread);
            Var(weapon, kSlot_speed) = kDropSpeed + random_real(kDropExtraSpeed);
            Var(weapon, kSlot_ammo) = Var(player, kSlot_ammo);
        }
        // Family members that Finish does not destroy go on empty-handed, and a second pass would
        // not drop their weapon again.
        sprite = spr_1;
    });
}

// Ends the survivor. The order matters: weapons drop while the players still exist, the execution
// copies the first player's mask before the players are destroyed, and the survivor goes last
// because its angle and its new_instance slot are in use until then.
void Finish(GMLObjectInstance* self)
{
    PlayersLetGo(self);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kDebrisCount; ++i) {
        // Within 32 px of the body on each axis: a survivor at y 100 gives 68 to 132. y is drawn
        // before x, and swapping the two would change which random number goes where.
        const double debrisY = y - kDebrisSpread / 2 + random_real(kDebrisSpread);
        const double debrisX = x - kDebrisSpread / 2 + random_real(kDebrisSpread);
        instance_create(made, debrisX, debrisY, obj_debris_156.ToObject());
        if (GMLObjectInstance* debris = made.ToInstance())
            Var(debris, kSlot_image_index) = kDebrisFrame;
    }
    instance_create(made, x, y, obj_execution_562.ToObject());
    if (GMLObjectInstance* execution = made.ToInstance()) {
        Var(execution, kSlot_worn_mask) = FirstOf(obj_player_parent, kSlot_worn_mask);
        Var(execution, kSlot_has_mask) = 1;
        Var(execution, kSlot_image_angle) = Var(self, kSlot_image_angle);
    }
    // Only instances whose own object is one of these two are destroyed; other members of the
    // family stay.
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const GMLVarHandle& kind = Var(player, kSlot_object_index);
        if (kind == obj_player || kind == obj_player_debug)
            instance_destroy(GMLVarHandle(player));
    });
    instance_destroy(GMLVarHandle(self));
}

} // namespace
} // namespace crawling_survivor_835

void obj_crawling_survivor_835_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace crawling_survivor_835;
    Var(self, kSlot_friction) = kSurvivorFriction;
    // The step adds the rise's frames itself, so the animation must not run as well. Crawl turns
    // it on later.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wait_timer) = kSurvivorWait;
}

void obj_crawling_survivor_835_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace crawling_survivor_835;
    if (Var(self, kSlot_sprite_index) == spr_1426) {
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        // From frame 0, 28 steps reach 4.2, the 29th reaches 4.35, and the 30th finds 4.25 passed
        // and changes the sprite.
        if (frame < kSurvivorRisen)
            frame += kSurvivorRiseStep;
        else
            Var(self, kSlot_sprite_index) = spr_1427;
        return;
    }
    // The first push slides on the create's friction; once it has run down, friction is gone for good.
    GMLVarHandle& speed = Var(self, kSlot_speed);
    GMLVarHandle& friction = Var(self, kSlot_friction);
    // Crawl's first push of 0.5 is caught here in the next step. Friction takes 0.2 a step, so the
    // speed falls to 0.3 and then 0.1, which is at or below the limit and clears both values. With
    // friction 0 this branch is never entered again.
    if (speed > 0 && friction > 0) {
        if (speed <= kSurvivorStopBelow) {
            friction = 0;
            speed = 0;
        }
        return;
    }
    Crawl(self, other);
    if (!instance_exists(obj_player_parent))
        return;
    // Counts only in steps that crawl while a player exists. Starting at 60, the distance is first
    // tested in the 61st such step.
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // Kept as the game has it: only while the first player-family instance is the plain player can it be reached.
    const double distance = point_distance(Real(self, kSlot_x), Real(self, kSlot_y),
                                           FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                           FirstOf(obj_player_parent, kSlot_y).ToReal());
    if (distance < kSurvivorReach && FirstOf(obj_player_parent, kSlot_object_index) == obj_player)
        Finish(self);
}

} // namespace gml
