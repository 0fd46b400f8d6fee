#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLSaveReader;
class GMLSaveWriter;

// The 785 global variables (global.<name>), global n at element n, each undefined until assigned. One block
// with its count in front, like every variable table.
class GMLGlobalTable {
public:
    static constexpr int32_t kSize = GMLVariableTable::kSize;

    GMLGlobalTable() : m_table(new GMLVariableTable()) {}
    // Nothing left to free after the teardown has released the table.
    ~GMLGlobalTable() { Release(); }
    GMLGlobalTable(const GMLGlobalTable&) = delete;
    GMLGlobalTable& operator=(const GMLGlobalTable&) = delete;

    // Game restart: every global back to undefined in a fresh block.
    void Reset()
    {
        Release();
        m_table = new GMLVariableTable();
    }
    // Teardown: releases every handle and frees the block; the table is empty afterwards.
    void Release()
    {
        delete m_table;
        m_table = nullptr;
    }

    // The handle of global `index`; null outside 0 to 784 or once the table is released.
    GMLVarHandle* Get(int32_t index)
    {
        if (!m_table || index < 0 || index >= kSize)
            return nullptr;
        return &m_table->m_handles[index];
    }
    bool IsReleased() const { return m_table == nullptr; }

    // The globals' part of the whole-game state: (int32 index, value) for each global that is not undefined, in
    // index order, then the end marker.
    void Serialise(GMLSaveWriter& out);
    // Every global back to undefined, then the (index, value) entries up to the end marker; returns the last word
    // read (the end marker when the entries were whole). An index outside 0 to 784 or a damaged value fails the
    // reader and stops there, the globals read so far kept: callers check a state before they read it.
    uint32_t Deserialise(GMLSaveReader& in);

private:
    GMLVariableTable* m_table;
};

} // namespace gml
