#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace Quelm::PRendering {

// How a vertex stream of one data type reaches an attribute: components and GL component type.
struct PVertexAttributeFormatGL {
    uint32_t m_components;
    GLenum m_glType;
};

// Data types 0 to 47 come in groups of four (1 to 4 components); 48 and 49 are matrices of 12 and 16 floats,
// 50 one integer, 51 nothing. Types past the table give nothing.
inline PVertexAttributeFormatGL getVertexAttributeFormat(uint32_t dataType)
{
    static constexpr GLenum kGroupTypes[12] = {GL_FLOAT,         GL_HALF_FLOAT, GL_INT,   GL_UNSIGNED_SHORT,
                                               GL_UNSIGNED_BYTE, GL_SHORT,      GL_UNSIGNED_BYTE, GL_INT,
                                               GL_SHORT,         GL_BYTE,       GL_SHORT, GL_UNSIGNED_BYTE};
    if (dataType < 48)
        return {dataType % 4 + 1, kGroupTypes[dataType / 4]};
    switch (dataType) {
    case 48: return {12, GL_FLOAT};
    case 49: return {16, GL_FLOAT};
    case 50: return {1, GL_INT};
    default: return {0, GL_FLOAT};
    }
}

} // namespace Quelm::PRendering
