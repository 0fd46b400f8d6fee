#include "engine/geometry/PUtilityDynamicGeometry.h"

#include <cstring>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PDynamicGeometry {

namespace {

// In registration order; several are still placeholders, whose registration does nothing.
constexpr const char* kClasses[] = {
    "PMorphModifierWeightsUserDataObject",
    "PRenderStreamInput",
    "PModifierNetworkBuffer",
    "PModifierAndInputs",
    "PModifierNetworkInfoPacket_ModifierCode",
    "PModifierNetworkInfoPacket_ModifierInstance",
    "PModifierNetworkInfoPacket_Buffer",
    "PModifierNetworkInfoPacket",
    "PModifierNetwork",
    "PRenderStream",
    "PModifierNetworkInstanceInput",
    "PModifierNetworkInstancePacketInput",
    "PModifierNetworkInstance",
    "PModifierNetworkDynamicMeshSegment",
    "PModifierNetworkDynamicMesh",
};

void registerClassNamed(const char* name)
{
    for (PClassDescriptor* descriptor : getStaticClasses())
        if (std::strcmp(descriptor->getName(), name) == 0) {
            descriptor->ensureMembersRegistered();
            return;
        }
}

} // namespace

PResult PUtilityDynamicGeometry::initialize()
{
    PType::registerType(getTypeDescriptor<PModifier>()); // a type registered already stays as it is
    for (const char* name : kClasses)
        registerClassNamed(name);
    std::span<PModifier* const> modifiers = getBuiltInModifiers();
    for (size_t i = 0; i < modifiers.size(); ++i) {
        PModifier* modifier = modifiers[i];
        PResult result = PRESULT_OK;
        if (!modifier || !modifier->m_name)
            result = PRESULT_INSUFFICIENT_DATA;
        else if (!PNamedSemanticValues<PModifier>::add(modifier))
            result = PRESULT_ALREADY_EXISTS;
        if (result != PRESULT_OK) {
            // The engine terminates only the modules that started, so this one takes back its own additions.
            for (size_t j = 0; j < i; ++j)
                PNamedSemanticValues<PModifier>::remove(modifiers[j]);
            return result;
        }
    }
    return PRESULT_OK;
}

PResult PUtilityDynamicGeometry::terminate()
{
    for (PModifier* modifier : getBuiltInModifiers())
        if (modifier)
            PNamedSemanticValues<PModifier>::remove(modifier); // one not listed is passed over
    return PRESULT_OK;
}

} // namespace Quelm::PDynamicGeometry
