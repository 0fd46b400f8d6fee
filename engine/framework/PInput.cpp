/*
 * Keeps the input devices in one list and polls them through the platform's input. The mouse and
 * keyboard are created first, then the pads; later arrivals are looked for at the start of an
 * update, before polling. A platform handle not met before either takes over an unplugged pad or
 * gets a new device, and devices keep their place in the list until terminate.
 */
#include "engine/framework/PInput.h"

#include <algorithm>

#include "engine/core/base/PTTYCallback.h"

namespace Quelm::PFramework {

PResult PInput::initialize()
{
    m_devices.push_back(std::make_unique<PInputDeviceMouse>());
    m_devices.push_back(std::make_unique<PInputDeviceKeyboard>());
    enumeratePads();
    return PRESULT_OK;
}

PResult PInput::update()
{
    if (m_deviceArrival) {
        // Cleared before the search, so an arrival marked during it is left for the next update.
        m_deviceArrival = false;
        enumeratePads();
    }
    for (const auto& device : m_devices)
        device->poll(m_platform);
    return PRESULT_OK;
}

PResult PInput::terminate()
{
    // The platform handles are stored in the pads, so they are closed before the list is cleared.
    for (const auto& device : m_devices) {
        if (device->getKind() == PInputDeviceKind::Pad)
            m_platform.closePad(static_cast<PInputDevicePad&>(*device).getInfo().id);
    }
    m_devices.clear();
    return PRESULT_OK;
}

PInputDevice* PInput::findDevice(PInputDeviceKind kind, int32_t n) const
{
    for (const auto& device : m_devices) {
        // n counts down only on devices of the wanted kind, as && skips the decrement for others:
        // n 1 passes over the first pad and returns the second.
        if (device->getKind() == kind && n-- == 0)
            return device.get();
    }
    return nullptr;
}

void PInput::enumeratePads()
{
    const std::vector<Platform::PadInfo> attached = m_platform.attachedPads();
    for (const Platform::PadInfo& info : attached) {
        if (std::find(m_knownIds.begin(), m_knownIds.end(), info.id) == m_knownIds.end())
            createPad(info, attached);
    }
}

void PInput::createPad(const Platform::PadInfo& info, const std::vector<Platform::PadInfo>& attached)
{
    // Noted before anything can fail, so a handle that does not open or is left out is not tried
    // again at the next arrival.
    m_knownIds.push_back(info.id);
    const bool controller = info.kind == Platform::PadKind::Controller;
    // The same device plugged in again takes back its pad. A controller also takes the pad of any other that
    // was unplugged, as XInput gives a new pad the user index that came free.
    PInputDevicePad* reuse = nullptr;
    for (const auto& device : m_devices) {
        if (device->getKind() != PInputDeviceKind::Pad)
            continue;
        auto& pad = static_cast<PInputDevicePad&>(*device);
        // Both pad classes report the kind Pad, so the dynamic type tells them apart; a pad is
        // taken over only by a device of its own sort.
        const bool sameKind = (dynamic_cast<PInputDevicePadXInput*>(&pad) != nullptr) == controller;
        const bool unplugged = std::none_of(attached.begin(), attached.end(), [&](const Platform::PadInfo& other) {
            return other.id == pad.getInfo().id;
        });
        if (!sameKind || !unplugged)
            continue;
        if (pad.getInfo().identity == info.identity) {
            reuse = &pad;
            break;
        }
        // Only a fallback, the first unplugged controller pad; the search goes on because a later
        // pad may match the identity.
        if (controller && !reuse)
            reuse = &pad;
    }
    if (reuse) {
        m_platform.closePad(reuse->getInfo().id);
        if (m_platform.openPad(info.id))
            reuse->rebind(info);
        // Returns even when opening failed, so a takeover adds no device and leaves both counts
        // alone.
        return;
    }

    const int32_t index = m_padCount < kMaxIndexedPads ? m_padCount : -1;
    if (controller) {
        // Counted even when left out, so the fifth and later controllers never get a pad.
        const uint32_t userIndex = m_xinputPadCount++;
        if (userIndex >= kMaxXInputPads || !m_platform.openPad(info.id))
            return;
        ttyPrintf(PTTY_INFO, "Creating new XInput Device: %d\n", info.id);
        m_devices.push_back(std::make_unique<PInputDevicePadXInput>(info, index, int32_t(userIndex)));
    } else {
        if (!m_platform.openPad(info.id))
            return;
        ttyPrintf(PTTY_INFO, "Creating new DirectInput Device\n");
        m_devices.push_back(std::make_unique<PInputDevicePadDirectInput>(info, index));
    }
    // Reached only when a device was added: a controller that fails to open uses up a user index
    // but no pad index.
    ++m_padCount;
}

} // namespace Quelm::PFramework
