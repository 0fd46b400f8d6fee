#pragma once

#include <cstdint>

// One font of the fonts table, in its file layout.
struct FontRecord {
    int32_t index = 0;
    char name[64] = {}; // the font file is "Fonts/<name>.fnt"

    // Every field in file order, for the table reader and our writers.
    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.index);
        visit(self.name);
    }
};
static_assert(sizeof(FontRecord) == 68);
