/*
 * Builds the atlas table in memory: fixed-size name records, then a counted list of atlas indices.
 */
#include "tools/data/AtlasTableWriter.h"

#include "tools/data/DataBytes.h"

std::vector<uint8_t> WriteAtlasTable(const std::vector<std::string>& atlasNames, const std::vector<int32_t>& spriteAtlas)
{
    DataBytes out;
    out.Int(int32_t(atlasNames.size()));
    for (const std::string& name : atlasNames) {
        // A name of 88 bytes or more keeps its first 87, so a zero always follows.
        const size_t length = name.size() < kAtlasRecordSize ? name.size() : kAtlasRecordSize - 1;
        out.Raw(std::string_view(name.data(), length));
        out.Zeros(kAtlasRecordSize - length);
    }
    out.Int(int32_t(spriteAtlas.size()));
    for (int32_t atlas : spriteAtlas)
        out.Int(atlas);
    return out.Take();
}
