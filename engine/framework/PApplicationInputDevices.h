/*
 * Forwards the application's input calls either to the device set it owns or to a mapper it only
 * refers to. The mapper keeps no link made here to the devices: it is handed them on binding and
 * again on each update.
 */
#pragma once

#include "engine/framework/PApplicationInput.h"
#include "engine/framework/PInput.h"
#include "engine/framework/PInputMapper.h"

namespace Quelm::PFramework {

// The application's input over the devices of the platform (PInput) and the application's input mapper.
class PApplicationInputDevices : public PApplicationInput {
public:
    PApplicationInputDevices(Platform::Input& platform, PInputMapper& mapper) : m_input(platform), m_mapper(mapper) {}

    PResult initialize() override { return m_input.initialize(); }
    void bindDevices() override { m_mapper.bindDevices(m_input); }
    PResult update() override { return m_input.update(); }
    void deviceArrival() override { m_input.setDeviceArrival(); }
    void updateMapper() override { m_mapper.update(m_input); }
    void latch() override { m_mapper.latch(); }
    void terminateMapper() override { m_mapper.teardown(); }
    PResult terminate() override { return m_input.terminate(); }

    PInput& getDevices() { return m_input; }

private:
    PInput m_input;
    // Held by reference, so the mapper has to outlive this object.
    PInputMapper& m_mapper;
};

} // namespace Quelm::PFramework
