#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PString.h"

namespace Quelm {

class PScriptContext;

// A script chunk: its source text, the names of its global functions and the chunk name given to the loader.
class PScript : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PScript>;
    // Needs "PArray<PUInt8>", "PArray<PString>" and "PString" registered.
    static void registerMembers(PClassDescriptor& d);

    PScript() = default;
    PScript(const PScript&) = delete;
    // Copies all three members (the value conversion from scripts).
    PScript& operator=(const PScript& other);

    PArray<uint8_t> m_scriptChunk;
    PArray<PString> m_functionNames;
    PString m_sourceName;
};

// Loads the chunk (count without bit 31 bytes) named by m_sourceName; on failure the error is popped and false
// returned. Only source text is accepted: a precompiled chunk from data could run arbitrary code.
bool loadScriptChunk(PScriptContext& context, const PScript& script);

} // namespace Quelm
