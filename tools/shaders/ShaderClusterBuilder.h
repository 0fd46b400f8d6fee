#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/shaders/ShaderDescription.h"

namespace Quelm::PRendering {
class PEffect;
}

namespace ShaderTool {

// Builds the shader cluster of one effect: the effect with its sorted context-variant keys, one variant with its
// material switches and parameter definitions, per scene render pass type one pass holding a shader per key,
// each shader's passes with their vertex and fragment programs (GLSL text, the key's defines as compile
// options), location tables, stream locations and render state. Written through the cluster writer in this
// build's layout.
//
// Needs the engine's rendering classes registered and the geometry and rendering modules started: names are
// resolved in their registries and the scene-wide parameters give the offsets of their frequency.
class ShaderClusterBuilder {
public:
    // The most context variants one effect may have.
    static constexpr uint32_t kMaxVariants = 4096;

    // The cluster's bytes; false with a message ("<description>:<line>: ...") and nothing in `file`.
    static bool build(const ShaderDescription& description, std::vector<uint8_t>& file, std::string& error);
    // Builds and writes the file atomically: a failed build or write leaves whatever was at `path` untouched.
    static bool write(const ShaderDescription& description, const std::string& path, std::string& error);

    // Every key of the effect: each combination of its switches' possible values, in switch order, sorted as the
    // effect looks keys up (fewer words first, then word by word, unsigned) with duplicates dropped. False when
    // a switch cannot list its values or there are more than kMaxVariants.
    static bool listContextKeys(const Quelm::PRendering::PEffect& effect,
                                std::vector<std::vector<uint32_t>>& keys, std::string& error);
};

} // namespace ShaderTool
