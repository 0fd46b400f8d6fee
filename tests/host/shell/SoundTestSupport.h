#pragma once

#include <gtest/gtest.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

#include "host/shell/sound/SoundManager.h"

namespace hosttest {

// The tests' output: OpenAL Soft's loopback device, which mixes only when asked and hands back the samples, so a
// test sees what was played without a sound card and without waiting in real time.
constexpr ALCint kLoopbackRate = 22050;

inline SoundOutput OpenLoopback()
{
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        return {};
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return {open(nullptr),
            {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY,
             kLoopbackRate, 0}};
}

// Mixes frames of stereo output.
inline std::vector<float> Render(SoundManager& manager, int32_t frames)
{
    static auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    std::vector<float> samples(size_t(frames) * 2);
    render(manager.GetDevice(), samples.data(), frames);
    return samples;
}

inline float Peak(const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    return peak;
}

// Waits for what the decode thread does, under the music lock; false after a generous bound (a hung thread).
inline bool WaitUntil(SoundManager& manager, const std::function<bool()>& done)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            Quelm::PMutexLock lock(manager.GetMusicLock());
            if (done())
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

inline ALint SourceInt(ALuint source, ALenum what)
{
    ALint value = -1;
    alGetSourcei(source, what, &value);
    return value;
}

} // namespace hosttest
