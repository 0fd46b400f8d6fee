#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The end of a chapter, from the level controller's create event: marks the chapter of scr_level_number
// complete, writes the save data and the achievement progress, takes the room's title text (a room without one
// keeps title_text), draws the title once at the centre of a cleared screen (in room 146 sets `active` instead)
// and raises menu_flag_322 for the controller's title screen.
void scr_save_progress_and_level_title(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& room);

// A room that ends a chapter and the string id of its title.
struct LevelTitleRow {
    const GMLVarHandle* room;
    int32_t text;
};
std::span<const LevelTitleRow> LevelTitleRows();

} // namespace gml
