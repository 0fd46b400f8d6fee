#pragma once

#include "engine/core/base/PResult.h"

namespace Quelm::PFramework {

// What the application and the message loop ask of the input devices and the input mapper. The input
// subsystem implements it; without one the application runs with no input.
class PApplicationInput {
public:
    virtual ~PApplicationInput() = default;

    // Application start-up: opens the devices (PInput::initialize); a failure ends the start-up.
    virtual PResult initialize() { return PRESULT_OK; }
    // End of start-up: binds the mapper's sources to the devices found (PInputMapper::bindDevices).
    virtual void bindDevices() {}
    // Each idle pass of the message loop: polls every device (PInput::update); non-zero closes the window.
    virtual PResult update() { return PRESULT_OK; }
    // The window saw a device arrival: the next update looks for new pads.
    virtual void deviceArrival() {}
    // Each idle pass after the poll (PInputMapper::update).
    virtual void updateMapper() {}
    // Each frame, before processInput: fixes this frame's input (PInputMapper::latch).
    virtual void latch() {}
    // Shut-down: tears down the mapper state, then closes the devices (PInput::Terminate).
    virtual void terminateMapper() {}
    virtual PResult terminate() { return PRESULT_OK; }
};

} // namespace Quelm::PFramework
