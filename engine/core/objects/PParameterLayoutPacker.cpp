#include "engine/core/objects/PParameterLayoutPacker.h"

#include <algorithm>

#include "engine/core/reflection/PType.h"

namespace Quelm {

namespace {

// Parameter kinds whose value is a capture record of a class rather than raw data.
struct RecordKind {
    uint32_t m_kind;
    const char* m_className;
};
constexpr RecordKind kRecordKinds[] = {
    {17, "PShaderParameterCaptureBufferTexture2D"},
    {66, "PShaderParameterCaptureBufferTexture2D"},
    {217, "PShaderParameterCaptureBufferTexture2D"},
    {218, "PShaderParameterCaptureBufferTexture2D"},
    {219, "PShaderParameterCaptureBufferTexture2D"},
    {220, "PShaderParameterCaptureBufferTexture2D"},
    {67, "PShaderParameterCaptureBufferTexture3D"},
    {68, "PShaderParameterCaptureBufferTextureCubeMap"},
    {71, "PShaderParameterCaptureBufferTexture2D"},
    {72, "PShaderParameterCaptureBufferStructuredBuffer"},
    {73, "PShaderParameterCaptureBufferRWStructuredBuffer"},
};

} // namespace

uint32_t getTypeIDSize(uint32_t typeId)
{
    switch (typeId) {
    case 16: case 24: case 36: case 44:
        return 1;
    case 4: case 12: case 17: case 20: case 25: case 32: case 37: case 40: case 45:
        return 2;
    case 18: case 26: case 38: case 46:
        return 3;
    case 6: case 14: case 22: case 34: case 42:
        return 6;
    case 1: case 7: case 9: case 15: case 23: case 29: case 35: case 43:
        return 8;
    case 2: case 10: case 30:
        return 12;
    case 3: case 11: case 31:
        return 16;
    case 48:
        return 48;
    case 49:
        return 64;
    default:
        return typeId > 50 ? 0 : 4;
    }
}

PResult measureParameter(uint32_t kind, uint32_t typeId, uint32_t arrayCount, const PClassLayoutInterface& layout,
                         PParameterLayoutItem* item)
{
    for (const RecordKind& record : kRecordKinds) {
        if (record.m_kind != kind)
            continue;
        PType* type = PType::findType(record.m_className);
        if (!type)
            return PRESULT_NOT_FOUND;
        item->m_size = layout.getSize(*type);
        item->m_alignment = std::max(layout.getAlignment(*type), 1u);
        return PRESULT_OK;
    }
    uint32_t size = getTypeIDSize(typeId);
    uint32_t alignment = 1;
    while (alignment < 16 && size % (alignment * 2) == 0 && size != 0)
        alignment *= 2;
    const uint64_t total = arrayCount ? uint64_t(size) * arrayCount : size;
    item->m_size = uint32_t(std::min<uint64_t>(total, UINT32_MAX));
    item->m_alignment = alignment;
    return PRESULT_OK;
}

uint32_t packLayoutItems(PParameterLayoutItem* items, uint32_t count, uint32_t start)
{
    std::sort(items, items + count, [](const PParameterLayoutItem& a, const PParameterLayoutItem& b) {
        return a.m_size != b.m_size ? a.m_size > b.m_size : a.m_index > b.m_index;
    });
    auto alignUp = [](uint32_t value, uint32_t alignment) { return (value + alignment - 1) / alignment * alignment; };

    uint32_t cursor = start;
    for (uint32_t i = 0; i < count; ++i) {
        if (items[i].m_placed)
            continue;
        const uint32_t position = alignUp(cursor, items[i].m_alignment);
        // Fill the alignment gap with later items that fit there, rescanning while one was placed.
        bool placedOne = true;
        while (cursor < position && placedOne) {
            placedOne = false;
            for (uint32_t j = i + 1; j < count && cursor < position; ++j) {
                if (items[j].m_placed || items[j].m_size > position - cursor || cursor % items[j].m_alignment != 0)
                    continue;
                items[j].m_offset = cursor;
                cursor += items[j].m_size;
                items[j].m_placed = true;
                placedOne = true;
            }
        }
        items[i].m_offset = position;
        items[i].m_placed = true;
        cursor = position + items[i].m_size;
    }
    return cursor;
}

} // namespace Quelm
