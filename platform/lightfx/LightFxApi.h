#pragma once

// The calls of the vendor's lighting library as the lighting plug-in makes them: result codes and counts are
// 32-bit unsigned, the device type one byte, a colour four bytes.

#include <cstdint>

extern "C" {

using LightFxResult = std::uint32_t;

// Red, green, blue and brightness.
struct LightFxColor {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    std::uint8_t brightness;
};
static_assert(sizeof(LightFxColor) == 4);

inline constexpr LightFxResult kLightFxSuccess = 0;
inline constexpr LightFxResult kLightFxNoDevices = 3;

using LightFxInitializeFunction = LightFxResult (*)();
using LightFxReleaseFunction = LightFxResult (*)();
using LightFxResetFunction = LightFxResult (*)();
using LightFxUpdateFunction = LightFxResult (*)();
using LightFxGetNumDevicesFunction = LightFxResult (*)(std::uint32_t* count);
using LightFxGetDeviceDescriptionFunction = LightFxResult (*)(std::uint32_t device, char* description,
                                                              std::uint32_t size, std::uint8_t* type);
using LightFxGetNumLightsFunction = LightFxResult (*)(std::uint32_t device, std::uint32_t* count);
using LightFxGetLightDescriptionFunction = LightFxResult (*)(std::uint32_t device, std::uint32_t light,
                                                             char* description, std::uint32_t size);
using LightFxSetLightColorFunction = LightFxResult (*)(std::uint32_t device, std::uint32_t light,
                                                       const LightFxColor* color);
using LightFxGetLightColorFunction = LightFxResult (*)(std::uint32_t device, std::uint32_t light,
                                                       LightFxColor* color);

} // extern "C"
