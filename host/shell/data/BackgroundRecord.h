#pragma once

#include <cstdint>

// One background of the backgrounds table, in its file layout.
struct BackgroundRecord {
    int32_t index = 0;
    char name[48] = {}; // the texture cluster is "<name>.png"
    int32_t tileWidth = 0;
    int32_t tileHeight = 0;
    int32_t unused60 = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.index);
        visit(self.name);
        visit(self.tileWidth);
        visit(self.tileHeight);
        visit(self.unused60);
    }
};
static_assert(sizeof(BackgroundRecord) == 64);
