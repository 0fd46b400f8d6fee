#pragma once

namespace gml {

class GMLObjectInstance;

// The keyboard movement step of the player characters: the pad's own step while the pad is the input device,
// nothing while a menu, a dialogue or a scene switch holds the player; otherwise the four bound keys accelerate the
// velocity by 0.5 up to the step's speed limit, friction slows the axes without a key, the diagonal speed is
// limited, the legs animate, and the player moves with corner sliding along walls, kept within 64 px of the room.
void scr_player_movement(GMLObjectInstance* self, GMLObjectInstance* other);

// The movement step of the view-relative player: keys push by 0.25 along directions turned by view 0's angle,
// friction only while no key is held, a speed cap whose centre drifts with global.temp_angle, walls stop the
// blocked axis. Walking fills the screen value of obj_screen_312; once full, the next moving step stops every
// player-family instance in sprite 570.
void scr_player_movement_view(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
