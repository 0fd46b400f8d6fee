#pragma once

// Points the motion-grid built-ins' body hooks at the instances' collision bodies (false clears them). The
// collision manager installs them with its own hooks.
void InstallMotionGridHooks(bool installed);
