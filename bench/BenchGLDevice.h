#pragma once

// The real GL context the GL benchmarks measure on (SDL_VIDEODRIVER=offscreen for a machine without a display):
// a 64x64 window, its context and an initialised render interface, made once per program.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/gl/PRenderInterface.h"
#include "platform/GLContext.h"
#include "platform/System.h"
#include "platform/Window.h"

struct BenchGLDevice {
    std::unique_ptr<Platform::System> m_system;
    std::unique_ptr<Platform::Window> m_window;
    std::unique_ptr<Platform::GLContext> m_context;

    explicit BenchGLDevice(const char* title)
    {
        std::string error;
        m_system = Platform::createSdlSystem(error);
        if (m_system) {
            Platform::WindowDesc desc;
            desc.title = title;
            desc.width = 64;
            desc.height = 64;
            m_window = m_system->createWindow(desc, error);
        }
        if (m_window)
            m_context = m_window->createGLContext(error);
        Quelm::PRendering::PRenderDevice device{m_window.get(), m_context.get(), 64, 64};
        if (!m_context ||
            Quelm::PRendering::PRenderInterface::getInstance().initialize(&device) != Quelm::PRESULT_OK) {
            std::fprintf(stderr, "no GL context: %s\n", error.c_str());
            std::exit(1);
        }
    }
};
