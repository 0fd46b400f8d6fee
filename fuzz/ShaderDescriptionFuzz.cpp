// Feeds arbitrary bytes to the shader description parser. Every GLSL name starting with 'a' is served (other
// names are missing files). A description the parser accepts must hold only what its format allows.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/shaders/ShaderDescriptionParser.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "shader description fuzz: %s\n", what);
    std::abort();
}

// Handed to the parser in place of file access. Every served name gets the same non-empty text, so
// a run does not depend on the disk; on false the text is left untouched.
bool serve(const std::string& name, std::string& text)
{
    if (name.empty() || name[0] != 'a')
        return false;
    text = "void main() {}\n";
    return true;
}

void checkAccepted(const ShaderTool::ShaderDescription& d, size_t lines)
{
    if (d.m_effectFile.empty())
        fault("accepted without an effect");
    if (d.m_maxLightCount > 4)
        fault("more than four lights");
    // Switch lines count from 1: in a three-line text, 1 to 3 pass while 0 and 4 fault.
    for (size_t i = 0; i < d.m_switches.size(); ++i)
        if (d.m_switches[i].m_line == 0 || d.m_switches[i].m_line > lines)
            fault("a switch outside the text");
    for (const auto& parameter : d.m_parameters) {
        // Slot 0 is accepted with any parameter type; slots 1 to 3 need a type of at least 192, so
        // slot 2 with type 191 faults.
        if (parameter.m_lightSlot > 3 || (parameter.m_lightSlot && parameter.m_parameterType < 192))
            fault("a light slot where none belongs");
        if (parameter.m_name.empty())
            fault("a parameter without a name");
    }
    for (const auto& stream : d.m_streams)
        if (stream.m_dataType == 52 || stream.m_renderDataType.empty())
            fault("a stream without a type");
    for (const auto& pass : d.m_passes) {
        if (pass.m_passType.empty())
            fault("a pass without a type");
        // Name and text must be both present or both absent for each stage. Since serve never
        // gives empty text, a name alone means the parser lost what it was given.
        if (pass.m_vertexFile.empty() != pass.m_vertexText.empty() ||
            pass.m_fragmentFile.empty() != pass.m_fragmentText.empty())
            fault("a program without its text");
        // The values that pass are 0, 1, 2, 4 and 5.
        if (pass.m_blendEquation > 5 || pass.m_blendEquation == 3)
            fault("a blend equation outside the table");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0x10000)
        return 0;
    // Building the string with an explicit size keeps zero bytes inside the input instead of
    // ending the text there.
    const std::string text(reinterpret_cast<const char*>(data), size);
    ShaderTool::ShaderDescription description;
    std::string error;
    if (ShaderTool::ShaderDescriptionParser::parse(text, "fuzz.shader", serve, description, error)) {
        // Counting starts at 1 because the last line needs no newline: two lines with one newline
        // between them give 2.
        size_t lines = 1;
        for (char c : text)
            lines += c == '\n';
        checkAccepted(description, lines);
    } else if (error.rfind("fuzz.shader", 0) != 0) {
        fault("a message that does not name the description");
    }
    return 0;
}
