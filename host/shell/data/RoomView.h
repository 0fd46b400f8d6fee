#pragma once

#include <cstdint>

// One of a room's eight views, in its file layout.
struct RoomView {
    int32_t visible = 0;
    int32_t xview = 0; // scaled at load
    int32_t yview = 0;
    int32_t wview = 0; // scaled at load
    int32_t hview = 0;
    int32_t xport = 0; // scaled at load
    int32_t yport = 0;
    int32_t wport = 0; // scaled at load
    int32_t hport = 0;
    int32_t unused36[5] = {};

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.visible);
        visit(self.xview);
        visit(self.yview);
        visit(self.wview);
        visit(self.hview);
        visit(self.xport);
        visit(self.yport);
        visit(self.wport);
        visit(self.hport);
        for (auto& word : self.unused36)
            visit(word);
    }
};
static_assert(sizeof(RoomView) == 56);
