/*
 * Lays out a RIFF file front to back from a WaveSource and makes sine samples to put in one. Sizes
 * inside the file come from the bytes being written, except where the source overrides the data
 * size; the file's own size is patched in last.
 */
#include "tools/data/WaveWriter.h"

#include <cmath>

#include "tools/data/DataBytes.h"

namespace {

void put16(DataBytes& out, int32_t value) { out.Raw(std::string{char(value & 0xFF), char((value >> 8) & 0xFF)}); }

void putChunk(DataBytes& out, const std::string& id, const std::string& body)
{
    out.Raw(id);
    out.Int(int32_t(body.size()));
    out.Raw(body);
    // The pad byte is not counted in the size: a body of 3 bytes is stored as size 3 and 4 bytes.
    if (body.size() & 1)
        out.Zeros(1);
}

} // namespace

std::vector<uint8_t> WriteWave(const WaveSource& source)
{
    DataBytes out;
    out.Raw("RIFF");
    out.Int(0);
    out.Raw("WAVE");
    for (const WaveChunk& chunk : source.before)
        putChunk(out, chunk.id, chunk.body);
    if (source.withFormat) {
        DataBytes format;
        put16(format, source.formatTag);
        put16(format, source.channels);
        format.Int(source.sampleRate);
        // Bits round up to whole bytes: 24-bit stereo gives 2 * 3 = 6 bytes a frame.
        const int32_t blockAlign = source.channels * ((source.bitsPerSample + 7) / 8);
        format.Int(source.sampleRate * blockAlign);
        put16(format, blockAlign);
        put16(format, source.bitsPerSample);
        format.Raw(source.formatExtra);
        putChunk(out, "fmt ", std::string(format.Bytes().begin(), format.Bytes().end()));
    }
    for (const WaveChunk& chunk : source.between)
        putChunk(out, chunk.id, chunk.body);
    if (source.withData) {
        out.Raw("data");
        // Any negative field means the real size. The override changes the header alone; the
        // samples and their padding still follow the real size.
        out.Int(int32_t(source.dataSizeField >= 0 ? source.dataSizeField : int64_t(source.samples.size())));
        out.Raw(source.samples);
        if (source.samples.size() & 1)
            out.Zeros(1);
    }
    for (const WaveChunk& chunk : source.after)
        putChunk(out, chunk.id, chunk.body);
    // The size leaves out "RIFF" and the size field itself: a file of 108 bytes stores 100.
    out.PatchInt(4, int32_t(out.Size() - 8));
    return out.Take();
}

std::vector<uint8_t> WaveTone(int16_t bitsPerSample, int16_t channels, int32_t frames, int32_t sampleRate,
                              double hertz, double amplitude)
{
    const int32_t sampleBytes = (bitsPerSample + 7) / 8;
    const double fullScale = std::ldexp(1.0, bitsPerSample - 1) - 1.0;
    std::vector<uint8_t> samples;
    samples.reserve(size_t(frames) * size_t(channels) * size_t(sampleBytes));
    for (int32_t frame = 0; frame < frames; ++frame) {
        const double value = amplitude * std::sin(2.0 * M_PI * hertz * frame / sampleRate);
        // At 8 bits full scale is 127, so a value of 0.5 gives 63.5, rounded to 64 and stored as
        // 192.
        int64_t level = std::llround(value * fullScale);
        if (bitsPerSample == 8)
            level += 128;
        for (int16_t channel = 0; channel < channels; ++channel)
            for (int32_t byte = 0; byte < sampleBytes; ++byte)
                samples.push_back(uint8_t(uint64_t(level) >> (8 * byte)));
    }
    return samples;
}
