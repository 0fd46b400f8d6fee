#pragma once

#include <cstdint>

namespace Quelm::PRendering {

// The 16-bit hash that a shader's stream definitions and a mesh instance's stream bindings carry for their names,
// compared before the names when a mesh stream is matched to a vertex input. Every maker of either uses this one
// function, so that equal names always give equal hashes: 32-bit FNV-1a folded to 16 bits. 0 for a null name.
inline uint16_t hashStreamName(const char* name)
{
    if (!name)
        return 0;
    uint32_t hash = 2166136261u;
    for (const char* at = name; *at; ++at)
        hash = (hash ^ uint8_t(*at)) * 16777619u;
    return uint16_t(hash ^ (hash >> 16));
}

} // namespace Quelm::PRendering
