// The SDL2 implementation of the platform; the only file of the project that includes SDL.

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

#include "platform/SdlInputInternal.h"
#include "platform/System.h"

namespace Platform {

namespace {

// Spelled out here because SDL.h does not bring in the GL constants.
constexpr unsigned int kGLMultisample = 0x809D; // GL_MULTISAMPLE

// Owns the GL context but only borrows the window, which has to outlive it: the destructor,
// makeCurrent, release and swapBuffers all use the window.
class SdlGLContext : public GLContext {
public:
    // Reads back what the driver granted, which may differ from what was asked. The queries go to
    // the current context, so this has to run straight after SDL_GL_CreateContext, which makes the
    // new one current on the calling thread. Samples stay 0 unless there is a multisample buffer.
    SdlGLContext(SDL_Window* window, SDL_GLContext context) : m_window(window), m_context(context)
    {
        SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &m_red);
        SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &m_green);
        SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &m_blue);
        int buffers = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
        if (buffers > 0)
            SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &m_samples);
    }
    ~SdlGLContext() override
    {
        // SDL tracks the current context per thread, so this releases it only on the thread that
        // runs the destructor. Another thread that has it current has to call release first.
        if (SDL_GL_GetCurrentContext() == m_context)
            SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }

    bool makeCurrent() override { return SDL_GL_MakeCurrent(m_window, m_context) == 0; }
    bool isCurrent() const override { return SDL_GL_GetCurrentContext() == m_context; }
    void release() override { SDL_GL_MakeCurrent(m_window, nullptr); }
    void swapBuffers() override { SDL_GL_SwapWindow(m_window); }
    // Acts on the context current on the calling thread and returns false when the driver refuses
    // the interval.
    bool setSwapInterval(int32_t interval) override { return SDL_GL_SetSwapInterval(interval) == 0; }
    void* getProcAddress(const char* name) override { return SDL_GL_GetProcAddress(name); }
    // Alpha is left out, so 8 bits per channel report as 24.
    int32_t colourBits() const override { return m_red + m_green + m_blue; }
    int32_t msaaSamples() const override { return m_samples; }

private:
    SDL_Window* m_window;
    SDL_GLContext m_context;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_samples = 0;
};

class SdlWindow : public Window {
public:
    explicit SdlWindow(SDL_Window* window) : m_window(window) {}
    ~SdlWindow() override
    {
        // Lets go of the mouse before the window that confines it disappears.
        SDL_SetWindowGrab(m_window, SDL_FALSE);
        SDL_DestroyWindow(m_window);
    }

    FrameExtents frameExtents() const override
    {
        int top = 0, left = 0, bottom = 0, right = 0;
        // SDL returns top, left, bottom, right while FrameExtents starts with left, hence the
        // different order below. A failed query gives zeros, the value that means the frame is
        // unknown.
        if (SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) != 0)
            return FrameExtents{};
        return FrameExtents{left, top, right, bottom};
    }

    // Leaves full screen first so that the frame, size and position are applied to an ordinary
    // window. Turning the border on also undoes the borderless style a window may have been
    // created with. Showing comes last, so a window that was still hidden first appears in its
    // final place.
    void placeWindowed(const Rect& clientRect) override
    {
        if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN)
            SDL_SetWindowFullscreen(m_window, 0);
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, clientRect.width, clientRect.height);
        SDL_SetWindowPosition(m_window, clientRect.x, clientRect.y);
        SDL_ShowWindow(m_window);
        SDL_RaiseWindow(m_window);
    }

    bool enterFullScreen(int32_t width, int32_t height) override
    {
        SDL_DisplayMode mode{};
        // A negative index means SDL could not tell the display, and the first one is used
        // instead.
        const int display = SDL_GetWindowDisplayIndex(m_window);
        SDL_DisplayMode wanted{};
        wanted.w = width;
        wanted.h = height;
        // SDL may answer with a larger mode than the one wanted: asking for 1000 x 700 can yield
        // 1024 x 768. Such a match is refused, so full screen either has the exact size asked for
        // or fails, and at this point the window is still unchanged.
        if (!SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &mode) || mode.w != width ||
            mode.h != height)
            return false;
        // Real full screen uses the mode stored on the window, so it has to be set before the
        // switch below.
        if (SDL_SetWindowDisplayMode(m_window, &mode) != 0)
            return false;
        // createWindow makes the window hidden, so it has to be shown here for the first switch to
        // full screen to be visible.
        SDL_ShowWindow(m_window);
        if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN) != 0)
            return false;
        SDL_RaiseWindow(m_window);
        return true;
    }

    void leaveFullScreen() override { SDL_SetWindowFullscreen(m_window, 0); }
    void confineMouse(bool confine) override { SDL_SetWindowGrab(m_window, confine ? SDL_TRUE : SDL_FALSE); }
    void showCursor(bool show) override { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

    // Closes nothing itself. The event goes through SDL's queue and comes out of pollEvent as
    // CloseRequested, just like a click on the window's close button, so the caller needs only one
    // path for both.
    void requestClose() override
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(m_window);
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<GLContext> createGLContext(std::string& error) override
    {
        // Uses the attributes createWindow set, and leaves the new context current on this thread;
        // the wrapper's queries and the glEnable call below both depend on that.
        SDL_GLContext context = SDL_GL_CreateContext(m_window);
        if (!context) {
            error = SDL_GetError();
            return nullptr;
        }
        auto result = std::make_unique<SdlGLContext>(m_window, context);
        // Tests the samples granted and not those asked for, so nothing is enabled when the driver
        // gave none.
        if (result->msaaSamples() > 0) {
            // Already the GL default; enabled anyway so that no driver's other default matters.
            using EnableFunction = void (*)(unsigned int);
            if (auto enable = reinterpret_cast<EnableFunction>(SDL_GL_GetProcAddress("glEnable")))
                enable(kGLMultisample);
        }
        return result;
    }

private:
    SDL_Window* m_window;
};

// SDL is one library-wide state and SDL_Quit ends it for everyone, so only one SdlSystem may exist
// at a time. The flag is set by createSdlSystem and cleared when its start fails or the system is
// destroyed.
std::atomic<bool> g_sdlRunning{false};

class SdlSystem : public System {
public:
    ~SdlSystem() override
    {
        // Members are destroyed after the destructor's body, so without the reset the pads would
        // be closed after SDL_Quit.
        m_input.reset(); // closes the pads while SDL still runs
        SDL_Quit();
        // Cleared last, so that no new system can start SDL while this one is still shutting it
        // down.
        g_sdlRunning = false;
    }

    std::vector<DisplayMode> displayModes() override
    {
        std::vector<DisplayMode> modes;
        // Covers the first display only. On failure the count is negative, the loop does not run
        // and the list is empty. SDL lists refresh rates as separate modes, so the same size may
        // appear more than once here.
        const int count = SDL_GetNumDisplayModes(0);
        for (int i = 0; i < count; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(0, i, &mode) == 0)
                modes.push_back(DisplayMode{mode.w, mode.h, int32_t(SDL_BITSPERPIXEL(mode.format))});
        }
        return modes;
    }

    Rect usableBounds() override
    {
        SDL_Rect rect{};
        // Failure gives an empty rectangle of 0 x 0, which a caller can tell from a real desktop.
        if (SDL_GetDisplayUsableBounds(0, &rect) != 0)
            return Rect{};
        return Rect{rect.x, rect.y, rect.w, rect.h};
    }

    DisplayMode desktopMode() override
    {
        // The headless drivers make up a 1024 x 768 desktop; there is no display behind it.
        const char* driver = SDL_GetCurrentVideoDriver();
        // All zeros means that no desktop size is known, and the other failures below return the
        // same.
        if (!driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)
            return DisplayMode{};
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
            return DisplayMode{};
        return DisplayMode{mode.w, mode.h, int32_t(SDL_BITSPERPIXEL(mode.format))};
    }

    std::unique_ptr<Window> createWindow(const WindowDesc& desc, std::string& error) override
    {
        // X11 fixes the framebuffer's visual at window creation, so the attributes come first.
        const GLAttributes& gl = desc.gl;
        // The bits are split evenly and rounded down: 24 gives 8 per channel, and 16 gives 5. SDL
        // treats these sizes as minimums, so the driver may grant more.
        const int channel = gl.colourBits / 3;
        // GL attributes are global to SDL and outlast a window, so those of an earlier one are
        // cleared first.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, gl.alphaBits);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, gl.depthBits);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, gl.stencilBits);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // Buffers and samples are switched together: 4 gives one buffer with 4 samples, while 0 or
        // a negative count turns both off.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, gl.msaaSamples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, gl.msaaSamples > 0 ? gl.msaaSamples : 0);

        // Created hidden and without a chosen position; placeWindowed or enterFullScreen shows it
        // once its place is settled.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
        if (desc.borderless)
            flags |= SDL_WINDOW_BORDERLESS;
        SDL_Window* window = SDL_CreateWindow(desc.title ? desc.title : "", SDL_WINDOWPOS_UNDEFINED,
                                              SDL_WINDOWPOS_UNDEFINED, desc.width, desc.height, flags);
        if (!window) {
            error = SDL_GetError();
            return nullptr;
        }
        return std::make_unique<SdlWindow>(window);
    }

    // Takes events until one concerns the caller. Those translate rejects, such as key presses,
    // still reach the input side, so pollEvent has to be called regularly, until it returns false,
    // for the keyboard, mouse and pads to stay current. The contents of event count only when it
    // returns true.
    bool pollEvent(Event& event) override
    {
        SDL_Event sdl;
        while (SDL_PollEvent(&sdl)) {
            // Observed before it is translated, so when the caller receives FocusLost, hasFocus
            // and the keys already agree with it.
            m_input->observe(sdl);
            if (translate(sdl, event))
                return true;
        }
        return false;
    }

    Input& input() override { return *m_input; }

private:
    // Created together with the system, which createSdlSystem constructs only after SDL_Init has
    // succeeded.
    std::unique_ptr<SdlInput> m_input = createSdlInput();

    // Reduces an SDL event to one of ours and returns false for those the caller has no use for.
    // Event is reset first, so width and height are 0 except for Resized.
    static bool translate(const SDL_Event& sdl, Event& event)
    {
        event = Event{};
        switch (sdl.type) {
        case SDL_QUIT:
            event.kind = EventKind::CloseRequested;
            return true;
        // SDL announces a game controller both as a joystick and as a controller, so plugging in
        // one pad can give two DeviceArrival events; the caller has to accept repeats.
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_JOYDEVICEADDED:
            event.kind = EventKind::DeviceArrival;
            return true;
        case SDL_WINDOWEVENT:
            switch (sdl.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                event.kind = EventKind::CloseRequested;
                return true;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                event.kind = EventKind::FocusGained;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                event.kind = EventKind::FocusLost;
                return true;
            case SDL_WINDOWEVENT_MINIMIZED:
                event.kind = EventKind::Minimised;
                return true;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                event.kind = EventKind::Resized;
                event.width = sdl.window.data1;
                event.height = sdl.window.data2;
                return true;
            case SDL_WINDOWEVENT_RESTORED:
                // The restored event carries no size, so it is asked of the window. If the window
                // is already gone there is nothing to report.
                if (SDL_Window* window = SDL_GetWindowFromID(sdl.window.windowID)) {
                    event.kind = EventKind::Resized;
                    SDL_GetWindowSize(window, &event.width, &event.height);
                    return true;
                }
                return false;
            default:
                return false;
            }
        default:
            return false;
        }
    }
};

} // namespace

// Claims the flag, starts SDL, then builds the system whose destructor undoes both. On failure it
// returns null with the reason in error.
std::unique_ptr<System> createSdlSystem(std::string& error)
{
    // Test and claim are a single atomic step, so of two threads calling at once only one goes on
    // to start SDL.
    if (g_sdlRunning.exchange(true)) {
        error = "the SDL platform is already running";
        return nullptr;
    }
    // The GL context moves between the main, loading and render threads, which needs a thread-safe Xlib:
    // SDL's X11 driver (2.0.22 and later) calls XInitThreads itself before it opens the display.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        // Gives the claim back, so a later call can try again.
        g_sdlRunning = false;
        return nullptr;
    }
    // Pads are optional: without them there are only no device-arrival events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return std::make_unique<SdlSystem>();
}

} // namespace Platform
