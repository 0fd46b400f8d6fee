#pragma once

#include <functional>

namespace gml {

class GMLObjectInstance;
struct BloodSprayRuns;

// The procedures from which the enemies' own bullet-hit handlers (and a step that kills) are built: self is the
// hit enemy, bullet the player's bullet that hit it. Each handler calls them in its own order and adds its own
// steps at the insertion points given here.

enum class GlassAlertVariant {
    Plain,       // an alerted enemy: state 2, alert_timer 50
    SpriteAware, // state 2 (0 for an unarmed enemy, sprite 34); alert_timer 50 for sprites 114, 138, 94, else 5
};

// What a caller sets into the glass-shot alert.
struct GlassAlertSteps {
    GlassAlertVariant variant = GlassAlertVariant::Plain;
    // The caption and the flash only when the bullet's enemy_flag_327 is 0.
    bool captionGated = false;
    // Neither the caption nor the flash at all.
    bool uncaptioned = false;
    // A step of the caller between the caption and the alert; true ends the alert there.
    std::function<bool()> afterCaption;
};

enum class GlassAlertResult { NotThroughGlass, Alerted, Ended };

// For a bullet that came through glass (world_flag_311 1): caption 1545 and the flash raised to 12, the glass
// point into global.alert_x/alert_y, and every enemy of the family that sees global.attacker (the line test in
// 4 px steps against walls, doors and glass 39) investigates it. The hit enemy itself is one of them.
GlassAlertResult EnemyGlassShotAlert(GMLObjectInstance* self, GMLObjectInstance* bullet, const GlassAlertSteps& steps);

// What a caller sets into the pellet count.
struct PelletCountSteps {
    // Right after the count is reset (with the mask still enlarged).
    std::function<void()> afterReset;
    // After the count, before the mask is set back to 1.
    std::function<void()> beforeScaleBack;
    // false: the count at the enemy's own scale, which it leaves as it is (the patrolling enemy 361).
    bool enlarged = true;
};

// Counts every player bullet that touches global.attacker with its mask enlarged by half into enemy_value_68:
// each counted bullet leaves a drop of gore and is destroyed unless it pierces (enemy_flag_184 1).
void EnemyPelletCount(GMLObjectInstance* self, const PelletCountSteps& steps);

// A bullet that travelled more than 150 px from where it was fired: caption 1518 and the flash raised to 12.
// Gated: only when the bullet's enemy_flag_327 is 0.
void EnemyLongShotCheck(GMLObjectInstance* bullet, bool gated = false);

// The three runs of blood along attack_angle, sized by the pellet count enemy_value_68.
void EnemyHitBloodBursts(GMLObjectInstance* self);
// The same runs with the caller's sizes (spray count, splatter base and range, chunk count), for the enemies that
// bleed more or less than a plain shot.
void EnemyHitBloodBursts(GMLObjectInstance* self, const BloodSprayRuns& runs);

// The kill's points (bonus + kill share) x the multiplier: the popup "+<points><text 1474>" 12 px above self, the
// score and combo globals, the kill's position at the old kill_count, the flash and the combo caption (both left
// out when `announce` is false).
void EnemyKillAward(GMLObjectInstance* self, double bonus, double kill, bool announce = true);

// The award of a kill whose points the caller has reckoned: as the kill award with those points, bonus and kill
// shares; `countsForCombo` false leaves global.setpiece_counter_608 as it is.
struct KillPoints {
    double points;
    double bonus;
    double kill;
    bool countsForCombo;
};
void EnemyAwardPoints(GMLObjectInstance* self, const KillPoints& award, bool announce = true);

} // namespace gml
