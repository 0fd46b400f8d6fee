#pragma once

namespace gml {

class GMLObjectInstance;

// The two conversation screens over a running level: letterbox bars close in, a slanted colour-cycling panel
// slides in from the right with the speaker's portrait, and the current entry's two lines show over the lower
// bar. A confirm (left press, or the pad through its confirm script) moves on after a 2-frame cool-down; a change
// of speaker slides the panel out and back with the new portrait. After the last entry the panel and bars
// withdraw, the bar height goes to the level controllers, every second character is made anew, a caption popup
// appears and the screen removes itself. The screens advance in their draws.

// obj_talk_screen (object 814): one fixed conversation of 40 entries (texts 1127 to 1206).
void obj_talk_screen_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's confirm (once per press), then the closing bars and the finish.
void obj_talk_screen_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_talk_screen_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// The mouse's confirm, ignored in pad mode.
void obj_talk_screen_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);

// obj_reply_choice_screen (object 750): five turns, each offering two replies (texts 1117 to 1126 under the
// header 1639) by mouse hover or pad up and down; the chosen reply's exchange is loaded by its text and shown as
// entries; the fifth exchange ends in the closing. Its clock is global.temp_angle, and in mouse mode it draws its
// own cursor.
void obj_reply_choice_screen_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The pad's confirm, up and down (each once per press), then the closing bars and the finish.
void obj_reply_choice_screen_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_reply_choice_screen_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_reply_choice_screen_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
