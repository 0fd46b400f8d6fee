#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The talk props obj_interactive_801 (object 801) and obj_interactive_803 to obj_interactive_812 (803 to 812):
// holding a mouse button (or the pad's pick-up input) where the prop wants the player starts its conversation
// once; until then the prop lifts itself while the player is close, and 801 shows the interaction indicator.
// The members differ only in where the player stands and in the conversation.
struct TalkPropRow {
    int32_t object;      // the member whose handlers the row serves (801, 803 or 807)
    bool onTheProp;      // 801: the player overlaps the prop; else it stands 12 px in front, facing it
    int32_t conversation;
};
std::span<const TalkPropRow> TalkPropRows();

void obj_interactive_801_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_803_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Gamepad mode only: the pad scripts repeat the use with the 12-px rule.
void obj_interactive_801_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_807_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Holding the left button does what holding the right one does: the mouse event 51 of self's object.
void shared_left_held_to_right_held(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_801_mouse51(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_803_mouse51(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_807_mouse51(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_801_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_803_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_decor_103 (object 103): a random frame 0 to 6 and angle at create, nothing after.
void obj_decor_103_create(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
