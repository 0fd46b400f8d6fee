// The shader description: one effect per file, one statement per line, words separated by blanks or tabs; '#'
// starts a comment that runs to the end of the line; blank lines are skipped.
//
//   effect <name>                      the effect's file name kept in the cluster (required, once)
//   switches <SWITCH> ...              context switches in key order, e.g. ORTHO_CAMERA NUM_LIGHTS (each once)
//   lights <LightType> ...             supported light types, e.g. PointLight SpotLight
//   shadows <ShadowCasterType> ...     supported shadow-caster types, e.g. PCFShadowMap
//   max_lights <0..4>                  most lights a draw uses (NUM_LIGHTS)
//   material_switch <NAME> <VALUE>     a material switch of the variant; its programs get -D<NAME>=<VALUE>
//   material                           the cluster also holds a material of the variant (its values all zero),
//                                      for users that take an effect cluster's first material (once)
//   param <name> <type> <dataType> [array <1..65535>] [slot <0..3>]
//                                      a shader parameter: its uniform name, its parameter type (modelviewproj,
//                                      color, texture, lightColor, ...) and data type (below); slot: the light
//                                      a light parameter reads
//   stream <name> <RenderDataType> <dataType> [index <0..255>]
//                                      a vertex input: attribute name, the render data type feeding it (Vertex,
//                                      ST, Color, ...), its data type and index among inputs of that type
//   pass <PassType>                    starts a pass of that scene render pass type; the lines below set it
//   vertex <file.glsl>                 the pass's vertex program (files relative to the description's folder)
//   fragment <file.glsl>               its fragment program
//   blend off | blend <source> <destination>
//                                      factors: zero one src_color one_minus_src_color src_alpha
//                                      one_minus_src_alpha dst_alpha one_minus_dst_alpha dst_color
//                                      one_minus_dst_color
//   blend_equation add | subtract | reverse_subtract | min | max
//                                      how source and destination combine (the same for colour and alpha);
//                                      reverse_subtract takes the source from the destination
//   depth_test on|off, depth_write on|off, cull off|back|front
//
// Data types: float float2 float3 float4, half..half4, int..int4, ushort..ushort4, ubyte..ubyte4,
// short..short4, float4x3, float4x4, none (textures).
#include "tools/shaders/ShaderDescriptionParser.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

namespace ShaderTool {

namespace {

// The code is 32 bits wide so that one lookUp() serves all the tables; callers narrow it to their
// field's width, which the values in a table must therefore fit.
struct NamedCode {
    const char* m_name;
    uint32_t m_code;
};

// The values matter beyond this table: parameter() takes codes from 192 up for light parameters,
// so a new light type belongs in that range and has to fit 8 bits. Two names may share a code, as
// shadowMap and shadowMapSplit0 do with 217.
constexpr NamedCode kParameterTypes[] = {
    {"eyeDirectionWS", 0}, {"eyePositionWS", 1}, {"projection", 2}, {"view", 3}, {"viewi", 4}, {"viewit", 5},
    {"viewprojection", 6}, {"cameraNearFar", 7}, {"cameraNearTimesFar", 8}, {"cameraFarMinusNear", 9},
    {"cameraFarMinusNearI", 10}, {"cameraAspectRatio", 11}, {"viewportWidthHeight", 12},
    {"viewportWidthHeightInv", 13}, {"screenWidthHeight", 14}, {"screenWidthHeightInv", 15},
    {"globalAmbientColor", 16}, {"ditherNoiseTexture", 17}, {"constant", 64}, {"color", 65}, {"texture", 66},
    {"texture3d", 67}, {"textureCube", 68}, {"custom", 69}, {"unknown", 70}, {"eyeDirectionOS", 128},
    {"eyePositionOS", 129}, {"model", 130}, {"modelview", 131}, {"modelviewproj", 132}, {"modeli", 133},
    {"modelviewi", 134}, {"modelviewproji", 135}, {"modelit", 136}, {"modelviewit", 137}, {"modelviewprojit", 138},
    {"modelt", 139}, {"modelviewt", 140}, {"modelviewprojt", 141}, {"boneCount", 142}, {"boneTransforms", 143},
    {"lightColor", 192}, {"lightIntensity", 193}, {"lightColorIntensity", 194}, {"lightAttenuation", 195},
    {"lightInnerConeAngle", 196}, {"lightOuterConeAngle", 197}, {"lightCosInnerConeAngle", 198},
    {"lightCosOuterConeAngle", 199}, {"lightSpotAngles", 200}, {"lightDirectionOS", 201}, {"lightPositionOS", 202},
    {"lightDirectionWS", 203}, {"lightPositionWS", 204}, {"lightDirectionCS", 205}, {"lightPositionCS", 206},
    {"combinedlightattenuationcoeff0", 207}, {"combinedlightattenuationcoeff1", 208},
    {"combinedlightspotcoeff0", 209}, {"combinedlightspotcoeff1", 210}, {"shadowTransformSplit0", 211},
    {"shadowTransform", 211}, {"shadowTransformSplit1", 212}, {"shadowTransformSplit2", 213},
    {"shadowTransformSplit3", 214}, {"shadowTransformArray", 215}, {"shadowSplitDistances", 216},
    {"shadowMapSplit0", 217}, {"shadowMap", 217}, {"shadowMapSplit1", 218}, {"shadowMapSplit2", 219},
    {"shadowMapSplit3", 220}, {"lodBlendValue", 222},
};

// 52 matches the default data type in ShaderDescription. A parameter may use it, while stream()
// refuses it.
constexpr NamedCode kDataTypes[] = {
    {"float", 0}, {"float2", 1}, {"float3", 2}, {"float4", 3}, {"half", 4}, {"half2", 5}, {"half3", 6},
    {"half4", 7}, {"int", 8}, {"int2", 9}, {"int3", 10}, {"int4", 11}, {"ushort", 12}, {"ushort2", 13},
    {"ushort3", 14}, {"ushort4", 15}, {"ubyte", 16}, {"ubyte2", 17}, {"ubyte3", 18}, {"ubyte4", 19},
    {"short", 20}, {"short2", 21}, {"short3", 22}, {"short4", 23}, {"float4x3", 48}, {"float4x4", 49},
    {"none", 52},
};

// Offsets from GL_FUNC_ADD, as the pass state keeps them.
constexpr NamedCode kBlendEquations[] = {
    {"add", 0}, {"min", 1}, {"max", 2}, {"subtract", 4}, {"reverse_subtract", 5},
};

// These are OpenGL's own enum values, for example 0x302 for GL_SRC_ALPHA; they need the 16-bit
// fields of the pass.
constexpr NamedCode kBlendFactors[] = {
    {"zero", 0}, {"one", 1}, {"src_color", 0x300}, {"one_minus_src_color", 0x301}, {"src_alpha", 0x302},
    {"one_minus_src_alpha", 0x303}, {"dst_alpha", 0x304}, {"one_minus_dst_alpha", 0x305}, {"dst_color", 0x306},
    {"one_minus_dst_color", 0x307},
};

// Compares names exactly, case included, and leaves `code` untouched when the name is not in the
// table. The order of a table's rows has no effect as long as its names differ.
template <size_t N>
bool lookUp(const NamedCode (&table)[N], const std::string& name, uint32_t& code)
{
    for (const NamedCode& entry : table)
        if (name == entry.m_name) {
            code = entry.m_code;
            return true;
        }
    return false;
}

// Folds only the ASCII letters, by adding 32 ('A' 65 becomes 'a' 97), so the result does not
// depend on the locale and other bytes must match exactly.
bool equalsNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : char(c); };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Carriage return counts as a blank, so a file with CRLF line ends does not leave one stuck to the
// last word. A '#' also ends a word it touches: "cull off#x" gives "cull" and "off". A blank or
// comment line gives an empty list, and no word in the list is ever empty.
std::vector<std::string> splitWords(const std::string& line)
{
    std::vector<std::string> words;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        // The word scan below stops at '#' without passing it, so a comment that touches a word is
        // caught here on the next round.
        if (at >= line.size() || line[at] == '#')
            break;
        size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
            ++end;
        words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Parses one text into one description. run() splits the lines, statement() picks the handler by
// the first word, and a handler that finds a mistake returns fail(), which stores the message and
// ends the parse. It holds references to the name, the loader and the result, which must outlive
// it. Line number and message start fresh only on construction, so use a new Parser for each text.
class Parser {
public:
    Parser(const std::string& sourceName, const ShaderDescriptionParser::FileLoader& loadFile,
           ShaderDescription& out)
        : m_sourceName(sourceName), m_loadFile(loadFile), m_out(out)
    {
    }

    // Stops at the first bad statement, so at most one message comes back. On failure `m_out`
    // keeps what was read up to then, and callers should use it only after true; on success
    // `error` is not written.
    bool run(const std::string& text, std::string& error)
    {
        // Several handlers append or test for earlier values, so leftovers from a previous use of
        // the object would show up as duplicates.
        m_out = ShaderDescription{};
        m_out.m_sourceName = m_sourceName;
        if (text.find('\0') != std::string::npos) {
            error = m_sourceName + ": not a text file";
            return false;
        }
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            // Counts blank and comment lines too, which keeps the numbers in messages equal to
            // those in a text editor.
            ++m_line;
            const std::vector<std::string> words = splitWords(line);
            if (!words.empty() && !statement(words))
                break;
        }
        // A missing effect line belongs to no single line, so the number is set to 0 and fail()
        // leaves it out. The test for an empty message keeps an earlier error from being replaced
        // by this one.
        if (m_message.empty() && m_out.m_effectFile.empty()) {
            m_line = 0;
            fail("no effect line");
        }
        if (m_message.empty())
            return true;
        error = m_message;
        return false;
    }

private:
    bool fail(const std::string& message)
    {
        m_message = m_sourceName + (m_line ? ":" + std::to_string(m_line) : std::string()) + ": " + message;
        return false;
    }

    // Limits are for the arguments without the keyword: "blend one zero" has three words and
    // counts as 2. `words` must not be empty, or the unsigned subtraction would wrap; run() skips
    // empty lines for that reason.
    bool count(const std::vector<std::string>& words, size_t least, size_t most)
    {
        if (words.size() - 1 >= least && words.size() - 1 <= most)
            return true;
        return fail("'" + words[0] + "' takes " +
                    (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                    " arguments");
    }

    // Accepts plain decimal digits only. "3x" and "0x10" fail because parsing stops before the end
    // of the word, "-1" because the type is unsigned, and a number too large for 32 bits through
    // `fault`. A number outside the limits has already been written to `value` when this returns
    // false.
    bool number(const std::string& word, uint32_t least, uint32_t most, uint32_t& value)
    {
        const char* end = word.data() + word.size();
        const auto [at, fault] = std::from_chars(word.data(), end, value);
        if (fault == std::errc() && at == end && value >= least && value <= most)
            return true;
        return fail("'" + word + "' is not a number from " + std::to_string(least) + " to " + std::to_string(most));
    }

    // Leaves `value` as it was when the word is neither of the two.
    bool onOff(const std::string& word, bool& value)
    {
        if (word == "on" || word == "off") {
            value = word == "on";
            return true;
        }
        return fail("'" + word + "' is neither on nor off");
    }

    // Adds to the list instead of replacing it, so a keyword may be spread over several lines and
    // duplicates are found across them. Case is ignored in that test, so PointLight and pointlight
    // clash, but the name is stored as written. A keyword without names is accepted and adds
    // nothing.
    bool names(const std::vector<std::string>& words, std::vector<ShaderDescription::Named>& list)
    {
        for (size_t i = 1; i < words.size(); ++i) {
            for (const ShaderDescription::Named& listed : list)
                if (equalsNoCase(listed.m_name, words[i]))
                    return fail("'" + words[i] + "' is listed twice");
            list.push_back({words[i], m_line});
        }
        return true;
    }

    // The pointer goes into the vector of passes, and the next 'pass' line may move its elements,
    // so use it only within the current statement. Null means that the error is already recorded.
    ShaderDescription::Pass* currentPass(const std::string& keyword)
    {
        if (m_out.m_passes.empty()) {
            fail("'" + keyword + "' comes before any pass");
            return nullptr;
        }
        return &m_out.m_passes.back();
    }

    // Serves both stages: `text` and `file` are the current pass's own fields, picked by
    // statement(). A filled `file` marks the stage as taken, so it is set last, after the GLSL
    // text has been read.
    bool program(const std::vector<std::string>& words, std::string& text, std::string& file)
    {
        ShaderDescription::Pass* pass = currentPass(words[0]);
        if (!pass || !count(words, 1, 1))
            return false;
        if (!file.empty())
            return fail("the pass has a " + words[0] + " program already");
        if (!m_loadFile || !m_loadFile(words[1], text))
            return fail("cannot read the GLSL file '" + words[1] + "'");
        // In a description an empty text stands for a stage without a program, so accepting an
        // empty file would silently drop the stage.
        if (text.empty())
            return fail("the GLSL file '" + words[1] + "' is empty");
        file = words[1];
        return true;
    }

    // Options come as pairs after the four fixed words, so the count must be 4, 6 or 8. This also
    // guarantees that words[i + 1] exists in the loop below. For example "param tint color float4
    // array 8" has six words and gives type 65, data type 3 and 8 elements.
    bool parameter(const std::vector<std::string>& words)
    {
        if (words.size() < 4 || words.size() > 8 || words.size() % 2)
            return fail("'param' takes a name, a type, a data type and optionally 'array <n>' and 'slot <n>'");
        ShaderDescription::Parameter parameter;
        parameter.m_name = words[1];
        parameter.m_line = m_line;
        uint32_t code = 0;
        if (!lookUp(kParameterTypes, words[2], code))
            return fail("unknown parameter type '" + words[2] + "'");
        parameter.m_parameterType = uint8_t(code);
        if (!lookUp(kDataTypes, words[3], code))
            return fail("unknown data type '" + words[3] + "'");
        parameter.m_dataType = uint8_t(code);
        // Set once an option has been seen; a repeated one then matches neither branch and is
        // refused as unexpected. The options may come in either order.
        bool array = false, slot = false;
        for (size_t i = 4; i < words.size(); i += 2) {
            uint32_t value = 0;
            if (words[i] == "array" && !array) {
                array = true;
                if (!number(words[i + 1], 1, 0xFFFF, value))
                    return false;
                parameter.m_arrayElementCount = uint16_t(value);
            } else if (words[i] == "slot" && !slot) {
                slot = true;
                if (!number(words[i + 1], 0, 3, value))
                    return false;
                // Relies on the numbering in kParameterTypes: lightColor (192) may have a slot,
                // boneTransforms (143) may not. Without the option the slot stays 0, for light
                // parameters as well.
                if (parameter.m_parameterType < 192)
                    return fail("only light parameters read a light slot");
                parameter.m_lightSlot = uint8_t(value);
            } else {
                return fail("unexpected '" + words[i] + "' in 'param'");
            }
        }
        // Case counts here, unlike in names(), because GLSL identifiers are case-sensitive: Tint
        // and tint are two parameters.
        for (const ShaderDescription::Parameter& listed : m_out.m_parameters)
            if (listed.m_name == parameter.m_name)
                return fail("parameter '" + parameter.m_name + "' is listed twice");
        m_out.m_parameters.push_back(parameter);
        return true;
    }

    // Takes four words, or six with 'index'. Without it the index stays 0. The render data type is
    // kept as text and not checked at this point.
    bool stream(const std::vector<std::string>& words)
    {
        if (words.size() != 4 && !(words.size() == 6 && words[4] == "index"))
            return fail("'stream' takes a name, a render data type, a data type and optionally 'index <n>'");
        ShaderDescription::Stream stream;
        stream.m_name = words[1];
        stream.m_renderDataType = words[2];
        stream.m_line = m_line;
        uint32_t code = 0;
        if (!lookUp(kDataTypes, words[3], code) || code == 52)
            return fail("unknown data type '" + words[3] + "' of a stream");
        // Stored before `code` is used again for the index below.
        stream.m_dataType = uint8_t(code);
        if (words.size() == 6) {
            if (!number(words[5], 0, 255, code))
                return false;
            stream.m_index = uint8_t(code);
        }
        for (const ShaderDescription::Stream& listed : m_out.m_streams)
            if (listed.m_name == stream.m_name)
                return fail("stream '" + stream.m_name + "' is listed twice");
        m_out.m_streams.push_back(stream);
        return true;
    }

    // The number of words decides the form: one argument must be 'off', two are source and
    // destination. "blend src_alpha one" stores 0x302 and 1.
    bool blend(const std::vector<std::string>& words)
    {
        ShaderDescription::Pass* pass = currentPass(words[0]);
        if (!pass || !count(words, 1, 2))
            return false;
        // Set for 'off' as well, which separates a pass that turns blending off from one that does
        // not mention it.
        pass->m_setsBlend = true;
        if (words.size() == 2) {
            if (words[1] != "off")
                return fail("'blend' takes 'off' or two factors");
            pass->m_blend = false;
            return true;
        }
        uint32_t source = 0, destination = 0;
        if (!lookUp(kBlendFactors, words[1], source))
            return fail("unknown blend factor '" + words[1] + "'");
        if (!lookUp(kBlendFactors, words[2], destination))
            return fail("unknown blend factor '" + words[2] + "'");
        pass->m_blend = true;
        pass->m_blendSource = uint16_t(source);
        pass->m_blendDestination = uint16_t(destination);
        return true;
    }

    // Runs one statement; `words` holds at least the keyword. False means that fail() has stored a
    // message, so a new branch must not return false without calling it.
    bool statement(const std::vector<std::string>& words)
    {
        const std::string& keyword = words[0];
        if (keyword == "effect") {
            if (!count(words, 1, 1))
                return false;
            // An empty name can stand for "not seen yet" because splitWords() yields no empty
            // words.
            if (!m_out.m_effectFile.empty())
                return fail("a second 'effect' line");
            m_out.m_effectFile = words[1];
            return true;
        }
        if (keyword == "switches")
            return names(words, m_out.m_switches);
        if (keyword == "lights")
            return names(words, m_out.m_lightTypes);
        if (keyword == "shadows")
            return names(words, m_out.m_shadowTypes);
        // Writes straight into the description; a later 'max_lights' line replaces the value of an
        // earlier one.
        if (keyword == "max_lights")
            return count(words, 1, 1) && number(words[1], 0, 4, m_out.m_maxLightCount);
        if (keyword == "material_switch") {
            if (!count(words, 2, 2))
                return false;
            for (const ShaderDescription::MaterialSwitch& listed : m_out.m_materialSwitches)
                if (listed.m_name == words[1])
                    return fail("material switch '" + words[1] + "' is listed twice");
            m_out.m_materialSwitches.push_back({words[1], words[2], m_line});
            return true;
        }
        if (keyword == "material") {
            if (!count(words, 0, 0))
                return false;
            if (m_out.m_material)
                return fail("a second 'material' line");
            m_out.m_material = true;
            return true;
        }
        if (keyword == "param")
            return parameter(words);
        if (keyword == "stream")
            return stream(words);
        if (keyword == "pass") {
            if (!count(words, 1, 1))
                return false;
            // The new pass becomes the current one, as currentPass() returns the last in the list.
            // The same pass type may appear more than once, and the order of the lines is kept.
            ShaderDescription::Pass pass;
            pass.m_passType = words[1];
            pass.m_line = m_line;
            m_out.m_passes.push_back(pass);
            return true;
        }
        if (keyword == "vertex") {
            // Needed here to reach the fields passed on; program() looks up the same pass again
            // for its own checks.
            ShaderDescription::Pass* pass = currentPass(keyword);
            return pass && program(words, pass->m_vertexText, pass->m_vertexFile);
        }
        if (keyword == "fragment") {
            ShaderDescription::Pass* pass = currentPass(keyword);
            return pass && program(words, pass->m_fragmentText, pass->m_fragmentFile);
        }
        if (keyword == "blend")
            return blend(words);
        if (keyword == "blend_equation") {
            ShaderDescription::Pass* pass = currentPass(keyword);
            if (!pass || !count(words, 1, 1))
                return false;
            uint32_t equation = 0;
            if (!lookUp(kBlendEquations, words[1], equation))
                return fail("unknown blend equation '" + words[1] + "'");
            pass->m_setsBlendEquation = true;
            pass->m_blendEquation = uint8_t(equation);
            return true;
        }
        if (keyword == "depth_test" || keyword == "depth_write") {
            ShaderDescription::Pass* pass = currentPass(keyword);
            if (!pass || !count(words, 1, 1))
                return false;
            // One branch handles both keywords. The conditional expressions yield the fields
            // themselves, not copies, so the assignment and onOff() write into the pass:
            // "depth_write off" sets m_setsDepthWrite to true and m_depthWrite to false.
            const bool test = keyword == "depth_test";
            (test ? pass->m_setsDepthTest : pass->m_setsDepthWrite) = true;
            return onOff(words[1], test ? pass->m_depthTest : pass->m_depthWrite);
        }
        if (keyword == "cull") {
            ShaderDescription::Pass* pass = currentPass(keyword);
            if (!pass || !count(words, 1, 1))
                return false;
            pass->m_setsCull = true;
            if (words[1] == "off")
                pass->m_cull = false;
            else if (words[1] == "back" || words[1] == "front") {
                pass->m_cull = true;
                // 1 is back and 0 is front. 'off' leaves the mode as it was, since it only clears
                // m_cull.
                pass->m_cullFaceMode = words[1] == "back" ? 1 : 0;
            } else
                return fail("'cull' takes off, back or front");
            return true;
        }
        return fail("unknown statement '" + keyword + "'");
    }

    const std::string& m_sourceName;
    const ShaderDescriptionParser::FileLoader& m_loadFile;
    ShaderDescription& m_out;
    // Counts from 1 while lines are read; 0 means that a message concerns the whole text.
    uint32_t m_line = 0;
    // Empty as long as no error has occurred; run() decides between success and failure by this.
    std::string m_message;
};

// Reads in binary mode, so line ends arrive unchanged and splitWords() deals with carriage
// returns. An empty file that opens is a success with empty text.
bool readWhole(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

} // namespace

// The Parser lives just for this call, so the references it holds to the arguments stay valid
// throughout.
bool ShaderDescriptionParser::parse(const std::string& text, const std::string& sourceName,
                                    const FileLoader& loadFile, ShaderDescription& out, std::string& error)
{
    return Parser(sourceName, loadFile, out).run(text, error);
}

// Uses the full path as the source name, so messages start with it. If the description cannot be
// read, `out` is left untouched, whereas parse() resets it before reading the first line.
bool ShaderDescriptionParser::parseFile(const std::string& path, ShaderDescription& out, std::string& error)
{
    std::string text;
    if (!readWhole(path, text)) {
        error = path + ": cannot read the description";
        return false;
    }
    // The folder keeps its trailing slash so that a file name can be appended directly:
    // "fx/sky.txt" gives "fx/". A path without a slash gives an empty folder, and files are then
    // found relative to the working directory.
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    // Names starting with '/' are used as they are, others are put behind the folder. Capturing
    // `folder` by reference works because parse() is done with the loader before this function
    // returns.
    const FileLoader loader = [&folder](const std::string& file, std::string& glsl) {
        // A folder is no GLSL file; reading one "succeeds" with nothing on some systems.
        return readWhole(file.size() && file[0] == '/' ? file : folder + file, glsl);
    };
    return parse(text, path, loader, out, error);
}

} // namespace ShaderTool
