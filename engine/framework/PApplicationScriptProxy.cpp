#include "engine/framework/PApplicationScriptProxy.h"

#include <strings.h>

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

struct ScriptButton {
    const char* m_name;
    int32_t m_code;
};

constexpr ScriptButton kButtons[] = {
    {"Square", 11}, {"Cross", 12}, {"Circle", 13}, {"Triangle", 14}, {"Select", 19},
    {"Start", 20},  {"Up", 23},    {"Right", 24},  {"Down", 25},     {"Left", 26},
};

// The longest fixed time step a script may set: an hour per frame is already far past any real use.
constexpr double kMaxTimeStepSeconds = 3600.0;

int32_t keyCode(const char* name) { return findInputSemantic(PInputSemanticType::Key, name)->m_code; }

// The key's frame state in keyboard slot 0; null when the slot is empty or the character names no key.
uint8_t* keyFrameState(PApplication& application, const char* argument)
{
    PInputDeviceKeyboard* keyboard = application.getInputMapper().getKeyboard(0);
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

void setState(uint8_t* state, uint8_t value)
{
    if (state)
        *state = value;
}

// Down, the processInput hook, up again; a failing hook leaves the state down.
PResult press(PApplication& application, const char* argument, uint8_t* (*find)(PApplication&, const char*))
{
    setState(find(application, argument), 1);
    if (const PResult result = application.processInput())
        return result;
    setState(find(application, argument), 0);
    return PRESULT_OK;
}

PResult framesCommand(PApplication& application, const char*) { return application.scriptedFrame(); }

PResult timestepCommand(PApplication& application, const char* argument)
{
    // Text with no number reads as 0: real time resumes.
    char* end = nullptr;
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
    if (!(seconds > 0.0f))
        application.resumeRealTime();
    return PRESULT_OK;
}

PResult framerateCommand(PApplication& application, const char* argument)
{
    ttyPrintf(PTTY_INFO, "Framerate:%.*s: %f %d\n", int(screenshotNameLength(argument)), argument,
              double(application.getFrameRate()), application.getFrameCount());
    return PRESULT_OK;
}

PResult minFramerateCommand(PApplication&, const char*) { return PRESULT_OK; }

PResult renderFrameCommand(PApplication& application, const char* argument)
{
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
    PApplicationScript::PNumber read = PApplicationScript::readInt32(text, x);
    if (read == PApplicationScript::PNumber::Read && *text == ',') {
        ++text;
        read = PApplicationScript::readInt32(text, y);
    }
    if (read == PApplicationScript::PNumber::OutOfRange) {
        PApplicationScript::reportBadlyFormed("Mousepress", argument);
        return PRESULT_OK;
    }
    mapper.m_mouseX = x;
    mapper.m_mouseY = y;
    mapper.m_mouseDeltaX = 0;
    mapper.m_mouseDeltaY = 0;
    mapper.m_leftDown = true;
    mapper.m_inputActivity = true;
    const PResult result = application.processInput();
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
    if (PApplicationScript::readInt32(text, x) != PApplicationScript::PNumber::Read || *text++ != ',' ||
        PApplicationScript::readInt32(text, y) != PApplicationScript::PNumber::Read || *text != '\0') {
        PApplicationScript::reportBadlyFormed("MouseMove", argument);
        return PRESULT_OK;
    }
    if (PInputDeviceMouse* mouse = scriptedMouse(application)) {
        mouse->m_scriptX = x;
        mouse->m_scriptY = y;
    }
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
    application.setQuitRequested(true);
    return PRESULT_OK;
}

} // namespace

PApplicationScriptProxy::PApplicationScriptProxy(PApplication* application, const char* path)
    : PApplicationScript(application, path)
{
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
}

int32_t PApplicationScriptProxy::getKeyCode(char character)
{
    const int c = character & 0x7F;
    if (c >= 'a' && c <= 'z')
        return keyCode("Key_A") + (c - 'a');
    if (c >= 'A' && c <= 'Z')
        return keyCode("Key_A") + (c - 'A');
    if (c >= '1' && c <= '9')
        return keyCode("Key_1") + (c - '1');
    switch (c) {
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
