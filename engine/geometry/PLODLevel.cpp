#include "engine/geometry/PLODLevel.h"

namespace Quelm::PLOD {

void PLODLevel::registerMembers(PClassDescriptor& d) { addMember<&PLODLevel::m_lodGroup>(d, "m_lodGroup"); }

} // namespace Quelm::PLOD
