#pragma once

#include <cstdint>
#include <memory>

class FileReader;

// A sound effect's samples while they are decoded: a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, read from
// the archive (or the disk). Chunks other than "fmt " and "data" are skipped, each chunk followed by its pad byte
// when its size is odd. A file that is cut, has a chunk larger than what follows it, lacks "fmt " or "data", or
// holds a sample form that cannot be played as it stands loads nothing, with a message naming the file.
class WaveFile {
public:
    WaveFile() = default;
    // Reads the file at once; IsLoaded tells whether it gave samples.
    explicit WaveFile(const char* fileName) { Load(fileName); }
    WaveFile(const WaveFile&) = delete;
    WaveFile& operator=(const WaveFile&) = delete;

    bool Load(const char* fileName);
    // The file's bytes in an open reader, from its position; the name is for the messages.
    bool Read(FileReader& reader, const char* fileName);
    // Forgets the header and frees the samples.
    void Release();

    bool IsLoaded() const { return m_loaded; }
    int16_t GetFormatTag() const { return m_formatTag; }
    int16_t GetChannels() const { return m_channels; }
    int32_t GetSampleRate() const { return m_sampleRate; }
    int16_t GetBitsPerSample() const { return m_bitsPerSample; }
    const uint8_t* GetData() const { return m_data.get(); }
    // Whole sample frames only: a trailing part of a frame is left out.
    int32_t GetDataSize() const { return m_dataSize; }

private:
    bool Fail(const char* fileName, const char* what);

    int16_t m_formatTag = 0;
    int16_t m_channels = 0;
    int32_t m_sampleRate = 0;
    int16_t m_bitsPerSample = 0;
    std::unique_ptr<uint8_t[]> m_data;
    int32_t m_dataSize = 0;
    bool m_loaded = false;
};
