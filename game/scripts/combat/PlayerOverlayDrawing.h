#pragma once

namespace gml {

class GMLObjectInstance;

// The persistent player characters, drawn by the level controller (self) in place of their own draw events,
// which draw nothing while persistent is 1: glow, legs and body with their shadows, the aim and the two timers.
// Pass 1 (only while an obj_player or an obj_player_variant_67 exists) walks the player family: an
// obj_player_variant_310 at its room position, every other member shifted into the controller's view-relative
// coordinates, with its mask offsets, the weapon sprite of sprite 162 and the worn mask. Passes 2 and 3 walk
// objects 589 and 656 (a 656 is drawn in both and counts its timers down twice); 656 turns toward the aim only
// while player_flag_290 is 1. Each shifted character is put back after its drawing.
void scr_draw_players_overlay(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
