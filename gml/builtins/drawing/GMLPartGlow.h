#pragma once

#include <cstdint>

namespace gml {

class GMLGlowTable;
class GMLObjectInstance;

// The glow of the set-piece parts (object 498), whose own draw event is empty: the whole draw event of the screen
// part (object 872). Every part is drawn three times: its own sprite tinted by colours that pulse over time, the
// overlay sprite 866 tinted towards white, then, added, one of four glow sprites in a flickering red-yellow.
// Each part takes a number in menu_flag_393 on its first draw and keeps its phases in that record of the glow
// table (starting from setpiece_counter_215, setpiece_value_567 and line_count). Two random draws per part, the
// mix towards the flicker before the flicker itself.
void draw_set_piece_part_glow(GMLObjectInstance* self, GMLObjectInstance* other);

// The glow sprite of a glow frame (0 to 3.5 in halves): 880, 878, 879, 881. A frame outside that range takes the
// nearest of the four.
int32_t GlowSpriteOfFrame(double frame);

// The table the glow keeps for the whole run (a game restart keeps it too). Tests assign a fresh one.
GMLGlowTable& GlowTable();

} // namespace gml
