#include "host/shell/sound/WaveFile.h"

#include <cstdio>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "host/shell/files/FileReader.h"

namespace {

constexpr int32_t kHeaderBytes = 12;
constexpr int32_t kChunkHeaderBytes = 8;
constexpr uint32_t kFormatBytes = 16;

int16_t int16At(const uint8_t* bytes) { return int16_t(uint16_t(bytes[0] | bytes[1] << 8)); }

uint32_t uint32At(const uint8_t* bytes)
{
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

} // namespace

bool WaveFile::Load(const char* fileName)
{
    FileReader reader;
    reader.Open(fileName, false, false, nullptr, 0, true);
    if (reader.IsMissing()) {
        Release(); // the reader has named it
        return false;
    }
    // Its messages name the entry and the archive that holds it.
    const bool loaded = Read(reader, FileReader::DescribeSource(fileName).c_str());
    reader.Close();
    return loaded;
}

bool WaveFile::Fail(const char* fileName, const char* what)
{
    Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Sound %s: %s\n", fileName, what);
    Release();
    return false;
}

bool WaveFile::Read(FileReader& reader, const char* fileName)
{
    Release();
    // A disk read adds a zero byte after the file, which is no part of it.
    const int64_t end = reader.GetFileSize();
    const uint8_t* bytes = reader.GetData();
    int64_t position = reader.GetPosition();
    // The identifiers "RIFF" and "WAVE" and the RIFF size are not checked: the chunks say what the file holds.
    if (!bytes || end - position < kHeaderBytes)
        return Fail(fileName, "the file is shorter than its header");
    position += kHeaderBytes;

    bool haveFormat = false;
    int32_t byteRate = 0;
    int16_t blockAlign = 0;
    const uint8_t* data = nullptr;
    uint32_t dataSize = 0;
    while (!(haveFormat && data) && end - position >= kChunkHeaderBytes) {
        const uint8_t* chunk = bytes + position;
        const uint32_t size = uint32At(chunk + 4);
        position += kChunkHeaderBytes;
        if (size > uint64_t(end - position)) {
            char message[64];
            std::snprintf(message, sizeof message, "the chunk \"%.4s\" runs past the end of the file",
                          reinterpret_cast<const char*>(chunk));
            return Fail(fileName, message);
        }
        const uint8_t* body = bytes + position;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !haveFormat) {
            if (size < kFormatBytes)
                return Fail(fileName, "the \"fmt \" chunk is too short");
            m_formatTag = int16At(body);
            m_channels = int16At(body + 2);
            m_sampleRate = int32_t(uint32At(body + 4));
            // The byte rate and block align follow: derived from the rest, they are only checked against it.
            byteRate = int32_t(uint32At(body + 8));
            blockAlign = int16At(body + 12);
            m_bitsPerSample = int16At(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0 && !data) {
            data = body;
            dataSize = size;
        }
        // Chunks are word-aligned: an odd-sized one is followed by a pad byte (absent at the very end).
        position += int64_t(size) + (size & 1);
    }
    if (!haveFormat)
        return Fail(fileName, "the file has no \"fmt \" chunk");
    if (!data)
        return Fail(fileName, "the file has no \"data\" chunk");
    if (m_bitsPerSample != 8 && m_bitsPerSample != 16)
        return Fail(fileName, "only 8- and 16-bit samples can be played");
    if (m_channels != 1 && m_channels != 2)
        return Fail(fileName, "only mono and stereo sounds can be played");
    if (m_sampleRate <= 0)
        return Fail(fileName, "the sample rate is not positive");

    const uint32_t frameBytes = uint32_t(m_channels) * uint32_t(m_bitsPerSample / 8);
    // What the chunks give is played; a header that disagrees with them tells of damage all the same.
    const char* damage = nullptr;
    if (std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        damage = "its header does not say RIFF WAVE";
    else if (m_formatTag != 1)
        damage = "its format is not PCM";
    else if (uint32_t(blockAlign) != frameBytes || int64_t(byteRate) != int64_t(m_sampleRate) * frameBytes)
        damage = "its block size or byte rate disagrees with its samples";
    if (damage)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "Sound %s is damaged: %s; it is played as its chunks give it\n",
                         fileName, damage);
    m_dataSize = int32_t(dataSize - dataSize % frameBytes);
    m_data = std::make_unique<uint8_t[]>(size_t(m_dataSize) + 1);
    std::memcpy(m_data.get(), data, size_t(m_dataSize));
    m_loaded = true;
    return true;
}

void WaveFile::Release()
{
    m_formatTag = 0;
    m_channels = 0;
    m_sampleRate = 0;
    m_bitsPerSample = 0;
    m_data.reset();
    m_dataSize = 0;
    m_loaded = false;
}
