#pragma once

#include <functional>
#include <string>

#include "tools/shaders/ShaderDescription.h"

namespace ShaderTool {

// Reads the text description of one effect (the format is described at the top of ShaderDescriptionParser.cpp).
// The parser checks the form of every line; whether the names it gives are registered is the builder's check.
class ShaderDescriptionParser {
public:
    // Gives the text of a GLSL file the description names; false when there is none.
    using FileLoader = std::function<bool(const std::string& file, std::string& text)>;

    // `sourceName` names the description in messages. False with "<sourceName>:<line>: <message>" in `error`
    // at the first fault; `out` is then unspecified.
    static bool parse(const std::string& text, const std::string& sourceName, const FileLoader& loadFile,
                      ShaderDescription& out, std::string& error);
    // Reads the description file; GLSL files are read relative to its folder.
    static bool parseFile(const std::string& path, ShaderDescription& out, std::string& error);
};

} // namespace ShaderTool
