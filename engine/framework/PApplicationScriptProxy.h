#pragma once

#include <cstdint>

#include "engine/framework/PApplicationScript.h"

namespace Quelm::PFramework {

// The command-script player that drives the frames while a script plays; the application owns it. It reads the
// script and registers the thirteen commands, which act on the application.
class PApplicationScriptProxy : public PApplicationScript {
public:
    PApplicationScriptProxy(PApplication* application, const char* path);

    // The key code that a character of "Keypress", "KeyDown" and "KeyUp" names (its low seven bits count); 0
    // when it names none.
    static int32_t getKeyCode(char character);
    // The pad button code of a button name regardless of case; 0 when it names none.
    static int32_t getButtonCode(const char* name);
};

} // namespace Quelm::PFramework
