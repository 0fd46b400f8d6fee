#pragma once

#include <cstdint>

namespace Quelm::PRendering {

// What a shader parameter holds, as an 8-bit code. The code's top two bits are its frequency: which capture buffer
// of a draw holds the value (0 scene-wide, 1 material, 2 instance, 3 light).
enum class PShaderParameterType : uint8_t {
    // Scene-wide.
    eyeDirectionWS = 0,
    eyePositionWS = 1,
    projection = 2,
    view = 3,
    viewi = 4,
    viewit = 5,
    viewprojection = 6,
    cameraNearFar = 7,
    cameraNearTimesFar = 8,
    cameraFarMinusNear = 9,
    cameraFarMinusNearI = 10,
    cameraAspectRatio = 11,
    viewportWidthHeight = 12,
    viewportWidthHeightInv = 13,
    screenWidthHeight = 14,
    screenWidthHeightInv = 15,
    globalAmbientColor = 16,
    ditherNoiseTexture = 17,
    // Material.
    constant = 64,
    color = 65,
    texture = 66,
    texture3d = 67,
    textureCube = 68,
    custom = 69,
    unknown = 70,
    // 71 a sampler, 72 a structured buffer, 73 a read-write structured buffer: codes without a name.
    // Instance.
    eyeDirectionOS = 128,
    eyePositionOS = 129,
    model = 130,
    modelview = 131,
    modelviewproj = 132,
    modeli = 133,
    modelviewi = 134,
    modelviewproji = 135,
    modelit = 136,
    modelviewit = 137,
    modelviewprojit = 138,
    modelt = 139,
    modelviewt = 140,
    modelviewprojt = 141,
    boneCount = 142,
    boneTransforms = 143,
    // Light.
    lightColor = 192,
    lightIntensity = 193,
    lightColorIntensity = 194,
    lightAttenuation = 195,
    lightInnerConeAngle = 196,
    lightOuterConeAngle = 197,
    lightCosInnerConeAngle = 198,
    lightCosOuterConeAngle = 199,
    lightSpotAngles = 200,
    lightDirectionOS = 201,
    lightPositionOS = 202,
    lightDirectionWS = 203,
    lightPositionWS = 204,
    lightDirectionCS = 205,
    lightPositionCS = 206,
    combinedlightattenuationcoeff0 = 207,
    combinedlightattenuationcoeff1 = 208,
    combinedlightspotcoeff0 = 209,
    combinedlightspotcoeff1 = 210,
    shadowTransformSplit0 = 211,
    shadowTransform = 211,
    shadowTransformSplit1 = 212,
    shadowTransformSplit2 = 213,
    shadowTransformSplit3 = 214,
    shadowTransformArray = 215,
    shadowSplitDistances = 216,
    shadowMapSplit0 = 217,
    shadowMap = 217,
    shadowMapSplit1 = 218,
    shadowMapSplit2 = 219,
    shadowMapSplit3 = 220,
    lodBlendValue = 222,
};

constexpr uint8_t toCode(PShaderParameterType type) { return uint8_t(type); }

// Capture-buffer frequencies.
constexpr uint32_t kFrequencySceneWide = 0;
constexpr uint32_t kFrequencyMaterial = 1;
constexpr uint32_t kFrequencyInstance = 2;
constexpr uint32_t kFrequencyLight = 3;
constexpr uint32_t kFrequencyCount = 4;

constexpr uint32_t getParameterFrequency(uint32_t parameterType) { return (parameterType >> 6) & 3; }

// Codes whose value in a capture buffer is a texture record.
constexpr bool isTextureParameterType(uint32_t parameterType)
{
    using enum PShaderParameterType;
    return parameterType == toCode(ditherNoiseTexture) ||
           (parameterType >= toCode(texture) && parameterType <= toCode(textureCube)) ||
           (parameterType >= toCode(shadowMapSplit0) && parameterType <= toCode(shadowMapSplit3));
}

// A data type ID that stands for no type.
constexpr uint8_t kNoDataType = 52;

} // namespace Quelm::PRendering
