/*
 * Gives shader tool tests a one-time start of the engine's classes and modules, and small GLSL and
 * description texts to build a shader from. A test calls prepareShaderTools before it touches
 * engine types, then passes a description together with the loader from spriteFiles. The loader
 * answers the file names written on the description's vertex and fragment lines, so these sources
 * come from memory. The uniform, attribute and file names in the description, the GLSL texts and
 * the loader have to stay in step.
 */
#pragma once

#include <string>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PNamespace.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tools/shaders/ShaderDescription.h"
#include "tools/shaders/ShaderDescriptionParser.h"

// The engine as the builder needs it: classes registered, the geometry and rendering modules started, every
// class a known type (as engine start leaves them). Once per process.
inline void prepareShaderTools()
{
    static bool done = false;
    // The flag is set before the work starts, so a second call returns at once whatever the first
    // one achieved.
    if (done)
        return;
    done = true;
    prepareRenderingClasses();
    Quelm::PSerialization::PUtilitySerialization().initialize();
    // Function-local statics live until the program ends, so both modules outlast the tests that
    // rely on them.
    static Quelm::PGeometry::PUtilityGeometry s_geometry;
    static Quelm::PRendering::PUtilityRendering s_rendering;
    s_geometry.initialize();
    s_rendering.initialize();
    Quelm::PNamespace::GetGlobalNamespace()->initializeClasses();
}

// The attribute is a vec4 while the description's stream supplies float3; GL fills the absent w
// with 1, so the matrix's translation still applies.
inline const char* const kVertexGLSL = "#version 120\n"
                                       "attribute vec4 position;\n"
                                       "attribute vec2 uv;\n"
                                       "uniform mat4 modelviewproj;\n"
                                       "varying vec2 texcoord;\n"
                                       "void main()\n"
                                       "{\n"
                                       "    texcoord = uv;\n"
                                       "    gl_Position = modelviewproj * position;\n"
                                       "}\n";

// The conditional blocks make the program differ by switch: a build with NUM_LIGHTS 0 leaves
// lightColor without effect, and one with 1 or 2 multiplies by it.
inline const char* const kFragmentGLSL = "#version 120\n"
                                         "uniform vec4 tint;\n"
                                         "uniform sampler2D diffuse;\n"
                                         "uniform vec4 lightColor;\n"
                                         "uniform vec4 viewportWidthHeight;\n"
                                         "varying vec2 texcoord;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    vec4 colour = texture2D(diffuse, texcoord) * tint;\n"
                                         "#if NUM_LIGHTS > 0\n"
                                         "    colour.rgb *= lightColor.rgb;\n"
                                         "#endif\n"
                                         "#ifdef SHADOWTYPE_0\n"
                                         "    colour.a *= 0.5;\n"
                                         "#endif\n"
                                         "#ifdef ORTHO_CAMERA\n"
                                         "    colour.rgb *= viewportWidthHeight.x;\n"
                                         "#endif\n"
                                         "    gl_FragColor = colour;\n"
                                         "}\n";

// A lit sprite in two passes of one pass type, over ORTHO_CAMERA and NUM_LIGHTS.
inline const char* const kTwoPassDescription = R"(# a lit sprite
effect Shaders/LitSprite.cgfx
switches ORTHO_CAMERA NUM_LIGHTS
lights PointLight SpotLight
shadows PCFShadowMap
max_lights 2
material_switch BLEND_MODE 1
param modelviewproj modelviewproj float4x4
param tint color float4
param diffuse texture none
param lightColor lightColor float4 slot 0
param viewportWidthHeight viewportWidthHeight float2
stream position Vertex float3
stream uv ST float2
pass Opaque
  vertex sprite.vert
  fragment sprite.frag
  depth_test on
pass Opaque
  vertex sprite.vert
  fragment sprite.frag
  blend src_alpha one_minus_src_alpha
  depth_write off
)";

// Serves the two GLSL texts by the names the description gives them.
inline ShaderTool::ShaderDescriptionParser::FileLoader spriteFiles(std::string fragment = kFragmentGLSL)
{
    // The fragment text is captured by value, so the loader may outlive the argument it was made
    // from. An unknown name returns false and leaves text as it was.
    return [fragment](const std::string& name, std::string& text) {
        if (name == "sprite.vert")
            text = kVertexGLSL;
        else if (name == "sprite.frag")
            text = fragment;
        else
            return false;
        return true;
    };
}
