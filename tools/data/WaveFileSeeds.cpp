/*
 * Builds named WAVE files, whole and damaged, from 440 Hz tones of at most 64 frames. Forms the
 * writer can express are set in a WaveSource before WriteWave; other damage is done on the
 * finished bytes. Those edits count on the writer's layout: 12 bytes of file header, 24 of plain
 * format chunk, 8 of data header, samples from byte 44.
 */
#include "tools/data/WaveFileSeeds.h"

#include <algorithm>

#include "tools/data/WaveWriter.h"

namespace {

WaveSource toneSeed(int16_t bits, int16_t channels, int32_t frames)
{
    WaveSource source;
    source.bitsPerSample = bits;
    source.channels = channels;
    source.samples = WaveTone(bits, channels, frames, source.sampleRate, 440.0, 0.5);
    return source;
}

std::vector<uint8_t> cutSeed(std::vector<uint8_t> bytes, size_t size)
{
    // The min keeps a size past the end from growing the file with zeros.
    bytes.resize(std::min(size, bytes.size()));
    return bytes;
}

} // namespace

std::vector<WaveFileSeed> WaveFileSeeds()
{
    std::vector<WaveFileSeed> seeds;
    auto add = [&](const std::string& name, const WaveSource& source) { seeds.push_back({name, WriteWave(source)}); };
    add("mono8", toneSeed(8, 1, 64));
    add("mono16", toneSeed(16, 1, 64));
    add("stereo8", toneSeed(8, 2, 64));
    add("stereo16", toneSeed(16, 2, 64));

    WaveSource chunks = toneSeed(16, 2, 32);
    chunks.before = {{"JUNK", std::string(28, '\0')}};
    // The lengths are explicit because the bodies hold zero bytes, at which a plain literal would
    // end.
    chunks.between = {{"LIST", std::string("INFOISFT\x05\0\0\0tool\0", 17)}, {"fact", std::string("\x20\0\0\0", 4)}};
    chunks.after = {{"cue ", std::string(4, '\0')}};
    chunks.formatExtra = std::string(2, '\0');
    add("extra_chunks", chunks);
    WaveSource odd = toneSeed(8, 1, 33);
    odd.between = {{"note", "odd"}};
    add("odd_chunks_padded", odd);
    WaveSource empty = toneSeed(16, 1, 0);
    add("empty_data", empty);
    WaveSource dataFirst = toneSeed(16, 1, 16);
    dataFirst.withFormat = false;
    std::vector<uint8_t> reordered = WriteWave(dataFirst);
    const std::vector<uint8_t> format = WriteWave(toneSeed(16, 1, 0));
    // "fmt " after "data": the 24 bytes of the format chunk of a file without samples.
    reordered.insert(reordered.end(), format.begin() + 12, format.begin() + 36);
    seeds.push_back({"format_after_data", reordered});

    WaveSource partFrame = toneSeed(16, 2, 8);
    // 32 bytes less 3 leave 7 whole frames of 4 bytes and 1 byte of the eighth.
    partFrame.samples.resize(partFrame.samples.size() - 3);
    add("part_frame", partFrame);
    add("bits24", toneSeed(24, 2, 16));
    add("channels4", toneSeed(16, 4, 16));
    WaveSource noFormat = toneSeed(16, 1, 16);
    noFormat.withFormat = false;
    add("no_format", noFormat);
    WaveSource noData = toneSeed(16, 1, 16);
    noData.withData = false;
    add("no_data", noData);
    WaveSource oversized = toneSeed(16, 1, 16);
    oversized.dataSizeField = 0x7FFFFFF0;
    add("data_oversized", oversized);
    WaveSource hugeChunk = toneSeed(16, 1, 16);
    hugeChunk.before = {{"JUNK", "ab"}};
    std::vector<uint8_t> huge = WriteWave(hugeChunk);
    huge[16] = huge[17] = huge[18] = huge[19] = 0xFF; // the JUNK size: 4 GB less one
    seeds.push_back({"chunk_size_all_ones", huge});
    WaveSource shortFormat = toneSeed(16, 1, 16);
    std::vector<uint8_t> shortened = WriteWave(shortFormat);
    // The low byte of the format chunk's size: 16 becomes 12 while the body keeps its 16 bytes, so
    // stepping by the size lands 4 bytes before "data".
    shortened[16] = 12;
    seeds.push_back({"format_too_short", shortened});
    seeds.push_back({"cut_in_header", cutSeed(WriteWave(toneSeed(16, 1, 16)), 10)});
    seeds.push_back({"cut_in_chunk_header", cutSeed(WriteWave(toneSeed(16, 1, 16)), 40)});
    // 44 + 16 bytes: 8 of the 16 samples remain, though the data header still promises 32 bytes.
    seeds.push_back({"cut_in_data", cutSeed(WriteWave(toneSeed(16, 1, 16)), 60)});
    return seeds;
}
