#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Seeds of the WAVE reader's fuzz target: every form the format allows (8 and 16 bits, mono and stereo, extra
// chunks before and between, a longer "fmt " body, odd chunks with their pad bytes) and damaged files (cut,
// oversized chunks, missing chunks, sample forms that cannot be played).
struct WaveFileSeed {
    std::string name;
    std::vector<uint8_t> bytes;
};

std::vector<WaveFileSeed> WaveFileSeeds();
