#pragma once

#include <cstdint>
#include <string>
#include <vector>

// tarvock_atlases.bin: int32 atlas count, one 88-byte record per atlas (its name, NUL-terminated, zero-padded),
// int32 sprite count, then per GML sprite index the int32 index of the atlas that holds it (-1 for none).
// A name too long for its record is cut to leave the terminator.
std::vector<uint8_t> WriteAtlasTable(const std::vector<std::string>& atlasNames, const std::vector<int32_t>& spriteAtlas);

constexpr size_t kAtlasRecordSize = 88;
