#pragma once

#include <cstdint>

// One object type of the objects table, in its file layout. The runtime sees a gml::ObjectRecord made from it.
struct ObjectRecord {
    int32_t objectIndex = 0;
    int32_t spriteIndex = -1; // -1 none
    int32_t depth = 0;
    int32_t parentIndex = -1; // -1 none
    int32_t maskIndex = -1;   // -1 none
    int32_t solid = 0;
    int32_t visible = 1;
    int32_t persistent = 0;
    int32_t collides = 0;
    int32_t pooled = 0;

    template <class Self, class Visit> static void Fields(Self& self, Visit&& visit)
    {
        visit(self.objectIndex);
        visit(self.spriteIndex);
        visit(self.depth);
        visit(self.parentIndex);
        visit(self.maskIndex);
        visit(self.solid);
        visit(self.visible);
        visit(self.persistent);
        visit(self.collides);
        visit(self.pooled);
    }
};
static_assert(sizeof(ObjectRecord) == 40);
