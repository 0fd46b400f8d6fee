/*
 * Registers the three dimensions of a volume texture; format and mip levels are registered by the
 * parent class.
 */
#include "engine/rendering/PTexture3DBase.h"

namespace Quelm::PRendering {

void PTexture3DBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PTexture3DBase::m_width>(d, "m_width");
    addMember<&PTexture3DBase::m_height>(d, "m_height");
    addMember<&PTexture3DBase::m_depth>(d, "m_depth");
}

} // namespace Quelm::PRendering
