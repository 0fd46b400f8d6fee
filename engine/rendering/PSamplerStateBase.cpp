#include "engine/rendering/PSamplerStateBase.h"

namespace Quelm::PRendering {

void PSamplerStateBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PSamplerStateBase::m_minFilter>(d, "m_minFilter");
    addMember<&PSamplerStateBase::m_magFilter>(d, "m_magFilter");
    addMember<&PSamplerStateBase::m_wrapS>(d, "m_wrapS");
    addMember<&PSamplerStateBase::m_wrapT>(d, "m_wrapT");
    addMember<&PSamplerStateBase::m_wrapR>(d, "m_wrapR");
    addMember<&PSamplerStateBase::m_lodBias>(d, "m_lodBias");
    addMember<&PSamplerStateBase::m_maxAnisotropy>(d, "m_maxAnisotropy");
    addMember<&PSamplerStateBase::m_borderColor>(d, "m_borderColor");
    addMember<&PSamplerStateBase::m_baseLevel>(d, "m_baseLevel");
    addMember<&PSamplerStateBase::m_maxLevel>(d, "m_maxLevel");
    addMember<&PSamplerStateBase::m_flags>(d, "m_flags");
}

} // namespace Quelm::PRendering
