#pragma once

#include <cstdint>

#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/framework/PInputSemantics.h"

namespace Quelm::PFramework {

// A registered input semantic value: its name and input code.
template <typename T>
class PInputSemanticValueOf : public PNamedSemanticValue<T> {
public:
    PInputSemanticValueOf(const char* name, int32_t code) : PNamedSemanticValue<T>(name), m_code(code) {}
    int32_t m_code;
};

#define QUELM_INPUT_SEMANTIC(T, KIND)                                                                            \
    class T : public PInputSemanticValueOf<T> {                                                                   \
    public:                                                                                                       \
        using PSemanticDescriptor = PNamedSemanticDescriptorForType<T>;                                           \
        static const char* getSemanticTypeName() { return #T; }                                                   \
        static constexpr PInputSemanticType kType = KIND;                                                         \
        using PInputSemanticValueOf::PInputSemanticValueOf;                                                       \
        ~T() { PNamedSemanticValues<T>::remove(this); }                                                           \
    }
QUELM_INPUT_SEMANTIC(PInputKeySemantic, PInputSemanticType::Key);
QUELM_INPUT_SEMANTIC(PInputJoypadButtonSemantic, PInputSemanticType::JoypadButton);
QUELM_INPUT_SEMANTIC(PInputAxisSemantic, PInputSemanticType::Axis);
QUELM_INPUT_SEMANTIC(PInputMouseButtonSemantic, PInputSemanticType::MouseButton);
QUELM_INPUT_SEMANTIC(PInputTypeSemantic, PInputSemanticType::Type);
#undef QUELM_INPUT_SEMANTIC

// Registers the 177 values of the table in order, each type's list linked at the head (a registration step).
void registerInputSemanticValues();
// Hands that step to the engine's registration list; the program entry calls it before the list runs.
void installInputSemanticRegistration();

} // namespace Quelm::PFramework
