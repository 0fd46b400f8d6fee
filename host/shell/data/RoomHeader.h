#pragma once

#include <cstdint>

#include "host/shell/data/RoomView.h"

// The fixed part of a room in the rooms table, in its file layout.
struct RoomHeader {
    int32_t index = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t persistent = 0;
    RoomView views[8] = {};
    int32_t tileCount = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.index);
        visit(self.width);
        visit(self.height);
        visit(self.persistent);
        for (auto& view : self.views)
            RoomView::Fields(view, visit);
        visit(self.tileCount);
    }
};
static_assert(sizeof(RoomHeader) == 468);
