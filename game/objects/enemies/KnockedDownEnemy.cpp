/*
 * Runs the body of a living enemy on the floor, from its fall until a standing enemy takes its
 * place. The step handler tests a slumped body (sprite 216) for a kill, slides the body against
 * walls, counts down its rest and starts the getting-up animation, whose end handler swaps in the
 * new enemy. image_speed tells the phases apart: 0 while sliding or lying, above 0 while getting
 * up. The step makes the window group solid for its tests and has to turn it off again on each way
 * out.
 */
#include "game/objects/enemies/KnockedDownEnemy.h"

#include <cstdint>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/game_flow/ScoreAwards.h"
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

constexpr double kLyingBase = 100;
constexpr double kLyingRange = 120;
// Has to stay above 0: the step takes a positive image_speed as the sign that the body is already
// getting up.
constexpr double kGetUpSpeed = 0.35;
constexpr double kStrikeReach = 12;
constexpr double kWallAhead = 5;
constexpr double kWallBehind = 7;
constexpr double kContactLimit = 8;
constexpr int32_t kBloodDrops = 8;
constexpr double kBloodAlong = 8;
constexpr double kBloodAround = 4;
constexpr double kBodyKillBonus = 100;
constexpr double kBodyKillShare = 100;
constexpr int32_t kKillShake = 7;
constexpr int32_t kComboTime = 240;

// The tables hold addresses, so the handles' values are read when a comparison runs and not when
// the tables are set up.
const GMLVarHandle* const kToParent[] = {&obj_enemy_37, &obj_enemy_40, &obj_enemy_165, &obj_enemy_167,
                                         &obj_enemy_168};
const GMLVarHandle* const kToParent347[] = {&obj_enemy_349, &obj_enemy_348, &obj_enemy_346, &obj_enemy_350};
const KnockedDownStandUpRow kStandUpRows[] = {
    {kToParent, &obj_enemy_parent},
    {kToParent347, &obj_enemy_parent_347},
};

const GMLVarHandle* const kStrikeSprites[] = {&spr_4,   &spr_5,    &spr_18,   &spr_87,   &spr_134,  &spr_167,
                                              &spr_375, &spr_1129, &spr_1282, &spr_1283, &spr_1284, &spr_1295};

double BodyReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool IsStrikeSprite(const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* strike : kStrikeSprites) {
        if (sprite == *strike)
            return true;
    }
    return false;
}

// obj_player_parent.x += dx (and y): every player-family instance moves by the reach.
void MovePlayers(double dx, double dy)
{
    // Moves each player by the same step, so a second call with the negated step undoes the first.
    With(obj_player_parent, [&](GMLObjectInstance* player) {
        Var(player, kSlot_x) += dx;
        Var(player, kSlot_y) += dy;
    });
}

// The wall test: a body that meets a wall squarely (the nearest axis blocked 5 px ahead) snaps to that axis and a
// first-set body slumps; otherwise direction and sprite stay.
void WallTest(GMLObjectInstance* self)
{
    GMLVarHandle& facing = Var(self, kSlot_facing);
    GMLVarHandle& direction = Var(self, kSlot_direction);
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // facing stores the exact heading, so that it can be put back unrounded when the way turns out
    // to be free.
    facing = direction;
    // The slump is entered before the test and taken back below when the way is free; a body
    // already in sprite 216 goes back to 97 there too.
    if (sprite == spr_97)
        sprite = spr_216;
    // Written through the direction setter, which wraps 360 to 0.
    direction = round(direction.ToReal() * (1.0 / 90)) * 90;
    // Heading 130 gives round(1.44) = 1 and so 90; 350 gives 4 * 90 = 360, read back here as 0.
    const double d = direction.ToReal();
    if (place_free(self, self, BodyReal(self, kSlot_x) + lengthdir_x(kWallAhead, d),
                   BodyReal(self, kSlot_y) + lengthdir_y(kWallAhead, d))) {
        direction = facing;
        if (sprite == spr_216)
            sprite = spr_97;
    }
}

enum class KillBy { Bullet, Strike };

// The slumped body killed: sounds, blood 8 px along image_angle, the points, the shake, the corpse.
void KillBody(GMLObjectInstance* self, KillBy by)
{
    sound_play(snd_6.ToSound());
    sound_play(snd_17.ToSound());
    const double x = BodyReal(self, kSlot_x), y = BodyReal(self, kSlot_y);
    const double imageAngle = BodyReal(self, kSlot_image_angle);
    GMLVarHandle& tempX = Global(kGlobal_temp_x);
    GMLVarHandle& tempY = Global(kGlobal_temp_y);
    tempX = x + lengthdir_x(kBloodAlong, imageAngle);
    tempY = y + lengthdir_y(kBloodAlong, imageAngle);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    // facing is reused as the drop's random angle: the drop starts 4 px out from the blood point
    // and flies on the same way at speed 2 to 3.
    for (int32_t i = 0; i < kBloodDrops; ++i) {
        facing = random_real(360);
        const double f = facing.ToReal();
        instance_create(created, tempX.ToReal() + lengthdir_x(kBloodAround, f),
                        tempY.ToReal() + lengthdir_y(kBloodAround, f), obj_gore_13.ToObject());
        if (GMLObjectInstance* drop = created.ToInstance()) {
            Var(drop, kSlot_direction) = facing;
            Var(drop, kSlot_speed) = random_real(1) + 2;
            Var(drop, kSlot_friction) = 0.1;
        }
    }

    const GMLVarHandle& multiplier = Global(kGlobal_combo_multiplier);
    // At multiplier 2 this is 100 + 100 * 2 = 300 points, which the two counters below split into
    // 200 for the kill and 100 as bonus.
    const GMLVarHandle points(kBodyKillBonus + kBodyKillShare * multiplier.ToReal());
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    // Mended: the game set kill_points here, losing the level's earlier kills; every other kill adds.
    Global(kGlobal_kill_points) += kBodyKillShare * multiplier.ToReal();
    Global(kGlobal_bonus_points) += kBodyKillBonus;
    Global(kGlobal_combo_count) += 1;
    // Restarts the timer at its full length and does not add to what was left.
    Global(kGlobal_combo_timer) = kComboTime;
    RecordKillPosition(Var(self, kSlot_x), Var(self, kSlot_y));
    Global(kGlobal_screen_shake) = kKillShake;

    instance_create(created, x, y, obj_corpse.ToObject());
    if (GMLObjectInstance* corpse = created.ToInstance()) {
        if (by == KillBy::Bullet) {
            Var(corpse, kSlot_sprite_index) = spr_261;
            Var(corpse, kSlot_image_index) = floor(random_real(5)) + 1;
        } else {
            Var(corpse, kSlot_sprite_index) = spr_262;
            Var(corpse, kSlot_image_index) = floor(random_real(6)) + 3;
            // Mirrored like the striking player.
            Var(corpse, kSlot_image_yscale) = FirstOf(obj_player_parent, kSlot_player_flag_84);
        }
        // The body was drawn at wander_direction, so the corpse lies at the same angle and does
        // not jump.
        Var(corpse, kSlot_image_angle) = Var(self, kSlot_wander_direction);
    }
    instance_destroy(self);
    // The step returns right after a kill without reaching its own call, so the window group is
    // turned off here.
    solid_group_disable(GMLVarHandle());
}

// The slumped body's kill tests under the kill-test mask; true when it died.
bool SlumpedBodyKilled(GMLObjectInstance* self)
{
    // The mask is swapped for these tests alone; a survivor gets spr_71 back at the end, before
    // the step's wall tests.
    Var(self, kSlot_mask_index) = spr_263;
    const double x = BodyReal(self, kSlot_x), y = BodyReal(self, kSlot_y);
    // Bullets go first, so a body hit by both in one step gets the bullet corpse and is killed
    // once.
    if (place_meeting(self, self, x, y, obj_player_bullet)) {
        KillBody(self, KillBy::Bullet);
        return true;
    }
    if (instance_exists(obj_player_parent) && IsStrikeSprite(FirstOf(obj_player_parent, kSlot_sprite_index))) {
        const double facing = FirstOf(obj_player_parent, kSlot_facing).ToReal();
        GMLVarHandle& stepX = Var(self, kSlot_step_x);
        GMLVarHandle& stepY = Var(self, kSlot_step_y);
        // At facing 90 the step is (0, -12), that is 12 px up, since y grows downward.
        stepX = lengthdir_x(kStrikeReach, facing);
        stepY = lengthdir_y(kStrikeReach, facing);
        // The players are shifted to where the strike reaches, tested against the body at its own
        // place, and shifted back whether or not it hit.
        MovePlayers(stepX.ToReal(), stepY.ToReal());
        const bool struck = place_meeting(self, self, x, y, obj_player_parent);
        if (struck)
            KillBody(self, KillBy::Strike);
        MovePlayers(-stepX.ToReal(), -stepY.ToReal());
        if (struck)
            return true;
    }
    Var(self, kSlot_mask_index) = spr_71;
    return false;
}

} // namespace

std::span<const KnockedDownStandUpRow> KnockedDownStandUpRows() { return kStandUpRows; }
std::span<const GMLVarHandle* const> KnockedDownStrikeSprites() { return kStrikeSprites; }

void obj_enemy_knocked_down_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = 0.1;
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_delay_timer) = random_real(kLyingRange) + kLyingBase;
    Var(self, kSlot_enemy_type) = obj_enemy_parent;
    // Kept because the slide may end where a standing enemy does not fit; the end handler then
    // falls back to this spot.
    Var(self, kSlot_copy_x) = Var(self, kSlot_x);
    Var(self, kSlot_copy_y) = Var(self, kSlot_y);
}

void obj_enemy_knocked_down_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    solid_group_enable(GMLVarHandle());
    // Comes before the getting-up check, so a slumped body can still be killed while that
    // animation plays.
    if (Var(self, kSlot_sprite_index) == spr_216 && SlumpedBodyKilled(self))
        return;
    if (Var(self, kSlot_image_speed) > 0) {
        // Mended: the game left the window group solid on this path, against the state the frame's other
        // handlers expect.
        solid_group_disable(GMLVarHandle());
        return;
    }
    const double x = BodyReal(self, kSlot_x), y = BodyReal(self, kSlot_y);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // Read once before WallTest, which can change direction, so the probes use the heading the
    // body came with.
    const double direction = BodyReal(self, kSlot_direction);
    // Already inside a solid: a moving body is backed out against its heading by up to 8 px, a
    // resting one is wall-tested if the place 7 px behind it is free. Both end at rest.
    if (!place_free(self, self, x, y)) {
        if (speed > 0)
            move_outside_solid(self, self, direction - 180, kContactLimit);
        else if (place_free(self, self, x + lengthdir_x(kWallBehind, direction - 180),
                            y + lengthdir_y(kWallBehind, direction - 180)))
            WallTest(self);
        speed = 0;
    } else if (!place_free(self, self, x + lengthdir_x(kWallAhead, direction),
                           y + lengthdir_y(kWallAhead, direction))) {
        // Blocked 5 px ahead: the gap is closed first, so that WallTest probes from the point of
        // contact. Speed is left alone here.
        move_contact_solid(self, self, direction, kContactLimit);
        WallTest(self);
    }
    solid_group_disable(GMLVarHandle());
    // Rest is counted in steps at speed 0. A delay of 2.5 goes to 1.5, 0.5 and -0.5, and the
    // fourth such step starts the animation.
    if (speed == 0) {
        GMLVarHandle& delay = Var(self, kSlot_delay_timer);
        if (delay > 0)
            delay -= 1;
        else
            Var(self, kSlot_image_speed) = kGetUpSpeed;
    }
    // Copied after the wall test, so the drawn body follows the snapped axis.
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
}

void obj_enemy_knocked_down_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& type = Var(self, kSlot_enemy_type);
    for (const KnockedDownStandUpRow& row : kStandUpRows) {
        bool listed = false;
        for (const GMLVarHandle* candidate : row.types)
            listed = listed || type == *candidate;
        if (listed) {
            type = *row.becomes;
            // Stops at the first match, so the new type is not looked up again in the next row.
            break;
        }
    }
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, BodyReal(self, kSlot_x), BodyReal(self, kSlot_y), type.ToObject());
    GMLObjectInstance* enemy = created.ToInstance();
    if (enemy) {
        // Asks about the object actually created, after the table has replaced the type, so the
        // sprite fits the enemy that stands up.
        const bool second = scr_enemy_has_alt_sprite_set(self, other, Var(enemy, kSlot_object_index)).ToBool();
        Var(enemy, kSlot_sprite_index) = second ? spr_627 : spr_34;
        Var(enemy, kSlot_wander_direction) = Var(self, kSlot_image_angle) - 180;
        // Set after instance_create, so these values override what the enemy's own start gave it;
        // the fallback below reads this pair.
        Var(enemy, kSlot_copy_x) = Var(self, kSlot_copy_x);
        Var(enemy, kSlot_copy_y) = Var(self, kSlot_copy_y);
        Var(enemy, kSlot_flags) = Var(self, kSlot_flags);
        Var(enemy, kSlot_enemy_flag_106) = Var(self, kSlot_enemy_flag_106);
        With(created, [self](GMLObjectInstance* standing) {
            if (!place_free(standing, self, BodyReal(standing, kSlot_x), BodyReal(standing, kSlot_y))) {
                Var(standing, kSlot_x) = Var(standing, kSlot_copy_x);
                Var(standing, kSlot_y) = Var(standing, kSlot_copy_y);
            }
        });
    }
    // Runs even if no enemy was made, so the body does not outlive its animation.
    instance_destroy(self);
}

void shared_draw_knocked_down(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = BodyReal(self, kSlot_x), y = BodyReal(self, kSlot_y);
    const double xscale = BodyReal(self, kSlot_image_xscale), yscale = BodyReal(self, kSlot_image_yscale);
    const double angle = BodyReal(self, kSlot_wander_direction);
    // Drawn first so that the body covers it; its alpha is a fixed 0.5 and does not follow
    // image_alpha.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), 0.5);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    BodyReal(self, kSlot_image_alpha));
}

} // namespace gml
