#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RIFF WAVE sound effects: PCM of any width and channel count, with chunks of our choosing around "fmt "
// and "data", each odd-sized chunk followed by its pad byte. Damaged forms come from the fields that override
// what a sound file would say.
struct WaveChunk {
    std::string id; // four characters
    std::string body;
};

struct WaveSource {
    int16_t formatTag = 1; // PCM
    int16_t channels = 1;
    int32_t sampleRate = 22050;
    int16_t bitsPerSample = 16;
    std::vector<uint8_t> samples;
    std::string formatExtra;          // bytes after the 16 of the "fmt " body
    std::vector<WaveChunk> before;    // between the file header and "fmt "
    std::vector<WaveChunk> between;   // between "fmt " and "data"
    std::vector<WaveChunk> after;     // after "data"
    bool withFormat = true;
    bool withData = true;
    int64_t dataSizeField = -1;       // the size written in the "data" header, when not -1
};

std::vector<uint8_t> WriteWave(const WaveSource& source);

// frames of a sine tone in the form's samples (8-bit unsigned around 128, else signed little-endian), the same in
// every channel; amplitude 0..1 of full scale.
std::vector<uint8_t> WaveTone(int16_t bitsPerSample, int16_t channels, int32_t frames, int32_t sampleRate,
                              double hertz, double amplitude);
