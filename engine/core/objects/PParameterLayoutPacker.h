#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassLayoutInterface.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"

namespace Quelm {

// Byte size of one element of a PTypeID data type; 0 for codes above 50.
uint32_t getTypeIDSize(uint32_t typeId);

// One parameter to place: its size and alignment in, its offset out.
struct PParameterLayoutItem {
    uint32_t m_offset = 0;
    uint32_t m_size = 0;
    uint32_t m_alignment = 1;
    int32_t m_index = -1;
    bool m_placed = false;
};

// Size and alignment of a parameter. Texture, sampler and buffer kinds take those of their capture record class
// from the layout interface (19 when that class is not registered); the others take the data type's size times
// the array count (when not 0), aligned to the largest power of two dividing the size, at most 16.
PResult measureParameter(uint32_t kind, uint32_t typeId, uint32_t arrayCount, const PClassLayoutInterface& layout,
                         PParameterLayoutItem* item);

// Places the items from `start`, largest first (equal sizes: higher index first), filling each alignment gap with
// later items that fit and are aligned at the gap; reorders the items and gives the end offset.
uint32_t packLayoutItems(PParameterLayoutItem* items, uint32_t count, uint32_t start);

// Lays out `count` parameter definitions in one buffer from `startOffset`, writing each one's buffer offset and
// the low 13 bits of its size word (its top 3 flag bits kept). Definition has the fields m_arrayElementCount,
// m_parameterType, m_dataType and m_bufferLoc.{m_offset, m_size}.
// 1 for null definitions with a count, 13 when the work items cannot be allocated, 3 when a size does not fit 13
// bits or an offset 16 bits (then nothing is written), the measuring error otherwise, else 0.
template <typename Definition>
PResult packParameterLayout(uint32_t startOffset, Definition* definitions, uint32_t count, uint32_t* endOffset,
                            const PClassLayoutInterface& layout)
{
    if (!definitions && count != 0)
        return PRESULT_NULL_POINTER;
    PParameterLayoutItem* items = nullptr;
    if (count) {
        items = static_cast<PParameterLayoutItem*>(PMemoryBase::allocate(sizeof(PParameterLayoutItem) * count, alignof(PParameterLayoutItem)));
        if (!items)
            return PRESULT_OUT_OF_MEMORY;
    }
    PResult result = PRESULT_OK;
    for (uint32_t i = 0; i < count && result == PRESULT_OK; ++i) {
        items[i] = PParameterLayoutItem{};
        items[i].m_index = int32_t(i);
        const Definition& d = definitions[i];
        result = measureParameter(d.m_parameterType, d.m_dataType, d.m_arrayElementCount, layout, &items[i]);
        // The record keeps a 13-bit size and 16-bit offsets: a layout beyond them would be written corrupted.
        if (result == PRESULT_OK && items[i].m_size > 0x1FFFu)
            result = PRESULT_OUT_OF_RANGE;
    }
    uint32_t end = startOffset;
    if (result == PRESULT_OK)
        end = packLayoutItems(items, count, startOffset);
    if (result == PRESULT_OK && end > 0xFFFFu)
        result = PRESULT_OUT_OF_RANGE;
    if (result == PRESULT_OK) {
        for (uint32_t i = 0; i < count; ++i) {
            Definition& d = definitions[items[i].m_index];
            d.m_bufferLoc.m_offset = uint16_t(items[i].m_offset);
            d.m_bufferLoc.m_size = uint16_t((d.m_bufferLoc.m_size & 0xE000u) | items[i].m_size);
        }
        *endOffset = end;
    }
    PMemoryBase::free(items);
    return result;
}

} // namespace Quelm
