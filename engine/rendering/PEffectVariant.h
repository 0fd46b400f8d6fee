#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/rendering/PMaterialSwitch.h"
#include "engine/rendering/PSceneRenderPass.h"
#include "engine/rendering/PShaderParameterDefinition.h"

namespace Quelm {
class PCluster;
class PInstanceList;
} // namespace Quelm

namespace Quelm::PRendering {

class PEffect;
class PMaterial;

// One compiled combination of an effect's material switches: its scene render passes, the parameters a material
// sets (tweakable) and those each draw fills (untweakable), and the byte sizes of the two buffers holding them.
// The pass lookup, indexed by pass type index, is carved from the extra storage of the variant's instance list.
class PEffectVariant : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PEffectVariant>;
    static void registerMembers(PClassDescriptor& d);

    PEffectVariant() = default;
    PEffectVariant(const PEffectVariant&) = delete;
    PEffectVariant& operator=(const PEffectVariant&) = delete;
    // Arrays go untweakable definitions first, switches last, each only when owned.
    ~PEffectVariant();

    // A material with a new zero-filled parameter buffer of this variant, both allocated in the cluster. Null
    // when either cannot be allocated (no buffer is left behind) or when the buffer size lies between 1 and the
    // buffer header's size.
    PMaterial* createMaterial(PCluster* cluster);
    // Tweakable definitions first, then untweakable ones; exact name; null for a null name or no match.
    const PShaderParameterDefinition* findParameter(const char* name) const;
    // The first pass of the type (pointer comparison), else null.
    const PSceneRenderPass* findSceneRenderPass(const PSceneRenderPassType* passType) const;
    // The pass for a type through the lookup, the linear search for what the lookup does not hold. Inline: every
    // draw asks.
    const PSceneRenderPass* resolveSceneRenderPass(const PSceneRenderPassType* passType) const
    {
        const int32_t index = passType ? passType->m_index : -1;
        if (index >= 0 && uint32_t(index) < m_sceneRenderPassLookup.getCount())
            if (const PSceneRenderPass* pass = m_sceneRenderPassLookup[uint32_t(index)])
                return pass;
        return findSceneRenderPass(passType);
    }

    // The fix-up of a loaded list: points every variant's lookup at its slots of the list's extra block and fills
    // them. A list without an extra block gives each variant owned slots instead (13 without memory). Marks the
    // pass types as used, so that they are not numbered again.
    static PResult buildSceneRenderPassLookups(PInstanceList* instances);
    static PResult fixupLoadedInstances(PInstanceList* instances) { return buildSceneRenderPassLookups(instances); }
    // The same for `count` variants one class size apart, with `extraBlock` holding count x pass-type-count slots
    // (null: owned slots per variant).
    static PResult buildSceneRenderPassLookups(PEffectVariant* first, uint32_t count, PSceneRenderPass** extraBlock);
    // Sizes the per-instance extra storage of the class for `passTypeCount` lookup slots.
    static void setLookupSlotCount(uint32_t passTypeCount);

    PEffect* m_effect = nullptr;
    PArray<PMaterialSwitch> m_switches;
    PArray<PSceneRenderPass> m_sceneRenderPasses;
    PArray<PSceneRenderPass*> m_sceneRenderPassLookup;
    uint16_t m_largestShaderPassCount = 0;
    PArray<PShaderParameterDefinition> m_tweakableShaderParameterDefinitions;
    PArray<PShaderParameterDefinition> m_untweakableShaderParameterDefinitions;
    // Whole material buffer, header included; 0 without tweakable parameters.
    uint16_t m_tweakableParameterBufferSize = 0;
    // Whole instance capture buffer, size word included.
    uint16_t m_untweakableParameterBufferSize = 0;
};

} // namespace Quelm::PRendering
