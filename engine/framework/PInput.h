#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/base/PResult.h"
#include "engine/framework/PInputDevice.h"
#include "platform/Input.h"

namespace Quelm::PFramework {

// The input devices of the process over the platform's input: one mouse and one keyboard, then the pads in
// the order they were found. Devices are never removed while it runs. Main thread only.
class PInput {
public:
    // At most this many game controllers take the XInput path; later ones are left out.
    static constexpr uint32_t kMaxXInputPads = 4;
    // Pads beyond this many have no index.
    static constexpr int32_t kMaxIndexedPads = 18;

    explicit PInput(Platform::Input& platform) : m_platform(platform) {}
    ~PInput() { terminate(); }
    PInput(const PInput&) = delete;
    PInput& operator=(const PInput&) = delete;

    // Creates the mouse, the keyboard and a pad for every pad attached. Always PRESULT_OK: the platform always
    // has a keyboard and a mouse.
    PResult initialize();
    // Looks for new pads after a device arrival, then polls every device in list order. Always PRESULT_OK.
    PResult update();
    // Deletes every device; PRESULT_OK.
    PResult terminate();

    // Marks a device arrival: the next update looks for new pads.
    void setDeviceArrival() { m_deviceArrival = true; }

    // The n-th device of that kind in list order, or null.
    PInputDevice* findDevice(PInputDeviceKind kind, int32_t n) const;
    const std::vector<std::unique_ptr<PInputDevice>>& getDevices() const { return m_devices; }

private:
    void enumeratePads();
    void createPad(const Platform::PadInfo& info, const std::vector<Platform::PadInfo>& attached);

    Platform::Input& m_platform;
    std::vector<std::unique_ptr<PInputDevice>> m_devices;
    uint32_t m_xinputPadCount = 0;
    int32_t m_padCount = 0;
    std::vector<int32_t> m_knownIds; // platform handles given to a pad or left out, never looked at again
    bool m_deviceArrival = false;
};

} // namespace Quelm::PFramework
