/*
 * Registers the built-in script commands and carries them out as input state, time steps, frames
 * and screenshots. Key and pad commands write straight into the frame state of the device in slot
 * 0, while MouseMove, MouseDown and MouseUp write the script fields of the mouse device. Frames
 * runs one frame per script step and first lets the random input player release, press or move
 * something. An argument that is refused still returns PRESULT_OK, so the script plays on; a
 * non-zero result comes from the frame, render, screenshot or processInput call behind a command.
 */
#include "engine/framework/PApplicationScriptProxy.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PInputSemantics.h"
#include "engine/framework/PScreenshot.h"

namespace Quelm::PFramework {

namespace {

// A pad button's script name, compared regardless of case, and its input code.
struct ScriptButton {
    const char* m_name;
    int32_t m_code;
};

// These are whole input codes: buttonFrameState subtracts PINPUT_CODE_FIRST_BUTTON to get the
// index in the pad's frame state. No entry may use 0, which getButtonCode returns for an unknown
// name.
constexpr ScriptButton kButtons[] = {
    {"Square", 11}, {"Cross", 12}, {"Circle", 13}, {"Triangle", 14}, {"Select", 19},
    {"Start", 20},  {"Up", 23},    {"Right", 24},  {"Down", 25},     {"Left", 26},
};

// The longest fixed time step a script may set: an hour per frame is already far past any real use.
constexpr double kMaxTimeStepSeconds = 3600.0;

// The entry found is dereferenced unchecked, so the name must be one that the key semantics hold.
int32_t keyCode(const char* name) { return findInputSemantic(PInputSemanticType::Key, name)->m_code; }

// The key's frame state in keyboard slot 0; null when the slot is empty or the character names no key.
uint8_t* keyFrameState(PApplication& application, const char* argument)
{
    PInputDeviceKeyboard* keyboard = application.getInputMapper().getKeyboard(0);
    // Only the first character counts. An empty argument passes its NUL, which maps to code 0 and
    // so to no key.
    const int32_t code = PApplicationScriptProxy::getKeyCode(argument[0]);
    if (!keyboard || code == 0)
        return nullptr;
    return &keyboard->m_frame[size_t(code - PINPUT_CODE_FIRST_KEY)];
}

// The button's frame state in pad slot 0; null when the slot is empty (silently) or the name is unknown.
uint8_t* buttonFrameState(PApplication& application, const char* argument)
{
    PInputDevicePad* pad = application.getInputMapper().getPad(0);
    if (!pad)
        return nullptr;
    const int32_t code = PApplicationScriptProxy::getButtonCode(argument);
    if (code == 0) {
        // The same text for all three button commands.
        ttyPrintf(PTTY_INFO, "Unrecognised argument '%s' passed to Buttonpress()\n", escapeForMessage(argument).c_str());
        return nullptr;
    }
    return &pad->m_frame[size_t(code - PINPUT_CODE_FIRST_BUTTON)];
}

// Accepts null, which the two finders above return for an empty slot or an unknown name; the
// command then changes nothing.
void setState(uint8_t* state, uint8_t value)
{
    if (state)
        *state = value;
}

// Down, the processInput hook, up again; a failing hook leaves the state down.
PResult press(PApplication& application, const char* argument, uint8_t* (*find)(PApplication&, const char*))
{
    // The hook below runs even when no state was found.
    setState(find(application, argument), 1);
    if (const PResult result = application.processInput())
        return result;
    // Looked up afresh, so no pointer into a device is kept across processInput.
    setState(find(application, argument), 0);
    return PRESULT_OK;
}

// Called once per frame, not once per command: for Frames(3) the script's step stores the count 3,
// and the next three steps each call this with an empty argument.
PResult framesCommand(PApplication& application, const char*)
{
    // Comes before the frame so that this same frame sees the presses and releases.
    if (PApplicationScriptProxy* player = application.getScriptPlayer())
        player->getRandomInput().beforeFrame(application);
    return application.scriptedFrame();
}

PResult timestepCommand(PApplication& application, const char* argument)
{
    // Text with no number reads as 0: real time resumes.
    char* end = nullptr;
    // strtod also accepts "inf" and "nan" and turns an overflow into infinity. The range test
    // below is written as a negation because every comparison with NaN is false.
    double number = std::strtod(argument, &end);
    if (end == argument)
        number = 0.0;
    // Mended: a negative, infinite, NaN or huge step would make the elapsed time infinite or NaN for good; it is
    // refused and the current step stays.
    if (!(number >= 0.0 && number <= kMaxTimeStepSeconds)) {
        ttyPrintf(PTTY_INFO, "Refused time step '%s': it must lie between 0 and %g seconds\n",
                  escapeForMessage(argument).c_str(), kMaxTimeStepSeconds);
        return PRESULT_OK;
    }
    const float seconds = float(number);
    application.setFixedTimeStep(seconds);
    // Tested after the narrowing to float: 1e-60 passes the range check as a double but becomes 0
    // here, and so resumes real time just as a plain 0 does.
    if (!(seconds > 0.0f))
        application.resumeRealTime();
    return PRESULT_OK;
}

PResult framerateCommand(PApplication& application, const char* argument)
{
    // The precision cuts the printed label to the length that screenshotNameLength gives for the
    // argument.
    ttyPrintf(PTTY_INFO, "Framerate:%.*s: %f %d\n", int(screenshotNameLength(argument)), argument,
              double(application.getFrameRate()), application.getFrameCount());
    return PRESULT_OK;
}

// Does nothing, but has to be registered: a name missing from the table fails the run.
PResult minFramerateCommand(PApplication&, const char*) { return PRESULT_OK; }

PResult renderFrameCommand(PApplication& application, const char* argument)
{
    // A failed render returns first, so no screenshot is taken after it.
    if (const PResult result = application.render())
        return result;
    return application.screenshot(argument);
}

PResult keypressCommand(PApplication& application, const char* argument)
{
    return press(application, argument, keyFrameState);
}

PResult keyDownCommand(PApplication& application, const char* argument)
{
    // Unlike Keypress, this calls no processInput and does not raise the key again; KeyUp does
    // that.
    setState(keyFrameState(application, argument), 1);
    return PRESULT_OK;
}

PResult keyUpCommand(PApplication& application, const char* argument)
{
    setState(keyFrameState(application, argument), 0);
    return PRESULT_OK;
}

PResult buttonpressCommand(PApplication& application, const char* argument)
{
    return press(application, argument, buttonFrameState);
}

PResult buttonDownCommand(PApplication& application, const char* argument)
{
    setState(buttonFrameState(application, argument), 1);
    return PRESULT_OK;
}

PResult buttonUpCommand(PApplication& application, const char* argument)
{
    setState(buttonFrameState(application, argument), 0);
    return PRESULT_OK;
}

PResult mousepressCommand(PApplication& application, const char* argument)
{
    PInputMapper& mapper = application.getInputMapper();
    // A coordinate the text does not give keeps the pointer's current one; one beyond int32 refuses the command.
    int32_t x = mapper.m_mouseX;
    int32_t y = mapper.m_mouseY;
    const char* text = argument;
    // readInt32 leaves its value alone unless it reads a number. "100,200" sets both, "100" and
    // "100," keep the current y, and ",200" keeps both, since y is read only after an x and a
    // comma.
    PApplicationScript::PNumber read = PApplicationScript::readInt32(text, x);
    if (read == PApplicationScript::PNumber::Read && *text == ',') {
        ++text;
        read = PApplicationScript::readInt32(text, y);
    }
    if (read == PApplicationScript::PNumber::OutOfRange) {
        PApplicationScript::reportBadlyFormed("Mousepress", argument);
        return PRESULT_OK;
    }
    // The mapper is written only once both numbers are accepted, so a refused command leaves the
    // pointer where it was.
    mapper.m_mouseX = x;
    mapper.m_mouseY = y;
    // No movement is reported with the press, however far the pointer has just jumped.
    mapper.m_mouseDeltaX = 0;
    mapper.m_mouseDeltaY = 0;
    mapper.m_leftDown = true;
    mapper.m_inputActivity = true;
    const PResult result = application.processInput();
    // Cleared before the result is returned, so a failing hook does not leave the button down, as
    // it does in press.
    mapper.m_leftDown = false;
    return result;
}

// The script's mouse, from the first mouse command on (see PInputDeviceMouse::m_scripted); null without one.
PInputDeviceMouse* scriptedMouse(PApplication& application)
{
    PInputDeviceMouse* mouse = application.getInputMapper().getMouse();
    if (mouse)
        mouse->m_scripted = true;
    return mouse;
}

// The bit of a button name in PInputDeviceMouse::m_scriptButtons; 0 for no button.
uint8_t mouseButtonBit(const char* name)
{
    // Case matters here, unlike for pad buttons: "Left" gives 0.
    if (std::strcmp(name, "left") == 0)
        return 1;
    if (std::strcmp(name, "middle") == 0)
        return 2;
    if (std::strcmp(name, "right") == 0)
        return 4;
    return 0;
}

PResult mouseMoveCommand(PApplication& application, const char* argument)
{
    PInputMapper& mapper = application.getInputMapper();
    int32_t x = 0;
    int32_t y = 0;
    const char* text = argument;
    // Both numbers are required and nothing may follow them: "10,20" and "10, 20" pass, while
    // "10", "10 ,20" and "10,20 " are refused. The test for the comma also steps past it, so the
    // order of these conditions matters.
    if (PApplicationScript::readInt32(text, x) != PApplicationScript::PNumber::Read || *text++ != ',' ||
        PApplicationScript::readInt32(text, y) != PApplicationScript::PNumber::Read || *text != '\0') {
        PApplicationScript::reportBadlyFormed("MouseMove", argument);
        return PRESULT_OK;
    }
    if (PInputDeviceMouse* mouse = scriptedMouse(application)) {
        mouse->m_scriptX = x;
        mouse->m_scriptY = y;
    }
    // Written even when there is no mouse device.
    mapper.m_mouseX = x;
    mapper.m_mouseY = y;
    return PRESULT_OK;
}

PResult mouseButtonCommand(PApplication& application, const char* argument, bool down, const char* command)
{
    const uint8_t bit = mouseButtonBit(argument);
    if (bit == 0) {
        PApplicationScript::reportBadlyFormed(command, argument);
        return PRESULT_OK;
    }
    // Changes one bit and keeps the others: with left and right held the value is 5, and
    // MouseUp(left) leaves 4.
    if (PInputDeviceMouse* mouse = scriptedMouse(application))
        mouse->m_scriptButtons = down ? uint8_t(mouse->m_scriptButtons | bit) : uint8_t(mouse->m_scriptButtons & ~bit);
    return PRESULT_OK;
}

PResult mouseDownCommand(PApplication& application, const char* argument)
{
    return mouseButtonCommand(application, argument, true, "MouseDown");
}

PResult mouseUpCommand(PApplication& application, const char* argument)
{
    return mouseButtonCommand(application, argument, false, "MouseUp");
}

PResult quitCommand(PApplication& application, const char*)
{
    // Only raises the flag. Once it is set, the script's step no longer fails the run over a
    // non-zero result.
    application.setQuitRequested(true);
    return PRESULT_OK;
}

PResult randomInputCommand(PApplication& application, const char* argument)
{
    if (PApplicationScriptProxy* player = application.getScriptPlayer())
        player->getRandomInput().command(application, argument);
    return PRESULT_OK;
}

// splitmix64: spreads a small seed over the generator's whole state.
uint64_t spreadSeed(uint64_t seed)
{
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The lowest bit is forced on because an xorshift state of zero would stay zero for ever.
    return (z ^ (z >> 31)) | 1u;
}

} // namespace

void PScriptRandomInput::command(PApplication& application, const char* argument)
{
    // Must come before the list is cleared: held entries are indices into m_inputs. Every
    // RandomInput command therefore ends the previous play, even one that is then refused.
    releaseAll(application);
    m_inputs.clear();
    const char* text = argument;
    while (*text == ' ' || *text == '\t')
        ++text;
    // A blank argument stops here, with nothing held and the list empty.
    if (*text == '\0')
        return;
    char* end = nullptr;
    const unsigned long long seed = std::strtoull(text, &end, 10);
    // strtoull accepts a minus sign and wraps the number to a huge one, so the sign is refused
    // separately.
    bool wellFormed = end != text && *text != '-' && *end == ',';
    std::vector<Input> inputs;
    // Words are split at spaces and tabs, and the first unknown one ends the loop. "42,a Up
    // mouse-left" gives the key a, the pad button Up and the mouse button with bit 1.
    for (const char* word = wellFormed ? end + 1 : end; wellFormed && *word;) {
        if (*word == ' ' || *word == '\t') {
            ++word;
            continue;
        }
        const char* wordEnd = word;
        while (*wordEnd && *wordEnd != ' ' && *wordEnd != '\t')
            ++wordEnd;
        const std::string name(word, wordEnd);
        word = wordEnd;
        // A space separates words, so the space key is spelled out and stored as the character
        // that getKeyCode expects.
        if (name.size() == 1 && PApplicationScriptProxy::getKeyCode(name[0]) != 0)
            inputs.push_back({Input::Kind::Key, name});
        else if (name == "space")
            inputs.push_back({Input::Kind::Key, " "});
        else if (name == "mouse-move")
            inputs.push_back({Input::Kind::MouseMove, name});
        else if (name == "mouse-left")
            inputs.push_back({Input::Kind::MouseButton, name, 1});
        else if (name == "mouse-middle")
            inputs.push_back({Input::Kind::MouseButton, name, 2});
        else if (name == "mouse-right")
            inputs.push_back({Input::Kind::MouseButton, name, 4});
        else if (PApplicationScriptProxy::getButtonCode(name.c_str()) != 0)
            inputs.push_back({Input::Kind::Button, name});
        else
            wellFormed = false;
    }
    // One bad word refuses the whole list; m_inputs is still empty at this point.
    if (!wellFormed || inputs.empty()) {
        PApplicationScript::reportBadlyFormed("RandomInput", argument);
        return;
    }
    m_inputs = std::move(inputs);
    m_state = spreadSeed(seed);
}

// Gives a number from 0 to bound - 1; bound must not be 0. Each call advances the state, so
// adding, dropping or reordering calls changes what a given seed plays.
uint32_t PScriptRandomInput::draw(uint32_t bound)
{
    // xorshift64*: the same numbers on every platform, unlike the standard library's distributions.
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return uint32_t((m_state * 0x2545F4914F6CDD1Dull) >> 32) % bound;
}

void PScriptRandomInput::set(PApplication& application, const Input& input, bool down)
{
    switch (input.kind) {
    case Input::Kind::Key:
        setState(keyFrameState(application, input.name.c_str()), down ? 1 : 0);
        break;
    case Input::Kind::Button:
        setState(buttonFrameState(application, input.name.c_str()), down ? 1 : 0);
        break;
    case Input::Kind::MouseButton:
        if (PInputDeviceMouse* mouse = scriptedMouse(application))
            mouse->m_scriptButtons = down ? uint8_t(mouse->m_scriptButtons | input.mouseBit)
                                          : uint8_t(mouse->m_scriptButtons & ~input.mouseBit);
        break;
    // A move has nothing to hold, and beforeFrame deals with it before anything is added to
    // m_held.
    case Input::Kind::MouseMove:
        break;
    }
}

void PScriptRandomInput::releaseAll(PApplication& application)
{
    for (const Held& held : m_held)
        set(application, m_inputs[held.input], false);
    m_held.clear();
}

// Releases what is due, then on one draw in kPressEvery picks a single input to move or press.
void PScriptRandomInput::beforeFrame(PApplication& application)
{
    if (!isArmed())
        return;
    // An input let go now stays up for this frame: pressed again at once, it would show no new press.
    std::vector<size_t> up;
    for (size_t i = 0; i < m_held.size();) {
        // An input held for 3 frames counts down 2, 1, 0 and is released before the fourth frame.
        // Erasing shifts the next entry into place i, so i advances only when nothing is erased.
        if (--m_held[i].framesLeft > 0) {
            ++i;
            continue;
        }
        set(application, m_inputs[m_held[i].input], false);
        up.push_back(m_held[i].input);
        m_held.erase(m_held.begin() + std::ptrdiff_t(i));
    }
    if (draw(kPressEvery) != 0)
        return;
    const size_t chosen = draw(uint32_t(m_inputs.size()));
    const Input& input = m_inputs[chosen];
    if (input.kind == Input::Kind::MouseMove) {
        const PApplicationSettings& settings = application.getSettings();
        // The lower limit of 1 keeps the bound from being 0. A width of 1280 gives x from 0 to
        // 1279.
        const int32_t x = int32_t(draw(uint32_t(std::max(settings.m_width, 1))));
        const int32_t y = int32_t(draw(uint32_t(std::max(settings.m_height, 1))));
        if (PInputDeviceMouse* mouse = scriptedMouse(application)) {
            mouse->m_scriptX = x;
            mouse->m_scriptY = y;
        }
        application.getInputMapper().m_mouseX = x;
        application.getInputMapper().m_mouseY = y;
        return;
    }
    // Between 1 and kLongestHold frames. Drawn before the checks below, so a dropped press uses as
    // many draws as one that is made.
    const uint32_t frames = 1 + draw(kLongestHold);
    for (const Held& held : m_held)
        if (held.input == chosen)
            return; // already down: the press would be no press
    if (std::find(up.begin(), up.end(), chosen) != up.end())
        return;
    set(application, input, true);
    m_held.push_back({chosen, frames});
}

PApplicationScriptProxy::PApplicationScriptProxy(PApplication* application, const char* path)
    : PApplicationScript(application, path)
{
    // The script's step looks this entry up by name to run each counted frame; without it a Frames
    // count would fail.
    addCommand(framesCommand, "Frames");
    addCommand(timestepCommand, "Timestep");
    addCommand(framerateCommand, "Framerate");
    addCommand(minFramerateCommand, "MinFramerate");
    addCommand(renderFrameCommand, "RenderFrame");
    addCommand(keypressCommand, "Keypress");
    addCommand(keyDownCommand, "KeyDown");
    addCommand(keyUpCommand, "KeyUp");
    addCommand(buttonpressCommand, "Buttonpress");
    addCommand(buttonDownCommand, "ButtonDown");
    addCommand(buttonUpCommand, "ButtonUp");
    addCommand(mousepressCommand, "Mousepress");
    addCommand(mouseMoveCommand, "MouseMove");
    addCommand(mouseDownCommand, "MouseDown");
    addCommand(mouseUpCommand, "MouseUp");
    addCommand(quitCommand, "Quit");
    // The seventeenth entry: the table starts with room for 16 and grows to 32 here.
    addCommand(randomInputCommand, "RandomInput");
}

int32_t PApplicationScriptProxy::getKeyCode(char character)
{
    // Dropping the top bit keeps the value between 0 and 127 even where char is signed.
    const int c = character & 0x7F;
    // Relies on the letter codes being consecutive: 'c' is Key_A + 2. Upper case gives the same
    // key, with no shift.
    if (c >= 'a' && c <= 'z')
        return keyCode("Key_A") + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return keyCode("Key_A") + (c - 'A');
    if (c >= '1' && c <= '9')
        return keyCode("Key_1") + (c - '1');
    switch (c) {
    // Looked up by itself, since the run of digits above starts at Key_1.
    case '0': return keyCode("Key_0");
    case 8: return keyCode("Key_Backspace");
    case 9: return keyCode("Key_Tab");
    case 13: return keyCode("Key_Enter");
    case 27: return keyCode("Key_Escape");
    case 28: return keyCode("Key_Right");
    case 29: return keyCode("Key_Left");
    case 30: return keyCode("Key_Up");
    case 31: return keyCode("Key_Down");
    case ' ': return keyCode("Key_Space");
    case ',': return keyCode("Key_Comma");
    case '-': return keyCode("Key_Minus");
    case '.': return keyCode("Key_Period");
    case '/': return keyCode("Key_Slash");
    case ';': return keyCode("Key_Semicolon");
    case '=': return keyCode("Key_Equals");
    case '[': return keyCode("Key_LeftBracket");
    case '\\': return keyCode("Key_Backslash");
    case ']': return keyCode("Key_RightBracket");
    default: return 0;
    }
}

int32_t PApplicationScriptProxy::getButtonCode(const char* name)
{
    for (const ScriptButton& button : kButtons) {
        if (strcasecmp(button.m_name, name) == 0)
            return button.m_code;
    }
    return 0;
}

} // namespace Quelm::PFramework
