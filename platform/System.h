#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/PlatformTypes.h"
#include "platform/Window.h"

namespace Platform {

// The video and event services of the machine: display modes, the window and the event pump.
// Main thread only, except what GLContext allows.
class System {
public:
    virtual ~System() = default;

    // Every mode of the primary display, in the driver's order.
    virtual std::vector<DisplayMode> displayModes() = 0;
    // The primary display's bounds less panels and docks.
    virtual Rect usableBounds() = 0;
    // The primary display's current mode; all 0 when the driver reports none.
    virtual DisplayMode desktopMode() = 0;

    // Null with error set when the window cannot be created.
    virtual std::unique_ptr<Window> createWindow(const WindowDesc& desc, std::string& error) = 0;

    // Takes the next event; false when none waits (the caller is then idle).
    virtual bool pollEvent(Event& event) = 0;

    // Keyboard, mouse and pads; their state follows the events that pollEvent takes.
    virtual Input& input() = 0;
};

// SDL2 (also headless with SDL_VIDEODRIVER=offscreen). Null with error set when SDL's video cannot start.
// One at a time per process.
std::unique_ptr<System> createSdlSystem(std::string& error);

} // namespace Platform
