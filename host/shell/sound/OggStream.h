#pragma once

#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <string>

#include "host/shell/files/FileReader.h"

// One playing music track: an Ogg Vorbis file read whole from disk and decoded on demand to 16-bit signed
// little-endian PCM. Used by the decode thread only, under the music lock.
class OggStream {
public:
    OggStream() = default;
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;
    ~OggStream() { Close(); }

    // A file that is missing or not Ogg Vorbis leaves the stream invalid.
    void Open(const char* fileName);
    bool IsValid() const { return m_sampleRate != 0; }
    int32_t GetRate() const { return m_sampleRate; }
    int32_t IsStereo() const { return m_stereo; }
    const std::string& GetFileName() const { return m_fileName; }

    // Decodes up to wanted bytes; fewer at the end of the track or at a damaged stretch.
    int32_t ReadPcm(uint8_t* buffer, int32_t wanted);
    // As ReadPcm; with loop set, a read that reaches the end of the track goes on from its first sample.
    int32_t Read(uint8_t* buffer, int32_t wanted, bool loop);
    void Close();

private:
    static size_t ReadCallback(void* destination, size_t size, size_t count, void* self);
    static int SeekCallback(void* self, ogg_int64_t offset, int whence);
    static int CloseCallback(void* self);
    static long TellCallback(void* self);

    OggVorbis_File m_decoder{};
    FileReader m_reader;
    int32_t m_stereo = 0;
    int32_t m_sampleRate = 0;
    bool m_decoderOpen = false;
    // The last ReadPcm stopped at the end of the track rather than at a full buffer or an error.
    bool m_atEnd = false;
    std::string m_fileName;
};
