#pragma once

// Shared by the SDL files of the platform only: the input side sees every event the system's pump takes.

#include <SDL2/SDL.h>

#include <memory>

#include "platform/Input.h"

namespace Platform {

class SdlInput : public Input {
public:
    // Keeps the state of the keyboard, mouse and open pads from the events; pushed events count as real ones.
    virtual void observe(const SDL_Event& event) = 0;
};

std::unique_ptr<SdlInput> createSdlInput();

} // namespace Platform
