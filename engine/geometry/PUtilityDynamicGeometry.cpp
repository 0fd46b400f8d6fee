#include "engine/geometry/PUtilityDynamicGeometry.h"

#include <cstring>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PDynamicGeometry {

namespace {

// In registration order; the placeholders among them register nothing.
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
        const PResult result = PModifier::registerModifier(modifier);
        if (result != PRESULT_OK) {
            // The engine terminates only the modules that started, so this one takes back its own additions.
            for (size_t j = 0; j < i; ++j)
                PModifier::unregisterModifier(modifiers[j]);
            return result;
        }
    }
    return PRESULT_OK;
}

PResult PUtilityDynamicGeometry::terminate()
{
    for (PModifier* modifier : getBuiltInModifiers())
        PModifier::unregisterModifier(modifier); // one not listed is passed over
    return PRESULT_OK;
}

} // namespace Quelm::PDynamicGeometry
