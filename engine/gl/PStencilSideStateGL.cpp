/*
 * Registers one face's stencil members for reflection by name; the strings are not checked by the
 * compiler, so a member added or renamed in the class has to be followed up here by hand.
 */
#include "engine/gl/PStencilSideStateGL.h"

namespace Quelm::PRendering {

void PStencilSideStateGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PStencilSideStateGL::m_stencilFunc>(d, "m_stencilFunc");
    addMember<&PStencilSideStateGL::m_stencilFuncRef>(d, "m_stencilFuncRef");
    addMember<&PStencilSideStateGL::m_stencilFuncMask>(d, "m_stencilFuncMask");
    addMember<&PStencilSideStateGL::m_stencilOpFail>(d, "m_stencilOpFail");
    addMember<&PStencilSideStateGL::m_stencilOpZFail>(d, "m_stencilOpZFail");
    addMember<&PStencilSideStateGL::m_stencilOpZPass>(d, "m_stencilOpZPass");
    addMember<&PStencilSideStateGL::m_stencilMask>(d, "m_stencilMask");
}

} // namespace Quelm::PRendering
