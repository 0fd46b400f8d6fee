/*
 * Serves the lighting calls from static tables and logs their arguments. A test sets results,
 * devices and failing lights first, lets the plug-in make its calls, then reads the log back by
 * index. Each export holds the same lock for its whole body, so the log order is the order in
 * which callers obtained that lock.
 */
#include "platform/lightfx/LightFxRecorder.h"

#include <pthread.h>

#include <cstring>

namespace {

// Plain data only: nothing here has a destructor (see the header).
pthread_mutex_t g_lock = PTHREAD_MUTEX_INITIALIZER;
LightFxResult g_initializeResult = 0;
LightFxResult g_releaseResult = 0;
std::uint32_t g_deviceCount = 0;
// Entries at or past g_deviceCount can be left over from an earlier configuration, so readers
// compare with the count first.
std::uint32_t g_lightsPerDevice[kLightFxRecorderMaxDevices] = {};
std::uint32_t g_failureCount = 0;
// Paired with g_failedLight: the same index in both arrays names one failing light.
std::uint32_t g_failedDevice[kLightFxRecorderMaxFailures] = {};
std::uint32_t g_failedLight[kLightFxRecorderMaxFailures] = {};
std::uint32_t g_callCount = 0;
LightFxCall g_calls[kLightFxRecorderCapacity];

// Unlocks on every return path. The mutex is not recursive, so an export must not call another
// export while its guard lives.
struct Guard {
    Guard() { pthread_mutex_lock(&g_lock); }
    ~Guard() { pthread_mutex_unlock(&g_lock); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Records a call; the lock is held by the caller.
void record(LightFxCallKind kind, std::uint32_t device = 0, std::uint32_t light = 0, std::uint32_t size = 0,
            LightFxColor color = {})
{
    // Past the capacity a call is counted but not stored: after 65,537 calls the count says
    // 65,537, while indexes 0 to 65,535 can be read.
    if (g_callCount < kLightFxRecorderCapacity)
        g_calls[g_callCount] = LightFxCall{kind, device, light, size, color};
    // The count stops at its maximum; wrapping to 0 would make new calls overwrite the first ones.
    if (g_callCount != UINT32_MAX)
        ++g_callCount;
}

void fillDescription(char* buffer, std::uint32_t size, const char* text)
{
    if (!buffer || size == 0)
        return;
    // strncpy adds no terminator when the text fills its limit, hence the explicit one below. A
    // size of 9 cuts "Recorder device" to "Recorder".
    std::strncpy(buffer, text, size - 1);
    buffer[size - 1] = '\0';
}

} // namespace

#define LIGHTFX_EXPORT __attribute__((visibility("default")))

extern "C" {

LIGHTFX_EXPORT LightFxResult LFX_Initialize()
{
    Guard guard;
    record(kLightFxCallInitialize);
    return g_initializeResult;
}

LIGHTFX_EXPORT LightFxResult LFX_Release()
{
    Guard guard;
    record(kLightFxCallRelease);
    return g_releaseResult;
}

LIGHTFX_EXPORT LightFxResult LFX_Reset()
{
    Guard guard;
    record(kLightFxCallReset);
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_Update()
{
    Guard guard;
    record(kLightFxCallUpdate);
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_GetNumDevices(std::uint32_t* count)
{
    Guard guard;
    record(kLightFxCallGetNumDevices);
    if (count)
        *count = g_deviceCount;
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_GetDeviceDescription(std::uint32_t device, char* description, std::uint32_t size,
                                                      std::uint8_t* type)
{
    Guard guard;
    record(kLightFxCallGetDeviceDescription, device, 0, size);
    fillDescription(description, size, "Recorder device");
    if (type)
        *type = 1;
    // The text and type are written even for an unknown device; the result alone tells the caller.
    return device < g_deviceCount ? kLightFxSuccess : 1;
}

LIGHTFX_EXPORT LightFxResult LFX_GetNumLights(std::uint32_t device, std::uint32_t* count)
{
    Guard guard;
    record(kLightFxCallGetNumLights, device);
    // An unknown device has 0 lights but still succeeds. The comparison also keeps the index
    // inside the table.
    if (count)
        *count = device < g_deviceCount ? g_lightsPerDevice[device] : 0;
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_GetLightDescription(std::uint32_t device, std::uint32_t light, char* description,
                                                     std::uint32_t size)
{
    Guard guard;
    record(kLightFxCallGetLightDescription, device, light, size);
    // A configured failure returns before the buffer is touched, so the caller's text stays as it
    // was.
    for (std::uint32_t i = 0; i < g_failureCount; ++i)
        if (g_failedDevice[i] == device && g_failedLight[i] == light)
            return 1;
    fillDescription(description, size, "Recorder light");
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_SetLightColor(std::uint32_t device, std::uint32_t light, const LightFxColor* color)
{
    Guard guard;
    // A null colour is logged as four zeros, just like an explicit all-zero colour.
    record(kLightFxCallSetLightColor, device, light, 0, color ? *color : LightFxColor{});
    return kLightFxSuccess;
}

LIGHTFX_EXPORT LightFxResult LFX_GetLightColor(std::uint32_t device, std::uint32_t light, LightFxColor* color)
{
    Guard guard;
    record(kLightFxCallGetLightColor, device, light);
    // Colours that were set are only logged, so reading one back gives zeros.
    if (color)
        *color = LightFxColor{};
    return kLightFxSuccess;
}

LIGHTFX_EXPORT void LightFxRecorder_Reset()
{
    Guard guard;
    g_initializeResult = 0;
    g_releaseResult = 0;
    // Zero counts are enough to hide the old light counts, failures and calls; their arrays keep
    // stale data until overwritten.
    g_deviceCount = 0;
    g_failureCount = 0;
    g_callCount = 0;
}

LIGHTFX_EXPORT void LightFxRecorder_SetResults(LightFxResult initialize, LightFxResult release)
{
    Guard guard;
    g_initializeResult = initialize;
    g_releaseResult = release;
}

LIGHTFX_EXPORT void LightFxRecorder_SetDevices(std::uint32_t count, const std::uint32_t* lightsPerDevice)
{
    Guard guard;
    // Clamped before the loop: a count of 10 becomes 8, and just the first 8 entries of the
    // caller's array are read.
    g_deviceCount = count < kLightFxRecorderMaxDevices ? count : kLightFxRecorderMaxDevices;
    for (std::uint32_t i = 0; i < g_deviceCount; ++i)
        g_lightsPerDevice[i] = lightsPerDevice ? lightsPerDevice[i] : 0;
}

LIGHTFX_EXPORT void LightFxRecorder_FailLightDescription(std::uint32_t device, std::uint32_t light)
{
    Guard guard;
    // Once 16 entries are held, further ones are dropped. A repeated light takes another slot.
    if (g_failureCount == kLightFxRecorderMaxFailures)
        return;
    g_failedDevice[g_failureCount] = device;
    g_failedLight[g_failureCount] = light;
    ++g_failureCount;
}

LIGHTFX_EXPORT std::uint32_t LightFxRecorder_CallCount()
{
    Guard guard;
    return g_callCount;
}

LIGHTFX_EXPORT bool LightFxRecorder_GetCall(std::uint32_t index, LightFxCall* call)
{
    Guard guard;
    // Both limits are needed, because the count can run past the number of stored calls.
    if (index >= g_callCount || index >= kLightFxRecorderCapacity || !call)
        return false;
    *call = g_calls[index];
    return true;
}

} // extern "C"
