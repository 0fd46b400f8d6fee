#pragma once

#include <cstdint>

// One sound effect of the sounds table, in its file layout.
struct SoundRecord {
    int32_t index = 0; // also the sound's slot in the sound manager
    int32_t unused4 = 0;
    char name[40] = {}; // the sound file is "<name>.wav"
    int32_t volume = 0; // percent
    int32_t unused52[2] = {};

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.index);
        visit(self.unused4);
        visit(self.name);
        visit(self.volume);
        visit(self.unused52[0]);
        visit(self.unused52[1]);
    }
};
static_assert(sizeof(SoundRecord) == 60);
