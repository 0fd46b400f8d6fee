#include "game/objects/enemies/EnemyTypes234To240Deaths.h"

#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace deaths234 {

constexpr double kKillBonus = 100;
constexpr double kBonusPerPellet = 20;
// 234's kill share at speed factor 1 (0.5 unarmed), counted into the multiplied points.
constexpr double kWandererKillShare = 80;
// 235's kill share, the only part of its points that the multiplier raises.
constexpr double kAnimalKillShare = 200;

// The hit both share: the pellet count lowering the spare hit, the shot's angle and the blood; true when it kills.
bool ShotDown(GMLObjectInstance* self, GMLObjectInstance* bullet)
{
    EnemyCountPelletsLoweringHitTimer(self, bullet);
    Var(self, kSlot_attack_angle) = Var(bullet, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
    return EnemyDiesOfShot(self);
}

double Bonus(GMLObjectInstance* self)
{
    return kKillBonus + kBonusPerPellet * Var(self, kSlot_enemy_value_68).ToReal();
}

// A corpse's sprite and frame by the pellet count, drawn in that order once the corpse exists.
struct CorpseLook {
    const GMLVarHandle& (*sprite)(double pellets);
    GMLVarHandle (*frame)(double pellets);
};

// The corpse thrown along the shot.
void ThrowCorpse(GMLObjectInstance* self, const CorpseLook& look)
{
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    instance_create(created, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_corpse.ToObject());
    GMLObjectInstance* corpse = created.ToInstance();
    if (!corpse)
        return;
    const double pellets = Var(self, kSlot_enemy_value_68).ToReal();
    Var(corpse, kSlot_sprite_index) = look.sprite(pellets);
    Var(corpse, kSlot_image_index) = look.frame(pellets);
    GMLVarHandle& direction = Var(corpse, kSlot_direction);
    direction = Var(self, kSlot_attack_angle);
    Var(corpse, kSlot_speed) = random_real(1) + 1.5 + 0.15 * pellets;
    Var(corpse, kSlot_image_angle) = direction;
}

const CorpseLook kWandererCorpse{
    [](double pellets) -> const GMLVarHandle& {
        return pellets > 1 ? choose(spr_265, spr_265, spr_267) : choose(spr_264, spr_264, spr_266);
    },
    [](double) { return GMLVarHandle(floor(random_real(4)) + 1); }};
const CorpseLook kAnimalCorpse{
    [](double) -> const GMLVarHandle& { return spr_131; },
    [](double pellets) { return pellets > 1 ? GMLVarHandle(3) : GMLVarHandle(round(random_real(1)) + 1); }};

} // namespace deaths234

void obj_enemy_234_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    GlassAlertSteps glass;
    glass.variant = GlassAlertVariant::SpriteAware;
    glass.uncaptioned = true;
    EnemyGlassShotAlert(self, other, glass);
    if (!deaths234::ShotDown(self, other))
        return;

    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& busy = Var(self, kSlot_busy);
    busy = sprite == spr_34 ? 1 : 0;
    Global(kGlobal_setpiece_flag_616) = 0;
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    speedFactor = busy == 1 ? GMLVarHandle(0.5) : GMLVarHandle(1);
    const double kill = deaths234::kWandererKillShare * speedFactor.ToReal();
    const double bonus = deaths234::Bonus(self);
    const double points = (bonus + kill) * Global(kGlobal_combo_multiplier).ToReal();
    EnemyAwardPoints(self, KillPoints{points, bonus, kill, false}, false);
    deaths234::ThrowCorpse(self, deaths234::kWandererCorpse);
    if (busy == 0)
        EnemyDropWeapon(self, other);
    instance_destroy(self);
}

void obj_enemy_235_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    if (!deaths234::ShotDown(self, other))
        return;
    const double kill = deaths234::kAnimalKillShare * Global(kGlobal_combo_multiplier).ToReal();
    const double bonus = deaths234::Bonus(self);
    EnemyAwardPoints(self, KillPoints{bonus + kill, bonus, kill, false}, false);
    deaths234::ThrowCorpse(self, deaths234::kAnimalCorpse);
    instance_destroy(self);
}

} // namespace gml
