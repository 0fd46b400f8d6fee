/*
 * Holds one background layer as int32 values and hands them, in declaration order, to the visitor
 * a caller passes to Fields.
 */
#pragma once

#include <cstdint>

// One background layer of a room, in its file layout.
struct RoomBackground {
    int32_t visible = 0;
    int32_t unused4 = 0;
    int32_t backgroundIndex = -1; // -1 none
    int32_t unused12 = 0;
    int32_t unused16 = 0;
    int32_t tiledHorizontally = 0;
    int32_t tiledVertically = 0;
    int32_t scrollSpeed = 0; // texels per frame
    int32_t unused32 = 0;
    int32_t stretched = 0;

    // Self may be const or not, so one list can serve both filling a record and reading it.
    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.visible);
        visit(self.unused4);
        visit(self.backgroundIndex);
        visit(self.unused12);
        visit(self.unused16);
        visit(self.tiledHorizontally);
        visit(self.tiledVertically);
        visit(self.scrollSpeed);
        visit(self.unused32);
        visit(self.stretched);
    }
};
// Ten fields of 4 bytes: adding one changes this size and needs its own visit in Fields.
static_assert(sizeof(RoomBackground) == 40);
