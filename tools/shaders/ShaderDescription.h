#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ShaderTool {

// One effect to build into a shader cluster, as the text description gives it or as a caller fills it in
// memory. Names are checked against the engine's registries when the cluster is built; `m_line` (0: none) is the
// description line a message names.
struct ShaderDescription {
    struct Named {
        std::string m_name;
        uint32_t m_line = 0;
    };
    struct MaterialSwitch {
        std::string m_name;
        std::string m_value;
        uint32_t m_line = 0;
    };
    // A shader parameter: its name in the GLSL text, its parameter type code (which gives its frequency), its
    // data type (a type ID; 52 for none), array element count (0: no array) and, for a light parameter, the
    // light slot it reads (0 to 3).
    struct Parameter {
        std::string m_name;
        uint8_t m_parameterType = 0;
        uint8_t m_dataType = 52;
        uint16_t m_arrayElementCount = 0;
        uint8_t m_lightSlot = 0;
        uint32_t m_line = 0;
    };
    // A vertex input: its attribute name in the GLSL text, the render data type that feeds it, its data type
    // and its index among inputs of that render data type.
    struct Stream {
        std::string m_name;
        std::string m_renderDataType;
        uint8_t m_dataType = 52;
        uint8_t m_index = 0;
        uint32_t m_line = 0;
    };
    // One pass of a scene render pass type, drawn in the order listed; GLSL texts (empty: no program of that
    // stage) and the render state it sets.
    struct Pass {
        std::string m_passType;
        std::string m_vertexText;
        std::string m_fragmentText;
        std::string m_vertexFile; // for messages
        std::string m_fragmentFile;
        bool m_setsBlend = false;
        bool m_blend = false;
        uint16_t m_blendSource = 1;      // GL_ONE
        uint16_t m_blendDestination = 0; // GL_ZERO
        bool m_setsBlendEquation = false;
        uint8_t m_blendEquation = 0; // offset from GL_FUNC_ADD
        bool m_setsDepthTest = false;
        bool m_depthTest = true;
        bool m_setsDepthWrite = false;
        bool m_depthWrite = true;
        bool m_setsCull = false;
        bool m_cull = false;
        uint8_t m_cullFaceMode = 1; // back
        uint32_t m_line = 0;
    };

    std::string m_effectFile;
    std::vector<Named> m_switches;
    std::vector<Named> m_lightTypes;
    std::vector<Named> m_shadowTypes;
    uint32_t m_maxLightCount = 0;
    std::vector<MaterialSwitch> m_materialSwitches;
    // Whether the cluster holds a material of the variant (zero values) after the variant.
    bool m_material = false;
    std::vector<Parameter> m_parameters;
    std::vector<Stream> m_streams;
    std::vector<Pass> m_passes;
    // The description's file name, for messages.
    std::string m_sourceName;
};

} // namespace ShaderTool
