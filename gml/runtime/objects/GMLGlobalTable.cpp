/*
 * Saves the defined globals as index and value pairs and loads them back into a fresh table,
 * stopping at the end marker or the first failure.
 */
#include "gml/runtime/objects/GMLGlobalTable.h"

#include "gml/runtime/values/GMLSaveStream.h"

namespace gml {

void GMLGlobalTable::Serialise(GMLSaveWriter& out)
{
    for (int32_t index = 0; m_table && index < kSize; ++index) {
        GMLVarHandle& handle = m_table->m_handles[index];
        if (handle.GetType() == eGMLVarType_Undefined)
            continue;
        out.WriteInt32(index);
        handle->Serialise(out);
    }
    out.WriteUInt32(kSaveEndMarker);
}

uint32_t GMLGlobalTable::Deserialise(GMLSaveReader& in)
{
    // Makes a table even after a release, so the loop below can index it without a null check.
    Reset();
    for (;;) {
        const uint32_t word = in.ReadUInt32();
        if (in.Failed() || word == kSaveEndMarker)
            return word;
        if (word >= uint32_t(kSize)) {
            in.Fail("a global index outside 0 to 784");
            return word;
        }
        m_table->m_handles[word]->Deserialise(in);
        if (in.Failed())
            return word;
    }
}

} // namespace gml
