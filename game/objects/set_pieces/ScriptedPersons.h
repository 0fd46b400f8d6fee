#pragma once

namespace gml {

class GMLObjectInstance;

// People with scripted sequences: 389 talks once it sees the player, then turns and shoots; after the player's
// death its restart leads on to room 112. 391 talks once it sees the player, then opens the doors, flickers the
// screen and sends a player who escapes through the marked zone on to room 116.

// The sight test of both: ai_state from the line of sight toward the first of the player family (4 px steps),
// 1 when there is none or it is more than 100 px away; true when seen (0 or 2).
bool ScriptedPersonSees(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_npc_389_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_389_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_389_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_389_keypress_r(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_npc_391_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_391_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_391_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
