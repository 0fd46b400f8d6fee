#pragma once

#include "engine/core/base/PResult.h"

namespace Quelm::PFramework {

class PApplication;
class PWindow;

// Runs the application in its window until it closes. Events are handled first; only when none waits does an
// idle pass run: poll the input devices, update the input mapper, run one frame (the script's step while a
// script plays). A failing poll, the quit request or a non-zero frame result closes: the application is
// terminated and the window destroyed, and no idle pass runs after that. So does the window's close request. A
// failing poll, and a failing frame while no quit is requested, fail the run (PApplication::failRun).
// Returns the result of PApplication::terminate; the run itself has ended normally either way.
PResult runMessageLoop(PWindow& window, PApplication& application);

} // namespace Quelm::PFramework
