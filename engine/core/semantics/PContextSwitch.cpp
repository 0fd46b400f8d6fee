/*
 * Implements named switches that contribute words to a key and turn those words back into compiler
 * defines. Construction registers a switch by name and adds its words to a shared total, which
 * destruction reduces again. writeKey and getDefines each move a shared cursor by one word, so
 * switches must be read in the order they were written.
 */
#include "engine/core/semantics/PContextSwitch.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

namespace Quelm::PRendering {

using Switches = PNamedSemanticValues<PContextSwitch>;

PContextSwitch::PContextSwitch(const char* name, uint32_t keyWordCount) : PNamedSemanticValue(name)
{
    // A switch that is refused here adds nothing to the total. The total and its own count are
    // raised together, so the destructor can subtract the latter.
    if (keyWordCount == 0 || !name || !Switches::add(this))
        return;
    s_totalKeyWords += keyWordCount;
    m_keyWordCount = keyWordCount;
}

PContextSwitch::~PContextSwitch()
{
    Switches::remove(this);
    s_totalKeyWords -= m_keyWordCount;
    m_keyWordCount = 0;
}

PContextSwitch* PContextSwitch::find(const char* name) { return Switches::find(name); }

PContextSwitch* PContextSwitch::findNoCase(const char* name) { return Switches::findNoCase(name); }

PResult PContextSwitch::getPossibleValues(const PEffect*, PArray<PArray<uint32_t>>& values)
{
    return getZeroAndOne(values);
}

// Any non-zero value is written as 1, so a value of 7 yields the same key as 1 and the key stays
// within the values getPossibleValues lists.
PResult PContextSwitch::writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*, uint32_t** cursor,
                                 PMeshSegmentContext*, const PMeshDrawRecord*)
{
    *(*cursor)++ = m_value != 0 ? 1 : 0;
    return PRESULT_OK;
}

PResult PContextSwitch::getDefines(const uint32_t** cursor, PArray<PString>& defines)
{
    // The word is consumed even when it is 0, which keeps the cursor in step for the next switch.
    // A value of 1 on a switch named FOO gives "-DFOO=1".
    const uint32_t value = *(*cursor)++;
    if (value == 0)
        return PRESULT_OK;
    const std::string text = std::string("-D") + (m_name ? m_name : "") + "=" + std::to_string(value);
    PString* block = PArray<PString>::allocateBlock(1);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    ::new (static_cast<void*>(block)) PString();
    if (block->set(text.c_str()) != PRESULT_OK) {
        // The array has not adopted the block yet, so it must be released here.
        PArray<PString>::deleteStorage(block, 1);
        return PRESULT_OUT_OF_MEMORY;
    }
    defines.adoptOwned(block, 1);
    return PRESULT_OK;
}

PResult PContextSwitch::getZeroAndOne(PArray<PArray<uint32_t>>& values) { return getCountingValues(values, 2); }

PResult PContextSwitch::getCountingValues(PArray<PArray<uint32_t>>& values, uint32_t count)
{
    using Values = PArray<PArray<uint32_t>>;
    // Storage that is owned and already the right size is reused. Otherwise a count of 5 over two
    // owned entries moves those two and builds three.
    if (values.getCount() != count || !values.isOwned()) {
        PArray<uint32_t>* block = count ? Values::allocateBlock(count) : nullptr;
        if (count && !block)
            return PRESULT_OUT_OF_MEMORY;
        // Entries the array owns move over with their storage (an engine array relocates bytewise); the old
        // places are left empty for the release of the old block.
        const uint32_t kept = values.isOwned() ? std::min(count, values.getCount()) : 0;
        if (kept)
            std::memcpy(static_cast<void*>(block), values.data(), kept * sizeof(PArray<uint32_t>));
        // Without this reset, the old block and the new one would both release the same entry
        // storage.
        for (uint32_t i = 0; i < kept; ++i)
            ::new (static_cast<void*>(&values[i])) PArray<uint32_t>();
        Values::constructElements(block + kept, count - kept);
        values.adoptOwned(block, count);
    }
    for (uint32_t i = 0; i < count; ++i) {
        PArray<uint32_t>& entry = values[i];
        // An entry is overwritten in place only if it owns exactly one word; a borrowed one gets
        // its own storage first. Count 3 ends as {0}, {1}, {2}.
        if ((entry.getCount() != 1 || !entry.isOwned()) && entry.allocateElements(1) != PRESULT_OK)
            return PRESULT_OUT_OF_MEMORY;
        entry[0] = i;
    }
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
