/*
 * Checks which GL calls the render interface sends and what it keeps in the shared default state
 * record. A recorder stands in for the GL entry points: a test calls a setter, draw or state
 * routine, then compares the logged calls and the record with what it expects. Taking the log also
 * empties it, so each comparison covers just the calls since the last take. The device facts
 * supply the size limits and the stencil routine in use. The last test needs no recorder and pins
 * the default values, registration order and memory order of the pass state types.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PMemberOffset.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PShaderPassStateGL.h"
#include "engine/gl/PStencilRoutinesGL.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Call = GLRecorder::Call;

namespace {

// The render interface on a recording table, with a fresh default record and the device's ranges of the
// recorder.
struct RenderInterfaceFixture : testing::Test {
    GLRecorder m_gl;
    PRenderInterface& m_device = PRenderInterface::getInstance();
    // These copies are made by member initialisers, which run before the constructor body
    // overwrites the shared record and facts. The destructor puts both back, so the values chosen
    // here don't leak into other tests.
    PDefaultRenderStateGL m_savedDefaults = defaultRenderState();
    PGLDeviceFacts m_savedFacts = glDeviceFacts();

    RenderInterfaceFixture()
    {
        defaultRenderState() = PDefaultRenderStateGL{};
        PGLDeviceFacts& facts = glDeviceFacts();
        facts.m_pointSizeRange[0] = 1.0f;
        facts.m_pointSizeRange[1] = 64.0f;
        facts.m_lineWidthRange[0] = 1.0f;
        facts.m_lineWidthRange[1] = 10.0f;
        facts.m_applyStencil = &applyStencilSeparate;
        // Gives the cached viewport and scissor a known starting value, since the singleton may
        // still hold those of an earlier test. The calls this causes are then dropped from the
        // log.
        m_device.setViewport(0, 0, 0, 0);
        m_gl.take();
    }
    ~RenderInterfaceFixture() override
    {
        defaultRenderState() = m_savedDefaults;
        glDeviceFacts() = m_savedFacts;
    }
};

TEST_F(RenderInterfaceFixture, PackedClearColourScalesEachByteByOneOver255)
{
    // The bytes run alpha, red, green, blue from the top: 0x80 gives alpha 128/255 and 0xFF gives
    // red 1.
    m_device.setClearColorPacked(0x80FF0000u);
    EXPECT_EQ(m_device.m_clearColour[0], 1.0f);
    EXPECT_EQ(m_device.m_clearColour[1], 0.0f);
    EXPECT_EQ(m_device.m_clearColour[2], 0.0f);
    EXPECT_FLOAT_EQ(m_device.m_clearColour[3], 128.0f / 255.0f);
    // The high word is all ones and the low word is 0x00FF0000. An alpha of 0 therefore shows that
    // the high word was ignored.
    m_device.setClearColorPacked64(0xFFFFFFFF00FF0000ull);
    EXPECT_EQ(m_device.m_clearColour[0], 1.0f) << "only the low word counts";
    EXPECT_EQ(m_device.m_clearColour[3], 0.0f);
}

TEST_F(RenderInterfaceFixture, ClearForcesTheMasksItNeedsAndRestoresThemFromTheDefaults)
{
    m_device.setClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    m_device.setClearDepth(0.5f);
    // GL applies the colour and depth masks to glClear as well. With these defaults an unforced
    // clear would write just red and leave depth untouched, which is why clear opens both masks
    // first.
    defaultRenderState().m_flags = PShaderPassStateGL::kColourWriteRed; // colour mask red only, no depth write
    // 0x0B has three bits set and selects colour, depth and stencil together. After glClear the
    // masks return in reverse order with the values of the default record: depth 0, then colour 1,
    // 0, 0, 0.
    EXPECT_TRUE(m_device.clear(0x0B));
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{
                               {"glClearColor", {0.25, 0.5, 0.75, 1.0}},
                               {"glClearDepth", {0.5}},
                               {"glColorMask", {1, 1, 1, 1}},
                               {"glDepthMask", {1}},
                               {"glClear", {GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}},
                               {"glDepthMask", {0}},
                               {"glColorMask", {1, 0, 0, 0}},
                           }));
    // Bit 4 selects none of the three buffers. The clear values are still sent and the result is
    // still true, but no mask is changed and glClear is not called.
    EXPECT_TRUE(m_device.clear(4));
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glClearColor", {0.25, 0.5, 0.75, 1.0}}, {"glClearDepth", {0.5}}}));
}

TEST_F(RenderInterfaceFixture, ViewportAndScissorSendOnlyWhatChanged)
{
    // The fixture left both rectangles at zero, so viewport and scissor both differ and both are
    // sent. Setting the viewport also turns the scissor test on.
    m_device.setViewport(0, 0, 640, 480);
    EXPECT_EQ(m_gl.names(), (std::vector<std::string>{"glViewport", "glEnable", "glScissor"}));
    m_gl.take();
    m_device.setViewport(0, 0, 640, 480);
    EXPECT_TRUE(m_gl.take().empty()) << "both equal: nothing";
    m_device.setScissor(10, 10, 20, 20);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glScissor", {10, 10, 20, 20}}})) << "no enable";
    m_device.setScissor(10, 10, 20, 20);
    EXPECT_TRUE(m_gl.take().empty());
    // The viewport itself is unchanged, so glViewport is left out. The scissor still holds 10, 10,
    // 20, 20 from the direct call, differs from the viewport rectangle and is sent again.
    m_device.setViewport(0, 0, 640, 480);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glEnable", {GL_SCISSOR_TEST}}, {"glScissor", {0, 0, 640, 480}}}))
        << "the viewport resets the scissor";
}

TEST_F(RenderInterfaceFixture, BuffersBindThroughTheCache)
{
    const uint32_t vertex = m_device.createVertexBuffer(64);
    // Creation already bound the buffer, so mapping and unmapping find it in the cache. That is
    // why one glBindBuffer serves all three steps.
    m_device.mapVertexBuffer(vertex, GL_WRITE_ONLY);
    m_device.unmapVertexBuffer(vertex);
    EXPECT_EQ(m_gl.names(),
              (std::vector<std::string>{"glGenBuffers", "glBindBuffer", "glBufferData", "glMapBuffer", "glUnmapBuffer"}));
    m_gl.take();
    const uint32_t pixels = m_device.createPixelBuffer(16);
    // Deleting a bound buffer resets GL's binding to zero. If the cache kept the old name, the
    // bind that follows would be skipped and the log would lack its last glBindBuffer.
    m_device.deletePixelBuffer(pixels);
    m_device.bindPixelBuffer(pixels);
    EXPECT_EQ(m_gl.names(), (std::vector<std::string>{"glGenBuffers", "glBindBuffer", "glBufferData",
                                                      "glDeleteBuffers", "glBindBuffer"}))
        << "deleting forgets the cached name";
}

TEST_F(RenderInterfaceFixture, DrawIndexedPicksItsCallAndIndexType)
{
    prepareRenderingClasses();
    struct Case {
        const char* name;
        uint8_t type;
        uint32_t minimum, maximum;
        Call expected;
    };
    // Type 8 selects unsigned int, 16 unsigned byte, and 52 stands for the remaining types, which
    // become unsigned short. Equal minimum and maximum, as in 3 and 3, select glDrawElements; a
    // real range such as 0 to 5 is passed on to glDrawRangeElements.
    const Case cases[] = {
        {"Equal range: plain", 8, 3, 3, {"glDrawElements", {GL_TRIANGLES, 6, GL_UNSIGNED_INT, 48}}},
        {"Byte indices, ranged", 16, 0, 5,
         {"glDrawRangeElements", {GL_TRIANGLES, 0, 5, 6, GL_UNSIGNED_BYTE, 48}}},
        {"Other types are shorts", 52, 1, 4,
         {"glDrawRangeElements", {GL_TRIANGLES, 1, 4, 6, GL_UNSIGNED_SHORT, 48}}},
    };
    for (const Case& c : cases) {
        PGeometry::PIndexDataBlockGL block;
        block.m_offsetInIndexBuffer = 48;
        // A shared buffer name makes the block count as created without an upload of its own. The
        // block's offset of 48 comes back as the last argument of the draw call.
        block.attachSharedBuffer(7);
        EXPECT_TRUE(m_device.drawIndexed(2, 6, {&block, 0, c.minimum, c.maximum, c.type})) << c.name;
        // Just the last call is compared, because a buffer bind may come before the draw,
        // depending on what the cache holds.
        std::vector<Call> calls = m_gl.take();
        EXPECT_EQ(calls.back(), c.expected) << c.name;
    }
    PGeometry::PIndexDataBlockGL unready;
    EXPECT_FALSE(m_device.drawIndexed(2, 6, {&unready}));
    EXPECT_TRUE(m_gl.take().empty()) << "buffers not created: nothing drawn";
    // A block with an attached buffer named 0 differs from one that has no buffer yet: the draw
    // reports success and binds, but issues no draw call. The unready block above reports failure
    // and sends nothing.
    PGeometry::PIndexDataBlockGL unnamed;
    unnamed.attachSharedBuffer(0);
    EXPECT_TRUE(m_device.drawIndexed(2, 6, {&unnamed}));
    EXPECT_EQ(m_gl.names(), std::vector<std::string>{"glBindBuffer"}) << "no name: bound, not drawn";
    m_gl.take();
    // The error makes drawArrays return false, but the calls are still made. Primitive 5 draws
    // points, and the point sprite state is switched off again even when the draw fails.
    m_gl.m_error = GL_INVALID_OPERATION;
    EXPECT_FALSE(m_device.drawArrays(5, 0, 4));
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glEnable", {GL_POINT_SPRITE}},
                                              {"glDrawArrays", {GL_POINTS, 0, 4}},
                                              {"glDisable", {GL_POINT_SPRITE}}}));
}

TEST_F(RenderInterfaceFixture, StringMarkersNeedTheirEntryPointAndAText)
{
    EXPECT_EQ(m_device.insertStringMarker(nullptr), PRESULT_NULL_POINTER);
    EXPECT_EQ(m_device.insertStringMarker("Frame"), PRESULT_OK);
    EXPECT_EQ(m_device.insertEndMarker(), PRESULT_OK);
    EXPECT_EQ(m_gl.names(), (std::vector<std::string>{"glStringMarkerGREMEDY", "glStringMarkerGREMEDY"}));
    // A null entry in the table stands for an extension the driver does not offer. The marker and
    // depth bounds methods then return PRESULT_UNSUPPORTED instead of calling through it.
    m_gl.m_table.m_glStringMarkerGREMEDY = nullptr;
    m_gl.m_table.m_glDepthBoundsEXT = nullptr;
    EXPECT_EQ(m_device.insertStringMarkerCopy("Frame"), PRESULT_UNSUPPORTED);
    EXPECT_EQ(m_device.setDepthBounds(false, 0.25f, 0.75f), PRESULT_UNSUPPORTED);
    EXPECT_EQ(defaultRenderState().m_depthBoundsMaximum, 0.75f) << "stored before the check";
}

// ---- The state cache.

TEST_F(RenderInterfaceFixture, ARestoreSendsOnlyTheGroupsThePreviousPassSet)
{
    PShaderPassStateGL blendAndOffset;
    // The two bits of 0x41 stand for the two groups this pass sets, blending and polygon offset.
    // The context remembers them as changed state, and the next apply uses that to decide what to
    // restore.
    blendAndOffset.m_importantState = 0x41;
    blendAndOffset.m_flags |= PShaderPassStateGL::kBlend | PShaderPassStateGL::kPolygonOffset;
    blendAndOffset.m_polygonOffsetFactor = 2.0f;
    PShaderPassStateGL nothing;
    PDrawContext context;
    applyRenderState(context, blendAndOffset);
    EXPECT_EQ(context.m_changedStateMask, 0x41u);
    m_gl.take();
    // The new pass sets no group, so both groups of the previous pass go back to the defaults,
    // which have blending and polygon offset off. The changed mask ends at 0.
    applyRenderState(context, nothing);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glDisable", {GL_BLEND}}, {"glDisable", {GL_POLYGON_OFFSET_FILL}}}));
    EXPECT_EQ(context.m_changedStateMask, 0u);

    applyRenderState(context, blendAndOffset);
    m_gl.take();
    // Groups that the new pass sets itself are not restored first, since its own calls overwrite
    // them. They are sent again even though the values are the same.
    applyRenderState(context, blendAndOffset);
    EXPECT_EQ(m_gl.names(), (std::vector<std::string>{"glEnable", "glBlendFunc", "glEnable", "glPolygonOffset"}))
        << "both set blending: nothing restored between";
    m_gl.take();
    restoreDefaultRenderState(context);
    EXPECT_EQ(m_gl.names(), (std::vector<std::string>{"glDisable", "glDisable"}));
    m_gl.take();
    // The first restore cleared the changed mask, so a second one has nothing left to send.
    restoreDefaultRenderState(context);
    EXPECT_TRUE(m_gl.take().empty());
}

TEST_F(RenderInterfaceFixture, BlendFactorsUseTheSeparateCallOnlyWhenTheyDiffer)
{
    // The setter sends its calls and also stores the factors in the default record. Applying that
    // record's blend group then repeats the same calls, which is why each pair appears twice in
    // the expected list.
    m_device.setBlendFunc(true, 6, 7);
    defaultRenderState().apply(PShaderPassStateGL::kStateBlend);
    // Index 1 is GL_ONE for the alpha source, while the colour source is index 6, GL_SRC_ALPHA.
    // This one difference is enough to switch to glBlendFuncSeparate.
    m_device.setBlendFuncSeparate(true, 6, 7, 1, 7);
    defaultRenderState().apply(PShaderPassStateGL::kStateBlend);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{
                               {"glEnable", {GL_BLEND}},
                               {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
                               {"glEnable", {GL_BLEND}},
                               {"glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}},
                               {"glEnable", {GL_BLEND}},
                               {"glBlendFuncSeparate", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                               {"glEnable", {GL_BLEND}},
                               {"glBlendFuncSeparate", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA}},
                           }));
}

TEST_F(RenderInterfaceFixture, SettersKeepTheDefaultRecordAsTheyLeaveGL)
{
    PDefaultRenderStateGL& state = defaultRenderState();
    m_device.setCullMode(2);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glEnable", {GL_CULL_FACE}}, {"glCullFace", {GL_BACK}},
                                              {"glFrontFace", {GL_CW}}}));
    EXPECT_EQ(state.m_faceMode, 0);
    // Mode 0 clears the culling flag and leaves the stored face values alone. The 1 that remains
    // in m_cullFaceMode equals GL_BACK minus GL_FRONT, from mode 2 above.
    m_device.setCullMode(0);
    EXPECT_EQ(state.m_faceMode, 0) << "mode 0 leaves the orientation";
    EXPECT_EQ(state.m_cullFaceMode, 1);
    EXPECT_EQ(state.m_flags & PShaderPassStateGL::kCullFace, 0u);
    m_gl.take();

    // Setters take an index into the engine's own order, while the record stores the distance from
    // the first GL constant. Here index 2 is stored as 3, because GL_LEQUAL is three after
    // GL_NEVER.
    m_device.setDepthTest(true, 2);
    EXPECT_EQ(state.m_depthTestFunc, GL_LEQUAL - GL_NEVER) << "index 2 is less-or-equal";
    // The stored values do not follow the indices here either: index 1 is stored as 4 and index 4
    // as 2, each being the GL constant minus GL_FUNC_ADD.
    m_device.setBlendEquation(1, 4);
    EXPECT_EQ(state.m_blendEquationColor, GL_FUNC_SUBTRACT - GL_FUNC_ADD);
    EXPECT_EQ(state.m_blendEquationAlpha, GL_MAX - GL_FUNC_ADD);
    m_gl.take();

    m_device.setPointSize(0.0f);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glDisable", {GL_VERTEX_PROGRAM_POINT_SIZE}}, {"glPointSize", {1}}}))
        << "clamped to the range's start of 1 before the test";
    EXPECT_EQ(state.m_pointSize, 1.0f);
    // The fixture's upper limit is 64, so 100 is cut to 64. The line width of 20 further down is
    // cut to its limit of 10 in the same way.
    m_device.setPointSize(100.0f);
    EXPECT_EQ(m_gl.take().back(), (Call{"glPointSize", {64}}));
    PShaderPassStateGL programSize;
    // A pass record is tested for zero before clamping, the reverse of the setter. A stored 0
    // therefore hands the point size to the vertex program, while the size sent to GL is still
    // clamped to 1.
    programSize.m_pointSize = 0.0f;
    programSize.apply(PShaderPassStateGL::kStatePointSize);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glPointSize", {1}}, {"glEnable", {GL_VERTEX_PROGRAM_POINT_SIZE}}}));
    m_device.setLineWidth(20.0f);
    EXPECT_EQ(m_gl.take(), (std::vector<Call>{{"glLineWidth", {10}}}));
}

TEST_F(RenderInterfaceFixture, EachStencilRoutineSendsItsCalls)
{
    PShaderPassStateGL state;
    state.m_stencilStateFront.m_stencilFunc = GL_LEQUAL - GL_NEVER; // stored as the offset, not an index
    state.m_stencilStateFront.m_stencilFuncRef = -1;
    // Front and back get different masks, 0x0F and 0xF0, so the expected calls show which side's
    // values a routine used.
    state.m_stencilStateFront.m_stencilMask = 0x0F;
    // Operations are stored as plain GL constants, unlike the compare function, which is stored as
    // an offset.
    state.m_stencilStateBack.m_stencilOpZPass = GL_INCR;
    state.m_stencilStateBack.m_stencilMask = 0xF0;
    struct Case {
        const char* name;
        void (*routine)(const PShaderPassStateGL&);
        uint8_t mode;
        std::vector<Call> expected;
    };
    // Mode 0 is off, 1 one-sided and 2 two-sided, with the back face sent before the front.
    // Switching off still sends the front's write mask, which matters because glClear obeys it.
    // The two-side routine has to select a face before each group of plain calls. The ATI function
    // call takes one reference and one mask for both faces, so the front's -1 and 0xFF are sent
    // and the back's reference of 0 is not.
    const Case cases[] = {
        {"Separate one-sided", &applyStencilSeparate, 1,
         {{"glEnable", {GL_STENCIL_TEST}},
          {"glStencilOpSeparate", {GL_FRONT_AND_BACK, GL_KEEP, GL_KEEP, GL_KEEP}},
          {"glStencilMaskSeparate", {GL_FRONT_AND_BACK, 0x0F}},
          {"glStencilFuncSeparate", {GL_FRONT_AND_BACK, GL_LEQUAL, -1, 0xFF}}}},
        {"Separate two-sided", &applyStencilSeparate, 2,
         {{"glEnable", {GL_STENCIL_TEST}},
          {"glStencilOpSeparate", {GL_BACK, GL_KEEP, GL_KEEP, GL_INCR}},
          {"glStencilMaskSeparate", {GL_BACK, 0xF0}},
          {"glStencilFuncSeparate", {GL_BACK, GL_ALWAYS, 0, 0xFF}},
          {"glStencilOpSeparate", {GL_FRONT, GL_KEEP, GL_KEEP, GL_KEEP}},
          {"glStencilMaskSeparate", {GL_FRONT, 0x0F}},
          {"glStencilFuncSeparate", {GL_FRONT, GL_LEQUAL, -1, 0xFF}}}},
        {"Separate off", &applyStencilSeparate, 0, {{"glDisable", {GL_STENCIL_TEST}}, {"glStencilMask", {0x0F}}}},
        {"Two-side one-sided uses the front for the back", &applyStencilTwoSide, 1,
         {{"glEnable", {GL_STENCIL_TEST}},
          {"glEnable", {GL_STENCIL_TEST_TWO_SIDE_EXT}},
          {"glActiveStencilFaceEXT", {GL_BACK}},
          {"glStencilOp", {GL_KEEP, GL_KEEP, GL_KEEP}},
          {"glStencilMask", {0x0F}},
          {"glStencilFunc", {GL_LEQUAL, -1, 0xFF}},
          {"glActiveStencilFaceEXT", {GL_FRONT}},
          {"glStencilOp", {GL_KEEP, GL_KEEP, GL_KEEP}},
          {"glStencilMask", {0x0F}},
          {"glStencilFunc", {GL_LEQUAL, -1, 0xFF}}}},
        {"Two-side off", &applyStencilTwoSide, 0,
         {{"glDisable", {GL_STENCIL_TEST_TWO_SIDE_EXT}}, {"glDisable", {GL_STENCIL_TEST}}, {"glStencilMask", {0x0F}}}},
        {"ATI sets no write mask", &applyStencilATI, 2,
         {{"glEnable", {GL_STENCIL_TEST}},
          {"glStencilOpSeparateATI", {GL_BACK, GL_KEEP, GL_KEEP, GL_INCR}},
          {"glStencilOpSeparateATI", {GL_FRONT, GL_KEEP, GL_KEEP, GL_KEEP}},
          {"glStencilFuncSeparateATI", {GL_LEQUAL, GL_ALWAYS, -1, 0xFF}}}},
        {"ATI off", &applyStencilATI, 0, {{"glDisable", {GL_STENCIL_TEST}}, {"glStencilMask", {0x0F}}}},
        {"None", &applyStencilNone, 2, {}},
    };
    for (const Case& c : cases) {
        // All cases share one record and differ just in the mode. Taking the log after each
        // routine keeps its calls out of the next case.
        state.m_stencilMode = c.mode;
        c.routine(state);
        EXPECT_EQ(m_gl.take(), c.expected) << c.name;
    }
    // The setter reaches its routine through this pointer in the device facts. With the routine
    // that does nothing in place, the checks below show that the record is filled in regardless of
    // GL support.
    glDeviceFacts().m_applyStencil = &applyStencilNone;
    m_device.setStencil(true, 3, 1, 0xFF, 0, 0, 2, 0xFF, 7, 0, 0xFF, 0, 0, 0, 0xFF);
    EXPECT_TRUE(m_gl.take().empty()) << "no stencil entry points: GL untouched";
    EXPECT_EQ(defaultRenderState().m_stencilMode, 2) << "the setter always stores two-sided stencil";
    // The front's pass operation was given as index 2, which the setter turned into GL_REPLACE
    // before storing it.
    EXPECT_EQ(defaultRenderState().m_stencilStateFront.m_stencilOpZPass, GL_REPLACE);
}

TEST(PShaderPassStateGL, DefaultsAndRegisteredMemberOrder)
{
    prepareRenderingClasses();
    const PShaderPassStateGL state;
    EXPECT_EQ(state.m_flags, 0x18Fu);
    // With no group bit set, a default pass sends no state of its own.
    EXPECT_EQ(state.m_importantState, 0u);
    // The value is an offset: 2 is GL_FILL minus GL_POINT. The stencil function value 7 below is
    // GL_ALWAYS minus GL_NEVER in the same way.
    EXPECT_EQ(state.m_polygonModeMode, 2);
    for (const PStencilSideStateGL* side : {&state.m_stencilStateFront, &state.m_stencilStateBack}) {
        EXPECT_EQ(side->m_stencilOpFail, GL_KEEP);
        EXPECT_EQ(side->m_stencilOpZFail, GL_KEEP);
        EXPECT_EQ(side->m_stencilOpZPass, GL_KEEP);
        EXPECT_EQ(side->m_stencilFunc, 7);
        EXPECT_EQ(side->m_stencilFuncRef, 0);
        EXPECT_EQ(side->m_stencilFuncMask, 0xFF);
        EXPECT_EQ(side->m_stencilMask, 0xFF);
    }
    const PDefaultRenderStateGL defaults;
    EXPECT_EQ(defaults.m_depthBoundsEnable, 1);
    EXPECT_EQ(defaults.m_depthBoundsMaximum, 1.0f);

    // Walks the descriptor's member list from first to next until null. The names keep their
    // registration order, so the comparisons below fail on a swapped member as well as on a
    // missing one.
    auto names = [](PClassDescriptor* d) {
        std::vector<std::string> result;
        for (const PClassMember* m = d->getDataMembers().first(); m; m = d->getDataMembers().next(m))
            result.push_back(m->getName());
        return result;
    };
    EXPECT_EQ(names(getTypeDescriptor<PStencilSideStateGL>()),
              (std::vector<std::string>{"m_stencilFunc", "m_stencilFuncRef", "m_stencilFuncMask", "m_stencilOpFail",
                                        "m_stencilOpZFail", "m_stencilOpZPass", "m_stencilMask"}));
    EXPECT_EQ(names(getTypeDescriptor<PShaderPassStateGL>()),
              (std::vector<std::string>{"m_alphaFunc", "m_alphaFuncRefValue", "m_blendSourceColor",
                                        "m_blendDestinationColor", "m_blendSourceAlpha", "m_blendDestinationAlpha",
                                        "m_blendColor", "m_blendEquationColor", "m_blendEquationAlpha",
                                        "m_depthTestFunc", "m_cullFaceMode", "m_faceMode", "m_stencilMode",
                                        "m_stencilStateFront", "m_stencilStateBack", "m_polygonOffsetFactor",
                                        "m_polygonOffsetUnits", "m_lineWidth", "m_pointSize", "m_pointTexCoordMask",
                                        "m_polygonModeMode", "m_flags"}));
    // The mask belongs to the base's descriptor and is not repeated in the derived list above. The
    // parent link is what connects the two lists.
    EXPECT_EQ(names(getTypeDescriptor<PShaderPassStateBase>()), std::vector<std::string>{"m_importantState"});
    EXPECT_EQ(getTypeDescriptor<PShaderPassStateGL>()->m_parent, getTypeDescriptor<PShaderPassStateBase>());
    // Memory order: the base's mask first, then the fields as the record lays them out.
    EXPECT_LT(memberOffset(&PShaderPassStateGL::m_blendColor), memberOffset(&PShaderPassStateGL::m_blendSourceColor));
    EXPECT_LT(memberOffset(&PShaderPassStateGL::m_stencilStateBack),
              memberOffset(&PShaderPassStateGL::m_polygonOffsetFactor));
    EXPECT_LT(memberOffset(&PShaderPassStateGL::m_pointTexCoordMask), memberOffset(&PShaderPassStateGL::m_flags));
}

} // namespace
