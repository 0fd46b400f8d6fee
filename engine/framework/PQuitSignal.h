#pragma once

namespace Quelm::PFramework {

// SIGTERM and SIGINT ask the application to quit, as closing its window does: the handler only notes the signal,
// and every frame (the frames a script command runs by itself among them) ends the run once one is noted. A
// second signal ends the program at once, for a shut-down that does not finish. Installed by the program entry
// before the platform starts, so SDL, which only takes a signal that has no handler, leaves them alone.
void installQuitSignalHandlers();
// The signal number received since start-up; 0 when none.
int getQuitSignal();

} // namespace Quelm::PFramework
