#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;

// The restart of an encounter from the level's checkpoint: the key press of R of the bosses 183, 193, 298, the set
// pieces 481 and 530 and the scene controller 580. With no player-family instance alive, the level controller is
// asked to reload the checkpoint (menu_locked := 1); with a living player the key does nothing.
void shared_keypress_r_request_restart(GMLObjectInstance* self, GMLObjectInstance* other);

// The restart input run at the top of such an encounter's step: the gamepad's restart button (only in gamepad mode,
// through scr_pad_restart_as_key_r) and the key bound in global.key_restart both perform self's own key press of R.
// The encounters differ only in which of the two they test first; each user is a row.
struct RestartInputRow {
    const char* user;
    bool padFirst;
    // Run between the two tests (boss 183 bleeds there); none by default.
    void (*between)(GMLObjectInstance* self, GMLObjectInstance* other) = nullptr;
};

extern const RestartInputRow kRestartInputSetPiece481;
extern const RestartInputRow kRestartInputSetPiece530;
// The bosses: 298 tests the pad first, 193 the keyboard.
extern const RestartInputRow kRestartInputBoss298;
extern const RestartInputRow kRestartInputBoss193;

void RunRestartInput(GMLObjectInstance* self, GMLObjectInstance* other, const RestartInputRow& row);

} // namespace gml
