#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/base/PResult.h"
#include "engine/gl/PRenderInterface.h"
#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"

// A real window and GL context (SDL's offscreen driver) with the render interface initialised on them, for the
// tests that need a device.
struct OffscreenWindow {
    std::unique_ptr<Platform::System> m_system;
    std::unique_ptr<Platform::Window> m_window;
    std::unique_ptr<Platform::GLContext> m_context;
    Quelm::PRendering::PRenderDevice m_device{};

    // Fails with the step that failed; `ASSERT_TRUE(window.open(...))` stops the test there.
    testing::AssertionResult open(const char* title, int32_t width, int32_t height)
    {
        std::string error;
        m_system = Platform::createSdlSystem(error);
        if (!m_system)
            return testing::AssertionFailure() << "SDL video: " << error;
        Platform::WindowDesc desc;
        desc.title = title;
        desc.width = width;
        desc.height = height;
        m_window = m_system->createWindow(desc, error);
        if (!m_window)
            return testing::AssertionFailure() << "window: " << error;
        m_context = m_window->createGLContext(error);
        if (!m_context)
            return testing::AssertionFailure() << "GL context: " << error;
        m_device = {m_window.get(), m_context.get(), width, height};
        if (Quelm::PRendering::PRenderInterface::getInstance().initialize(&m_device) != Quelm::PRESULT_OK)
            return testing::AssertionFailure() << "the render interface did not initialise";
        return testing::AssertionSuccess();
    }

    // The context, the window, then the system; the destructor does the same.
    void close()
    {
        m_context.reset();
        m_window.reset();
        m_system.reset();
    }

    template <typename F>
    F glFunction(const char* name) const
    {
        return reinterpret_cast<F>(m_context->getProcAddress(name));
    }
};
