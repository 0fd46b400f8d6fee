#include "engine/framework/PMessageLoop.h"

#include "engine/framework/PApplication.h"
#include "engine/framework/PWindow.h"

namespace Quelm::PFramework {

namespace {

// One idle pass; true when it asks for the close.
bool idlePass(PApplication& application)
{
    PApplicationInput& input = application.getInput();
    if (input.update() != PRESULT_OK)
        return true;
    if (application.isQuitRequested())
        return true;
    input.updateMapper();
    if (application.isQuitRequested())
        return true;
    return application.runFrame() != PRESULT_OK;
}

// One waiting event; true when it asks for the close.
bool handleEvent(PWindow& window, PApplication& application, const Platform::Event& event)
{
    switch (window.handleEvent(event)) {
    case PWindowEvent::CloseRequested:
        return true;
    case PWindowEvent::Resized:
        application.setResizePending();
        break;
    case PWindowEvent::FocusGained:
        application.focusGained();
        break;
    case PWindowEvent::FocusLost:
        application.focusLost();
        break;
    case PWindowEvent::DeviceArrival:
        application.getInput().deviceArrival();
        break;
    case PWindowEvent::None:
        break;
    }
    return false;
}

} // namespace

PResult runMessageLoop(PWindow& window, PApplication& application)
{
    Platform::System& system = window.getSystem();
    for (;;) {
        Platform::Event event;
        const bool close = system.pollEvent(event) ? handleEvent(window, application, event) : idlePass(application);
        if (close)
            break;
    }
    const PResult result = application.terminate();
    window.destroy();
    return result;
}

} // namespace Quelm::PFramework
