#pragma once

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// Two persons who talk to the player instead of fighting, placed only by rooms, with no parent and no bullet
// collision: obj_enemy_320 patrols and talks when it sees the player in front of it (its behaviour is the script
// scr_enemy_ai_320); obj_npc_327 stands, its resting animation swinging forward and back, and talks when it sees
// the player at its alert frames or when the player touches it after a conversation elsewhere.

// The sight test: saved_solid := 1 when the first player-family instance is farther than `limit` or `hidden`,
// else the line of sight to it (0 clear, 1 blocked, 2 only through windows); true when seen (0 or 2).
bool TalkingPersonSees(GMLObjectInstance* self, GMLObjectInstance* other, double limit, bool hidden);
// The talk's start: the talking sprite at frame 0, the player's talk indicator off, and while no conversation
// runs (global.interaction_state 0) the conversation of that number, which this person now holds.
void TalkingPersonStartTalk(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& talkSprite,
                            int conversation);
// The talk's end: once no dialogue box exists the level controller's pause menu is locked (menu_locked 1).
void TalkingPersonEndOfTalk(GMLObjectInstance* self);

// The walking start values; a new person frees the conversation state and the person that held it.
void obj_enemy_320_create(GMLObjectInstance* self, GMLObjectInstance* other);
// With the window group solid: the animation by the speed, out of a solid, then its behaviour script; without a
// player it calms down with its heading snapped to 10 degrees.
void obj_enemy_320_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The faint halo, the legs (still while talking) and the body, each over its drop shadow, turned by direction.
void obj_enemy_320_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// Resting, alarm 0 every 100 steps first.
void obj_npc_327_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The rhythm of the resting animation: forward for 100 steps, back for 200.
void obj_npc_327_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The touch (within 56 px by a player whose talk_stage is set), the resting animation, and from frame 3 on the
// sight test within 200 px; seen, it talks (conversation 1) or, talking, turns toward the player.
void obj_npc_327_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Its sprite over its drop shadow, turned by direction.
void obj_npc_327_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
