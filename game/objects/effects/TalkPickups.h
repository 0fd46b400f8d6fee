#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectConstant;
class GMLObjectInstance;
class GMLVarHandle;

// The talk pickups 271, 277, 283, 292, 378, 379, 548, 632 and 654: a player variant standing on the member's side
// presses, a dialogue starts, the member shows its used frame and stops showing its indicator; once the box is gone
// the variant 67 gets its talk indicator back in every drawn frame. One template serves the nine; the rows hold
// what differs, and 271, 292 and 379 have steps of their own.

// Where the member's use state lives.
enum class TalkState : uint8_t {
    CanInteract,      // can_interact, 0 or 1
    Stages,           // 379: can_interact counts the stages 0 to 4
    InteractionState  // 632: global.interaction_state
};

struct TalkPickupRow {
    int32_t object;
    double imageSpeed;
    const GMLVarHandle* player; // P, the variant that may press
    TalkState state;
    double side;                // D: the press works from 32 px this way
    double conversation;        // N (379: its stage count)
    bool ownFrame;              // image_index := 1 on use
    bool dialogueGuards;        // 378, 379: not while a box exists or the first player shows its talk indicator
    const GMLObjectConstant* enables; // mode := 1 on this pickup per 67 in the talk indicator's loop, or none
    double theta, rho;          // the indicator's place and rotation, turned by image_angle
    void (*padScript)(GMLObjectInstance*, GMLObjectInstance*);
};

std::span<const TalkPickupRow> TalkPickupRows();

void obj_pickup_271_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_632_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_277_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_378_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_292_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_654_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_283_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_548_create(GMLObjectInstance* self, GMLObjectInstance* other);

// After its dialogue: enables 771 and 772, removes the parts 843, 840, 842, 845 and turns 844 to sprite 1443.
void obj_pickup_271_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The stages of its conversation, then the random signal to the controller.
void obj_pickup_379_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_632_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_277_step(GMLObjectInstance* self, GMLObjectInstance* other);
// After its dialogue: the drop animation, one 770 at frame 21.
void obj_pickup_292_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_654_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_283_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The drop animation's end shows sprite 533.
void obj_pickup_292_other7(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_pickup_271_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_379_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_632_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_277_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_378_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_654_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_283_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_pickup_271_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_379_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_632_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_277_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_292_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_283_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_548_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
