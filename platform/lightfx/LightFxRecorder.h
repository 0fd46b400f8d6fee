#pragma once

// Our own lighting library for tests (libLightFX.so): it answers the ten vendor calls from a configuration that a
// test sets through the exports below, and records every call. All of its storage is plain static data without
// destructors, so calls from a thread that outlives the test's objects, even during exit, stay safe.

#include <cstdint>

#include "platform/lightfx/LightFxApi.h"

extern "C" {

enum LightFxCallKind : std::uint32_t {
    kLightFxCallInitialize,
    kLightFxCallRelease,
    kLightFxCallReset,
    kLightFxCallUpdate,
    kLightFxCallGetNumDevices,
    kLightFxCallGetDeviceDescription,
    kLightFxCallGetNumLights,
    kLightFxCallGetLightDescription,
    kLightFxCallSetLightColor,
    kLightFxCallGetLightColor,
};

struct LightFxCall {
    LightFxCallKind kind;
    std::uint32_t device;
    std::uint32_t light;
    std::uint32_t size; // the buffer size passed to a description call
    LightFxColor color; // what a set-colour call passed
};

inline constexpr std::uint32_t kLightFxRecorderMaxDevices = 8;
inline constexpr std::uint32_t kLightFxRecorderMaxFailures = 16;
inline constexpr std::uint32_t kLightFxRecorderCapacity = 1u << 16;

// Forgets the configuration and the calls: no devices, every result 0.
using LightFxRecorderResetFunction = void (*)();
// The results of LFX_Initialize and LFX_Release.
using LightFxRecorderSetResultsFunction = void (*)(LightFxResult initialize, LightFxResult release);
// The devices and their light counts (at most kLightFxRecorderMaxDevices; the rest are ignored).
using LightFxRecorderSetDevicesFunction = void (*)(std::uint32_t count, const std::uint32_t* lightsPerDevice);
// A light whose description call fails with result 1.
using LightFxRecorderFailLightDescriptionFunction = void (*)(std::uint32_t device, std::uint32_t light);
// Every call made since the last reset; only the first kLightFxRecorderCapacity are kept.
using LightFxRecorderCallCountFunction = std::uint32_t (*)();
// Copies a kept call; false past the kept ones.
using LightFxRecorderGetCallFunction = bool (*)(std::uint32_t index, LightFxCall* call);

} // extern "C"
