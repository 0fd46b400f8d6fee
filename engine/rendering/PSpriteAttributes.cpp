/*
 * Registers the twelve floats of a sprite record, which fill bytes 4 to 51; m_reserved, the first
 * four bytes, is left out. m_sinPhi, m_cosPhi and m_phi describe one rotation, so code that sets
 * one of them has to set all three.
 */
#include "engine/rendering/PSpriteAttributes.h"

namespace Quelm::PSprite {

void PSpriteAttributes::registerMembers(PClassDescriptor& d)
{
    addMember<&PSpriteAttributes::m_posX>(d, "m_posX");
    addMember<&PSpriteAttributes::m_posY>(d, "m_posY");
    addMember<&PSpriteAttributes::m_sinPhi>(d, "m_sinPhi");
    addMember<&PSpriteAttributes::m_cosPhi>(d, "m_cosPhi");
    addMember<&PSpriteAttributes::m_uOrigin>(d, "m_uOrigin");
    addMember<&PSpriteAttributes::m_vOrigin>(d, "m_vOrigin");
    addMember<&PSpriteAttributes::m_textureSizeX>(d, "m_textureSizeX");
    addMember<&PSpriteAttributes::m_textureSizeY>(d, "m_textureSizeY");
    addMember<&PSpriteAttributes::m_spriteSizeX>(d, "m_spriteSizeX");
    addMember<&PSpriteAttributes::m_spriteSizeY>(d, "m_spriteSizeY");
    addMember<&PSpriteAttributes::m_depth>(d, "m_depth");
    addMember<&PSpriteAttributes::m_phi>(d, "m_phi");
}

} // namespace Quelm::PSprite
