/*
 * Sends a pass's render state to GL one group at a time. The mask says which groups to send,
 * m_flags says whether a switchable group is on, and the other members give its values. A group
 * that is switched off sends no values, so GL keeps the former ones. Nothing is compared with the
 * current GL state here, so avoiding redundant calls is up to whoever builds the mask.
 */
#include "engine/gl/PShaderPassStateGL.h"

#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PStencilRoutinesGL.h"

namespace Quelm::PRendering {

// The compiler checks the member pointers but not the strings, so renaming a member means
// correcting its string by hand.
void PShaderPassStateGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderPassStateGL::m_alphaFunc>(d, "m_alphaFunc");
    addMember<&PShaderPassStateGL::m_alphaFuncRefValue>(d, "m_alphaFuncRefValue");
    addMember<&PShaderPassStateGL::m_blendSourceColor>(d, "m_blendSourceColor");
    addMember<&PShaderPassStateGL::m_blendDestinationColor>(d, "m_blendDestinationColor");
    addMember<&PShaderPassStateGL::m_blendSourceAlpha>(d, "m_blendSourceAlpha");
    addMember<&PShaderPassStateGL::m_blendDestinationAlpha>(d, "m_blendDestinationAlpha");
    addMember<&PShaderPassStateGL::m_blendColor>(d, "m_blendColor");
    addMember<&PShaderPassStateGL::m_blendEquationColor>(d, "m_blendEquationColor");
    addMember<&PShaderPassStateGL::m_blendEquationAlpha>(d, "m_blendEquationAlpha");
    addMember<&PShaderPassStateGL::m_depthTestFunc>(d, "m_depthTestFunc");
    addMember<&PShaderPassStateGL::m_cullFaceMode>(d, "m_cullFaceMode");
    addMember<&PShaderPassStateGL::m_faceMode>(d, "m_faceMode");
    addMember<&PShaderPassStateGL::m_stencilMode>(d, "m_stencilMode");
    addMember<&PShaderPassStateGL::m_stencilStateFront>(d, "m_stencilStateFront");
    addMember<&PShaderPassStateGL::m_stencilStateBack>(d, "m_stencilStateBack");
    addMember<&PShaderPassStateGL::m_polygonOffsetFactor>(d, "m_polygonOffsetFactor");
    addMember<&PShaderPassStateGL::m_polygonOffsetUnits>(d, "m_polygonOffsetUnits");
    addMember<&PShaderPassStateGL::m_lineWidth>(d, "m_lineWidth");
    addMember<&PShaderPassStateGL::m_pointSize>(d, "m_pointSize");
    addMember<&PShaderPassStateGL::m_pointTexCoordMask>(d, "m_pointTexCoordMask");
    addMember<&PShaderPassStateGL::m_polygonModeMode>(d, "m_polygonModeMode");
    addMember<&PShaderPassStateGL::m_flags>(d, "m_flags");
}

namespace {

// Callers pass a masked flag word directly: any non-zero value, such as 0x20, converts to true.
void enable(const PGLFunctions& f, GLenum capability, bool on)
{
    if (on)
        f.m_glEnable(capability);
    else
        f.m_glDisable(capability);
}

} // namespace

// Writes 0 as well as 1, so units left on by an earlier mask are turned off. Mask 0x5 turns on
// units 0 and 2 and turns off the other six; bits above 7 are ignored.
void applyPointSpriteMask(uint32_t mask)
{
    const PGLFunctions& f = gl();
    if (!f.m_glActiveTexture)
        return;
    for (uint32_t unit = 0; unit < 8; ++unit) {
        // glTexEnvi acts on the active unit, so the unit has to be selected first.
        f.m_glActiveTexture(GL_TEXTURE0 + unit);
        f.m_glTexEnvi(GL_POINT_SPRITE, GL_COORD_REPLACE, GLint((mask >> unit) & 1));
    }
    // Unit 0 is left active whatever was active before; code that needs another unit must select
    // it again.
    f.m_glActiveTexture(GL_TEXTURE0);
}

void PShaderPassStateGL::apply(uint32_t mask) const
{
    if (mask == 0)
        return;
    const PGLFunctions& f = gl();
    // The flags are read once: GL calls are opaque, and the record would otherwise be read again after each.
    const uint32_t flags = m_flags;
    if (mask & kStateBlend) {
        if (flags & kBlend) {
            f.m_glEnable(GL_BLEND);
            // glBlendFunc sets colour and alpha factors together, so the separate call is needed
            // only when they differ. The factors are full GL enums, not offsets.
            if (m_blendSourceColor == m_blendSourceAlpha && m_blendDestinationColor == m_blendDestinationAlpha)
                f.m_glBlendFunc(m_blendSourceColor, m_blendDestinationColor);
            else
                f.m_glBlendFuncSeparate(m_blendSourceColor, m_blendDestinationColor, m_blendSourceAlpha,
                                        m_blendDestinationAlpha);
        } else {
            f.m_glDisable(GL_BLEND);
        }
    }
    // Groups that passes seldom set are tested together first, so that common passes test fewer bits.
    if (mask & (kStateBlendColour | kStateBlendEquation)) {
        // Blend colour and equation have no on/off flag, so they are sent even when blending is
        // off.
        if (mask & kStateBlendColour)
            f.m_glBlendColor(m_blendColor.m_elements[0], m_blendColor.m_elements[1], m_blendColor.m_elements[2],
                             m_blendColor.m_elements[3]);
        // Offset 0 is GL_FUNC_ADD (0x8006); offset 4 gives 0x800A, GL_FUNC_SUBTRACT.
        if (mask & kStateBlendEquation)
            f.m_glBlendEquationSeparate(GL_FUNC_ADD + m_blendEquationColor, GL_FUNC_ADD + m_blendEquationAlpha);
    }
    if (mask & kStateAlphaTest) {
        if (flags & kAlphaTest) {
            f.m_glEnable(GL_ALPHA_TEST);
            // GL_NEVER is 0x200, so the default offset 7 gives 0x207, GL_ALWAYS.
            f.m_glAlphaFunc(GL_NEVER + m_alphaFunc, m_alphaFuncRefValue);
        } else {
            f.m_glDisable(GL_ALPHA_TEST);
        }
    }
    if (mask & kStateAlphaToCoverage)
        enable(f, GL_SAMPLE_ALPHA_TO_COVERAGE, flags & kAlphaToCoverage);
    if (mask & kStateDepthTest) {
        if (flags & kDepthTest) {
            f.m_glEnable(GL_DEPTH_TEST);
            f.m_glDepthFunc(GL_NEVER + m_depthTestFunc);
        } else {
            f.m_glDisable(GL_DEPTH_TEST);
        }
    }
    // GL writes no depth while the depth test is off, so this mask takes effect only together with
    // the test.
    if (mask & kStateDepthWrite)
        f.m_glDepthMask((flags & kDepthWrite) ? GL_TRUE : GL_FALSE);
    if (mask & kStateCullFace) {
        if (flags & kCullFace) {
            f.m_glEnable(GL_CULL_FACE);
            // Offset 0 is GL_FRONT (0x404) and 1 is GL_BACK (0x405).
            f.m_glCullFace(GL_FRONT + m_cullFaceMode);
        } else {
            f.m_glDisable(GL_CULL_FACE);
        }
    }
    if (mask & kStateStencil)
        applyStencil(*this);
    if (mask & kStatePolygonOffset) {
        if (flags & kPolygonOffset) {
            f.m_glEnable(GL_POLYGON_OFFSET_FILL);
            f.m_glPolygonOffset(m_polygonOffsetFactor, m_polygonOffsetUnits);
        } else {
            f.m_glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    // The default flags 0x18F have the low four bits set, so all four channels are written.
    if (mask & kStateColourMask)
        f.m_glColorMask((flags & kColourWriteRed) != 0, (flags & kColourWriteGreen) != 0,
                        (flags & kColourWriteBlue) != 0, (flags & kColourWriteAlpha) != 0);
    // A group added below must also be added to this mask, or a pass that sets only that group
    // returns here.
    if (!(mask & (kStateNormalize | kStateLineWidth | kStatePointSize | kStatePointSprite | kStatePolygonMode)))
        return;
    if (mask & kStateNormalize)
        enable(f, GL_NORMALIZE, flags & kNormalize);
    if (mask & kStateLineWidth)
        f.m_glLineWidth(clampToRange(m_lineWidth, glDeviceFacts().m_lineWidthRange));
    // A positive size is fixed and clamped to the device's range; zero or less hands the size to
    // the vertex program.
    if (mask & kStatePointSize) {
        if (m_pointSize > 0.0f) {
            f.m_glDisable(GL_VERTEX_PROGRAM_POINT_SIZE);
            f.m_glPointSize(clampToRange(m_pointSize, glDeviceFacts().m_pointSizeRange));
        } else {
            f.m_glPointSize(1.0f);
            f.m_glEnable(GL_VERTEX_PROGRAM_POINT_SIZE);
        }
    }
    if (mask & kStatePointSprite)
        applyPointSpriteMask(m_pointTexCoordMask);
    // GL_POINT is 0x1B00, so the default offset 2 gives 0x1B02, GL_FILL.
    if (mask & kStatePolygonMode)
        f.m_glPolygonMode(GL_FRONT_AND_BACK, GL_POINT + m_polygonModeMode);
}

} // namespace Quelm::PRendering
