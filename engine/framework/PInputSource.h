#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/framework/PInputSemantics.h"

namespace Quelm::PFramework {

// One input of a named action. The kind is told by the identity of its type semantic, the input by codes kept
// beside their semantic values.
class PInputSource {
public:
    virtual ~PInputSource() = default;
    // A new source of the same kind with the same type semantic, id, invert and scale.
    virtual std::unique_ptr<PInputSource> clone() const = 0;

    const PInputSemanticValue* m_typeSemantic = nullptr;
    uint32_t m_id = 0;        // keyboard slot 0..6, pad slot 0..17, or touch or motion device
    bool m_invert = false;    // negates the value
    float m_scale = 1.0f;

protected:
    explicit PInputSource(const char* typeName)
        : m_typeSemantic(findInputSemantic(PInputSemanticType::Type, typeName)) {}
    template <typename T> std::unique_ptr<PInputSource> cloneAs(const T& self) const
    {
        return std::make_unique<T>(self);
    }
};

// A pair of inputs read as +1, -1 or 0: keys or pad buttons.
template <PInputSemanticType SemanticType, const char* TypeName>
class PInputSourcePair : public PInputSource {
public:
    // Null semantics read as "no input" (code 0).
    PInputSourcePair(const PInputSemanticValue* positive, const PInputSemanticValue* negative)
        : PInputSource(TypeName), m_positive(positive ? positive->m_code : 0),
          m_negative(negative ? negative->m_code : 0), m_positiveSemantic(positive), m_negativeSemantic(negative) {}
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_positive;
    int32_t m_negative;
    const PInputSemanticValue* m_positiveSemantic;
    const PInputSemanticValue* m_negativeSemantic;
};

// One input given by code: a pad axis or a mouse button.
template <const char* TypeName>
class PInputSourceSingle : public PInputSource {
public:
    explicit PInputSourceSingle(const PInputSemanticValue* semantic)
        : PInputSource(TypeName), m_code(semantic ? semantic->m_code : 0), m_semantic(semantic) {}
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_code;
    const PInputSemanticValue* m_semantic;
};

// Mouse motion along one axis while a modifier button is down (or always, with none). The modifier key is kept
// but never read.
template <const char* TypeName>
class PInputSourceMouseDelta : public PInputSource {
public:
    PInputSourceMouseDelta(const PInputSemanticValue* modifierButton, const PInputSemanticValue* modifierKey)
        : PInputSource(TypeName), m_modifierButton(modifierButton ? modifierButton->m_code : 0),
          m_modifierKey(modifierKey ? modifierKey->m_code : 0), m_modifierButtonSemantic(modifierButton),
          m_modifierKeySemantic(modifierKey) {}
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }

    int32_t m_modifierButton;
    int32_t m_modifierKey;
    const PInputSemanticValue* m_modifierButtonSemantic;
    const PInputSemanticValue* m_modifierKeySemantic;
};

// Touch and motion sources: this platform has no such device, so they always read 0. The kind is the name of
// its type semantic ("TouchRotate", "MotionQuatX" ...).
class PInputSourceDeviceless : public PInputSource {
public:
    explicit PInputSourceDeviceless(const char* typeName) : PInputSource(typeName) {}
    std::unique_ptr<PInputSource> clone() const override { return cloneAs(*this); }
};

namespace PInputSourceNames {
inline constexpr char kKey[] = "Key";
inline constexpr char kJoypadButton[] = "JoypadButton";
inline constexpr char kJoypadAxis[] = "JoypadAxis";
inline constexpr char kMouseButton[] = "MouseButton";
inline constexpr char kMouseDeltaX[] = "MouseDeltaX";
inline constexpr char kMouseDeltaY[] = "MouseDeltaY";
} // namespace PInputSourceNames

using PInputSourceKey = PInputSourcePair<PInputSemanticType::Key, PInputSourceNames::kKey>;
using PInputSourceJoypadButton = PInputSourcePair<PInputSemanticType::JoypadButton, PInputSourceNames::kJoypadButton>;
using PInputSourceJoypadAxis = PInputSourceSingle<PInputSourceNames::kJoypadAxis>;
using PInputSourceMouseButton = PInputSourceSingle<PInputSourceNames::kMouseButton>;
using PInputSourceMouseDeltaX = PInputSourceMouseDelta<PInputSourceNames::kMouseDeltaX>;
using PInputSourceMouseDeltaY = PInputSourceMouseDelta<PInputSourceNames::kMouseDeltaY>;

// A named action: its value is the value of largest magnitude among its sources.
struct PInputAction {
    std::string m_name;
    std::vector<std::unique_ptr<PInputSource>> m_inputSources; // entries may be null
};

} // namespace Quelm::PFramework
