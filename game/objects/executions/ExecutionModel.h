#pragma once

#include <cstdint>

#include "game/tables/GameGlobals.h"
#include "game/tables/ResourceConstants.h"

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// What the execution objects (children of obj_player_parent standing in for the player while it finishes off a
// body) share. The families call these at the points of their own steps.

// The view glides a tenth of the way toward a point a fifth of the way from self to the room centre, with the roll.
void ExecutionViewFollow(GMLObjectInstance* self);

// The kill's reward, bonus + share x multiplier: the popup "+<points><text 1474>" 12 px above self (held in
// new_instance), the score, bonus and kill points, the combo and the kill's position.
void ExecutionKillReward(GMLObjectInstance* self, double bonus, double share);
// The same where the shown points hold more than the bonus: base + share x multiplier shown and scored, the bonus
// points take `bonus` and the kill points the rest.
void ExecutionKillReward(GMLObjectInstance* self, double base, double bonus, double share);

// A blood pool (obj_gore_16) 20 px along x and 24 px along y of image_angle, then the corpse at self with `sprite`
// (null: the corpse's own), one of four frames and self's image_angle (held in new_instance).
void ExecutionPoolAndCorpse(GMLObjectInstance* self, const GMLVarHandle* sprite);

// How the re-created player leaves the body: stepped out of solids away from it, or moved toward the body's far
// side until it touches a wall.
enum class PlayerPushOut : uint8_t { OutsideSolid, ContactSolid };

struct ExecutionReturnRules {
    const GMLVarHandle* player = &obj_player;
    bool facingFromPress = false;          // the new player's facing := screen_angle_150
    int32_t angleGlobal = kGlobal_temp_angle; // where the push-out angle is kept (else global.exit_direction)
    PlayerPushOut push = PlayerPushOut::OutsideSolid;
    double distance = 16;
    bool unarmedLook = false;              // alt_unarmed_look 1: the new player shows sprite 364
    double delay = 30;                     // the new player's delay_timer
    void (*dress)(GMLObjectInstance* self, GMLObjectInstance* player) = nullptr; // the family's values on the new
                                                                                 // player, before the push-out
};

// The player comes back at self (new_instance), with its delay_timer, dressed, pushed along image_angle - 180; self is destroyed.
void ExecutionReturnPlayer(GMLObjectInstance* self, const ExecutionReturnRules& rules = {});

// Draw of 53, 112, 203 and 562: a flickering dark halo, the sprite's shadow, facing toward the pointer, the sprite
// and, with has_mask 1, the worn mask.
void obj_execution_53_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The same draw; `maskShown` false leaves the worn mask off whatever has_mask says.
void ExecutionDraw(GMLObjectInstance* self, GMLObjectInstance* other, bool maskShown);
// That draw without the mask: the halo, the shadow, facing toward the pointer (`facesPointer`) and the sprite.
void ExecutionDrawFigure(GMLObjectInstance* self, bool facesPointer);

// An enemy bullet (other) hits the execution (self): the bullet-hit script with the same self and other.
void shared_collision_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

// How the executions' enemy-bullet hits differ: the shared one of most executions, and the scene one of 562 and 834.
struct ExecutionBulletHitRow {
    bool shake;            // global.screen_shake := 10 before anything else
    bool anyHitKills;      // every counted hit kills; else more than one, the coin, or hit_timer below 0
    bool shieldedSprites;  // sprites 1064-1066: dead sprites 1024/1023 and neither weapon nor gore piece
    bool deadNotSolid;     // the dead player's solid := 0
    bool dropsWeapon;      // the weapon shown falls (not from 53, whose weapon lies on the floor already)
    bool armouredByAll;    // body 628 of group 347 for sprites 645, 644, 1449; else for 645 only
};
const ExecutionBulletHitRow& SharedBulletHitRow();
const ExecutionBulletHitRow& SceneBulletHitRow();

// An enemy bullet hits the execution: a bullet that struck through a wall and then misses counts nothing; else
// every bullet touching the enlarged body splashes and goes, the blood of that many hits flies, and a hit that
// kills leaves the dead player, the gore piece and the body back on the floor, and self is gone.
void ExecutionBulletHit(GMLObjectInstance* self, GMLObjectInstance* bullet, const ExecutionBulletHitRow& row);

} // namespace gml
