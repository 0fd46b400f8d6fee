#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The stage-driven strike executions: 610, 680, 301 and 202 (a press a blow) and 204 and 561 (three strikes). Each
// draws the victim beneath its striking sprite; an accepted strike moves the victim's target frame
// (execution_step) one stage on and restarts the striking frames, and the draw brings both to rest. Once the
// victim rests at the last stage and the strike has run back, the step pays the kill, leaves the corpse and gives
// the player back.

// The new player's sprite by the execution's sprite; `from` null takes any sprite.
struct StageSpriteSwap {
    const GMLVarHandle* from;
    const GMLVarHandle* to;
};

enum class StageMaskOffsets : uint8_t { None, OwnSprite, FixedSprite };
enum class StageMaskDraw : uint8_t { None, Always, WhenChosen, WhenChosenIsOne };
// The corpse: a fixed sprite; 422 for a victim of 422, else 648; the same, but a victim of 962 stays 962.
enum class StageCorpse : uint8_t { Fixed, ByVictim, ByVictimOrScene };

struct StageExecutionRow {
    int32_t object;
    // Create.
    StageMaskOffsets maskOffsets;
    const GMLVarHandle* maskSprite;     // FixedSprite's sprite
    const GMLVarHandle* victimSprite;   // victim_sprite at create (null: not set)
    bool wornMaskFromGlobal;            // worn_mask := global.mask_number
    bool padLatches;                    // the pad's latches and input_latch_b from the held attack input
    bool choosesMask;                   // global.mask_chosen := 1
    // Strike.
    std::span<const double> stages;     // execution_step's stages; the last is F
    bool maskShortcut;                  // mask 2 at stage 0: straight to the last blow
    double shake;
    bool lastBlowBurst;                 // the last blow: shake 6 and four more pieces
    bool mouseInPadMode;                // the mouse strikes while the pad is active too
    void (*padStrike)(GMLObjectInstance*, GMLObjectInstance*); // run by the step in pad mode (null: none)
    // Draw.
    const GMLVarHandle* drawnVictim;    // null: victim_sprite
    StageMaskDraw maskDraw;
    // End.
    const GMLVarHandle* player;
    bool facingFromPress;               // the new player's facing := screen_angle_150
    std::span<const StageSpriteSwap> swaps;      // right after the player's creation
    double weaponOverride;              // the new player's weapon_index_override (below 0: not set)
    double playerAlarm2;                // the new player's alarm 2 (below 0: not set)
    bool masksFirst;                    // has_mask and worn_mask before the exit direction
    bool handsAmmo;                     // the new player takes ammo
    std::span<const StageSpriteSwap> swapsAfterPush;
    bool sceneStart;                    // sound 39, the music, the text popup; level_active := 1 after the corpse
    StageCorpse corpseRule;
    const GMLVarHandle* corpse;         // Fixed's sprite
    double corpseFrame;
    double base, bonus, share;          // the reward: base + share x multiplier, of which `bonus` bonus points
    bool caption;                       // text 1517 into global.stats_list
};

const StageExecutionRow& Execution610Row();
const StageExecutionRow& Execution680Row();
const StageExecutionRow& Execution301Row();
const StageExecutionRow& Execution202Row();
const StageExecutionRow& Execution204Row();
const StageExecutionRow& Execution561Row();
std::span<const StageExecutionRow* const> StageExecutionRows();

// The strike without the input test, for the pad strike scripts: taken only when the striking sprite and the victim
// rest and the last stage is not reached yet.
void ExecutionStageStrike(GMLObjectInstance* self, const StageExecutionRow& row);
void Execution610Strike(GMLObjectInstance* self);
void Execution301Strike(GMLObjectInstance* self);
void Execution202Strike(GMLObjectInstance* self);
void Execution204Strike(GMLObjectInstance* self);

void obj_execution_610_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_610_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_610_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_680_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_680_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_680_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_680_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_301_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_301_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_301_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_301_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_202_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_202_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_202_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_202_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_204_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_204_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_204_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_204_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_561_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_561_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_561_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
