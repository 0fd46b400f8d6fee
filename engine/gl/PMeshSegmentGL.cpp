#include "engine/gl/PMeshSegmentGL.h"

namespace Quelm::PGeometry {

void PMeshSegmentGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PMeshSegmentGL::m_indexData>(d, "m_indexData", 0x10);
}

} // namespace Quelm::PGeometry
