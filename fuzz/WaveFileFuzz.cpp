// Feeds arbitrary bytes to the WAVE reader of the sound effects. A file it accepts must hold a playable form
// (8 or 16 bits, one or two channels, a positive rate) and whole frames of samples that lie inside the input;
// one it refuses must leave nothing behind.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "fuzz/QuietTTY.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/sound/WaveFile.h"

namespace {

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "wave file fuzz: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QuietTTY quiet;
    Quelm::setTTYCallback(&quiet);
    if (size > 1 << 20)
        return 0;
    FileReader reader;
    reader.OpenBytes(data, int32_t(size));
    WaveFile wave;
    if (!wave.Read(reader, "fuzz.wav")) {
        if (wave.GetData() || wave.GetDataSize() != 0 || wave.GetChannels() != 0)
            fault("a refused file left samples or a header");
        return 0;
    }
    if (wave.GetBitsPerSample() != 8 && wave.GetBitsPerSample() != 16)
        fault("accepted a sample width that cannot be played");
    if (wave.GetChannels() != 1 && wave.GetChannels() != 2)
        fault("accepted a channel count that cannot be played");
    if (wave.GetSampleRate() <= 0)
        fault("accepted a rate that is not positive");
    const int32_t frame = wave.GetChannels() * wave.GetBitsPerSample() / 8;
    if (wave.GetDataSize() < 0 || size_t(wave.GetDataSize()) > size || wave.GetDataSize() % frame != 0)
        fault("the samples are not whole frames inside the file");
    volatile uint32_t sink = 0;
    for (int32_t i = 0; i < wave.GetDataSize(); ++i)
        sink = sink + wave.GetData()[i];
    return 0;
}
