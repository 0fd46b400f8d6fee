#pragma once

#include <cstdint>

class TextMesh;

// One cached text of a font slot: its mesh (null for a text without visible characters), the alignments it was
// laid out with, and its life (2 after each draw, one less at each frame end; freed at 0).
struct TextMeshEntry {
    TextMesh* mesh = nullptr;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
    int32_t life = 0;
};
