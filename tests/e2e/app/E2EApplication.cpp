// A small application run through the program's own entry: options, engine, window, PApplication::initialize,
// message loop.
// It prints every change of the keys and pad buttons it reads and every frame's times, and clears to one
// colour, so that a command script's effects can be checked from outside.
//
// Its own options: -e2e-virtual-pad attaches a virtual game controller before the input starts; -e2e-quad
// draws the quad scene (E2EQuadScene) over the clear colour.

#include <cstring>
#include <memory>
#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "engine/framework/PApplication.h"
#include "engine/framework/PInputSemantics.h"
#include "engine/framework/PProgramEntry.h"
#include "E2EQuadScene.h"
#include "platform/System.h"
#include "platform/UserFolder.h"

using namespace Quelm;
using namespace Quelm::PFramework;

namespace {

// 51, 102 and 204 of 255: exact in every 8-bit colour buffer.
constexpr float kClearColour[3] = {0.2f, 0.4f, 0.8f};

// Drives either a plain clear or the quad scene, chosen once at construction: a null m_quad means
// that each frame is only a clear. The stored key and button states carry over between
// processInput calls, so that a change can be told from a key being held.
class E2EApplication : public PApplication {
public:
    explicit E2EApplication(bool quad) : m_quad(quad ? std::make_unique<E2EQuadScene>() : nullptr) {}

    PResult initScene() override
    {
        // A non-zero PResult counts as failure throughout, so the ready line is printed only once
        // the quad scene, if asked for, has loaded.
        if (m_quad)
            if (const PResult result = m_quad->load(getRenderer()))
                return result;
        ttyPrintf(PTTY_INFO, "e2e: scene ready\n");
        return PRESULT_OK;
    }
    PResult processInput() override
    {
        const PInputMapper& mapper = getInputMapper();
        // Both ends of the range are inclusive. Subtracting the first code turns a code into an
        // index that starts at 0, used both for the stored state and for the name table, so the
        // two must keep the same order and extent.
        for (int32_t code = PINPUT_CODE_FIRST_KEY; code <= PINPUT_CODE_LAST_KEY; ++code)
            report(m_keys[code - PINPUT_CODE_FIRST_KEY], mapper.isKeyDown(code, 0), "key",
                   g_inputKeys[size_t(code - PINPUT_CODE_FIRST_KEY)].m_name);
        for (int32_t code = PINPUT_CODE_FIRST_BUTTON; code <= PINPUT_CODE_LAST_BUTTON; ++code)
            report(m_buttons[code - PINPUT_CODE_FIRST_BUTTON], mapper.isPadButtonDown(code, 0), "pad button",
                   std::to_string(code).c_str());
        // Unlike the keys this keeps no earlier state: a line appears on every call for as long as
        // the button is held.
        if (mapper.m_leftDown)
            ttyPrintf(PTTY_INFO, "e2e: mouse left down at %d,%d\n", mapper.m_mouseX, mapper.m_mouseY);
        return PRESULT_OK;
    }
    PResult animate() override
    {
        ++m_frames;
        // Nine significant digits are enough to restore a float and seventeen a double, so a
        // reader can recover values of those widths exactly. The count goes up first, so the first
        // frame is number 1.
        ttyPrintf(PTTY_INFO, "e2e: frame %d step %.9g elapsed %.17g\n", m_frames, getTimeStep(), getElapsedTime());
        return PRESULT_OK;
    }
    PResult render() override
    {
        PRendering::PRenderer& renderer = getRenderer();
        // The quad scene sets its own targets and does its own clearing, so nothing below may run
        // as well.
        if (m_quad)
            return m_quad->render(renderer, kClearColour);
        const PRendering::PRenderTargetBinding backBuffer;
        if (const PResult result = renderer.setColorTarget(&backBuffer, 0))
            return result;
        if (const PResult result = renderer.setClearColor(kClearColour[0], kClearColour[1], kClearColour[2], 1.0f))
            return result;
        if (const PResult result = renderer.beginRendering(1))
            return result;
        // Nothing is drawn between begin and end: the frame is the clear colour alone.
        return renderer.endRendering();
    }
    PResult exitApplication() override
    {
        if (m_quad)
            m_quad->release();
        ttyPrintf(PTTY_INFO, "e2e: exit after %d frames\n", m_frames);
        return PRESULT_OK;
    }

private:
    // Prints only when the state differs from the last call, then stores it through the reference.
    // A key pressed and held for ten calls gives one "down" line, and one "up" line when let go.
    static void report(bool& was, bool now, const char* what, const char* name)
    {
        if (was != now)
            ttyPrintf(PTTY_INFO, "e2e: %s %s %s\n", what, name, now ? "down" : "up");
        was = now;
    }

    // Zeroed, meaning up, so a key already held at the first call is reported as going down.
    bool m_keys[PINPUT_CODE_LAST_KEY - PINPUT_CODE_FIRST_KEY + 1] = {};
    bool m_buttons[PINPUT_CODE_LAST_BUTTON - PINPUT_CODE_FIRST_BUTTON + 1] = {};
    int32_t m_frames = 0;
    std::unique_ptr<E2EQuadScene> m_quad;
};

} // namespace

int main(int argc, char** argv)
{
    bool virtualPad = false;
    bool quad = false;
    // The arguments are scanned here, ahead of the program entry, because the application's
    // constructor already needs the quad choice.
    for (int i = 1; i < argc; ++i) {
        virtualPad = virtualPad || std::strcmp(argv[i], "-e2e-virtual-pad") == 0;
        quad = quad || std::strcmp(argv[i], "-e2e-quad") == 0;
    }
    E2EApplication application(quad);
    PApplicationSettings& settings = application.getSettings();
    // The quad scene's screen camera is worked out for 64x48; another size changes how many pixels
    // each of its units covers.
    settings.m_width = 64;
    settings.m_height = 48;
    settings.m_msaaSamples = 0;
    settings.m_vsync = 0;

    // Declared outside the hook so that the pad stays attached until main returns, not just until
    // the hook does.
    std::unique_ptr<Platform::VirtualPad> pad;
    PProgramEntryHooks hooks;
    // The captures are by reference, which holds because the entry runs within this same scope.
    // Each false return prints its reason first.
    hooks.m_platformReady = [&](Platform::System&) {
        std::string folder;
        std::string error;
        // Only the success of the lookup matters here; the path itself is not used.
        if (!Platform::userFolder(folder, error)) {
            ttyPrintf(PTTY_ERROR, "e2e: no per-user folder: %s\n", error.c_str());
            return false;
        }
        if (virtualPad && !(pad = Platform::attachSdlVirtualPad(error))) {
            ttyPrintf(PTTY_ERROR, "e2e: no virtual pad: %s\n", error.c_str());
            return false;
        }
        return true;
    };
    // Listed without the leading dash, while the scan above compares with it. A new option has to
    // be added in both places.
    static constexpr const char* kOwnOptions[] = {"e2e-virtual-pad", "e2e-quad"};
    hooks.m_programOptions = kOwnOptions;
    return runProgramEntry(argc, argv, hooks);
}
