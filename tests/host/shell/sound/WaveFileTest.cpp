/*
 * Builds wave files in memory, reads them and compares form, samples and messages with what each
 * case expects. Cases makes the rows, by the writer's settings or by patching, cutting and joining
 * the written bytes, and the parameterized test reads one file per row. A row is either loaded,
 * perhaps with a damage message, or refused with an error and nothing kept. A second fixture loads
 * one sound by name, from an archive and from disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shell/files/FileReader.h"
#include "host/shell/sound/WaveFile.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tools/data/WaveWriter.h"

namespace {

using hosttest::DataFileTest;
using hosttest::MessageLog;

// The rate is fixed at 11025 because the parameterized test expects that number of every file that
// loads.
WaveSource Tone(int16_t bits, int16_t channels, int32_t frames)
{
    WaveSource source;
    source.bitsPerSample = bits;
    source.channels = channels;
    source.sampleRate = 11025;
    source.samples = WaveTone(bits, channels, frames, source.sampleRate, 300.0, 0.5);
    return source;
}

// Works on its own copy, so the caller's file stays whole for the next cut.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

struct WaveCase {
    const char* name;
    std::vector<uint8_t> file;
    // Loaded: the form and the sample bytes expected; refused: a part of the message.
    bool loaded;
    int16_t bits;
    int16_t channels;
    std::vector<uint8_t> samples;
    // Compared for refused files only; loaded rows leave it empty and use damage instead.
    const char* message;
    // Loaded with a header that disagrees with its chunks: the damage named, after "Sound boom.wav is damaged: ".
    std::string damage = "";
};

std::vector<WaveCase> Cases()
{
    std::vector<WaveCase> cases;
    for (int16_t bits : {8, 16})
        for (int16_t channels : {1, 2}) {
            WaveSource source = Tone(bits, channels, 20);
            cases.push_back({"", WriteWave(source), true, bits, channels, source.samples, ""});
            cases.back().name = bits == 8 ? (channels == 1 ? "Mono8" : "Stereo8")
                                          : (channels == 1 ? "Mono16" : "Stereo16");
        }

    WaveSource chunks = Tone(16, 2, 10);
    chunks.before = {{"JUNK", std::string(30, 'j')}};
    chunks.between = {{"LIST", std::string(26, 'l')}, {"fact", std::string(4, 'f')}};
    chunks.after = {{"smpl", std::string(8, 's')}};
    chunks.formatExtra = std::string(6, 'x');
    cases.push_back({"OtherChunksSkipped", WriteWave(chunks), true, 16, 2, chunks.samples, ""});

    // An odd chunk before "fmt " and one between: without skipping their pad bytes the reader would lose step.
    WaveSource odd = Tone(8, 1, 21);
    // The bodies are 3 and 5 bytes long, and the 21 one-byte samples make the data chunk odd as
    // well.
    odd.before = {{"JUNK", "abc"}};
    odd.between = {{"note", "hello"}};
    cases.push_back({"OddChunksWithPadBytes", WriteWave(odd), true, 8, 1, odd.samples, ""});

    // The last chunk is odd and its pad byte missing: the file still reads.
    std::vector<uint8_t> noTrailingPad = WriteWave(odd);
    noTrailingPad.pop_back();
    cases.push_back({"OddDataWithoutTrailingPad", noTrailingPad, true, 8, 1, odd.samples, ""});

    WaveSource partFrame = Tone(16, 2, 4);
    std::vector<uint8_t> wholeFrames = partFrame.samples;
    // Four stereo 16-bit frames take 16 bytes. With 3 more the data has 19, which still holds four
    // whole frames, so the last 3 bytes must be dropped. The expected samples were copied before
    // this line.
    partFrame.samples.resize(partFrame.samples.size() + 3, 7);
    cases.push_back({"PartOfAFrameLeftOut", WriteWave(partFrame), true, 16, 2, wholeFrames, ""});

    WaveSource dataFirst = Tone(16, 1, 6);
    dataFirst.withFormat = false;
    std::vector<uint8_t> reordered = WriteWave(dataFirst);
    const std::vector<uint8_t> format = WriteWave(Tone(16, 1, 0));
    // Bytes 12 to 35 are the whole "fmt " chunk, 8 bytes of header and 16 of body, behind the
    // 12-byte file header. The size in the file header is not adjusted, and the case still expects
    // no message.
    reordered.insert(reordered.end(), format.begin() + 12, format.begin() + 36);
    cases.push_back({"FormatAfterData", reordered, true, 16, 1, dataFirst.samples, ""});

    // Headers that tell of damage: the sound is still played as its chunks give it.
    std::vector<uint8_t> rifx = WriteWave(Tone(16, 1, 6));
    // Only the signature changes; the sizes and samples stay little-endian and must be read that
    // way.
    rifx[3] = 'X';
    cases.push_back({"NoRiffHeader", rifx, true, 16, 1, Tone(16, 1, 6).samples, "", "its header does not say RIFF WAVE"});
    WaveSource floats = Tone(16, 1, 6);
    floats.formatTag = 3;
    cases.push_back({"NotPcm", WriteWave(floats), true, 16, 1, floats.samples, "", "its format is not PCM"});
    std::vector<uint8_t> blockAlign = WriteWave(Tone(16, 2, 6));
    // Two channels of two bytes make 4 the agreeing value. The byte lies at 12 for the file
    // header, 8 for the chunk header and 12 within the body.
    blockAlign[32] = 3; // the "fmt " body's block align
    cases.push_back({"BlockAlignDisagrees", blockAlign, true, 16, 2, Tone(16, 2, 6).samples, "",
                     "its block size or byte rate disagrees with its samples"});

    WaveSource noFormat = Tone(16, 1, 6);
    noFormat.withFormat = false;
    cases.push_back({"NoFormat", WriteWave(noFormat), false, 0, 0, {}, "no \"fmt \" chunk"});
    WaveSource noData = Tone(16, 1, 6);
    noData.withData = false;
    cases.push_back({"NoData", WriteWave(noData), false, 0, 0, {}, "no \"data\" chunk"});
    cases.push_back({"Bits24", WriteWave(Tone(24, 2, 6)), false, 0, 0, {}, "8- and 16-bit"});
    cases.push_back({"FourChannels", WriteWave(Tone(16, 4, 6)), false, 0, 0, {}, "mono and stereo"});
    WaveSource oversized = Tone(16, 1, 6);
    // Six 16-bit mono frames are 12 bytes, so the chunk claims one byte more than the file has.
    oversized.dataSizeField = 13;
    cases.push_back({"DataPastTheEnd", WriteWave(oversized), false, 0, 0, {}, "\"data\" runs past the end"});
    WaveSource hugeJunk = Tone(16, 1, 6);
    hugeJunk.before = {{"JUNK", "ab"}};
    std::vector<uint8_t> huge = WriteWave(hugeJunk);
    // JUNK is the first chunk, so its size field is at bytes 16 to 19. The value 0xFFFFFFFF would
    // be -1 as a signed number and could slip past a bounds check or wrap an added offset.
    huge[16] = huge[17] = huge[18] = huge[19] = 0xFF;
    cases.push_back({"ChunkOfFourGigabytes", huge, false, 0, 0, {}, "\"JUNK\" runs past the end"});
    std::vector<uint8_t> shortFormat = WriteWave(Tone(16, 1, 6));
    // Lowers the "fmt " size from 16 to 14, which leaves the two bytes of the sample width outside
    // the chunk.
    shortFormat[16] = 14;
    cases.push_back({"FormatTooShort", shortFormat, false, 0, 0, {}, "too short"});
    const std::vector<uint8_t> whole = WriteWave(Tone(16, 1, 6));
    cases.push_back({"CutInHeader", Cut(whole, 11), false, 0, 0, {}, "shorter than its header"});
    // The file header and "fmt " chunk end at byte 36, so 4 bytes remain: the name "data" without
    // its size, which does not count as a chunk.
    cases.push_back({"CutInChunkHeader", Cut(whole, 40), false, 0, 0, {}, "no \"data\" chunk"});
    cases.push_back({"CutInData", Cut(whole, whole.size() - 1), false, 0, 0, {}, "\"data\" runs past the end"});
    return cases;
}

class WaveFileCases : public testing::TestWithParam<WaveCase> {};

TEST_P(WaveFileCases, ReadsEveryFormAndRefusesDamage)
{
    const WaveCase& c = GetParam();
    MessageLog messages;
    FileReader reader;
    reader.OpenBytes(c.file.data(), int32_t(c.file.size()));
    WaveFile wave;
    ASSERT_EQ(wave.Read(reader, "boom.wav"), c.loaded);
    EXPECT_EQ(wave.IsLoaded(), c.loaded);
    if (c.loaded) {
        EXPECT_EQ(messages.All(), c.damage.empty() ? "" : "3 Sound boom.wav is damaged: " + c.damage +
                                                              "; it is played as its chunks give it\n");
        // The expected tag is chosen by the damage text, so a change to that wording must be made
        // here and in Cases together.
        EXPECT_EQ(wave.GetFormatTag(), c.damage == "its format is not PCM" ? 3 : 1);
        EXPECT_EQ(wave.GetBitsPerSample(), c.bits);
        EXPECT_EQ(wave.GetChannels(), c.channels);
        EXPECT_EQ(wave.GetSampleRate(), 11025);
        EXPECT_EQ(std::vector<uint8_t>(wave.GetData(), wave.GetData() + wave.GetDataSize()), c.samples);
    } else {
        // Searching backwards from position 0 can match only at the start, so the error must begin
        // with this text.
        EXPECT_EQ(messages.Errors().rfind("3 Sound boom.wav: ", 0), 0u) << messages.All();
        EXPECT_NE(messages.Errors().find(c.message), std::string::npos) << messages.All();
        // A refused file must leave nothing behind, even where the reader had already got through
        // a good "fmt " chunk.
        EXPECT_EQ(wave.GetData(), nullptr);
        EXPECT_EQ(wave.GetDataSize(), 0);
        EXPECT_EQ(wave.GetChannels(), 0);
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Forms, WaveFileCases, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<WaveCase>& info) { return std::string(info.param.name); });

class WaveFileLoadTest : public DataFileTest {};

// The archive's entry has its own size; a disk file carries an added zero byte that is no sample.
TEST_F(WaveFileLoadTest, LoadsFromArchiveAndDisk)
{
    WaveSource odd = Tone(8, 1, 9);
    const std::string bytes = Text(WriteWave(odd));
    OpenArchive({{"in_archive.wav", bytes}});
    // Nine one-byte samples make the data odd. Without its pad byte the file ends at the ninth
    // sample, so the zero added on loading must not be returned as a tenth.
    Put("on_disk.wav", bytes.substr(0, bytes.size() - 1)); // the trailing pad byte left off
    for (const std::string& name : {std::string("in_archive.wav"), Path("on_disk.wav")}) {
        WaveFile wave(name.c_str());
        ASSERT_TRUE(wave.IsLoaded()) << name << messages.All();
        EXPECT_EQ(std::vector<uint8_t>(wave.GetData(), wave.GetData() + wave.GetDataSize()), odd.samples);
    }
    WaveFile missing(Path("missing.wav").c_str());
    EXPECT_FALSE(missing.IsLoaded());
}

} // namespace
