// Keyboard, mouse and pads on SDL2. The state is kept from the events the pump delivers (rather than read from
// SDL's own state), so that events pushed by tests and scripts read exactly like real ones.

#include "platform/SdlInputInternal.h"

#include <array>
#include <map>

namespace Platform {

namespace {

// Proves at compile time that Scancode uses SDL's numbers. observe stores keys under SDL's
// scancode and isKeyDown looks them up under ours, with no translation table between them, so a
// value that differed would make one key read as another.
#define TARVOCK_CHECK_SCANCODE(ours, sdl) static_assert(int32_t(Scancode::ours) == int32_t(sdl), #ours);
// Letters, digits, function keys and keypad digits are checked at the ends of their runs only; the
// values between them have to stay consecutive.
TARVOCK_CHECK_SCANCODE(A, SDL_SCANCODE_A)
TARVOCK_CHECK_SCANCODE(Z, SDL_SCANCODE_Z)
TARVOCK_CHECK_SCANCODE(Digit1, SDL_SCANCODE_1)
TARVOCK_CHECK_SCANCODE(Digit0, SDL_SCANCODE_0)
TARVOCK_CHECK_SCANCODE(Return, SDL_SCANCODE_RETURN)
TARVOCK_CHECK_SCANCODE(Escape, SDL_SCANCODE_ESCAPE)
TARVOCK_CHECK_SCANCODE(Backspace, SDL_SCANCODE_BACKSPACE)
TARVOCK_CHECK_SCANCODE(Tab, SDL_SCANCODE_TAB)
TARVOCK_CHECK_SCANCODE(Space, SDL_SCANCODE_SPACE)
TARVOCK_CHECK_SCANCODE(Minus, SDL_SCANCODE_MINUS)
TARVOCK_CHECK_SCANCODE(Equals, SDL_SCANCODE_EQUALS)
TARVOCK_CHECK_SCANCODE(LeftBracket, SDL_SCANCODE_LEFTBRACKET)
TARVOCK_CHECK_SCANCODE(RightBracket, SDL_SCANCODE_RIGHTBRACKET)
TARVOCK_CHECK_SCANCODE(Backslash, SDL_SCANCODE_BACKSLASH)
TARVOCK_CHECK_SCANCODE(Semicolon, SDL_SCANCODE_SEMICOLON)
TARVOCK_CHECK_SCANCODE(Apostrophe, SDL_SCANCODE_APOSTROPHE)
TARVOCK_CHECK_SCANCODE(Grave, SDL_SCANCODE_GRAVE)
TARVOCK_CHECK_SCANCODE(Comma, SDL_SCANCODE_COMMA)
TARVOCK_CHECK_SCANCODE(Period, SDL_SCANCODE_PERIOD)
TARVOCK_CHECK_SCANCODE(Slash, SDL_SCANCODE_SLASH)
TARVOCK_CHECK_SCANCODE(F1, SDL_SCANCODE_F1)
TARVOCK_CHECK_SCANCODE(F12, SDL_SCANCODE_F12)
TARVOCK_CHECK_SCANCODE(Insert, SDL_SCANCODE_INSERT)
TARVOCK_CHECK_SCANCODE(Home, SDL_SCANCODE_HOME)
TARVOCK_CHECK_SCANCODE(PageUp, SDL_SCANCODE_PAGEUP)
TARVOCK_CHECK_SCANCODE(Delete, SDL_SCANCODE_DELETE)
TARVOCK_CHECK_SCANCODE(End, SDL_SCANCODE_END)
TARVOCK_CHECK_SCANCODE(PageDown, SDL_SCANCODE_PAGEDOWN)
TARVOCK_CHECK_SCANCODE(Right, SDL_SCANCODE_RIGHT)
TARVOCK_CHECK_SCANCODE(Left, SDL_SCANCODE_LEFT)
TARVOCK_CHECK_SCANCODE(Down, SDL_SCANCODE_DOWN)
TARVOCK_CHECK_SCANCODE(Up, SDL_SCANCODE_UP)
TARVOCK_CHECK_SCANCODE(KeypadDivide, SDL_SCANCODE_KP_DIVIDE)
TARVOCK_CHECK_SCANCODE(KeypadMultiply, SDL_SCANCODE_KP_MULTIPLY)
TARVOCK_CHECK_SCANCODE(KeypadMinus, SDL_SCANCODE_KP_MINUS)
TARVOCK_CHECK_SCANCODE(KeypadPlus, SDL_SCANCODE_KP_PLUS)
TARVOCK_CHECK_SCANCODE(KeypadEnter, SDL_SCANCODE_KP_ENTER)
TARVOCK_CHECK_SCANCODE(Keypad1, SDL_SCANCODE_KP_1)
TARVOCK_CHECK_SCANCODE(Keypad9, SDL_SCANCODE_KP_9)
TARVOCK_CHECK_SCANCODE(Keypad0, SDL_SCANCODE_KP_0)
TARVOCK_CHECK_SCANCODE(KeypadPeriod, SDL_SCANCODE_KP_PERIOD)
TARVOCK_CHECK_SCANCODE(LeftControl, SDL_SCANCODE_LCTRL)
TARVOCK_CHECK_SCANCODE(LeftShift, SDL_SCANCODE_LSHIFT)
TARVOCK_CHECK_SCANCODE(LeftAlt, SDL_SCANCODE_LALT)
TARVOCK_CHECK_SCANCODE(RightControl, SDL_SCANCODE_RCTRL)
TARVOCK_CHECK_SCANCODE(RightShift, SDL_SCANCODE_RSHIFT)
TARVOCK_CHECK_SCANCODE(RightAlt, SDL_SCANCODE_RALT)
#undef TARVOCK_CHECK_SCANCODE
static_assert(kScancodeCount == SDL_NUM_SCANCODES);

// SDL's controller buttons in its numbering, as our bits.
constexpr std::array<uint16_t, 15> kControllerButtons = {
    PAD_BUTTON_A,           PAD_BUTTON_B,          PAD_BUTTON_X,
    PAD_BUTTON_Y,           PAD_BUTTON_BACK,       0 /* guide */,
    PAD_BUTTON_START,       PAD_BUTTON_LEFT_STICK, PAD_BUTTON_RIGHT_STICK,
    PAD_BUTTON_LEFT_SHOULDER, PAD_BUTTON_RIGHT_SHOULDER, PAD_BUTTON_DPAD_UP,
    PAD_BUTTON_DPAD_DOWN,   PAD_BUTTON_DPAD_LEFT,  PAD_BUTTON_DPAD_RIGHT,
};
// Ties the table's 15 entries to SDL's indices 0 to 14. The position in the table is the SDL
// button number, so entries cannot be reordered or left out; the guide button keeps its place with
// a 0.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);

// XInput's thumbs have up positive, SDL's down positive: the complement maps -32768..32767 onto itself.
int16_t flipY(int32_t sdlValue) { return int16_t(~sdlValue); }
// SDL's triggers run 0..32767, XInput's 0..255.
uint8_t triggerByte(int32_t sdlValue) { return uint8_t(sdlValue < 0 ? 0 : sdlValue >> 7); }

// One entry per pad that openPad has opened. Exactly one of the two handles is set while the
// device is present, and which one decides the events and reads the pad answers to. The struct
// does not close its handles when it is destroyed, so it can be copied into the map freely;
// closing is left to SdlInputImpl::close.
struct OpenPad {
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr; // of a joystick opened as one; a controller's own is not kept
    bool attached = true;
    ControllerState controllerState;
    JoystickState joystickState;
};

// Serves both the first snapshot in openPad and the later axis events, so the two are converted
// alike. Only the vertical axes are flipped: SDL's -32768 (fully up) becomes 32767, and its 0
// becomes -1 rather than 0. Triggers drop seven bits, so 32767 becomes 255 and 16384 becomes 128.
void setControllerAxis(ControllerState& state, int axis, int32_t value)
{
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: state.leftX = int16_t(value); break;
    case SDL_CONTROLLER_AXIS_LEFTY: state.leftY = flipY(value); break;
    case SDL_CONTROLLER_AXIS_RIGHTX: state.rightX = int16_t(value); break;
    case SDL_CONTROLLER_AXIS_RIGHTY: state.rightY = flipY(value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: state.leftTrigger = triggerByte(value); break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: state.rightTrigger = triggerByte(value); break;
    default: break;
    }
}

void setControllerButton(ControllerState& state, int button, bool down)
{
    // SDL numbers further buttons after the D-pad on some controllers; they have no entry in the
    // table and are ignored.
    if (button < 0 || button >= int(kControllerButtons.size()))
        return;
    const uint16_t bit = kControllerButtons[size_t(button)];
    // For the guide button the bit is 0, so both branches leave the buttons as they were.
    state.buttons = uint16_t(down ? state.buttons | bit : state.buttons & ~bit);
}

// Finds the device index that currently belongs to an instance id, or -1 when the device is gone.
// SDL's indices shift as devices come and go while instance ids stay fixed, so the index is looked
// up afresh for each use and not stored.
int deviceIndexOf(SDL_JoystickID id)
{
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id)
            return i;
    }
    return -1;
}

// Turns the stream of SDL events into state that can be read at any moment. observe is the writer
// for keys, mouse and pads already open, and the read methods copy the state out. openPad takes a
// snapshot to start from, after which the events keep it current. Pads are keyed by SDL instance
// id, the same id that attachedPads reports and that the pad events carry.
class SdlInputImpl : public SdlInput {
public:
    SdlInputImpl()
    {
        // The engine decides what focus means; SDL would otherwise drop pad changes made in the background and
        // leave a button that was let go there reading as held.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    ~SdlInputImpl() override
    {
        // Closes what is still open, which has to happen before SDL shuts down. Entries of removed
        // pads hold null handles and are passed over by close.
        for (auto& [id, pad] : m_pads)
            close(pad);
    }

    // Updates the stored state from one event. It has to see the events in the order SDL delivers
    // them, since key and button state is simply the last change seen.
    void observe(const SDL_Event& event) override
    {
        switch (event.type) {
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: m_focus = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // No key-up follows for keys held while the focus goes.
                m_focus = false;
                m_keys.fill(false);
                break;
            case SDL_WINDOWEVENT_ENTER: m_mouseOver = true; break;
            // Clearing inside here means that coming back is not enough to set it: after an enter
            // event it stays false until a motion event supplies a position in the window.
            case SDL_WINDOWEVENT_LEAVE: m_mouseOver = false; m_mouse.inside = false; break;
            default: break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The scancode comes from the event, which may have been pushed by a script, so it is
            // checked before it indexes the array.
            if (event.key.keysym.scancode >= 0 && event.key.keysym.scancode < kScancodeCount)
                m_keys[size_t(event.key.keysym.scancode)] = event.type == SDL_KEYDOWN;
            break;
        case SDL_MOUSEMOTION: {
            m_mouse.x = event.motion.x;
            m_mouse.y = event.motion.y;
            // Motion adds up between reads: two events of 3 and 4 pixels give a single readMouse a
            // motion of 7.
            m_mouse.motionX += event.motion.xrel;
            m_mouse.motionY += event.motion.yrel;
            // The size stays 0 x 0 when the window can no longer be found, which makes inside
            // false below. In a window 800 wide, x = 799 is inside and x = 800 is not.
            int width = 0, height = 0;
            if (SDL_Window* window = SDL_GetWindowFromID(event.motion.windowID))
                SDL_GetWindowSize(window, &width, &height);
            m_mouseOver = true;
            m_mouse.inside = m_mouse.x >= 0 && m_mouse.x < width && m_mouse.y >= 0 && m_mouse.y < height;
            break;
        }
        case SDL_MOUSEWHEEL:
            // A flipped wheel reports its values with the opposite sign, so negating them gives
            // one direction for both settings: a flipped -1 counts as +1.
            m_mouse.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (event.button.button == SDL_BUTTON_LEFT)
                m_mouse.left = down;
            else if (event.button.button == SDL_BUTTON_MIDDLE)
                m_mouse.middle = down;
            else if (event.button.button == SDL_BUTTON_RIGHT)
                m_mouse.right = down;
            break;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Axis and button events name the pad by instance id. Pads that were never opened are
            // not in the map, and their events are dropped.
            if (OpenPad* pad = find(event.caxis.which); pad && pad->controller)
                setControllerAxis(pad->controllerState, event.caxis.axis, event.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (OpenPad* pad = find(event.cbutton.which); pad && pad->controller)
                setControllerButton(pad->controllerState, event.cbutton.button,
                                    event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_JOYAXISMOTION:
            // SDL sends raw joystick events for game controllers as well. The test for a joystick
            // handle keeps those out, so a controller's input is not recorded twice. Axes from the
            // fifth onwards have no place in the state.
            if (OpenPad* pad = find(event.jaxis.which); pad && pad->joystick && event.jaxis.axis < 4)
                pad->joystickState.axes[event.jaxis.axis] = event.jaxis.value;
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            if (OpenPad* pad = find(event.jbutton.which); pad && pad->joystick && event.jbutton.button < 16) {
                // Button n takes bit n, so button 3 is the value 8, and the limit of 16 keeps the
                // shift within the 16-bit mask.
                const uint16_t bit = uint16_t(1u << event.jbutton.button);
                JoystickState& state = pad->joystickState;
                state.buttons = uint16_t(event.type == SDL_JOYBUTTONDOWN ? state.buttons | bit : state.buttons & ~bit);
            }
            break;
        case SDL_JOYDEVICEREMOVED:
            // On removal, which is an instance id, whereas on arrival SDL puts a device index
            // there. The entry stays in the map with its handles closed, so reads report failure
            // until closePad erases it.
            if (OpenPad* pad = find(event.jdevice.which)) {
                pad->attached = false;
                close(*pad);
            }
            break;
        default:
            break;
        }
    }

    bool hasFocus() override { return m_focus; }

    bool isKeyDown(Scancode scancode) override
    {
        const int32_t index = int32_t(scancode);
        return index > 0 && index < kScancodeCount && m_keys[size_t(index)];
    }

    // Hands over the motion and wheel gathered since the last read and starts them again at 0, so
    // a second reader would find no motion. Position and buttons are kept, as they describe a
    // state and not a change.
    MouseState readMouse() override
    {
        MouseState state = m_mouse;
        state.inside = state.inside && m_mouseOver;
        m_mouse.motionX = 0;
        m_mouse.motionY = 0;
        m_mouse.wheel = 0;
        return state;
    }

    // Asks SDL afresh on each call and needs no pad to be open. A device that vanishes during the
    // loop gives a negative id and is skipped.
    std::vector<PadInfo> attachedPads() override
    {
        std::vector<PadInfo> pads;
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < count; ++i) {
            PadInfo info;
            info.id = SDL_JoystickGetDeviceInstanceID(i);
            if (info.id < 0)
                continue;
            info.kind = SDL_IsGameController(i) ? PadKind::Controller : PadKind::Joystick;
            // A GUID is written as 32 hex digits, plus one byte for the terminator.
            char guid[33] = {};
            SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), guid, sizeof guid);
            const char* path = SDL_JoystickPathForIndex(i);
            // Two pads of the same model can share a GUID, so the device path is added to tell
            // them apart. Where SDL knows no path, the identity ends with the bar.
            info.identity = std::string(guid) + "|" + (path ? path : "");
            pads.push_back(std::move(info));
        }
        return pads;
    }

    bool openPad(int32_t id) override
    {
        // An id that already has an entry keeps it, so opening twice does not open a second SDL
        // handle that nothing would close.
        if (find(id))
            return true;
        const int index = deviceIndexOf(id);
        if (index < 0)
            return false;
        OpenPad pad;
        // A device with a controller mapping is opened as a controller, and any other as a plain
        // joystick. This is the same test attachedPads uses for the kind, so the caller's later
        // choice between readController and readJoystick fits.
        if (SDL_IsGameController(index)) {
            pad.controller = SDL_GameControllerOpen(index);
            if (!pad.controller)
                return false;
            // SDL reports changes only, so the present state is read once here. A button already
            // held when the pad is opened would otherwise read as up until it was pressed again.
            ControllerState& state = pad.controllerState;
            for (int button = 0; button < int(kControllerButtons.size()); ++button)
                setControllerButton(state, button,
                                    SDL_GameControllerGetButton(pad.controller, SDL_GameControllerButton(button)));
            for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
                setControllerAxis(state, axis, SDL_GameControllerGetAxis(pad.controller, SDL_GameControllerAxis(axis)));
        } else {
            pad.joystick = SDL_JoystickOpen(index);
            if (!pad.joystick)
                return false;
            // Reads no more than the device has: a joystick with two axes leaves the other two at
            // their initial values.
            for (int axis = 0; axis < 4 && axis < SDL_JoystickNumAxes(pad.joystick); ++axis)
                pad.joystickState.axes[axis] = SDL_JoystickGetAxis(pad.joystick, axis);
            for (int button = 0; button < 16 && button < SDL_JoystickNumButtons(pad.joystick); ++button) {
                if (SDL_JoystickGetButton(pad.joystick, button))
                    pad.joystickState.buttons = uint16_t(pad.joystickState.buttons | (1u << button));
            }
        }
        // Entered only after the open succeeded, so an entry in the map has had a working handle.
        m_pads[id] = pad;
        return true;
    }

    void closePad(int32_t id) override
    {
        auto it = m_pads.find(id);
        if (it == m_pads.end())
            return;
        // The handle has to be closed before the entry is erased, since erasing does not release
        // it. For a pad that was already removed this does nothing.
        close(it->second);
        m_pads.erase(it);
    }

    bool readController(int32_t id, ControllerState& state) override
    {
        OpenPad* pad = find(id);
        // Fails for an unopened pad, an unplugged one and one opened as a joystick; state is not
        // written in any of these cases.
        if (!pad || !pad->attached || !pad->controller)
            return false;
        state = pad->controllerState;
        return true;
    }

    bool readJoystick(int32_t id, JoystickState& state) override
    {
        OpenPad* pad = find(id);
        if (!pad || !pad->attached || !pad->joystick)
            return false;
        state = pad->joystickState;
        return true;
    }

    void rumble(int32_t id, uint16_t low, uint16_t high, std::chrono::milliseconds duration) override
    {
        OpenPad* pad = find(id);
        // Only controllers rumble; for a plain joystick the request is dropped without a report.
        // SDL takes the length in milliseconds and stops the motors itself when it has passed.
        if (pad && pad->attached && pad->controller)
            SDL_GameControllerRumble(pad->controller, low, high, Uint32(duration.count()));
    }

private:
    OpenPad* find(SDL_JoystickID id)
    {
        auto it = m_pads.find(id);
        return it == m_pads.end() ? nullptr : &it->second;
    }

    // Leaves both handles null, so it can run again on the same pad: once on removal and once more
    // from closePad or the destructor.
    static void close(OpenPad& pad)
    {
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        if (pad.joystick)
            SDL_JoystickClose(pad.joystick);
        pad.controller = nullptr;
        pad.joystick = nullptr;
    }

    // Nothing is assumed at the start: focus counts as absent until SDL's focus event has gone
    // through observe.
    bool m_focus = false;
    bool m_mouseOver = true; // until the window says the pointer left it
    std::array<bool, kScancodeCount> m_keys{};
    MouseState m_mouse;
    std::map<SDL_JoystickID, OpenPad> m_pads;
};

// A software pad that SDL treats as a real controller, so input set here travels through SDL's own
// events to reach the state above. attachSdlVirtualPad creates it and calls bind once SDL has
// opened the device; until then it holds no joystick.
class SdlVirtualPad : public VirtualPad {
public:
    ~SdlVirtualPad() override
    {
        // A pad whose attachment failed was never bound and has nothing to undo.
        if (!m_joystick)
            return;
        SDL_JoystickClose(m_joystick);
        // Detaching needs the present device index, which may have moved since the pad was
        // attached.
        const int index = deviceIndexOf(m_id);
        if (index >= 0)
            SDL_JoystickDetachVirtual(index);
    }

    void setButton(PadButton button, bool down) override
    {
        // Searches the table backwards, from our bit to SDL's button number: PAD_BUTTON_START is
        // found at index 6.
        for (size_t i = 0; i < kControllerButtons.size(); ++i) {
            if (kControllerButtons[i] == button)
                SDL_JoystickSetVirtualButton(m_joystick, int(i), down ? SDL_PRESSED : SDL_RELEASED);
        }
    }
    void setAxis(int32_t axis, int16_t value) override { SDL_JoystickSetVirtualAxis(m_joystick, axis, value); }
    uint16_t rumbleLow() const override { return m_low; }
    uint16_t rumbleHigh() const override { return m_high; }

    void bind(SDL_Joystick* joystick)
    {
        m_joystick = joystick;
        m_id = SDL_JoystickInstanceID(joystick);
    }

    // SDL calls this with the userdata pointer given in the description and the strengths asked
    // for. Returning 0 reports success, so the caller's rumble request succeeds too.
    static int SDLCALL onRumble(void* self, Uint16 low, Uint16 high)
    {
        static_cast<SdlVirtualPad*>(self)->m_low = low;
        static_cast<SdlVirtualPad*>(self)->m_high = high;
        return 0;
    }

private:
    SDL_Joystick* m_joystick = nullptr;
    SDL_JoystickID m_id = -1;
    uint16_t m_low = 0;
    uint16_t m_high = 0;
};

} // namespace

std::unique_ptr<SdlInput> createSdlInput() { return std::make_unique<SdlInputImpl>(); }

// Gives an empty string for values outside 1 to kScancodeCount - 1, and also for keys SDL has no
// name for. SDL returns an empty string and not null there, so building the std::string is valid.
std::string scancodeName(Scancode scancode)
{
    const int32_t value = int32_t(scancode);
    if (value <= 0 || value >= kScancodeCount)
        return {};
    return SDL_GetScancodeName(SDL_Scancode(value));
}

// Attaches the device, opens it and binds it to the pad, in that order. On failure it returns null
// with SDL's message in error, and no virtual device is left attached.
std::unique_ptr<VirtualPad> attachSdlVirtualPad(std::string& error)
{
    // The rumble callback needs the pad's address before SDL knows the pad.
    auto pad = std::make_unique<SdlVirtualPad>();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = uint16_t(kControllerButtons.size());
    // One bit per button and per axis the pad has: 15 buttons give 0x7FFF and 6 axes give 0x3F.
    // The count follows the table, so the two agree by construction.
    desc.button_mask = (1u << kControllerButtons.size()) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Tarvock virtual pad";
    // SDL keeps this raw pointer for the callback, so the pad has to stay at one address until it
    // is detached; moving the unique_ptr does not move the pad.
    desc.userdata = pad.get();
    desc.Rumble = &SdlVirtualPad::onRumble;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    if (index < 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        // The message is copied before the detach call, which could replace it. The pad is not
        // bound yet, so its destructor would not detach the device.
        error = SDL_GetError();
        SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    pad->bind(joystick);
    return pad;
}

} // namespace Platform
