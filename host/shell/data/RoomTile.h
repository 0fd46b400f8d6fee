#pragma once

#include <cstdint>

// One tile of a room, in its file layout; tiles are grouped into layers by depth.
struct RoomTile {
    int32_t x = 0;
    int32_t y = 0;
    int32_t backgroundIndex = 0;
    int32_t sourceLeft = 0;
    int32_t sourceTop = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.x);
        visit(self.y);
        visit(self.backgroundIndex);
        visit(self.sourceLeft);
        visit(self.sourceTop);
        visit(self.width);
        visit(self.height);
        visit(self.depth);
    }
};
static_assert(sizeof(RoomTile) == 32);
