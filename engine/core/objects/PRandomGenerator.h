#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRandom {

// The engine's script-callable random source: a hash of one process-wide counter, so every run draws the same
// sequence. Never constructed; it only carries the static function.
class PRandomGenerator : public PBase {
public:
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PRandomGenerator>;
    static void registerMembers(PClassDescriptor& d);

    PRandomGenerator() = delete;

    // Counts up, then hashes the counter (the first call hashes 1).
    static float GenerateRandomFloat01();
    // The value drawn for one counter value.
    static float valueForCounter(uint32_t counter);
    // r / 2^32, rounded to a float: words within 128 of 2^32 give 1.0.
    static float unitFromWord(uint32_t r);
    static uint32_t getCounter();
};

} // namespace Quelm::PRandom
