#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The event kinds of the program tables (the subevent's meaning depends on the kind).
enum GMLEventKind : int32_t {
    eGMLEvent_Create = 0,
    eGMLEvent_Destroy = 1,
    eGMLEvent_Alarm = 2,     // subevent: the alarm number
    eGMLEvent_Step = 3,      // subevent: 0 step, 1 begin step, 2 end step
    eGMLEvent_Collision = 4, // subevent: the other object's index
    eGMLEvent_Keyboard = 5,
    eGMLEvent_Mouse = 6,
    eGMLEvent_Other = 7,
    eGMLEvent_Draw = 8,
    eGMLEvent_KeyPress = 9,
    eGMLEvent_KeyRelease = 10,
};

constexpr int32_t kGMLStepBegin = 1;

// A generated event handler: runs with the instance that owns the event (self) and the other instance.
using GMLEventHandler = void (*)(GMLObjectInstance* self, GMLObjectInstance* other);

// The kinds of resource constants that the program tables bind at game start and release at exit, in the order
// of binding.
enum class GMLConstantKind : int32_t { Sprites, Objects, Rooms, Sounds, Fonts };

} // namespace gml
