#pragma once

#include "host/shell/app/Letterbox.h"

// Where the game's picture is shown: the window's letterbox at the share the game's display scale asks for
// (global.display_scale, kept by the options' display-scale page), centred, the rest black; the whole letterbox
// before the globals exist. The frame draws the picture there and the pointer is read through it, so that both
// always agree.
Letterbox ShownLetterbox(const Letterbox& window);
