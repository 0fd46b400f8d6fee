#pragma once

namespace gml {

class GMLObjectInstance;

// The pieces of the letter puzzle (LetterGame.h): obj_drag_drop_piece (object 797), a slot of the row with its
// letter number in target; obj_drag_drop_part_798 (object 798), a loose letter, its letter number the frame it
// shows; obj_drag_drop_part_800 (object 800), a placed letter standing on a slot (its create is
// shared_create_stop_animation, its draw shared_draw_plain). Every slot steps before every loose letter (the
// step pass orders by object index), so a slot sees a released letter before the letter's own step clears the
// release: a matching drop becomes a placed letter in the step after the release.

// Still frame, dropping in from 160 px above.
void obj_drag_drop_piece_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Lights up under a held letter of its number, or under any held letter when it is the first slot of the step
// to see it; turns a released letter of its number into a placed letter while no placed letter stands on it.
void obj_drag_drop_piece_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The slot at its drop-in offset, which rises by 8 a draw to 0.
void obj_drag_drop_piece_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// Not held, not released, sliding in from 400 px to one side (one draw).
void obj_drag_drop_part_798_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Just released: snaps onto every free slot it overlaps, in slot order. Held: follows the mouse or the pad
// cursor.
void obj_drag_drop_part_798_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Keeps its own y within 64 to 192, draws at its slide-in offset, which shrinks by 0.8 a draw.
void obj_drag_drop_part_798_draw(GMLObjectInstance* self, GMLObjectInstance* other);

// The frame ripples along the row with the clock: 15 frames a second, one frame later every 40 px.
void obj_drag_drop_part_800_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
