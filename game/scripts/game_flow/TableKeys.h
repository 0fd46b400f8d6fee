#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The first of the keys 0, 1, ... count - 1 that the value equals, tested in ascending order with the runtime's
// value-equals-int rule (a real compares as a real, so 3.0 is key 3 and 2.5 none; any other value through its
// int, so a text or undefined is key 0); -1 when none matches. The lookup tables of the game-flow and interface
// scripts are keyed this way.
inline int32_t MatchIndexKey(const GMLVarHandle& value, int32_t count)
{
    for (int32_t key = 0; key < count; ++key) {
        if (value == key)
            return key;
    }
    return -1;
}

// A new value with the value's content: what a table hands out never shares the body of its constant.
inline GMLVarHandle ValueCopy(const GMLVarHandle& value)
{
    GMLVarHandle copy;
    copy = value;
    return copy;
}

} // namespace gml
