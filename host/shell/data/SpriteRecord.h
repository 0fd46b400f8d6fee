#pragma once

#include <cstdint>

// One sprite of the sprites table, in its file layout.
struct SpriteRecord {
    int32_t index = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t boundsLeft = 0;
    int32_t boundsRight = 0;
    int32_t boundsTop = 0;
    int32_t boundsBottom = 0;
    int32_t imageCount = 0;
    int32_t dynamicFlag = 0; // dynamic sprites mark themselves here
    int32_t unused44[3] = {};
    char name[88] = {}; // the key of the sprite's frames in its texture atlas
    int32_t flags = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.index);
        visit(self.width);
        visit(self.height);
        visit(self.originX);
        visit(self.originY);
        visit(self.boundsLeft);
        visit(self.boundsRight);
        visit(self.boundsTop);
        visit(self.boundsBottom);
        visit(self.imageCount);
        visit(self.dynamicFlag);
        for (auto& word : self.unused44)
            visit(word);
        visit(self.name);
        visit(self.flags);
    }
};
static_assert(sizeof(SpriteRecord) == 148);
