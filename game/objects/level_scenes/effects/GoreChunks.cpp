#include "game/objects/level_scenes/effects/GoreChunks.h"

#include "game/scripts/game_flow/FloorSurfaces.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kChunkSplashLastFrame = 2;
constexpr double kChunkDropSpeed = 0.1;
constexpr int32_t kChunkDroplets = 8;
constexpr double kChunkSpinPerPixel = 8;
constexpr double kChunkBurstSpeed = 3;

double ChunkReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The budget, the random frame and the wait; the animation rate and the spin sign of each kind come between.
void ChunkBudget(GMLObjectInstance* self) { Var(self, kSlot_player_distance) = random_real(22) + 6; }
void ChunkFrameAndWait(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) = random_real(100);
    Var(self, kSlot_wait_timer) = random_real(40) + 60;
}

// The budget spent by this step's speed: true while the chunk still flies.
bool ChunkFlies(GMLObjectInstance* self)
{
    GMLVarHandle& budget = Var(self, kSlot_player_distance);
    budget -= Var(self, kSlot_speed);
    return budget > 0;
}

bool ChunkLanding(GMLObjectInstance* self) { return Var(self, kSlot_speed) > 0; }

void ChunkStop(GMLObjectInstance* self)
{
    Var(self, kSlot_speed) = 0;
    Var(self, kSlot_image_speed) = 0;
}

// A step of lying: the wait runs down, and after it the chunk is baked as soon as no obj_gore_16 is about.
void ChunkLie(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0)
        wait -= 1;
    else if (!instance_exists(obj_gore_16))
        scr_stamp_on_surface(self, other, Global(kGlobal_decal_surface), GMLVarHandle(1));
}

// Eight drops around the landing point, each along its own random direction (y drawn before x).
void ChunkDroplets(GMLObjectInstance* self)
{
    const double x = ChunkReal(self, kSlot_x), y = ChunkReal(self, kSlot_y);
    GMLVarHandle& drop = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kChunkDroplets; ++i) {
        const double dy = random_real(2);
        const double dx = random_real(2);
        instance_create(drop, x - 1 + dx, y - 1 + dy, obj_effect_781.ToObject());
        drop.Member(kSlot_direction) = random_real(360);
        drop.Member(kSlot_image_angle) = drop.Member(kSlot_direction);
        drop.Member(kSlot_speed) = kChunkDropSpeed;
    }
}

} // namespace

void obj_effect_786_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_anim_rate) = random_real(0.1) + 0.2;
    Var(self, kSlot_image_blend) = c_red;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_angle) = random_real(360);
    GMLVarHandle& xscale = Var(self, kSlot_image_xscale);
    xscale = random_real(0.5) + 0.75;
    Var(self, kSlot_image_yscale) = xscale;
}

void obj_effect_786_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kChunkSplashLastFrame)
        frame += Var(self, kSlot_anim_rate);
    else
        scr_stamp_on_surface(self, other, Global(kGlobal_floor_surface), GMLVarHandle(0));
}

void shared_create_gore_chunk(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    ChunkBudget(self);
    Var(self, kSlot_image_speed) = random_real(0.1) + 0.1;
    ChunkFrameAndWait(self);
}

void shared_create_spinning_chunk(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    ChunkBudget(self);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_enemy_array_126) = choose(GMLVarHandle(-1), GMLVarHandle(1));
    ChunkFrameAndWait(self);
}

void obj_effect_788_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (ChunkFlies(self))
        return;
    if (!ChunkLanding(self)) {
        ChunkLie(self, other);
        return;
    }
    GMLVarHandle& drop = Var(self, kSlot_new_instance);
    instance_create(drop, ChunkReal(self, kSlot_x), ChunkReal(self, kSlot_y), obj_effect_781.ToObject());
    drop.Member(kSlot_direction) = Var(self, kSlot_direction);
    drop.Member(kSlot_speed) = kChunkDropSpeed;
    ChunkStop(self);
}

void obj_effect_789_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (ChunkFlies(self))
        return;
    if (ChunkLanding(self)) {
        ChunkDroplets(self);
        // The bound r(4) + 2 is drawn anew before every chunk and once more to end.
        GMLVarHandle& chunk = Var(self, kSlot_new_instance);
        for (int32_t made = 0; made < random_real(4) + 2; ++made) {
            instance_create(chunk, ChunkReal(self, kSlot_x), ChunkReal(self, kSlot_y), obj_effect_788.ToObject());
            // The new chunk's own direction, 0 at creation: the spray goes right whatever this chunk's heading.
            chunk.Member(kSlot_direction) = chunk.Member(kSlot_direction).ToReal() - 45 + random_real(90);
            chunk.Member(kSlot_speed) = kChunkBurstSpeed;
            chunk.Member(kSlot_player_distance) = random_real(9);
        }
    }
    ChunkStop(self);
    ChunkLie(self, other);
}

void shared_step_spinning_chunk(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const bool flies = ChunkFlies(self);
    Var(self, kSlot_image_angle) += ChunkReal(self, kSlot_speed) * ChunkReal(self, kSlot_enemy_array_126) *
                                    kChunkSpinPerPixel;
    if (flies)
        return;
    if (!ChunkLanding(self)) {
        ChunkLie(self, other);
        return;
    }
    ChunkDroplets(self);
    ChunkStop(self);
}

} // namespace gml
