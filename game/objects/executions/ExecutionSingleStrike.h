#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The self-playing executions: each raises its own frame by a fixed amount per step, strikes when the frame passes
// fixed numbers, and at its end frame leaves the corpse, gives the player back and books the kill. This file holds
// what they share (the frame counter, the strike marks, the strike's blood, the two sprite passes) and the nine
// single-strike members (205, 207, 208, 209, 210, 609, 611, 773, 839).

// image_index += step while below `end`. True in the step that begins at or past the end: that step makes the end
// and nothing else.
bool ExecutionFrameEnds(GMLObjectInstance* self, double step, double end);

// A strike mark fires once: in the first step whose raised frame has reached `frame` while body_state is `state`,
// which it then raises by one.
struct ExecutionStrikeMark {
    double frame;
    double state;
};
bool ExecutionStrikeDue(GMLObjectInstance* self, const ExecutionStrikeMark& mark);

// A point d px along angle a from self with a jitter of -1..1 on each axis, the y jitter drawn first.
void ExecutionJitteredPoint(GMLObjectInstance* self, double d, double a, double& x, double& y);

// How a spurt is turned: left alone, or image_angle := base + offset + random(range), the base being the body's angle
// (fromBody) or 0.
struct SpurtTurn {
    bool turned;
    bool fromBody;
    double offset;
    double range;
};

// The blood of a strike: spurts (obj_gore_32) at the jittered point `spurtAlong` px along image_angle + spurtTurn,
// Loop(spurtBase, spurtRange) of them (the bound drawn before every pass) or exactly spurtBase when !loopCount; then
// `shards` obj_gore_13 at the jittered point along shardTurn, each flying off at random(360), speed random(3).
struct StrikeBlood {
    double spurtAlong;
    double spurtTurn;
    bool loopCount;
    double spurtBase;
    double spurtRange;
    SpurtTurn turn;
    int32_t shards;
    double shardAlong;
    double shardTurn;
};
void ExecutionStrikeBlood(GMLObjectInstance* self, const StrikeBlood& blood);

// A sprite drawn with its black half-alpha shadow `shadowOffset` px right and down, then in self's blend and alpha;
// both at the truncated frame, self's scales and image_angle.
void ExecutionSpritePasses(GMLObjectInstance* self, const GMLVarHandle& sprite, const GMLVarHandle& frame,
                           double shadowOffset);

// What the single-strike draw shows beneath the execution: nothing, the victim falling by 0.2 per draw from
// execution_count up to execution_step, the victim at execution_count (which the step sets) or at the execution's
// own frame.
enum class VictimDraw : uint8_t { None, Falling, FollowsFrame, AtFrame };
enum class MaskDraw : uint8_t { WhenChosen, Always, Never };
// What the strike starts in the victim's draw: nothing, the fall (execution_count 1, execution_step 3), or only the
// fall's limit (210, whose victim follows the frame).
enum class StrikeFall : uint8_t { None, CountAndStep, StepOnly };

inline constexpr double kRandomCorpseFrame = -1; // the corpse's frame floor(random(2))
inline constexpr double kLeftAsCreated = -1;     // a value the new player keeps from its create

struct SingleStrikeRow {
    int32_t object;
    double end;    // E
    double strike; // S
    // The draw.
    VictimDraw victim;
    const GMLVarHandle* victimSprite;
    MaskDraw mask;
    // The strike.
    const GMLVarHandle* thirdSound; // null: none
    double shake;                   // kLeftAsCreated: the shake is left alone
    StrikeFall fall;
    StrikeBlood blood;
    // The end.
    const GMLVarHandle* corpse;
    double corpseFrame;
    const GMLVarHandle* player;
    const GMLVarHandle* playerSprite; // null: as its create made it
    bool facing;                      // facing := screen_angle_150
    bool masks;                       // has_mask and worn_mask from the globals
    bool ammo;                        // the execution's ammo handed on
    double weaponOverride;            // kLeftAsCreated or the value
    double delay;
    double points; // shown and scored: points + 400 x multiplier
    double bonus;  // of them to the bonus points, the rest to the kill points
};
const SingleStrikeRow& SingleStrikeRowOf(int32_t object);

void obj_execution_205_create(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_execution_205_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_207_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_208_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_209_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_210_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_609_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_611_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_773_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_839_step(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_execution_205_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_207_draw(GMLObjectInstance* self, GMLObjectInstance* other); // 207 and 209
void obj_execution_208_draw(GMLObjectInstance* self, GMLObjectInstance* other); // 208, 611 and 839
void obj_execution_210_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_609_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_773_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
