/*
 * Checks how the table of GL entry points is filled when a driver lacks some of them. A test names
 * the missing functions or extensions and calls load(), which runs the real loader against a
 * recorder; loaded() then hands back the resulting table for inspection or for calling its
 * fallbacks. Some gaps are filled by a fallback, some leave a null entry, and missing buffer or
 * framebuffer objects fail the load. Messages are captured and compared word for word. The last
 * tests cover the choice of the stencil routine and a context that cannot be made current.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PStencilRoutinesGL.h"
#include "tests/engine/gl/GLRecorder.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Call = GLRecorder::Call;

namespace {

// Keeps each printed text as a separate entry, so tests can compare the wording, the order and the
// number of messages.
struct GLMessages : PTTYCallback {
    std::vector<std::string> m_texts;
    void print(int32_t, const char* text) override { m_texts.emplace_back(text); }
};

// Loads through a recorder's entry points with chosen names or extensions missing, then calls the loaded table.
struct LoaderFixture : testing::Test {
    GLRecorder m_gl;
    GLRecorderContext m_context{m_gl};
    GLMessages m_messages;
    // Members are initialised in the order of declaration, so m_messages already exists when its
    // address is passed on. The old callback is kept for the destructor.
    PTTYCallback* m_previousCallback = setTTYCallback(&m_messages);
    PGLLoadFacts m_facts;

    // The callback, the missing names and the loaded table all outlive the fixture, so each is
    // reset here. Otherwise the callback would go on pointing to a destroyed m_messages.
    ~LoaderFixture() override
    {
        setTTYCallback(m_previousCallback);
        setGLForcedMissing({});
        clearGLEntryPoints();
    }

    PResult load(std::vector<std::string> missing)
    {
        setGLForcedMissing(std::move(missing));
        const PResult result = loadGLEntryPoints(m_context, m_facts);
        // Drops whatever calls the loading itself made, so that the next take() returns only what
        // the test caused.
        m_gl.take();
        return result;
    }

    // The loaded table, with the recorder's table set aside while it is read.
    PGLFunctions loaded()
    {
        // gl() gives the loaded table only while no other is set, and the recorder normally has
        // its own in place. The result is a copy, so it stays usable after the recorder's table is
        // put back.
        const PGLFunctions* previous = setGLFunctions(nullptr);
        PGLFunctions table = gl();
        setGLFunctions(previous);
        return table;
    }
};

TEST_F(LoaderFixture, ADriverWithEverythingLoadsTheDriversOwnEntryPointsAndNoMessage)
{
    // The extension string is a list separated by spaces, hence the leading space.
    m_gl.m_extensions += " GL_ATI_texture_float GL_EXT_depth_bounds_test GL_GREMEDY_string_marker";
    ASSERT_EQ(load({}), PRESULT_OK);
    const PGLFunctions table = loaded();
    // A fallback would be non-null too, so the address is compared with the driver's own.
    EXPECT_EQ(reinterpret_cast<void*>(table.m_glBindSampler), m_gl.procAddress("glBindSampler"));
    EXPECT_EQ(reinterpret_cast<void*>(table.m_glMapBufferRange), m_gl.procAddress("glMapBufferRange"));
    EXPECT_NE(table.m_glDepthBoundsEXT, nullptr);
    EXPECT_NE(table.m_glStringMarkerGREMEDY, nullptr);
    EXPECT_EQ(table.m_glActiveStencilFaceEXT, nullptr) << "absent from the extension string";
    EXPECT_TRUE(m_facts.m_samplerObjects);
    EXPECT_TRUE(m_facts.m_floatTextures);
    EXPECT_TRUE(m_messages.m_texts.empty());
}

TEST_F(LoaderFixture, EachMissingEntryPointGetsItsFallback)
{
    // expected lists the driver calls that the fallback makes in turn. An empty list means that
    // the entry can be called but does nothing.
    struct Case {
        const char* missing;
        void (*call)(const PGLFunctions&);
        std::vector<Call> expected;
    };
    // Without glDrawRangeElements the range 2 to 9 is dropped, while the count 6, the type and the
    // offset 32 go on to glDrawElements. Without glBlendFuncSeparate the colour factors serve for
    // alpha too, and the pair GL_ZERO, GL_ONE is lost.
    const Case cases[] = {
        {"glDrawRangeElements",
         [](const PGLFunctions& f) { f.m_glDrawRangeElements(GL_TRIANGLES, 2, 9, 6, GL_UNSIGNED_SHORT, (void*)32); },
         {{"glDrawElements", {GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, 32}}}},
        {"glBlendEquation", [](const PGLFunctions& f) { f.m_glBlendEquation(GL_MAX); }, {}},
        {"glBlendColor", [](const PGLFunctions& f) { f.m_glBlendColor(1, 1, 1, 1); }, {}},
        {"glBlendFuncSeparate",
         [](const PGLFunctions& f) { f.m_glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); },
         {{"glBlendFunc", {GL_SRC_ALPHA, GL_ONE}}}},
        {"glSecondaryColorPointer", [](const PGLFunctions& f) { f.m_glSecondaryColorPointer(3, GL_FLOAT, 0, nullptr); },
         {}},
        {"glBlendEquationSeparate",
         [](const PGLFunctions& f) {
             // One glBlendEquation cannot express different modes for colour and alpha, so the
             // first call is ignored. Equal modes are passed on, which leaves GL_MIN as the only
             // recorded call.
             f.m_glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX);
             f.m_glBlendEquationSeparate(GL_MIN, GL_MIN);
         },
         {{"glBlendEquation", {GL_MIN}}}},
        {"glGenerateMipmapEXT", [](const PGLFunctions& f) { f.m_glGenerateMipmapEXT(GL_TEXTURE_2D); }, {}},
        {"glSamplerParameteri", [](const PGLFunctions& f) { f.m_glSamplerParameteri(1, GL_TEXTURE_MIN_FILTER, 0); },
         {}},
        {"glSamplerParameterf", [](const PGLFunctions& f) { f.m_glSamplerParameterf(1, GL_TEXTURE_MIN_LOD, 0); }, {}},
        {"glDeleteSamplers",
         [](const PGLFunctions& f) {
             GLuint name = 3;
             f.m_glDeleteSamplers(1, &name);
         },
         {}},
        {"glBindSampler", [](const PGLFunctions& f) { f.m_glBindSampler(0, 3); }, {}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(load({c.missing}), PRESULT_OK) << c.missing;
        const PGLFunctions table = loaded();
        c.call(table);
        EXPECT_EQ(m_gl.take(), c.expected) << c.missing;
        // Empties the table so that the next case starts without entries from this one.
        clearGLEntryPoints();
    }
}

TEST_F(LoaderFixture, MissingSamplerObjectsWarnAndGiveNameOne)
{
    ASSERT_EQ(load({"GL_ARB_sampler_objects"}), PRESULT_OK) << "GL 4.5 still has them";
    EXPECT_TRUE(m_facts.m_samplerObjects);
    // Sampler objects became part of core GL in 3.3, so at 3.0 the extension is the only way to
    // have them.
    m_gl.m_version = "3.0 Recorder";
    ASSERT_EQ(load({"GL_ARB_sampler_objects"}), PRESULT_OK);
    EXPECT_FALSE(m_facts.m_samplerObjects);
    // The list spans both loads, so it also shows that the first one printed nothing and that the
    // other sampler fallbacks are put in without a message.
    EXPECT_EQ(m_messages.m_texts,
              (std::vector<std::string>{"GL_sampler_objects extension not found. Sampler states will not work "
                                        "correctly. Using fallback for glGenSamplers.\n",
                                        "GL_sampler_objects extension not found. Sampler states will not work "
                                        "correctly. Using fallback for glBindSampler.\n"}));
    GLuint names[3] = {};
    loaded().m_glGenSamplers(3, names);
    // Every name comes out as 1, so three of them add up to 3.
    EXPECT_EQ(names[0] + names[1] + names[2], 3u);
    EXPECT_TRUE(m_gl.take().empty()) << "the driver is never asked";
}

TEST_F(LoaderFixture, MapBufferRangeNeedsItsExtension)
{
    // The version does not make up for the extension here: under the same version that kept
    // sampler objects in the test above, this entry stays null.
    ASSERT_EQ(load({"GL_ARB_map_buffer_range"}), PRESULT_OK);
    EXPECT_EQ(loaded().m_glMapBufferRange, nullptr);
    EXPECT_EQ(m_messages.m_texts, std::vector<std::string>{"glMapBufferRange not supported\n"});
    PRenderInterface& device = PRenderInterface::getInstance();
    // The recorder's table has to be out of the way for the device to meet the null entry. It must
    // then return a null pointer instead of calling through it.
    const PGLFunctions* previous = setGLFunctions(nullptr);
    EXPECT_EQ(device.mapVertexBufferRange(1, 0, 16, GL_MAP_WRITE_BIT), nullptr);
    setGLFunctions(previous);
}

TEST_F(LoaderFixture, MissingBufferOrFramebufferObjectsFailWithTheirMessage)
{
    // The message lists the whole group of entry points with 1 for found and 0 for missing, so the
    // two names hidden here are its two zeros.
    EXPECT_EQ(load({"glUnmapBuffer", "glBufferSubData"}), PRESULT_UNSUPPORTED);
    EXPECT_EQ(m_messages.m_texts,
              std::vector<std::string>{"No IBO/VBO/PBO buffer support available.\nm_glGenBuffers 1\nm_glBindBuffer "
                                       "1\nm_glBufferData 1m_glBufferSubData 0\nm_glDeleteBuffers 1\nm_glUnmapBuffer "
                                       "0\nm_glMapBuffer 1\n"});
    EXPECT_EQ(loaded().m_glGetString, nullptr) << "a failed fill leaves the table empty";

    // Cleared so that the comparison sees the second load alone. Hiding the extension takes all
    // ten framebuffer entry points with it, hence nothing but zeros.
    m_messages.m_texts.clear();
    EXPECT_EQ(load({"GL_EXT_framebuffer_object"}), PRESULT_UNSUPPORTED);
    EXPECT_EQ(m_messages.m_texts,
              std::vector<std::string>{
                  "FBOs are not supported.m_glBindRenderbufferEXT 0\nm_glDeleteRenderbuffersEXT "
                  "0\nm_glGenRenderbuffersEXT 0\nm_glRenderbufferStorageEXT 0\n\t\t\t\t\tm_glBindFramebufferEXT "
                  "0\nm_glDeleteFramebuffersEXT 0\nm_glGenFramebuffersEXT 0\nm_glCheckFramebufferStatusEXT "
                  "0\nm_glFramebufferTexture2DEXT 0\nm_glFramebufferRenderbufferEXT 0\n"});
}

TEST_F(LoaderFixture, TheStencilRoutineFollowsTheEntryPointsFound)
{
    struct Case {
        const char* extensions;
        std::vector<std::string> missing;
        PGLDeviceFacts::StencilRoutine expected;
    };
    // Ordered from most to least preferred. One missing function of the separate group is enough
    // to rule that routine out; with both extensions present the two-sided routine wins over the
    // ATI one.
    const Case cases[] = {
        {"", {}, &applyStencilSeparate},
        {" GL_EXT_stencil_two_side GL_ATI_separate_stencil", {"glStencilMaskSeparate"}, &applyStencilTwoSide},
        {" GL_ATI_separate_stencil", {"glStencilOpSeparate"}, &applyStencilATI},
        {"", {"glStencilFuncSeparate"}, &applyStencilNone},
    };
    // Each case appends to this string, so extensions from an earlier case do not carry over.
    const std::string base = m_gl.m_extensions;
    for (const Case& c : cases) {
        m_gl.m_extensions = base + c.extensions;
        ASSERT_EQ(load(c.missing), PRESULT_OK);
        const PGLFunctions* previous = setGLFunctions(nullptr);
        EXPECT_EQ(chooseStencilRoutine(), c.expected) << c.extensions;
        setGLFunctions(previous);
    }
}

TEST_F(LoaderFixture, MakingTheContextCurrentTriesOnceAndReportsAFailure)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    PRenderDevice record{nullptr, &m_context, 32, 16};
    ASSERT_EQ(device.initialize(&record), PRESULT_OK);
    // initialize makes the context current as well, so the count restarts here to cover the lock
    // alone.
    m_context.m_makeCurrentCalls = 0;
    m_context.m_failMakeCurrent = true;
    {
        // The scope closes before the count is read, so the 1 covers the lock's destructor as well
        // as its constructor.
        PRenderContextLock hold;
    }
    EXPECT_EQ(m_context.m_makeCurrentCalls, 1) << "no retry loop";
    EXPECT_EQ(m_messages.m_texts.back(), "Unable to make the OpenGL context current on this thread\n");
    m_context.m_failMakeCurrent = false;
    device.shutdown();
    EXPECT_EQ(device.getContext(), nullptr);

    // A failed initialize must not keep the context: the device is a shared instance, while
    // m_context goes away with this fixture.
    m_context.m_failMakeCurrent = true;
    EXPECT_EQ(device.initialize(&record), PRESULT_UNKNOWN_ERROR);
    EXPECT_EQ(device.getContext(), nullptr);
}

} // namespace
