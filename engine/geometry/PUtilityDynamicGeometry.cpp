/*
 * Starts and stops the dynamic geometry module. Starting completes the listed classes, gives the
 * built-in modifiers their functions by name and only then registers them. Stopping unregisters
 * the modifiers but leaves types and classes in place.
 */
#include "engine/geometry/PUtilityDynamicGeometry.h"

#include <cstring>

#include "engine/core/PStaticRegistrations.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PMorphModifiers.h"
#include "engine/geometry/PSkinningModifiers.h"

namespace Quelm::PDynamicGeometry {

namespace {

// In registration order.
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

// Completes the first static class of that name; a name that matches none is skipped without an
// error.
void registerClassNamed(const char* name)
{
    for (PClassDescriptor* descriptor : getStaticClasses())
        if (std::strcmp(descriptor->getName(), name) == 0) {
            descriptor->ensureMembersRegistered();
            return;
        }
}

// Ties a modifier's name to a matching pair: the palette written by m_state is what m_code reads
// as its parameters.
struct SkinFunctions {
    const char* m_name;
    PModifier::StateFunction m_state;
    PModifier::CodeFunction m_code;
};

constexpr SkinFunctions kSkinning[] = {
    {"Skin", &computeSkinMatrices, &skinPositionsNormals},
    {"SkinLocal", &computeLocalSkinMatrices, &skinPositionsNormals},
    {"SkinLocalTangent", &computeLocalSkinMatrices, &skinPositionsNormalsTangents},
    {"SkinVertex", &computeSkinMatrices, &skinPositions},
    {"SkinVertexLocal", &computeLocalSkinMatrices, &skinPositions},
};

// The records are built with the core, below the code that runs them: their functions join them here.
void attachFunctions(PModifier* modifier)
{
    const char* name = modifier->m_name;
    // The two characters after the prefix are the input count and the floats per element:
    // "Morph34" yields 3 and 4, hence morph<3, 4>. The length test guarantees that both exist.
    // Characters outside 2..4 give a null code function.
    if (std::strncmp(name, "Morph", 5) == 0 && std::strlen(name) == 7) {
        modifier->m_stateFunction = &computeMorphWeights;
        modifier->m_codeFunction = getMorphCodeFunction(uint32_t(name[5] - '0'), uint32_t(name[6] - '0'));
        return;
    }
    // Whole names are compared, so "Skin" does not catch "SkinLocal". A modifier found nowhere
    // keeps the functions it had.
    for (const SkinFunctions& skin : kSkinning)
        if (std::strcmp(skin.m_name, name) == 0) {
            modifier->m_stateFunction = skin.m_state;
            modifier->m_codeFunction = skin.m_code;
        }
}

} // namespace

PResult PUtilityDynamicGeometry::initialize()
{
    PType::registerType(getTypeDescriptor<PModifier>()); // a type registered already stays as it is
    for (const char* name : kClasses)
        registerClassNamed(name);
    std::span<PModifier* const> modifiers = getBuiltInModifiers();
    for (PModifier* modifier : modifiers)
        if (modifier)
            attachFunctions(modifier);
    // The index is needed for the rollback: if the modifier at 2 fails, those at 0 and 1 are
    // unregistered and the failed one is left alone.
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

// The functions stay attached to the modifiers, and a later initialize simply sets them again.
PResult PUtilityDynamicGeometry::terminate()
{
    for (PModifier* modifier : getBuiltInModifiers())
        PModifier::unregisterModifier(modifier); // one not listed is passed over
    return PRESULT_OK;
}

} // namespace Quelm::PDynamicGeometry
