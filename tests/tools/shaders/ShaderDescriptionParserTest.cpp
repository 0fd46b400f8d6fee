/*
 * Checks how description text is turned into a ShaderDescription and which message each kind of
 * damage causes. The parser gets its GLSL through a callback, so most tests run on strings, with
 * serve() answering for a few file names. One test reads a text with every kind of line and checks
 * the fields it fills, and a table of damaged texts is matched against complete messages. The last
 * test uses real files, to cover parseFile() and the way it finds GLSL.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/shaders/ShaderDescriptionParser.h"

using ShaderTool::ShaderDescription;
using ShaderTool::ShaderDescriptionParser;

namespace fs = std::filesystem;

namespace {

// Returning false means the file cannot be read, while returning true with an empty text means it
// was read and holds nothing; the parser reports the two differently. The name is put into the
// text so that a test can tell which file ended up in which program.
bool serve(const std::string& name, std::string& text)
{
    if (name == "empty.glsl") {
        text.clear();
        return true;
    }
    if (name != "a.glsl" && name != "b.glsl")
        return false;
    text = "void main() {} // " + name;
    return true;
}

// Every form a line may take: comments, tabs, CRLF ends, optional words, each render state.
TEST(ShaderDescriptionParser, ReadsEveryForm)
{
    // The last line has no line break, so the parser also has to accept a statement that ends with
    // the text.
    const std::string text = "\t# whole-line comment\r\n"
                             "effect  Shaders/All.cgfx   # trailing comment\r\n"
                             "\r\n"
                             "switches ORTHO_CAMERA\tNUM_LIGHTS\n"
                             "switches LOD_BLEND\n"
                             "lights PointLight\n"
                             "shadows PCFShadowMap CascadedShadowMap\n"
                             "max_lights 4\n"
                             "material_switch MODE additive\n"
                             "material\n"
                             "param bones boneTransforms float4x3 array 40\n"
                             "param lightColor1 lightColor float4 slot 1 array 2\n"
                             "param shadow shadowMap none\n"
                             "stream position Vertex float3\n"
                             "stream uv1 ST float2 index 1\n"
                             "pass Opaque\n"
                             "vertex a.glsl\n"
                             "fragment b.glsl\n"
                             "blend one one\n"
                             "blend_equation reverse_subtract\n"
                             "cull front\n"
                             "depth_test off\n"
                             "depth_write on\n"
                             "pass Transparent\n"
                             "fragment b.glsl\n"
                             "blend off\n"
                             "cull off";
    ShaderDescription d;
    std::string error;
    ASSERT_TRUE(ShaderDescriptionParser::parse(text, "all.shader", serve, d, error)) << error;
    EXPECT_EQ(d.m_effectFile, "Shaders/All.cgfx");
    // Two from the first switches line and one from the second: repeated lines add to the list and
    // do not replace it.
    ASSERT_EQ(d.m_switches.size(), 3u);
    EXPECT_EQ(d.m_switches[2].m_name, "LOD_BLEND");
    EXPECT_EQ(d.m_switches[2].m_line, 5u);
    EXPECT_EQ(d.m_shadowTypes.size(), 2u);
    EXPECT_EQ(d.m_maxLightCount, 4u);
    ASSERT_EQ(d.m_materialSwitches.size(), 1u);
    EXPECT_EQ(d.m_materialSwitches[0].m_value, "additive");
    EXPECT_TRUE(d.m_material);
    ASSERT_EQ(d.m_parameters.size(), 3u);
    // Names become numeric codes while parsing: boneTransforms gives 143 and float4x3 gives 48.
    EXPECT_EQ(d.m_parameters[0].m_parameterType, 143);
    EXPECT_EQ(d.m_parameters[0].m_dataType, 48);
    EXPECT_EQ(d.m_parameters[0].m_arrayElementCount, 40);
    // This line puts slot before array, while the parser's own usage message names array first, so
    // a parser with that fixed order would fail here.
    EXPECT_EQ(d.m_parameters[1].m_lightSlot, 1);
    EXPECT_EQ(d.m_parameters[1].m_arrayElementCount, 2);
    EXPECT_EQ(d.m_parameters[2].m_parameterType, 217) << "shadowMap is shadowMapSplit0";
    // The data type 'none' has a code of its own and is accepted for a parameter. For a stream it
    // is an error, as the StreamWithoutType case shows.
    EXPECT_EQ(d.m_parameters[2].m_dataType, 52);
    ASSERT_EQ(d.m_streams.size(), 2u);
    EXPECT_EQ(d.m_streams[1].m_index, 1);
    EXPECT_EQ(d.m_streams[1].m_renderDataType, "ST");
    ASSERT_EQ(d.m_passes.size(), 2u);
    const ShaderDescription::Pass& first = d.m_passes[0];
    // The text is what the callback returned for the name on the vertex line; for the fragment
    // program the check is that the file name is kept as well.
    EXPECT_EQ(first.m_vertexText, "void main() {} // a.glsl");
    EXPECT_EQ(first.m_fragmentFile, "b.glsl");
    // Each state has two fields: m_sets... tells that the pass has such a line, the other holds
    // its value. That keeps 'blend off' apart from a pass that says nothing about blending.
    EXPECT_TRUE(first.m_setsBlend && first.m_blend);
    EXPECT_EQ(first.m_blendSource, 1);
    EXPECT_TRUE(first.m_setsBlendEquation);
    EXPECT_EQ(first.m_blendEquation, 0x800B - 0x8006) << "GL_FUNC_REVERSE_SUBTRACT as an offset from GL_FUNC_ADD";
    EXPECT_TRUE(first.m_setsCull && first.m_cull);
    EXPECT_EQ(first.m_cullFaceMode, 0);
    EXPECT_TRUE(first.m_setsDepthTest && !first.m_depthTest);
    EXPECT_TRUE(first.m_setsDepthWrite && first.m_depthWrite);
    const ShaderDescription::Pass& second = d.m_passes[1];
    // A pass without a vertex line still parses and leaves the text empty.
    EXPECT_TRUE(second.m_vertexText.empty());
    EXPECT_TRUE(second.m_setsBlend && !second.m_blend);
    EXPECT_TRUE(second.m_setsCull && !second.m_cull);
    // The first pass sets the depth test and a blend equation and this one does not, so states
    // must not carry over from one pass to the next.
    EXPECT_FALSE(second.m_setsDepthTest);
    EXPECT_FALSE(second.m_setsBlendEquation);
}

// The text is a std::string and not a plain pointer because one case contains a NUL byte, at which
// a C string would end.
struct Damaged {
    const char* name;
    std::string text;
    const char* message;
};

class DamagedDescriptions : public ::testing::TestWithParam<Damaged> {};

// Compares the complete message, so a change in wording or in the line number fails as well.
// Faults of the text as a whole, such as a missing effect line, carry the file name without a
// line.
TEST_P(DamagedDescriptions, NameTheirFileAndLine)
{
    ShaderDescription d;
    std::string error;
    EXPECT_FALSE(ShaderDescriptionParser::parse(GetParam().text, "x.shader", serve, d, error));
    EXPECT_EQ(error, GetParam().message);
}

// A duplicate is reported at its second occurrence and is decided by name alone: parameter p is
// refused again although its type differs. Switch names are compared without regard to case. The
// numeric cases sit just outside their ranges: slot 4 where 0 to 3 are allowed, index 256 where
// 255 is the highest, and an array of 0 where 1 is the lowest. The NulByte text passes its length
// of 11, counting the NUL, so that the bytes after it are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedDescriptions,
    ::testing::Values(
        Damaged{"Empty", "", "x.shader: no effect line"},
        Damaged{"NoEffect", "switches NUM_LIGHTS\n", "x.shader: no effect line"},
        Damaged{"SecondEffect", "effect a\neffect b\n", "x.shader:2: a second 'effect' line"},
        Damaged{"EffectWithoutName", "effect\n", "x.shader:1: 'effect' takes 1 arguments"},
        Damaged{"UnknownStatement", "effect a\ntechnique b\n", "x.shader:2: unknown statement 'technique'"},
        Damaged{"SwitchTwice", "effect a\nswitches LOD_BLEND\nswitches lod_blend\n",
                "x.shader:3: 'lod_blend' is listed twice"},
        Damaged{"MaxLightsNotANumber", "effect a\nmax_lights two\n",
                "x.shader:2: 'two' is not a number from 0 to 4"},
        Damaged{"MaxLightsSigned", "effect a\nmax_lights -1\n", "x.shader:2: '-1' is not a number from 0 to 4"},
        Damaged{"ArrayOfNone", "effect a\nparam p color float4 array 0\n",
                "x.shader:2: '0' is not a number from 1 to 65535"},
        Damaged{"SlotTooHigh", "effect a\nparam p lightColor float4 slot 4\n",
                "x.shader:2: '4' is not a number from 0 to 3"},
        Damaged{"SlotOfMaterialValue", "effect a\nparam p color float4 slot 1\n",
                "x.shader:2: only light parameters read a light slot"},
        Damaged{"ParamWordTwice", "effect a\nparam p color float4 array 2 array 3\n",
                "x.shader:2: unexpected 'array' in 'param'"},
        Damaged{"ParamShort", "effect a\nparam p color\n",
                "x.shader:2: 'param' takes a name, a type, a data type and optionally 'array <n>' and 'slot <n>'"},
        Damaged{"ParamTwice", "effect a\nparam p color float4\nparam p texture none\n",
                "x.shader:3: parameter 'p' is listed twice"},
        Damaged{"StreamWithoutType", "effect a\nstream s Vertex none\n",
                "x.shader:2: unknown data type 'none' of a stream"},
        Damaged{"StreamIndexTooHigh", "effect a\nstream s Vertex float3 index 256\n",
                "x.shader:2: '256' is not a number from 0 to 255"},
        Damaged{"StreamTwice", "effect a\nstream s Vertex float3\nstream s ST float2\n",
                "x.shader:3: stream 's' is listed twice"},
        Damaged{"ProgramBeforePass", "effect a\nvertex a.glsl\n", "x.shader:2: 'vertex' comes before any pass"},
        Damaged{"StateBeforePass", "effect a\ncull back\n", "x.shader:2: 'cull' comes before any pass"},
        Damaged{"MissingGLSL", "effect a\npass Opaque\nfragment c.glsl\n",
                "x.shader:3: cannot read the GLSL file 'c.glsl'"},
        Damaged{"EmptyGLSL", "effect a\npass Opaque\nfragment empty.glsl\n",
                "x.shader:3: the GLSL file 'empty.glsl' is empty"},
        Damaged{"SecondProgram", "effect a\npass Opaque\nvertex a.glsl\nvertex b.glsl\n",
                "x.shader:4: the pass has a vertex program already"},
        Damaged{"BlendFactor", "effect a\npass Opaque\nblend one two\n", "x.shader:3: unknown blend factor 'two'"},
        Damaged{"MaterialTwice", "effect a\nmaterial\nmaterial\n", "x.shader:3: a second 'material' line"},
        Damaged{"MaterialArgument", "effect a\nmaterial x\n", "x.shader:2: 'material' takes 0 arguments"},
        Damaged{"BlendEquation", "effect a\npass Opaque\nblend_equation sideways\n",
                "x.shader:3: unknown blend equation 'sideways'"},
        Damaged{"BlendOn", "effect a\npass Opaque\nblend on\n", "x.shader:3: 'blend' takes 'off' or two factors"},
        Damaged{"DepthMaybe", "effect a\npass Opaque\ndepth_write maybe\n",
                "x.shader:3: 'maybe' is neither on nor off"},
        Damaged{"CullSideways", "effect a\npass Opaque\ncull sideways\n",
                "x.shader:3: 'cull' takes off, back or front"},
        Damaged{"NulByte", std::string("effect a\0b\n", 11), "x.shader: not a text file"}),
    [](const auto& info) { return std::string(info.param.name); });

// The description names flat.frag without a folder, so the parse succeeds only if the name is
// resolved against the description's own folder and not the working directory.
TEST(ShaderDescriptionParser, FileReadsGLSLBesideIt)
{
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path folder = fs::temp_directory_path() / ("shader_parse_" + std::to_string(getpid()));
    fs::create_directories(folder);
    { std::ofstream(folder / "flat.frag") << "void main() { gl_FragColor = vec4(1.0); }\n"; }
    { std::ofstream(folder / "flat.shader") << "effect Flat\npass Opaque\nfragment flat.frag\n"; }
    ShaderDescription d;
    std::string error;
    // Both streams above are closed by their inner braces, so their content is in the files before
    // this call opens them.
    EXPECT_TRUE(ShaderDescriptionParser::parseFile((folder / "flat.shader").string(), d, error)) << error;
    ASSERT_EQ(d.m_passes.size(), 1u);
    EXPECT_NE(d.m_passes[0].m_fragmentText.find("gl_FragColor"), std::string::npos);
    // The path is kept as it was passed in, and the message below begins with the path in the same
    // form.
    EXPECT_EQ(d.m_sourceName, (folder / "flat.shader").string());

    // The description itself cannot be opened here, so the message has a path but no line number.
    EXPECT_FALSE(ShaderDescriptionParser::parseFile((folder / "none.shader").string(), d, error));
    EXPECT_EQ(error, (folder / "none.shader").string() + ": cannot read the description");
    fs::remove_all(folder);
}

} // namespace
