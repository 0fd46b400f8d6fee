#pragma once

namespace gml {

class GMLObjectInstance;

// The placed objects that script small moments of particular rooms.

// obj_scene_741 (object 741): once the level is not yet active and the variant 656 stands beside it with its y
// strictly between y + 74 and y + 82, the variant becomes an obj_npc_751 at (+95, +78) turned to its facing. The
// arrow hint bobs at (+100, +77) until then. Its room start places a 656 when the room has no player.
void obj_scene_741_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_741_other4(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_741_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_741_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_819 (object 819): in its first mode (world_flag_404 0) an obj_player showing sprite 1411 beside it is
// taken out with every player (an obj_npc_821 rises in its place, the saved point at +20); in its second mode an
// obj_player level with it becomes an obj_npc_822 at +18, once. Overlay sprite 1405 while in the first mode.
void obj_scene_819_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_819_other4(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_819_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_819_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_602 (object 602): a swinging piece resting at frame 3 that the variant 589 and enemies push by their
// horizontal speed, between frames 0.3 and 5.7. Drawn by the host's default.
void obj_scene_602_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_602_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_602_collision_obj_player_variant_589(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_602_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_648 (object 648), a window frame that bursts: its cells marked in the motion grid and 16 glass shards
// 2 px apart flying off towards 80 to 100 degrees.
void obj_scene_648_create(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_scene_257 (object 257), an alarm plate: a player on it in any but the sneaking sprites alarms it (sound 51
// for all plates together, the enemies alerted) for 180 steps after the last touch.
void obj_scene_257_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_257_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_257_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_interactive_749 (object 749), a person talked to with the left button: the player (within 12 px sideways,
// touching it 8 px up) becomes an obj_npc_698, the dialogue starts 120 steps later and a 656 takes the person's
// place when the dialogue box is gone.
void obj_interactive_749_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_749_other4(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_749_mouse50(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_749_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_749_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_interactive_749_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// obj_npc_66 (object 66), a person with a glowing talk halo (not in rooms 110, 112, 113, 149) who shows sprite 182
// while a dialogue box exists.
void obj_npc_66_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_66_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
