#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ScriptedInput.h"
#include "platform/System.h"

namespace Platform {

// The do-nothing platform for tests that need no window: what it reports is set in its public fields, and what
// the code under test asked of it is recorded there.
class NullSystem : public System {
public:
    // The driver's side.
    std::vector<DisplayMode> modes;
    Rect bounds{0, 0, 1920, 1080};
    DisplayMode desktop;               // none unless a test sets it
    FrameExtents frame;
    int32_t maxMsaaSamples = 16;       // contexts asking for more fail to be created ...
    bool refuseSamplesAtWindow = false; // ... or, when set, the windows asking for more (as with EGL)
    bool refuseFullScreen = false;
    int32_t largestWindowSide = -1;    // windows with a larger side are refused; negative: none is
    std::deque<Event> events;          // handed out by pollEvent, front first
    ScriptedInput devices;             // the keyboard, mouse and pads

    // What was asked, for the latest window.
    struct WindowRecord {
        bool exists = false;
        WindowDesc desc;
        std::string title;
        bool shown = false;
        bool fullScreen = false;
        bool confined = false;
        bool cursorShown = true;
        Rect clientRect;               // after placeWindowed or enterFullScreen
    };
    WindowRecord window;
    int32_t windowsCreated = 0;

    std::vector<DisplayMode> displayModes() override { return modes; }
    Rect usableBounds() override { return bounds; }
    DisplayMode desktopMode() override { return desktop; }
    std::unique_ptr<Window> createWindow(const WindowDesc& desc, std::string& error) override;
    bool pollEvent(Event& event) override;
    Input& input() override { return devices; }
};

} // namespace Platform
