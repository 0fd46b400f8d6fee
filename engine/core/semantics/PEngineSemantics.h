#pragma once

#include <cstdint>
#include <span>

#include "engine/core/semantics/PContextSwitch.h"
#include "engine/core/semantics/PModifier.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/core/base/PResult.h"

// The named-semantic types of the rendering, geometry, level-of-detail, gameplay and dynamic-geometry parts of
// the engine and their built-in values. Each built-in value unlinks itself when it is destroyed at exit.

namespace Quelm {

namespace PRendering {

// Values of a type that keeps a table of 32 values by index, each with its own bit.
template <typename T>
class PIndexedSemanticValue : public PNamedSemanticValue<T> {
public:
    PIndexedSemanticValue(const char* name, uint32_t index) : PNamedSemanticValue<T>(name), m_index(index) {}
    virtual ~PIndexedSemanticValue() = default;

    // Refused (mask stays 0, no slot) when the slot is taken or the name is listed.
    bool registerValue()
    {
        if (m_index >= 32 || s_slots[m_index] || PNamedSemanticValues<T>::find(this->m_name))
            return false;
        PNamedSemanticValues<T>::add(static_cast<T*>(this));
        m_mask = 1u << m_index;
        s_slots[m_index] = static_cast<T*>(this);
        return true;
    }
    // Null above 31 or for an empty slot.
    static T* getByIndex(uint32_t index) { return index < 32 ? s_slots[index] : nullptr; }
    static T* findByIndex(uint32_t index) { return getByIndex(index); }
    // The registered value of exactly that name (case counts), newest first; null for a null name or none.
    static T* find(const char* name) { return PNamedSemanticValues<T>::find(name); }

protected:
    // A registered value leaves its list and slot; called by T's destructor, while this is still a T.
    void unregisterValue()
    {
        if (m_mask == 0)
            return;
        PNamedSemanticValues<T>::remove(static_cast<T*>(this));
        s_slots[m_index] = nullptr;
        m_mask = 0;
    }

public:

    uint32_t m_mask = 0;
    uint32_t m_index;

private:
    inline static constinit T* s_slots[32] = {};
};

class PShadowCasterType;

class PLightType : public PIndexedSemanticValue<PLightType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PLightType>;
    static const char* getSemanticTypeName() { return "PLightType"; }
    using PIndexedSemanticValue::PIndexedSemanticValue;
    ~PLightType() override { unregisterValue(); }

    // Whether a light of that kind casts shadows of that technique: spot lights PCF maps, directional lights
    // cascaded ones. Any other pair, no shadow and null included, is false.
    static bool isCompatibleWith(const PLightType* lightType, const PShadowCasterType* shadowType);
};

class PShadowCasterType : public PIndexedSemanticValue<PShadowCasterType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PShadowCasterType>;
    static const char* getSemanticTypeName() { return "PShadowCasterType"; }
    using PIndexedSemanticValue::PIndexedSemanticValue;
    ~PShadowCasterType() override { unregisterValue(); }
};

// Static registration steps, in their places of the registration list.
void registerTextRenderPassTypes();
void registerSceneRenderPassTypes();
void registerLightTypes();
void registerShadowCasterTypes();
// The seven text techniques, in the order the text module numbers them 0 to 6.
std::span<PSceneRenderPassType* const> getTextRenderPassTypes();

} // namespace PRendering

namespace PGeometry {

// The meaning of a vertex stream, or of an input or output of a vertex modifier.
class PRenderDataType : public PNamedSemanticValue<PRenderDataType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PRenderDataType>;
    static const char* getSemanticTypeName() { return "PRenderDataType"; }

    PRenderDataType(const char* name, bool perInstance) : PNamedSemanticValue(name), m_perInstance(perInstance) {}
    ~PRenderDataType() { PNamedSemanticValues<PRenderDataType>::remove(this); }

    bool m_perInstance;
};

// 17 without a name, 18 when the name is listed; else links the value at the head.
PResult registerRenderDataType(PRenderDataType* type);
void unregisterRenderDataType(PRenderDataType* type);

// Builds the 33 values (static registration step); the geometry module registers all but one of them.
void constructRenderDataTypes();
// A built-in value by its name, registered or not (null before construction or for another name).
PRenderDataType* getBuiltInRenderDataType(const char* name);
// The built-in values the geometry module registers, in its order.
std::span<const char* const> getRegisteredRenderDataTypeNames();

} // namespace PGeometry

namespace PLOD {

class PLODMetricType : public PNamedSemanticValue<PLODMetricType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PLODMetricType>;
    static const char* getSemanticTypeName() { return "PLODMetricType"; }
    explicit PLODMetricType(const char* name) : PNamedSemanticValue(name) {}
    virtual ~PLODMetricType() { PNamedSemanticValues<PLODMetricType>::remove(this); }
};

class PLODBlendType : public PNamedSemanticValue<PLODBlendType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForType<PLODBlendType>;
    static const char* getSemanticTypeName() { return "PLODBlendType"; }
    explicit PLODBlendType(const char* name) : PNamedSemanticValue(name) {}
    virtual ~PLODBlendType() { PNamedSemanticValues<PLODBlendType>::remove(this); }
};

void registerLODTypes();

} // namespace PLOD

namespace PGameplay {

class PTriggerType : public PNamedSemanticValue<PTriggerType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForDynamicType<PTriggerType>;
    static const char* getSemanticTypeName() { return "PTriggerType"; }
    explicit PTriggerType(const char* name, bool dynamic = true) : PNamedSemanticValue(name), m_dynamic(dynamic) {}
    ~PTriggerType() { PNamedSemanticValues<PTriggerType>::remove(this); }
    bool m_dynamic;
};

class PTriggerReceiverType : public PNamedSemanticValue<PTriggerReceiverType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForDynamicType<PTriggerReceiverType>;
    static const char* getSemanticTypeName() { return "PTriggerReceiverType"; }
    explicit PTriggerReceiverType(const char* name, bool dynamic = true)
        : PNamedSemanticValue(name), m_dynamic(dynamic)
    {
    }
    ~PTriggerReceiverType() { PNamedSemanticValues<PTriggerReceiverType>::remove(this); }
    bool m_dynamic;
    uint32_t m_words[2] = {0, 0};
};

void registerTriggerTypes();
void registerTriggerReceiverTypes();

} // namespace PGameplay

namespace PDynamicGeometry {

// Builds the nine morph and five skinning modifiers (static registration step; the render data types exist).
void constructModifiers();
// The fourteen in registration order: the nine morph modifiers, then the five skinning ones.
std::span<PModifier* const> getBuiltInModifiers();

} // namespace PDynamicGeometry

} // namespace Quelm
