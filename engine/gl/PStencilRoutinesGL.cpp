/*
 * Sends a pass's stencil state through whichever two-sided stencil interface the device offers.
 * chooseStencilRoutine picks one routine from the loaded entry points, and applyStencil calls it
 * through the device facts. The routines differ in how a face is addressed: as an argument, as a
 * selected active face, or as paired front and back values.
 */
#include "engine/gl/PStencilRoutinesGL.h"

#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PShaderPassStateGL.h"

namespace Quelm::PRendering {

namespace {

void sideSeparate(const PGLFunctions& f, GLenum face, const PStencilSideStateGL& side)
{
    f.m_glStencilOpSeparate(face, side.m_stencilOpFail, side.m_stencilOpZFail, side.m_stencilOpZPass);
    f.m_glStencilMaskSeparate(face, side.m_stencilMask);
    f.m_glStencilFuncSeparate(face, GL_NEVER + side.m_stencilFunc, GLint(side.m_stencilFuncRef),
                              side.m_stencilFuncMask);
}

// The face is selected first because the plain stencil calls after it act on the active face only.
void sideTwoSide(const PGLFunctions& f, GLenum face, const PStencilSideStateGL& side)
{
    f.m_glActiveStencilFaceEXT(face);
    f.m_glStencilOp(side.m_stencilOpFail, side.m_stencilOpZFail, side.m_stencilOpZPass);
    f.m_glStencilMask(side.m_stencilMask);
    f.m_glStencilFunc(GL_NEVER + side.m_stencilFunc, GLint(side.m_stencilFuncRef), side.m_stencilFuncMask);
}

// The write mask is sent even with the test off, because glClear obeys it when clearing the
// stencil buffer.
void stencilOff(const PGLFunctions& f, const PShaderPassStateGL& state)
{
    f.m_glDisable(GL_STENCIL_TEST);
    f.m_glStencilMask(state.m_stencilStateFront.m_stencilMask);
}

} // namespace

void applyStencilSeparate(const PShaderPassStateGL& state)
{
    const PGLFunctions& f = gl();
    if (state.m_stencilMode == 1) {
        f.m_glEnable(GL_STENCIL_TEST);
        sideSeparate(f, GL_FRONT_AND_BACK, state.m_stencilStateFront);
    } else if (state.m_stencilMode == 2) {
        f.m_glEnable(GL_STENCIL_TEST);
        sideSeparate(f, GL_BACK, state.m_stencilStateBack);
        sideSeparate(f, GL_FRONT, state.m_stencilStateFront);
    } else {
        stencilOff(f, state);
    }
}

void applyStencilTwoSide(const PShaderPassStateGL& state)
{
    const PGLFunctions& f = gl();
    if (state.m_stencilMode == 1 || state.m_stencilMode == 2) {
        f.m_glEnable(GL_STENCIL_TEST);
        f.m_glEnable(GL_STENCIL_TEST_TWO_SIDE_EXT);
        // The two-side test is on in both modes, so mode 1 has to give the back face the front's
        // values explicitly. The front goes last so that it stays the active face for later plain
        // stencil calls, such as the mask in stencilOff.
        sideTwoSide(f, GL_BACK, state.m_stencilMode == 1 ? state.m_stencilStateFront : state.m_stencilStateBack);
        sideTwoSide(f, GL_FRONT, state.m_stencilStateFront);
    } else {
        f.m_glDisable(GL_STENCIL_TEST_TWO_SIDE_EXT);
        stencilOff(f, state);
    }
}

void applyStencilATI(const PShaderPassStateGL& state)
{
    const PGLFunctions& f = gl();
    if (state.m_stencilMode == 1 || state.m_stencilMode == 2) {
        const PStencilSideStateGL& front = state.m_stencilStateFront;
        const PStencilSideStateGL& back = state.m_stencilStateBack;
        f.m_glEnable(GL_STENCIL_TEST);
        f.m_glStencilOpSeparateATI(GL_BACK, back.m_stencilOpFail, back.m_stencilOpZFail, back.m_stencilOpZPass);
        f.m_glStencilOpSeparateATI(GL_FRONT, front.m_stencilOpFail, front.m_stencilOpZFail, front.m_stencilOpZPass);
        // This call takes one reference and one mask for both faces, so the front's serve the back
        // as well.
        f.m_glStencilFuncSeparateATI(GL_NEVER + front.m_stencilFunc, GL_NEVER + back.m_stencilFunc,
                                     GLint(front.m_stencilFuncRef), front.m_stencilFuncMask);
    } else {
        stencilOff(f, state);
    }
}

void applyStencilNone(const PShaderPassStateGL&) {}

// Judges by non-null pointers, so it must run after the entry points are loaded.
PGLDeviceFacts::StencilRoutine chooseStencilRoutine()
{
    const PGLFunctions& f = gl();
    // sideSeparate calls all three, so a device with only some of them falls through to the next
    // choice.
    if (f.m_glStencilOpSeparate && f.m_glStencilFuncSeparate && f.m_glStencilMaskSeparate)
        return &applyStencilSeparate;
    if (f.m_glActiveStencilFaceEXT)
        return &applyStencilTwoSide;
    if (f.m_glStencilOpSeparateATI)
        return &applyStencilATI;
    return &applyStencilNone;
}

} // namespace Quelm::PRendering
