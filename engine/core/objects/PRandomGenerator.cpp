#include "engine/core/objects/PRandomGenerator.h"

#include <atomic>

#include "engine/core/reflection/PCallerTemplates.h"

namespace Quelm::PRandom {

namespace {
std::atomic<uint32_t> s_counter{0};
}

void PRandomGenerator::registerMembers(PClassDescriptor& d)
{
    addFunction<&PRandomGenerator::GenerateRandomFloat01>(d, "GenerateRandomFloat01");
}

float PRandomGenerator::GenerateRandomFloat01() { return valueForCounter(s_counter.fetch_add(1) + 1); }

float PRandomGenerator::valueForCounter(uint32_t counter)
{
    uint32_t h = counter ^ 0xBC602Fu;
    h *= 0x9E3779B9u;
    h = h ^ (h << 6) ^ (h >> 26);
    h *= 0x9E3779B9u;
    uint32_t r = h + ((h >> 12) ^ (h << 5));
    return unitFromWord(r);
}

float PRandomGenerator::unitFromWord(uint32_t r) { return float(double(r) * (1.0 / 4294967296.0)); }

uint32_t PRandomGenerator::getCounter() { return s_counter.load(); }

} // namespace Quelm::PRandom
