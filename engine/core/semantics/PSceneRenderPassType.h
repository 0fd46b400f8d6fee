#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/semantics/PNamedSemantic.h"

namespace Quelm::PRendering {

// A pass of the scene renderer that effects name. Static values are defined in code (the host's before the
// engine's); values created for a name a cluster gives are dynamic, and the rendering module removes them when it
// terminates. The index is the value's slot in every effect variant's pass lookup, -1 when it has none.
class PSceneRenderPassType : public PNamedSemanticValue<PSceneRenderPassType> {
public:
    using PSemanticDescriptor = PNamedSemanticDescriptorForDynamicType<PSceneRenderPassType>;
    static const char* getSemanticTypeName() { return "PSceneRenderPassType"; }

    // Registers the type at the head of the list unless its name is null or already registered (exact comparison).
    PSceneRenderPassType(const char* name, int32_t isDynamic);
    ~PSceneRenderPassType() { unlink(); }

    // Takes the type out of the list; nothing when it is not there.
    void unlink();

    // Exact (case-sensitive) name; null for a null name.
    static PSceneRenderPassType* find(const char* name);
    static PSceneRenderPassType* findNoCase(const char* name);
    // Registered or created for the name, ASCII case ignored; null for a null or too long name or without memory.
    static PSceneRenderPassType* FindOrCreateDynamic(const char* name);
    static void resetIndices();
    // Resets every index, then numbers the types 0, 1, 2 ... from the head and tells the hook the count; 0. Once
    // variant lookups exist it returns 18 and changes nothing: their slots follow the indices.
    static PResult assignIndices();
    // Called by the first build of variant pass lookups.
    static void markLookupsBuilt() { s_lookupsBuilt = true; }
    static bool areLookupsBuilt() { return s_lookupsBuilt; }
    // Once no variant holds lookups any more (a new run of the renderer), the numbering may change again.
    static void forgetLookups() { s_lookupsBuilt = false; }
    // Where the renderer sizes its variants' lookup storage for the numbered types.
    using IndicesAssignedHook = void (*)(uint32_t passTypeCount);
    static void setIndicesAssignedHook(IndicesAssignedHook hook) { s_indicesAssignedHook = hook; }
    // Unlinks the types created by name and releases their pools.
    static void removeDynamicTypes();
    static uint32_t getPassTypeCount() { return s_passTypeCount; }

    int32_t m_isDynamic;
    int32_t m_index = -1;

private:
    inline static constinit uint32_t s_passTypeCount = 0;
    inline static constinit bool s_lookupsBuilt = false;
    inline static constinit IndicesAssignedHook s_indicesAssignedHook = nullptr;
};

} // namespace Quelm::PRendering
