#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The melee sweeps of the player characters: while the body shows an attack animation, its collision body is
// lunged along facing, breaks the windows it touches and (lethal and knock-down sweeps) hits the enemies it
// reaches, then is put back. The player objects differ only in the rules below; obj_player's are the default.

using SpriteList = std::span<const GMLVarHandle* const>;

struct PlayerMeleeRules {
    SpriteList lethalSprites;     // group 1; sprite 133 joins it while mask 2 is worn
    SpriteList knockdownSprites;  // group 2
    SpriteList windowOnlySprites; // group 3; empty when the object has no such sweep
    SpriteList bluntSprites;      // K: the blows that leave the blunt corpses
    SpriteList cleaverSprites;    // the blows that cut a gore piece off the corpse
    SpriteList unarmedSprites;    // enemy sprites with no weapon to drop after a kill (dogs have none either)
    // The "Windows" statistic, and a glass sound (22 or 23) only while neither plays; else 22, 23 and 11 always.
    bool windowStatistic;
    bool dogStatistic;
    bool bluntSecondSound;         // sound 17 after sound 6 for a blunt blow
    // A blocked lethal hit marks the enemy active; else it puts the player back and ends the step. Enemy 392
    // blocks only in the first form.
    bool lethalBlockMarksActive;
    // The obj_gore_399 corpse for an enemy with the second sprite set hit by sprite 133 or 641; else sprite 641
    // gives it to every enemy.
    bool goreCorpseByObject;
    bool gunBursts;                // the gore bursts of the masks (scr_spawn_gore_burst_melee*)
    bool rareCorpse494;
    bool resistanceScript;         // scr_enemy_resists_knockdown; else only dogs and enemy 162 resist
    bool blockedKnockdownFreesGlass; // solid_group_disable before the player is put back
    bool bonusOnce;                // the knock-down bonus once per enemy (bit global.player_flag_684)
    int32_t windowOnlyShake = 2;   // the screen shake of a window broken by group 3
    bool alternativeCorpse = true; // global.alt_corpse_next gives the next lethal kill corpse sprite 1131
    const GMLVarHandle* blow = nullptr; // the corpse is dressed for this blow; else the first player's sprite
    SpriteList knockdownUnarmedSprites = {}; // enemy sprites that fall without a weapon and pay no bonus
    bool lungeReach = true;      // an enemy also counts as reached one lunge step short of the body
    bool enemy162Immune = true;  // obj_enemy_162 neither dies (blocked) nor falls
    bool shakes = true;          // kills, knock-downs and windows shake the screen
    // The kill's points and bookkeeping (kill points, bonus, combo, kill position, combo caption) and the
    // knock-down's 200 + 400 x combo bonus; else plain points: 100 or 400 x combo for a kill and
    // (300 + 200 x engaging enemies) x combo for a knock-down, only into the score.
    bool comboScoring = true;
    bool gunman166Looks = true;  // a gunman of the obj_enemy_166 family takes a look of its own when killed
    bool bluntCorpseChoice = true; // a blunt kill's corpse is choose(10, 10, 12); else always sprite 10
    bool crawlerChance = true;   // a sprite-10 corpse may rise as a crawling enemy
    bool chooseGun = true;       // scr_enemy_choose_gun before the weapon is dropped
    bool altSpriteBody = true;   // the knocked-down body of the second sprite set shows sprite 628
};

const PlayerMeleeRules& ObjPlayerMeleeRules();
const PlayerMeleeRules& Variant694MeleeRules();
const PlayerMeleeRules& Variant67MeleeRules();

// The sweeps of the step's last blocks (groups 1, 2, 3 in order, each on the sprite it then finds). False when a
// blocked hit ended the step (the player is back at its saved position).
bool PlayerMeleeSweeps(GMLObjectInstance* self, const PlayerMeleeRules& rules);

// With a window as self and the player as other: a window that the instance held in global.attacker touches
// breaks into 24 shards flying away from the side where the attacker stood (its saved position), leaves its
// broken object, shakes the screen and goes. alongColumn: obj_window_57 (shards along y), else obj_window_55.
void PlayerWindowBreak(GMLObjectInstance* window, GMLObjectInstance* player, bool alongColumn, int32_t shake,
                       const PlayerMeleeRules& rules);

enum class WindowSound {
    OneUnlessPlaying, // choose(22, 23), only while neither plays
    ThreeAlways,      // 22, 23 and 11 whatever plays
};
// The break itself, with the window as self and its turn_sign already set (-1 or 1, the side the shards fly to):
// 24 shards in a row 1.5 px apart along the pane, the broken object in its place, the screen shake when given,
// the window destroyed, then the glass sound. Player sweeps and bullets share it.
void WindowShatter(GMLObjectInstance* window, bool alongColumn, std::optional<int32_t> shake, WindowSound sound);

// With an enemy as self and the lunged player as other. An enemy that the player's body reaches (24 or 12 px
// ahead) with a clear line back to the player's saved position dies: points, blood, a corpse by the blow, its
// weapon dropped. False when the hit ends the step (a blocked line under the rules that end it).
bool PlayerLethalHit(GMLObjectInstance* enemy, GMLObjectInstance* player, const PlayerMeleeRules& rules);

// With an enemy as self and the lunged player as other. An enemy that can be knocked down, reached with a clear
// line, becomes an obj_enemy_knocked_down sliding away from the blow; an armed one drops its weapon and pays the
// bonus. False when a blocked line ended the step (the player is back).
bool PlayerKnockdownHit(GMLObjectInstance* enemy, GMLObjectInstance* player, const PlayerMeleeRules& rules);

} // namespace gml
