#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The conversation pickups 233 and 715: once their trigger has held for a number of drawn frames they hand the
// player over to the variant 67 and the controller to 69, call with sound 38, and a press from the front starts
// their conversation; when the dialogue box is gone the player is handed back. The two differ only in values.

enum class ConversationTrigger : uint8_t {
    NoEnemyLeft,   // no obj_enemy_parent nor obj_enemy_knocked_down
    No581Left      // no obj_pickup_581
};

struct ConversationPickupRow {
    int32_t object;
    int32_t usedSlot;      // U
    int32_t startedSlot;   // A
    int32_t indicatorSlot; // set by alarm 0, gates the indicator; -1: no indicator
    double wait;           // drawn frames once the trigger holds
    double alarm0, alarm1; // set when it starts
    double conversation;
    ConversationTrigger trigger;
    void (*padScript)(GMLObjectInstance*, GMLObjectInstance*);
};

std::span<const ConversationPickupRow> ConversationPickupRows();

void obj_pickup_233_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_715_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Calls with sound 38 every 200 steps until used (715 also lets its indicator show from then on).
void obj_pickup_233_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_715_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// Every player shows its talk indicator.
void obj_pickup_233_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_233_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_715_step(GMLObjectInstance* self, GMLObjectInstance* other);
// A 67 in front, facing it, once it is active and not used: weapon drop, sprite 439, the conversation, sound 30.
void obj_pickup_233_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_715_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// Hand-back, shadow and body, 715's indicator, the wait and the start; timers run only in drawn frames.
void obj_pickup_233_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_715_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
