#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/framework/PInputSemanticRegistration.h"

namespace Quelm::PFramework {

// One input of a named action. The kind is told by the identity of its type semantic (which registered
// "PInputTypeSemantic" value it points at, never its name); the input by codes kept beside their semantic values,
// which are what the evaluation reads.
class PInputSource : public PBase, public PMemoryBase {
public:
    using PDescriptor = PClassDescriptorAbstract<PInputSource>;
    static void registerMembers(PClassDescriptor& d);

    virtual ~PInputSource() = default;
    // A new source of the same class with the same type semantic, id, invert and scale, and the same inputs;
    // null without memory.
    virtual std::unique_ptr<PInputSource> clone() const = 0;

    PClassDescriptor* getClass() const { return m_class; }

    PClassDescriptor* m_class;                 // the most derived kind's class, set by its constructor
    const PInputTypeSemantic* m_typeSemantic;  // null when the values were not registered
    uint32_t m_id = 0;                         // keyboard slot 0..6, pad slot 0..17, or touch or motion device
    bool m_invert = false;                     // negates the value
    float m_scale = 1.0f;

protected:
    // `kind` is the address of the kind's descriptor, which exists before the descriptor is built.
    PInputSource(PClassDescriptor* kind, const char* typeName);
    PInputSource(const PInputSource&) = default;
    PInputSource& operator=(const PInputSource&) = default;

    template <typename T>
    static std::unique_ptr<PInputSource> cloneAs(const T& self)
    {
        return std::unique_ptr<PInputSource>(new T(self)); // the engine's new gives null without memory
    }
};

// The class a kind's constructor stores.
template <typename T>
PClassDescriptor* inputSourceClass()
{
    return PClassDescriptorStorage<T>::address();
}

// The registered kind of input of that name; null when there is none (or the values are not registered yet).
inline const PInputTypeSemantic* findInputType(const char* name)
{
    return PNamedSemanticValues<PInputTypeSemantic>::find(name);
}

} // namespace Quelm::PFramework
