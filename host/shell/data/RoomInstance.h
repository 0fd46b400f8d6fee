#pragma once

#include <cstdint>

// One instance placed in a room, in its file layout.
struct RoomInstance {
    int32_t id = 0;
    int32_t objectIndex = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t unused16 = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.id);
        visit(self.objectIndex);
        visit(self.x);
        visit(self.y);
        visit(self.unused16);
    }
};
static_assert(sizeof(RoomInstance) == 20);
