/*
 * Turns the player's current attack sprite into broken windows, killed enemies or knocked-down
 * enemies. PlayerMeleeSweeps looks the sprite up in the rule set's lists and runs up to three
 * sweeps; each one saves the player's position, moves the body ahead for the overlap tests and
 * then puts it back. The hit routines work from that saved position, so it must be stored before
 * they run: it gives the line test, the blow's angle and the side a window is struck from. Much
 * state passes through globals (lunge offset, attacker) and through slots of the struck enemy,
 * which is why the enemy is destroyed last. A false result means that a blocked hit has already
 * put the players back and the step must end.
 */
#include "game/objects/player/PlayerMelee.h"

#include <optional>
#include <string>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/MeleeGoreBursts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Windows are tested with the body one lunge (12 px) ahead, enemies with it two lunges (24 px)
// ahead.
constexpr double kLungeStep = 12;
// With a spacing of 1.5 px the 24 shards start at offsets 0 to 34.5 px along the pane.
constexpr int32_t kShards = 24;
constexpr double kShardSpacing = 1.5;

// ---- the sprite lists ----

const GMLVarHandle* const kPlayerLethal[] = {&spr_4,    &spr_87,  &spr_134, &spr_1295, &spr_1283,
                                             &spr_1282, &spr_1284, &spr_1129, &spr_641, &spr_5,
                                             &spr_18,   &spr_167, &spr_321, &spr_303, &spr_304};
const GMLVarHandle* const kVariantLethal[] = {&spr_4,  &spr_87,  &spr_1129, &spr_641, &spr_5,
                                              &spr_18, &spr_167, &spr_321,  &spr_303, &spr_304};
// Sprites 133 and 1101 are in the window-only list as well, so for obj_player's rules they run a
// knock-down sweep and then a window sweep.
const GMLVarHandle* const kKnockdown[] = {&spr_133, &spr_281, &spr_1101};
const GMLVarHandle* const kWindowOnly[] = {&spr_40,  &spr_41,  &spr_95,  &spr_96,   &spr_139,
                                           &spr_178, &spr_176, &spr_174, &spr_324,  &spr_954,
                                           &spr_1101, &spr_1281, &spr_1423, &spr_171, &spr_133};
// The blunt, cleaver and unarmed lists start no sweep. The first two choose a corpse's look after
// a kill, so sprite 133 counts here only when mask 2 has made it lethal.
const GMLVarHandle* const kPlayerBlunt[] = {&spr_18,   &spr_87, &spr_134, &spr_1295, &spr_1283,
                                            &spr_1284, &spr_1129, &spr_5, &spr_303,  &spr_133};
const GMLVarHandle* const kVariantBlunt[] = {&spr_18, &spr_87, &spr_1129, &spr_5, &spr_303, &spr_133};
const GMLVarHandle* const kPlayerCleaver[] = {&spr_167, &spr_321, &spr_1282};
const GMLVarHandle* const kVariantCleaver[] = {&spr_167, &spr_321};
// This list decides whether a killed enemy leaves a weapon; it is matched against the enemy's
// sprite, not the player's. The combo points test sprites 34 and 627 on their own in
// ComboKillScore.
const GMLVarHandle* const kPlayerUnarmed[] = {&spr_34, &spr_627, &spr_1408};
const GMLVarHandle* const kVariantUnarmed[] = {&spr_34, &spr_627};
const GMLVarHandle* const kVariant67Lethal[] = {&spr_4, &spr_87, &spr_5, &spr_18, &spr_167};
const GMLVarHandle* const kVariant67Knockdown[] = {&spr_133};
const GMLVarHandle* const kVariant67Blunt[] = {&spr_18, &spr_87, &spr_5};
const GMLVarHandle* const kVariant67Cleaver[] = {&spr_167};
const GMLVarHandle* const kVariant67Unarmed[] = {&spr_34};

// Fields not named in a rule set keep the defaults declared with PlayerMeleeRules. Designated
// initialisers must follow the declaration order, so a new field has to be placed accordingly.
const PlayerMeleeRules kObjPlayerMelee{
    .lethalSprites = kPlayerLethal,
    .knockdownSprites = kKnockdown,
    .windowOnlySprites = kWindowOnly,
    .bluntSprites = kPlayerBlunt,
    .cleaverSprites = kPlayerCleaver,
    .unarmedSprites = kPlayerUnarmed,
    .windowStatistic = true,
    .dogStatistic = true,
    .bluntSecondSound = true,
    .lethalBlockMarksActive = true,
    .goreCorpseByObject = true,
    .gunBursts = true,
    .rareCorpse494 = true,
    .resistanceScript = true,
    .blockedKnockdownFreesGlass = true,
    .bonusOnce = true,
    .knockdownUnarmedSprites = kVariantUnarmed,
};

// The empty window-only list means that this rule set has no third sweep; windows still break
// during its lethal and knock-down sweeps.
const PlayerMeleeRules kVariant694Melee{
    .lethalSprites = kVariantLethal,
    .knockdownSprites = kKnockdown,
    .windowOnlySprites = {},
    .bluntSprites = kVariantBlunt,
    .cleaverSprites = kVariantCleaver,
    .unarmedSprites = kVariantUnarmed,
    .windowStatistic = false,
    .dogStatistic = false,
    .bluntSecondSound = false,
    .lethalBlockMarksActive = false,
    .goreCorpseByObject = false,
    .gunBursts = false,
    .rareCorpse494 = false,
    .resistanceScript = false,
    .blockedKnockdownFreesGlass = false,
    .bonusOnce = false,
    .knockdownUnarmedSprites = kVariantUnarmed,
};

// Character 67 strikes its own way (PlayerVariant67Strikes); its kills and knock-downs are these rows' hits.
const PlayerMeleeRules kVariant67Melee{
    .lethalSprites = kVariant67Lethal,
    .knockdownSprites = kVariant67Knockdown,
    .windowOnlySprites = {},
    .bluntSprites = kVariant67Blunt,
    .cleaverSprites = kVariant67Cleaver,
    .unarmedSprites = kVariant67Unarmed,
    .windowStatistic = false,
    .dogStatistic = false,
    .bluntSecondSound = false,
    .lethalBlockMarksActive = false,
    .goreCorpseByObject = false,
    .gunBursts = false,
    .rareCorpse494 = false,
    .resistanceScript = false,
    .blockedKnockdownFreesGlass = false,
    .bonusOnce = false,
    .alternativeCorpse = false,
    .knockdownUnarmedSprites = kVariant67Unarmed,
    .lungeReach = false,
    .enemy162Immune = false,
    .shakes = false,
    .comboScoring = false,
    .gunman166Looks = false,
    .bluntCorpseChoice = false,
    .crawlerChance = false,
    .chooseGun = false,
    .altSpriteBody = false,
};

// Compares by value with each listed sprite; an empty list matches nothing, which is how a rule
// set switches a case off.
bool In(const GMLVarHandle& sprite, SpriteList list)
{
    for (const GMLVarHandle* entry : list)
        if (sprite == *entry)
            return true;
    return false;
}

// Used to turn a randomly drawn corpse frame into the flag of a gore burst.
bool FrameIn(const GMLVarHandle& frame, std::initializer_list<int32_t> frames)
{
    for (int32_t f : frames)
        if (frame == f)
            return true;
    return false;
}

// The kind of sweep decides the window shake, whether the second lunge and the enemy pass happen
// at all, and which hit routine each enemy gets.
enum class Sweep { Lethal, Knockdown, WindowsOnly };

// obj_player_parent.x := obj_player_parent.saved_x (and y): every player-family instance to the first one's.
void PutPlayersBack()
{
    // Both saved values are read before anything is written. All instances end up on the first
    // one's saved place, not each on its own.
    const GMLVarHandle savedX = FirstOf(obj_player_parent, kSlot_saved_x);
    const GMLVarHandle savedY = FirstOf(obj_player_parent, kSlot_saved_y);
    SetOnAll(obj_player_parent, kSlot_x, savedX);
    SetOnAll(obj_player_parent, kSlot_y, savedY);
}

// The lunged body (24 px, then 12 px: shifted back by one lunge) overlaps the enemy; only where the body stands
// without the lunge reach.
bool Reached(GMLObjectInstance* enemy, GMLObjectInstance* player, const PlayerMeleeRules& rules)
{
    // Moving the enemy one lunge forward against a body two lunges ahead is the same as testing
    // the body one lunge ahead. With facing 0 and the player saved at x 100, the body is at 124;
    // an enemy at 200 tested at 212 has the same distance to it as 200 has to 112. This catches
    // enemies too close for the full reach.
    const double x = Var(enemy, kSlot_x).ToReal(), y = Var(enemy, kSlot_y).ToReal();
    if (place_meeting(enemy, player, x, y, obj_player_parent))
        return true;
    return rules.lungeReach && place_meeting(enemy, player, x + Global(kGlobal_lunge_dx).ToReal(),
                                             y + Global(kGlobal_lunge_dy).ToReal(), obj_player_parent);
}

// The enemy's mask is sprite 101 for the walk back to the player's saved position.
bool LineBlocked(GMLObjectInstance* enemy, GMLObjectInstance* player)
{
    // The mask stays changed after the return, so a caller that goes on with the enemy sets sprite
    // 71 again.
    Var(enemy, kSlot_mask_index) = spr_101;
    return scr_line_blocked_by_three(enemy, player, Var(enemy, kSlot_x), Var(enemy, kSlot_y),
                                     FirstOf(obj_player_parent, kSlot_saved_x),
                                     FirstOf(obj_player_parent, kSlot_saved_y), GMLVarHandle(4), obj_wall,
                                     obj_door_parent, obj_glass_39)
        .ToBool();
}

void PlayRandomSound(const GMLVarHandle& a, const GMLVarHandle& b) { sound_play(choose(a, b).ToSound()); }

// The enemy's weapon thrown off at (enemy), its direction from `from`; the draws: direction, then speed, then
// what the weapon index draws, or direction, index, speed (weaponBeforeSpeed).
void DropWeapon(GMLObjectInstance* enemy, GMLObjectInstance* player, const GMLVarHandle& from, bool weaponBeforeSpeed)
{
    // The weapon takes over the enemy's new_instance slot, which held the corpse or the
    // knocked-down body until now. Call this after the last use of that slot.
    GMLVarHandle& weapon = Var(enemy, kSlot_new_instance);
    instance_create(weapon, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(), obj_thrown_weapon.ToObject());
    // The direction lies 30 to 70 degrees below `from`: for `from` = 90 it is between 20 and 60.
    weapon.Member(kSlot_direction) = from - 70 + random_real(40);
    // The two branches differ only in the order of the random draws. Swapping them would change
    // the values that later draws get from the same random sequence.
    if (weaponBeforeSpeed) {
        weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, player, Var(enemy, kSlot_sprite_index));
        weapon.Member(kSlot_speed) = random_real(2) + 2;
    } else {
        weapon.Member(kSlot_speed) = random_real(2) + 2;
        weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, player, Var(enemy, kSlot_sprite_index));
    }
    // The weapon keeps the ammunition the enemy had left, so this has to be read before the enemy
    // is destroyed.
    weapon.Member(kSlot_ammo) = Var(enemy, kSlot_ammo);
}

// The burst points back along the blow, toward where the player stood. attack_angle must therefore
// be set before the corpse is dressed.
void Burst(GMLObjectInstance* enemy, GMLObjectInstance* player, bool flag)
{
    const GMLVarHandle f(flag ? 1 : 0);
    scr_spawn_gore_burst_melee_offset(enemy, player, Var(enemy, kSlot_x), Var(enemy, kSlot_y),
                                      Var(enemy, kSlot_attack_angle) - 180, f, f);
}

// As Burst, but through the script that takes a single flag; used for the sprite 4 and cleaver
// corpses.
void AimedBurst(GMLObjectInstance* enemy, GMLObjectInstance* player, bool flag)
{
    scr_spawn_gore_burst_melee(enemy, player, Var(enemy, kSlot_x), Var(enemy, kSlot_y),
                               Var(enemy, kSlot_attack_angle) - 180, GMLVarHandle(flag ? 1 : 0));
}

// The kill's points with the combo's bookkeeping: kill points, bonus, combo count and timer, the kill's place and,
// for an armed enemy, the wanted enemy amount and the combo caption.
void ComboKillScore(GMLObjectInstance* enemy, const GMLVarHandle& popup, const GMLVarHandle& sprite)
{
    // The total is split in two: the part that grows with the multiplier goes to kill_points, the
    // fixed part to bonus_points. With a multiplier of 3 an unarmed enemy gives 300 + 100 = 400
    // and an armed one 600 + 200 = 800.
    const GMLVarHandle& cm = Global(kGlobal_combo_multiplier);
    const bool unarmed = sprite == spr_34 || sprite == spr_627;
    const GMLVarHandle points = unarmed ? 100 + 100 * cm : 200 + 200 * cm;
    SetScorePopupPoints(popup, points);
    Global(kGlobal_score) += points;
    if (unarmed) {
        // Mended: the game set kill_points here, losing the level's earlier kills; every other kill adds.
        Global(kGlobal_kill_points) += 100 * cm;
        Global(kGlobal_bonus_points) += 100;
    } else {
        Global(kGlobal_bonus_points) += 200;
        Global(kGlobal_kill_points) += 200 * cm;
    }
    Global(kGlobal_combo_count) += 1;
    // A kill sets the timer to 240 whatever was left of it, while a paid knock-down adds 100 to
    // it.
    Global(kGlobal_combo_timer) = 240;
    RecordKillPosition(Var(enemy, kSlot_x), Var(enemy, kSlot_y));
    if (!unarmed) {
        // The amount is only ever raised here: with a multiplier of 3 it becomes at least 12 + 12
        // = 24, and a higher value stays.
        GMLVarHandle& wanted = Global(kGlobal_enemy_amount_583);
        if (wanted < 12 + 4 * cm)
            wanted = 12 + 4 * cm;
        AddComboCaption(cm);
    }
}

// Steps 10 and 11 of the lethal hit: the corpse's sprite, frame and sounds by the blow.
void DressCorpse(GMLObjectInstance* enemy, GMLObjectInstance* player, GMLVarHandle& corpse,
                 const PlayerMeleeRules& rules)
{
    // The blow is looked up anew at each call. Without a fixed rules.blow it is the first player's
    // current sprite, which the branches for 303 and 304 change, so a later test, or the next
    // enemy in the same sweep, sees the new sprite.
    const auto blow = [&rules] { return rules.blow ? *rules.blow : FirstOf(obj_player_parent, kSlot_sprite_index); };
    const auto bluntSounds = [&] {
        sound_play(snd_6.ToSound());
        if (rules.bluntSecondSound)
            sound_play(snd_17.ToSound());
    };
    GMLVarHandle sprite = corpse.Member(kSlot_sprite_index);
    GMLVarHandle frame = corpse.Member(kSlot_image_index);
    const GMLVarHandle& aa = Var(enemy, kSlot_attack_angle);
    // Dogs have their own corpse sprites and leave before the gore, burst and cut-off piece cases.
    // Frames are 3 to 5 for a blunt blow and 4 to 6 otherwise.
    if (Var(enemy, kSlot_object_index) == obj_enemy_dog) {
        if (rules.dogStatistic)
            scr_add_stat(enemy, player, u"Dogs", GMLVarHandle(1));
        if (In(blow(), rules.bluntSprites)) {
            bluntSounds();
            sprite = spr_130;
            frame = floor(random_real(3)) + 3;
        } else {
            sprite = spr_132;
            PlayRandomSound(snd_7, snd_8);
            frame = floor(random_real(3)) + 4;
        }
        return;
    }
    // The cases from here on are separate tests, not alternatives, and a later one replaces the
    // sprite and frame of an earlier one. Sprite 133 against an enemy with the alternative sprite
    // set first gets a blunt corpse and then, under goreCorpseByObject, the gore corpse.
    if (In(blow(), rules.bluntSprites)) {
        bluntSounds();
        if (rules.bluntCorpseChoice)
            sprite = choose(spr_10, spr_10, spr_12);
        else
            sprite = spr_10;
        // Gives whole frames from 4 to 14; the burst flags further down pick single frames out of
        // this range.
        frame = floor(random_real(11)) + 4;
        // Ends the player's sprite 303 by moving every player instance on to 302. It comes after
        // the blunt test because 302 is not in the blunt list.
        if (blow() == spr_303)
            SetOnAll(obj_player_parent, kSlot_sprite_index, spr_302);
    }
    // With goreCorpseByObject the enemy's type must have the alternative sprite set and the blow
    // may be 133 or 641; without it, 641 alone is enough for any enemy that is not a dog.
    const bool goreCorpse =
        rules.goreCorpseByObject
            ? scr_enemy_has_alt_sprite_set(enemy, player, Var(enemy, kSlot_object_index)).ToBool() &&
                  (blow() == spr_133 || blow() == spr_641)
            : blow() == spr_641;
    if (goreCorpse) {
        GMLVarHandle& piece = Var(enemy, kSlot_player_instance_213);
        instance_create(piece, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(), obj_gore_399.ToObject());
        piece.Member(kSlot_direction) = aa - 10 + random_real(20);
        piece.Member(kSlot_speed) = random_real(2) + 1;
        sound_play(snd_6.ToSound());
        sprite = choose(spr_635, spr_635, spr_636);
        // Frames run from 0 to 12, and the burst's flag is set only for the frames listed for the
        // chosen sprite.
        frame = floor(random_real(13));
        if (rules.gunBursts) {
            if (sprite == spr_635)
                Burst(enemy, player, FrameIn(frame, {2, 6}));
            if (sprite == spr_636)
                Burst(enemy, player, FrameIn(frame, {2, 3, 4}));
        }
    }
    // Tests the sprite as it stands after the gore case, so a blunt corpse that was turned into a
    // gore corpse does not burst a second time.
    if (rules.gunBursts) {
        if (sprite == spr_10)
            Burst(enemy, player, FrameIn(frame, {6, 12, 14}));
        if (sprite == spr_12)
            Burst(enemy, player, FrameIn(frame, {6, 7, 8}));
    }
    if (blow() == spr_4) {
        sprite = spr_63;
        PlayRandomSound(snd_7, snd_8);
        // Gives frames 2 to 4, of which 3 and 4 set the burst's flag.
        frame = floor(random_real(3)) + 2;
        if (rules.gunBursts)
            AimedBurst(enemy, player, FrameIn(frame, {3, 4}));
    }
    if (blow() == spr_304) {
        sprite = choose(spr_316, spr_316, spr_317);
        PlayRandomSound(snd_7, snd_8);
        frame = random_real(2); // not rounded, as the game has it
        // The attack ends with the kill: every player instance goes to sprite 1 and its animation
        // stops.
        SetOnAll(obj_player_parent, kSlot_sprite_index, spr_1);
        SetOnAll(obj_player_parent, kSlot_image_speed, GMLVarHandle(0));
    }
    if (In(blow(), rules.cleaverSprites)) {
        sprite = spr_169;
        PlayRandomSound(snd_7, snd_8);
        sound_play(snd_6.ToSound());
        // Gives frames 0 to 3. The frame also selects the row of kPieces below, so the two must be
        // kept in step.
        frame = floor(random_real(4));
        if (rules.gunBursts)
            AimedBurst(enemy, player, frame == 1);
        // The piece cut off, by frame: offsets along and across (lengthdir_x, lengthdir_y), none for frame 3.
        struct Piece {
            double dx, dy;
        };
        // For frame 1 the piece starts 12 px to the right of the corpse when the angle is 0, and 8
        // px above it when the angle is 90, since lengthdir_y is negative upward.
        constexpr Piece kPieces[] = {{22, 18}, {12, 8}, {16, 12}};
        const int32_t f = frame.ToInt();
        // Keeps frame 3 from reading past the three rows of the table.
        if (f >= 0 && f <= 2) {
            GMLVarHandle& piece = Var(enemy, kSlot_thrown_instance);
            instance_create(piece, (corpse.Member(kSlot_x) + lengthdir_x(kPieces[f].dx, aa.ToReal())).ToReal(),
                            (corpse.Member(kSlot_y) + lengthdir_y(kPieces[f].dy, aa.ToReal())).ToReal(),
                            obj_gore_62.ToObject());
            piece.Member(kSlot_image_angle) = aa - 10 + random_real(20);
            // Copied from the image angle rather than drawn again, so the piece flies the way it
            // points.
            piece.Member(kSlot_direction) = piece.Member(kSlot_image_angle);
            piece.Member(kSlot_speed) = random_real(1) + 3;
            // For frame 0 the piece keeps the image and scale it was created with.
            if (f > 0) {
                piece.Member(kSlot_image_index) = f;
                piece.Member(kSlot_image_yscale) = corpse.Member(kSlot_image_yscale);
            }
        }
    }
}

// Frame of one sweep (blocks 14, 15, 16). False when its hit ended the step.
bool RunSweep(GMLObjectInstance* self, Sweep sweep, const PlayerMeleeRules& rules)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // The starting point must be stored before the lunge: the line test, the blow's angle, the
    // window's side and the return at the end all read it.
    Var(self, kSlot_saved_x) = x;
    Var(self, kSlot_saved_y) = y;
    const double facing = Var(self, kSlot_facing).ToReal();
    Global(kGlobal_lunge_dx) = lengthdir_x(kLungeStep, facing);
    Global(kGlobal_lunge_dy) = lengthdir_y(kLungeStep, facing);
    x += Global(kGlobal_lunge_dx);
    y += Global(kGlobal_lunge_dy);
    // PlayerWindowBreak finds the striking body through this global, so it has to be set before
    // the window passes.
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    // Windows come before enemies, so when a kill (7) or knock-down (3) sets the shake in the same
    // sweep, its value replaces the window's.
    const int32_t shake = sweep == Sweep::Lethal ? 4 : sweep == Sweep::WindowsOnly ? rules.windowOnlyShake : 2;
    With(obj_window_55, [&](GMLObjectInstance* window) { PlayerWindowBreak(window, self, false, shake, rules); });
    With(obj_window_57, [&](GMLObjectInstance* window) { PlayerWindowBreak(window, self, true, shake, rules); });
    if (sweep != Sweep::WindowsOnly) {
        // The second lunge comes only after the windows, which are tested at 12 px and not at 24.
        x += lengthdir_x(kLungeStep, facing);
        y += lengthdir_y(kLungeStep, facing);
        // A hit routine returns true to go on to the next enemy, also when this one was out of
        // reach, and false to stop the sweep.
        const bool goesOn = With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
            return sweep == Sweep::Lethal ? PlayerLethalHit(enemy, self, rules) : PlayerKnockdownHit(enemy, self, rules);
        });
        // The position is not restored here because the blocked hit has already done it with
        // PutPlayersBack.
        if (!goesOn)
            return false;
    }
    // The lunge serves the overlap tests only; without this the player would jump 12 or 24 px with
    // each sweep.
    x = Var(self, kSlot_saved_x);
    y = Var(self, kSlot_saved_y);
    return true;
}

} // namespace

const PlayerMeleeRules& ObjPlayerMeleeRules() { return kObjPlayerMelee; }
const PlayerMeleeRules& Variant694MeleeRules() { return kVariant694Melee; }
const PlayerMeleeRules& Variant67MeleeRules() { return kVariant67Melee; }

bool PlayerMeleeSweeps(GMLObjectInstance* self, const PlayerMeleeRules& rules)
{
    // The sprite is read again for every test, because a kill can change it. After a kill with 304
    // the player has sprite 1, and the later lists are searched for that.
    const auto sprite = [self]() -> const GMLVarHandle& { return Var(self, kSlot_sprite_index); };
    // Sprite 133 normally only knocks down. Under mask 2 it kills first and then still goes
    // through the knock-down sweep.
    if (In(sprite(), rules.lethalSprites) || (sprite() == spr_133 && Global(kGlobal_mask_number) == 2))
        if (!RunSweep(self, Sweep::Lethal, rules))
            return false;
    if (In(sprite(), rules.knockdownSprites))
        if (!RunSweep(self, Sweep::Knockdown, rules))
            return false;
    // The result can be ignored: a window-only sweep has no enemy pass that could be blocked.
    if (In(sprite(), rules.windowOnlySprites))
        RunSweep(self, Sweep::WindowsOnly, rules);
    return true;
}

void PlayerWindowBreak(GMLObjectInstance* window, GMLObjectInstance* player, bool alongColumn, int32_t shake,
                       const PlayerMeleeRules& rules)
{
    const GMLVarHandle& attacker = Global(kGlobal_attacker);
    const double wx = Var(window, kSlot_x).ToReal(), wy = Var(window, kSlot_y).ToReal();
    // The window is tested at its own place against the attacker alone, with the body standing one
    // lunge ahead.
    if (!place_meeting(window, player, wx, wy, attacker))
        return;
    if (rules.windowStatistic)
        scr_add_stat(window, player, u"Windows", GMLVarHandle(1));
    // The side comes from the place before the lunge, as the lunged body may already be past the
    // pane. For a column at x 200 a player saved at 195 gives -1, since 195 < 202; the lunged 207
    // would give 1 and send the glass back at the player.
    const double stood = attacker.Member(alongColumn ? kSlot_saved_x : kSlot_saved_y).ToReal();
    Var(window, kSlot_turn_sign) = stood < (alongColumn ? wx : wy) + 2 ? -1 : 1;
    // No value means that the screen shake is left as it is, which differs from setting it to 0.
    const std::optional<int32_t> shakes = rules.shakes ? std::optional<int32_t>(shake) : std::nullopt;
    WindowShatter(window, alongColumn, shakes,
                  rules.windowStatistic ? WindowSound::OneUnlessPlaying : WindowSound::ThreeAlways);
}

// turn_sign must be set before the call, as it chooses the side the glass flies to. The window is
// destroyed here, so its position is read first.
void WindowShatter(GMLObjectInstance* window, bool alongColumn, std::optional<int32_t> shake, WindowSound sound)
{
    const double wx = Var(window, kSlot_x).ToReal(), wy = Var(window, kSlot_y).ToReal();
    const GMLVarHandle& side = Var(window, kSlot_turn_sign);
    GMLVarHandle& count = Var(window, kSlot_loop_index);
    GMLVarHandle& shard = Var(window, kSlot_new_instance);
    count = 0;
    for (int32_t i = 0; i < kShards; ++i) {
        const double along = (count * kShardSpacing).ToReal();
        instance_create(shard, alongColumn ? wx : wx + along, alongColumn ? wy + along : wy,
                        obj_glass_shard.ToObject());
        shard.Member(kSlot_speed) = random_real(5);
        // Shards spread 8 degrees to either side of straight away from the player. In a column,
        // side -1 gives 90 - 90 = 0 (right) and side 1 gives 180 (left); in a row, -1 gives -90
        // (down) and 1 gives 90 (up).
        shard.Member(kSlot_direction) = alongColumn ? 90 + side * 90 - 8 + random_real(16)
                                                    : side * 90 - 8 + random_real(16);
        count += 1;
    }
    GMLVarHandle broken;
    instance_create(broken, wx, wy, (alongColumn ? obj_window_broken_58 : obj_window_broken_56).ToObject());
    if (shake)
        Global(kGlobal_screen_shake) = *shake;
    instance_destroy(window);
    if (sound == WindowSound::OneUnlessPlaying) {
        // Either sound still playing keeps both quiet, so several panes broken together are heard
        // once.
        if (!sound_isplaying(snd_22.ToSound()) && !sound_isplaying(snd_23.ToSound()))
            PlayRandomSound(snd_22, snd_23);
    } else {
        sound_play(snd_22.ToSound());
        sound_play(snd_23.ToSound());
        sound_play(snd_11.ToSound());
    }
}

// Returns false only for a blocked hit that ends the step; a missed, killed or merely activated
// enemy returns true. The order inside matters: looks, then score, angle, corpse, weapon, and the
// enemy's end last.
bool PlayerLethalHit(GMLObjectInstance* enemy, GMLObjectInstance* player, const PlayerMeleeRules& rules)
{
    if (!Reached(enemy, player, rules))
        return true;
    const GMLVarHandle& object = Var(enemy, kSlot_object_index);
    // The line test stands first, so it runs for every enemy reached, including the types that are
    // blocked anyway.
    const bool blocked = LineBlocked(enemy, player) || (rules.enemy162Immune && object == obj_enemy_162) ||
                         (rules.lethalBlockMarksActive && object == obj_enemy_392);
    if (blocked) {
        // Under this rule a blocked enemy is only made active and the sweep goes on to the others;
        // without it the players go back to their saved place and the step ends.
        if (rules.lethalBlockMarksActive) {
            Var(enemy, kSlot_active) = 1;
            return true;
        }
        Var(enemy, kSlot_mask_index) = spr_71;
        PutPlayersBack();
        return false;
    }
    Var(enemy, kSlot_mask_index) = spr_71;
    if (rules.shakes)
        Global(kGlobal_screen_shake) = 7;
    const GMLVarHandle popup = CreateScorePopup(enemy);

    GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    // The new sprite has to be set before the score and the weapon, because both are derived from
    // the enemy's sprite.
    if (rules.gunman166Looks) {
        GMLVarHandle parent;
        object_get_parent(parent, object);
        if (parent == obj_enemy_166)
            sprite = room == rm_14 ? spr_60 : choose(spr_114, spr_43);
    }

    const GMLVarHandle& cm = Global(kGlobal_combo_multiplier);
    if (rules.comboScoring) {
        ComboKillScore(enemy, popup, sprite);
    } else {
        // Without combo scoring the multiplier applies to the whole amount: with 3 it is 300 for
        // an unarmed enemy and 1200 for any other.
        const GMLVarHandle points = (In(sprite, rules.unarmedSprites) ? 100 : 400) * cm;
        SetScorePopupPoints(popup, points);
        Global(kGlobal_score) += points;
    }

    GMLVarHandle& aa = Var(enemy, kSlot_attack_angle);
    // Measured from the saved place, since the lunge can carry the body past the enemy. A player
    // at x 100 hitting an enemy at 110 is lunged to 124; from there the angle would be 180 instead
    // of 0, and the corpse would fly backward.
    aa = point_direction(FirstOf(obj_player_parent, kSlot_saved_x).ToReal(),
                         FirstOf(obj_player_parent, kSlot_saved_y).ToReal(), Var(enemy, kSlot_x).ToReal(),
                         Var(enemy, kSlot_y).ToReal());
    SprayBlood(enemy, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(), aa.ToReal(), kMeleeKillBlood);

    // The slot stands for the corpse only until DropWeapon puts the thrown weapon into it.
    GMLVarHandle& held = Var(enemy, kSlot_new_instance);
    instance_create(held, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLVarHandle corpse;
    corpse = held;
    DressCorpse(enemy, player, corpse, rules);

    corpse.Member(kSlot_direction) = aa;
    corpse.Member(kSlot_speed) = random_real(1) + 1.5;
    corpse.Member(kSlot_image_angle) = corpse.Member(kSlot_direction);
    // Comes after the dressing and so overrides its sprite. The request is cleared by every kill
    // under this rule, and a corpse with sprite 1131 is out of the two chances below, which need
    // sprite 10.
    if (rules.alternativeCorpse) {
        if (Global(kGlobal_alt_corpse_next) == 1)
            corpse.Member(kSlot_sprite_index) = spr_1131;
        Global(kGlobal_alt_corpse_next) = 0;
    }

    // round(random_real(11)) is 2 for draws between 1.5 and 2.5, about one in eleven. The number
    // is drawn only for a sprite 10 corpse.
    if (rules.crawlerChance && corpse.Member(kSlot_sprite_index) == spr_10 && round(random_real(11)) == 2) {
        if (GMLObjectInstance* c = corpse.ToInstance()) {
            GMLVarHandle& crawler = Var(c, kSlot_new_instance);
            instance_create(crawler, Var(c, kSlot_x).ToReal(), Var(c, kSlot_y).ToReal(),
                            obj_enemy_crawling.ToObject());
            crawler.Member(kSlot_direction) = Var(c, kSlot_direction);
            crawler.Member(kSlot_image_angle) = Var(c, kSlot_direction);
            // This global serves as a scratch flag here: 0 while the crawler can stay, 1 when its
            // place is blocked.
            GMLVarHandle& mode = Global(kGlobal_execution_mode);
            mode = 0;
            // Exactly one of the two remains: a crawler that does not fit is destroyed and the
            // corpse stays, otherwise the corpse goes.
            if (!place_free(crawler, crawler, crawler.Member(kSlot_x).ToReal(), crawler.Member(kSlot_y).ToReal())) {
                mode = 1;
                instance_destroy(crawler);
            }
            if (mode == 0)
                instance_destroy(c);
        }
    }
    // The crawler may just have replaced the corpse, so its existence is tested before its sprite.
    // The chance is about one in 24.
    if (rules.rareCorpse494 && instance_exists(corpse) && corpse.Member(kSlot_sprite_index) == spr_10 &&
        round(random_real(24)) == 2) {
        corpse.Member(kSlot_sprite_index) = spr_494;
        corpse.Member(kSlot_image_index) = 0;
    }

    // Here busy = 1 means that there is no weapon to drop, which holds for unarmed sprites and
    // dogs.
    Var(enemy, kSlot_busy) = In(sprite, rules.unarmedSprites) || object == obj_enemy_dog ? 1 : 0;
    if (rules.chooseGun)
        scr_enemy_choose_gun(enemy, player);
    if (Var(enemy, kSlot_busy) == 0)
        DropWeapon(enemy, player, Var(player, kSlot_direction), false);
    instance_destroy(enemy);
    return true;
}

// An enemy that is out of reach or cannot fall is passed over with true; a blocked line returns
// false and ends the step.
bool PlayerKnockdownHit(GMLObjectInstance* enemy, GMLObjectInstance* player, const PlayerMeleeRules& rules)
{
    const GMLVarHandle& object = Var(enemy, kSlot_object_index);
    GMLVarHandle& canFall = Var(enemy, kSlot_player_flag_82);
    // Worked out before the reach test, so every enemy the sweep visits gets its player_flag_82
    // refreshed, whether it is hit or not.
    if (rules.resistanceScript)
        canFall = scr_enemy_resists_knockdown(enemy, player, object).ToBool() ? 0 : 1;
    else
        canFall = object == obj_enemy_dog || (rules.enemy162Immune && object == obj_enemy_162) ? 0 : 1;
    if (!(Reached(enemy, player, rules) && canFall == 1))
        return true;
    if (LineBlocked(enemy, player)) {
        if (rules.blockedKnockdownFreesGlass)
            solid_group_disable(GMLVarHandle(0));
        Var(enemy, kSlot_mask_index) = spr_71;
        PutPlayersBack();
        return false;
    }
    Var(enemy, kSlot_mask_index) = spr_71;
    GMLVarHandle& aa = Var(enemy, kSlot_attack_angle);
    aa = point_direction(FirstOf(obj_player_parent, kSlot_saved_x).ToReal(),
                         FirstOf(obj_player_parent, kSlot_saved_y).ToReal(), Var(enemy, kSlot_x).ToReal(),
                         Var(enemy, kSlot_y).ToReal());
    sound_play(snd_12.ToSound());
    if (rules.shakes)
        Global(kGlobal_screen_shake) = 3;

    GMLVarHandle& held = Var(enemy, kSlot_new_instance);
    instance_create(held, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(),
                    obj_enemy_knocked_down.ToObject());
    GMLVarHandle body;
    body = held;
    body.Member(kSlot_enemy_type) = object;
    if (rules.altSpriteBody && scr_enemy_has_alt_sprite_set(enemy, player, object).ToBool())
        body.Member(kSlot_sprite_index) = spr_628;
    // The body falls within 10 degrees of the blow's direction, and wander_direction keeps the
    // same drawn angle.
    body.Member(kSlot_direction) = aa - 10 + random_real(20);
    body.Member(kSlot_wander_direction) = body.Member(kSlot_direction);
    // The flags go over to the body before the bonus test below, which reads them there.
    body.Member(kSlot_flags) = Var(enemy, kSlot_flags);
    body.Member(kSlot_enemy_flag_106) = Var(enemy, kSlot_enemy_flag_106);
    if (GMLObjectInstance* b = body.ToInstance()) {
        // The body may overlap a solid where the enemy stood, so it is moved back against its
        // flight, by up to 16 px, before it gets its speed.
        move_outside_solid(b, b, (Var(b, kSlot_wander_direction) - 180).ToReal(), 16);
        Var(b, kSlot_speed) = 3;
    }

    if (rules.chooseGun)
        scr_enemy_choose_gun(enemy, player);
    const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
    GMLVarHandle& busy = Var(enemy, kSlot_busy);
    // Only an armed enemy gives points and drops a weapon; an unarmed one is knocked down without
    // either.
    busy = In(sprite, rules.knockdownUnarmedSprites) ? 1 : 0;
    if (busy == 0) {
        // The same scratch global is a counter here. It counts all enemies with ai_state 1, and
        // the one being struck can be among them because it still exists.
        GMLVarHandle& alerted = Global(kGlobal_execution_mode);
        alerted = 0;
        With(obj_enemy_parent, [&](GMLObjectInstance* other) {
            if (Var(other, kSlot_ai_state) == 1)
                alerted += 1;
        });
        const GMLVarHandle& paid = Global(kGlobal_player_flag_684);
        if (!rules.comboScoring) {
            // Two such enemies and a multiplier of 3 give (300 + 400) * 3 = 2100 points.
            const GMLVarHandle points = (300 + 200 * alerted) * Global(kGlobal_combo_multiplier);
            SetScorePopupPoints(CreateScorePopup(enemy), points);
            Global(kGlobal_score) += points;
        } else if (!rules.bonusOnce || (body.Member(kSlot_flags) & paid) == 0) {
            if (rules.bonusOnce)
                body.Member(kSlot_flags) = body.Member(kSlot_flags) | paid;
            // A multiplier of 3 gives 200 + 1200 = 1400, and unlike a kill the whole amount goes
            // to kill_points.
            const GMLVarHandle points = 200 + 400 * Global(kGlobal_combo_multiplier);
            SetScorePopupPoints(CreateScorePopup(enemy), points);
            Global(kGlobal_score) += points;
            Global(kGlobal_kill_points) += points;
            Global(kGlobal_combo_timer) += 100;
            RecordKillPosition(Var(enemy, kSlot_x), Var(enemy, kSlot_y));
        }
        DropWeapon(enemy, player, Var(enemy, kSlot_direction), true);
    }
    instance_destroy(enemy);
    return true;
}

} // namespace gml
