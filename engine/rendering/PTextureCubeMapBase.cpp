/*
 * Registers the face edge length, the one size a cube map has.
 */
#include "engine/rendering/PTextureCubeMapBase.h"

namespace Quelm::PRendering {

void PTextureCubeMapBase::registerMembers(PClassDescriptor& d) { addMember<&PTextureCubeMapBase::m_size>(d, "m_size"); }

} // namespace Quelm::PRendering
