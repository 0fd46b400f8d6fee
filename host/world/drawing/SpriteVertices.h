#pragma once

#include <cstddef>
#include <cstdint>

#include "host/world/drawing/SpriteBatchItem.h"

// A sprite vertex: position x, y, z, texture u, v, colour r, g, b, a (stream elements "Vertex", "ST", "Color").
constexpr uint32_t kSpriteVertexStride = 36;

// Four vertices per item (top-left, bottom-left, top-right, bottom-right), each corner rotated about the
// position by the item's sine and cosine; out takes count x 144 bytes. Shared by the batch and the tile layers.
void BuildSpriteVertices(const SpriteBatchItem* items, int32_t count, void* out);

// The z of a tile layer of the given depth.
float DepthToZ(int32_t depth);

// The sprite name of an atlas sub-texture name: leading '.' and '/' skipped, the "Sprites" folder and its slash
// skipped when the name holds it, the rest up to the last '_' (the frame number). A name without '_' is kept
// whole. out takes at most length - 1 characters and a terminator; nothing is written when length is 0.
void SubTextureSpriteName(const char* name, size_t length, char* out);
