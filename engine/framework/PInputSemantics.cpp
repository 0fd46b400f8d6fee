/*
 * Looks up the built-in input values by type and name in the compile-time table. Neither function
 * touches the registered objects, so both work before registration has run.
 */
#include "engine/framework/PInputSemantics.h"

#include <cstring>

namespace Quelm::PFramework {

const char* getInputSemanticTypeName(PInputSemanticType type)
{
    switch (type) {
    case PInputSemanticType::Key: return "PInputKeySemantic";
    case PInputSemanticType::JoypadButton: return "PInputJoypadButtonSemantic";
    case PInputSemanticType::Axis: return "PInputAxisSemantic";
    case PInputSemanticType::MouseButton: return "PInputMouseButtonSemantic";
    case PInputSemanticType::Type: return "PInputTypeSemantic";
    }
    return "";
}

const PInputSemanticValue* findInputSemantic(PInputSemanticType type, const char* name)
{
    if (!name)
        return nullptr;
    for (const PInputSemanticValue& value : g_inputSemanticValues) {
        // The type has to match too: "Empty" occurs under Key, JoypadButton and MouseButton.
        if (value.m_type == type && std::strcmp(value.m_name, name) == 0)
            return &value;
    }
    return nullptr;
}

} // namespace Quelm::PFramework
