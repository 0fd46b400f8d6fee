#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ShaderTool {

// Compiles every program of a shader cluster through the engine's Cg layer, as the render thread would build it
// for its first draw: the program's source with the engine's profile arguments and its own compile options.
// Needs a current GL context with the render interface initialised on it (the layer's entry points).
class ShaderClusterChecker {
public:
    struct Failure {
        // Effect, pass type, context variant with its compile options, pass and stage.
        std::string m_program;
        std::string m_listing;
    };

    // False with `error` when the cluster does not load; otherwise true, with one entry per program that does
    // not compile or load. `programCount` (when given) receives how many programs were built.
    static bool check(const std::vector<uint8_t>& file, std::vector<Failure>& failures, std::string& error,
                      uint32_t* programCount = nullptr);
};

} // namespace ShaderTool
