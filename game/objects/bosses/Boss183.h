#pragma once

namespace gml {

class GMLObjectInstance;
struct EncounterFrame;
struct RestartInputRow;

// obj_boss_183: the boss that waits in its arena until it sees the player, takes the player over and walks it in
// for the opening conversation, then circles, charges and throws its weapon (Boss183Fight). Its other events: the
// room start clears its ammo (shared_room_start_clear_ammo), key R asks for the restart
// (shared_keypress_r_request_restart).

// The encounter frame's rows of this boss.
extern const RestartInputRow kRestartInputBoss183;
extern const EncounterFrame kEncounter183;

void obj_boss_183_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The head that runs in every phase, then the waiting (0), the walk-in (1), the conversation (2) and the fight (3,
// 4), each phase tested afresh so that one step can pass through several.
void obj_boss_183_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_183_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_183_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
