/*
 * Numbers the kinds that select which payload a value holds and how it is saved and read back.
 */
#pragma once

#include <cstdint>

namespace gml {

// The value kinds. The numbers are stored in saves: never reorder.
enum GMLVarType : uint32_t {
    eGMLVarType_Undefined = 0,
    eGMLVarType_Int = 1,
    eGMLVarType_Real = 2,
    eGMLVarType_String = 3,
    eGMLVarType_Array = 4,
    eGMLVarType_Instance = 5,
    eGMLVarType_Object = 6,
    eGMLVarType_Sprite = 7,
    eGMLVarType_VariableTable = 8,
    eGMLVarType_Colour = 9,
    eGMLVarType_Room = 10,
    eGMLVarType_TextFile = 11,
    eGMLVarType_Sound = 12,
    eGMLVarType_List = 13,
    eGMLVarType_Path = 14,
    eGMLVarType_MotionGrid = 15,
    // Saved as a presence flag and size, without id or pixels; loading creates a new surface.
    eGMLVarType_Surface = 16,
    eGMLVarType_IntPair = 17,
    eGMLVarType_Font = 18,
    eGMLVarType_Opaque = 19,
    eGMLVarType_AlarmArray = 20,
    eGMLVarType_Alarm = 21,
};

// One past the highest kind: Deserialise fails on tag 22 or above, so raise this with each kind
// added.
constexpr uint32_t kGMLVarTypeCount = 22;

} // namespace gml
