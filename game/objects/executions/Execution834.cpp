/*
 * Runs a scripted execution from its first frame to the hand-over to another object. The create
 * event sets the frame and the hit allowance; the step then moves the frame on by hand, and that
 * one number decides when strikes sound, when the player returns and when the object ends. The
 * draw reads the same frame to choose whether the mask may be shown. Bullet hits go to the shared
 * model with the scene row of rules.
 */
#include "game/objects/executions/Execution834.h"

#include <array>

#include "game/objects/executions/ExecutionModel.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kSceneFrameStep = 0.2;
constexpr double kSceneLastFrame = 37;
// Step and draw both test this frame, so the mask leaves the figure as the player returns.
constexpr double kScenePlayerBackFrame = 33;
constexpr double kSceneExtraHits = 4;
constexpr int32_t kSceneNoHitsMask = 2;
constexpr double kSceneStrikeShake = 5;
constexpr double kScenePlayerDelay = 30;
constexpr double kScenePlayerSpeed = 3;

// The strikes' frames 5, 8, 21 and 25: each window is met in exactly one step of 0.2.
struct StrikeWindow {
    double above, below;
};
// With steps of 0.2 the frame passes about 4.8, 5.0 and 5.2, and only 5.0 lies inside 4.85 to 5.1;
// the margins absorb rounding that an equality test would miss.
constexpr std::array<StrikeWindow, 4> kSceneStrikes{{{4.85, 5.1}, {7.85, 8.1}, {20.85, 21.1}, {24.85, 25.1}}};

} // namespace

void obj_execution_834_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& hits = Var(self, kSlot_hit_timer);
    // A draw of 2.7 gives 2 + 1 = 3, so the range is 1 to 4; ExecutionBulletHit takes one off per
    // counted hit.
    hits = floor(random_real(kSceneExtraHits)) + 1;
    if (Global(kGlobal_mask_number) == kSceneNoHitsMask)
        hits = 0;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_ammo) = 0;
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));
}

void obj_execution_834_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    if (!(frame < kSceneLastFrame)) {
        instance_create(made, x, y, obj_crawling_survivor_835.ToObject());
        made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
        instance_destroy(self);
        return;
    }
    frame += kSceneFrameStep;

    for (const StrikeWindow& strike : kSceneStrikes) {
        if (frame > strike.above && frame < strike.below) {
            sound_play(snd_11.ToSound());
            Global(kGlobal_screen_shake) = kSceneStrikeShake;
        }
    }

    if (frame >= kScenePlayerBackFrame && !instance_exists(obj_player)) {
        const GMLVarHandle away = Var(self, kSlot_image_angle) - 180;
        instance_create(made, x, y, obj_player.ToObject());
        made.Member(kSlot_delay_timer) = kScenePlayerDelay;
        made.Member(kSlot_velocity_x) = lengthdir_x(kScenePlayerSpeed, away.ToReal());
        made.Member(kSlot_velocity_y) = lengthdir_y(kScenePlayerSpeed, away.ToReal());
        Global(kGlobal_temp_angle) = away;
    }

    ExecutionViewFollow(self);
}

void obj_execution_834_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ExecutionDraw(self, other, Var(self, kSlot_image_index) < kScenePlayerBackFrame);
}

void obj_execution_562_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ExecutionBulletHit(self, other, SceneBulletHitRow());
}

} // namespace gml
