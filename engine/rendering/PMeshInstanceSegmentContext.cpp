/*
 * Registers the stream binding list and its array type with reflection; the cached variant index
 * and effect variant are not registered here.
 */
#include "engine/rendering/PMeshInstanceSegmentContext.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

void PMeshInstanceSegmentContext::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<const PMeshInstanceSegmentStreamBinding*>>(
        "PSharray<PMeshInstanceSegmentStreamBinding const *>");
    addMember<&PMeshInstanceSegmentContext::m_streamBindings>(d, "m_streamBindings", 8);
}

} // namespace Quelm::PRendering
