#include "gml/runtime/values/GMLSpriteRef.h"

#include <unordered_map>

#include "gml/runtime/values/GMLHostHooks.h"

namespace gml {

void GMLSpriteRef::Release()
{
    if (--m_refCount == 0)
        delete this;
}

GMLSpriteRef* SpriteRefForIndex(int32_t index)
{
    if (index < 0)
        return nullptr;
    if (index < kSharedSpriteCount)
        return HostGetSpriteRef(index);
    // Dynamic sprites live outside the shared table; one record per index, kept like the shared ones.
    static auto* s_dynamic = new std::unordered_map<int32_t, GMLSpriteRef*>();
    GMLSpriteRef*& ref = (*s_dynamic)[index];
    if (!ref) {
        ref = new GMLSpriteRef(index);
        ref->AddRef();
    }
    return ref;
}

} // namespace gml
