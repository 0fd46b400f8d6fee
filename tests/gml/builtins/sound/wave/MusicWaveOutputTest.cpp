#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "gml/builtins/sound/GMLMusic.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/sound/OggStream.h"
#include "host/shell/sound/SoundManager.h"
#include "tests/gml/runtime/GMLTestSupport.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tools/data/VorbisWriter.h"

namespace {

// The peak of a RIFF WAVE file's samples, 0..1 of full scale: 8-bit unsigned, 16- or 32-bit signed or 32-bit
// float, plain or extensible; -1 when the file is no such wave.
double WavePeak(const std::vector<uint8_t>& bytes)
{
    auto u16 = [&](size_t at) { return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0)
        return -1.0;
    uint32_t format = 0;
    uint32_t bits = 0;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            format = u16(body);
            bits = u16(body + 14);
            if (format == 0xFFFE && body + 26 <= bytes.size())
                format = u16(body + 24); // the sub-format's first word
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            // A writer cut short leaves the size unwritten: the data then runs to the end of the file.
            const size_t end = size == 0 || body + size > bytes.size() ? bytes.size() : body + size;
            double peak = 0.0;
            for (size_t p = body; p + bits / 8 <= end; p += bits / 8) {
                double sample = 0.0;
                if (format == 1 && bits == 8)
                    sample = (double(bytes[p]) - 128.0) / 128.0;
                else if (format == 1 && bits == 16)
                    sample = double(int16_t(u16(p))) / 32768.0;
                else if (format == 1 && bits == 32)
                    sample = double(int32_t(u32(p))) / 2147483648.0;
                else if (format == 3 && bits == 32) {
                    const uint32_t word = u32(p);
                    float value = 0.0f;
                    std::memcpy(&value, &word, sizeof value);
                    sample = value;
                } else
                    return -1.0;
                peak = std::max(peak, std::fabs(sample));
            }
            return peak;
        }
        at = body + size + (size & 1);
    }
    return -1.0;
}

class MusicWaveOutputTest : public gmltest::GMLValueTest {
protected:
    void SetUp() override
    {
        GMLValueTest::SetUp();
        folder = std::filesystem::temp_directory_path() / ("tarvock_music_wave_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "lvl");
        ASSERT_EQ(getcwd(previousFolder, sizeof previousFolder), previousFolder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        SoundManager::InstallHooks(nullptr);
        manager.reset();
        EXPECT_EQ(chdir(previousFolder), 0);
        std::filesystem::remove_all(folder);
        std::filesystem::remove(TARVOCK_WAVE_OUTPUT);
        gml::g_globalTable.Reset();
        GMLValueTest::TearDown();
    }

    std::filesystem::path folder;
    char previousFolder[4096] = {};
    std::unique_ptr<SoundManager> manager;
};

// The whole road of a level's track: the name as the levels hold it, the request, the decode thread reading the
// Ogg file from its sub-folder on disk, and OpenAL mixing it into the output.
TEST_F(MusicWaveOutputTest, ALevelTrackPlaysIntoTheOutput)
{
    const std::vector<uint8_t> track = WriteVorbisTone(2, 22050, 22050, 440.0, 0.5);
    ASSERT_FALSE(track.empty());
    std::ofstream(folder / "lvl" / "song.ogg", std::ios::binary)
        .write(reinterpret_cast<const char*>(track.data()), std::streamsize(track.size()));

    manager = std::make_unique<SoundManager>();
    ASSERT_TRUE(manager->HasDevice()) << "OpenAL Soft's wave writer as the default device";
    SoundManager::InstallHooks(manager.get());
    (*gml::g_globalTable.Get(gml::kGlobal_music_volume))->AssignReal(1.0);
    gml::music_play_file(gml::GMLVarHandle(u"/\\lvl\\song.mp3"));
    ASSERT_TRUE(hosttest::WaitUntil(*manager, [&] {
        return !manager->IsMusicPending() && manager->GetMusicStream() && manager->GetMusicStream()->IsValid();
    })) << "the track opens";
    {
        Quelm::PMutexLock lock(manager->GetMusicLock());
        EXPECT_EQ(manager->GetMusicStream()->GetFileName(), "lvl/song.ogg") << "backslashes read as folders";
    }
    // The writer mixes in real time.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    SoundManager::InstallHooks(nullptr);
    manager.reset(); // closing the device completes the file

    std::ifstream in(TARVOCK_WAVE_OUTPUT, std::ios::binary);
    const std::vector<uint8_t> wave((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const double peak = WavePeak(wave);
    ASSERT_GE(peak, 0.0) << "a readable wave file of " << wave.size() << " bytes";
    EXPECT_GT(peak, 0.1) << "the tone's samples, not silence";
}

} // namespace
