#include "engine/framework/PMessageLoop.h"

#include <string>

#include "engine/framework/PApplication.h"
#include "engine/framework/PWindow.h"

namespace Quelm::PFramework {

namespace {

// A close that nobody asked for: the run has failed, unless a more telling reason is already kept.
void failClose(PApplication& application, const char* what, PResult result)
{
    const char* text = getResultText(result);
    application.failRun((std::string(what) + ": " + (text ? text : "result " + std::to_string(result))).c_str());
}

// One idle pass; true when it asks for the close.
bool idlePass(PApplication& application)
{
    PApplicationInput& input = application.getInput();
    if (const PResult result = input.update(); result != PRESULT_OK) {
        failClose(application, "the input devices could not be read", result);
        return true;
    }
    if (application.isQuitRequested())
        return true;
    input.updateMapper();
    if (application.isQuitRequested())
        return true;
    // A frame ends with 9 once quit is requested: that close is the one asked for.
    const PResult result = application.runFrame();
    if (result != PRESULT_OK && !application.isQuitRequested())
        failClose(application, "a frame failed", result);
    return result != PRESULT_OK;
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
