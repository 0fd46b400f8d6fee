#include "engine/rendering/PTexture2DBase.h"

namespace Quelm::PRendering {

void PTexture2DBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PTexture2DBase::m_width>(d, "m_width");
    addMember<&PTexture2DBase::m_height>(d, "m_height");
}

} // namespace Quelm::PRendering
