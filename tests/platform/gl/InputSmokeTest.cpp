// SDL events pushed into an offscreen window reach the game through the input devices and the mapper; the
// pad is a virtual one that the test attaches (the program never does).

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "engine/framework/PInput.h"
#include "engine/framework/PInputMapper.h"
#include "engine/framework/PWindow.h"
#include "platform/System.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

// Holds the system, window, virtual pad, input and mapper for one test. SetUp makes only the
// system and window; the test creates the input and attaches the pad when it needs them.
struct InputSmoke : testing::Test {
    void SetUp() override
    {
        system = Platform::createSdlSystem(error);
        ASSERT_NE(system, nullptr) << "SDL video: " << error;
        settings.m_width = 320;
        settings.m_height = 200;
        window = std::make_unique<PWindow>(*system, settings);
        ASSERT_EQ(window->create("TarvockGL input smoke test"), PRESULT_OK);
    }
    void TearDown() override
    {
        // Taken down from the user to the used: the mapper is bound to the input's devices, and
        // the input reads the pad. TearDown also runs after a failed SetUp, so window may still be
        // null.
        mapper.teardown();
        input.reset();
        pad.reset();
        if (window)
            window->destroy();
    }
    // One idle pass and one frame, as the message loop runs them.
    void pass()
    {
        Platform::Event event;
        // The queue is emptied before the devices update, so everything pushed since the last pass
        // counts in this one. An arrival is only noted here, ahead of the update.
        while (system->pollEvent(event)) {
            if (window->handleEvent(event) == PWindowEvent::DeviceArrival)
                input->setDeviceArrival();
        }
        ASSERT_EQ(input->update(), PRESULT_OK);
        mapper.update(*input);
        mapper.latch();
    }
    // SDL copies the event into its queue, so the caller may change and push the same variable
    // again. A failed assertion leaves only this helper, not the test.
    static void push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

    std::string error;
    std::unique_ptr<Platform::System> system;
    PApplicationSettings settings;
    std::unique_ptr<PWindow> window;
    std::unique_ptr<Platform::VirtualPad> pad;
    std::unique_ptr<PInput> input;
    PInputMapper mapper;
};

TEST_F(InputSmoke, PushedKeyAndControllerEventsReadThroughTheMapper)
{
    input = std::make_unique<PInput>(system->input());
    ASSERT_EQ(input->initialize(), PRESULT_OK);
    mapper.bindDevices(*input);
    pass();
    EXPECT_EQ(mapper.getPad(0), nullptr) << "no pad before the test attaches one";

    pad = Platform::attachSdlVirtualPad(error);
    ASSERT_NE(pad, nullptr) << error;
    pass(); // the arrival
    PInputDevicePad* device = mapper.getPad(0);
    ASSERT_NE(dynamic_cast<PInputDevicePadXInput*>(device), nullptr) << "a game controller takes the XInput path";
    // Controller events name their pad by this id, so the pushed ones must carry it.
    const int32_t padId = device->getInfo().id;

    // Focus is pushed ahead of the input because buttons read as up without it.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    push(key);
    SDL_Event buttonY{};
    buttonY.type = SDL_CONTROLLERBUTTONDOWN;
    buttonY.cbutton.which = padId;
    buttonY.cbutton.button = SDL_CONTROLLER_BUTTON_Y;
    buttonY.cbutton.state = SDL_PRESSED;
    push(buttonY);
    SDL_Event thumb{};
    thumb.type = SDL_CONTROLLERAXISMOTION;
    thumb.caxis.which = padId;
    thumb.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    thumb.caxis.value = 32767; // SDL: down
    push(thumb);
    // And through SDL's own joystick layer, as a real pad's state arrives.
    pad->setButton(Platform::PAD_BUTTON_B, true);
    pad->setAxis(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
    pass();

    // Codes are looked up by name, so the test does not depend on their numbers.
    const int32_t space = findInputSemantic(PInputSemanticType::Key, "Key_Space")->m_code;
    EXPECT_TRUE(mapper.isKeyDown(space, 0));
    EXPECT_TRUE(mapper.isPadButtonDown(findInputSemantic(PInputSemanticType::JoypadButton, "Button_Y")->m_code, 0));
    EXPECT_TRUE(mapper.isPadButtonDown(findInputSemantic(PInputSemanticType::JoypadButton, "Button_B")->m_code, 0));
    // A was never pressed; this catches a mapper that reports every button as down.
    EXPECT_FALSE(mapper.isPadButtonDown(findInputSemantic(PInputSemanticType::JoypadButton, "Button_A")->m_code, 0));
    // Full travel reads slightly above 1, about 1.004, so code using an axis cannot take 1 as its
    // limit. Down is positive here, and left is negative on the next line.
    EXPECT_FLOAT_EQ(mapper.getPadAxis(1, 0), 256.0f / 255.0f) << "stick 0 pushed fully down";
    EXPECT_FLOAT_EQ(mapper.getPadAxis(2, 0), -256.0f / 255.0f) << "stick 1 fully left";

    device->setRumble(0, 1.0f);
    device->setRumble(1, 0.25f);
    pass();
    EXPECT_EQ(pad->rumbleLow(), 65535);
    // 0.25 * 65535 is 16383.75, which the cast cuts to 16383.
    EXPECT_EQ(pad->rumbleHigh(), uint16_t(0.25f * 65535.0f));

    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    push(key);
    // A copy of the focus event keeps its type; only the kind of window event changes.
    SDL_Event lost = focus;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(lost);
    pass();
    EXPECT_FALSE(mapper.isKeyDown(space, 0));
    // Unlike the key, neither held button was released, by an event or on the virtual pad.
    EXPECT_FALSE(mapper.isPadButtonDown(13, 0)) << "buttons read up without the focus";

    pad.reset(); // unplugged: the pad stays in its slot, disconnected
    pass();
    // The device pointer from before the unplugging must still be the one in the slot, so holders
    // of it can ask whether it is connected.
    EXPECT_EQ(mapper.getPad(0), device);
    EXPECT_FALSE(device->isConnected());
}

} // namespace
