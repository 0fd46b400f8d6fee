#include "host/shell/sound/OggStream.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLittleEndian = 0;
constexpr int kWordBytes = 2;
constexpr int kSigned = 1;

} // namespace

// The decoder reads the file through these, over the bytes of the file itself (a disk read's added zero byte is
// no part of the stream).
size_t OggStream::ReadCallback(void* destination, size_t size, size_t count, void* self)
{
    FileReader& reader = static_cast<OggStream*>(self)->m_reader;
    const int64_t rest = std::max<int64_t>(0, int64_t(reader.GetFileSize()) - reader.GetPosition());
    const int64_t wanted = int64_t(std::min<uint64_t>(uint64_t(size) * count, uint64_t(rest)));
    if (wanted <= 0 || !reader.Read(destination, int32_t(wanted)))
        return 0;
    return size_t(wanted);
}

int OggStream::SeekCallback(void* self, ogg_int64_t offset, int whence)
{
    FileReader& reader = static_cast<OggStream*>(self)->m_reader;
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target += reader.GetPosition();
    else if (whence == SEEK_END)
        target += reader.GetFileSize();
    else if (whence != SEEK_SET)
        return -1;
    if (target < 0 || target > reader.GetFileSize())
        return -1;
    return reader.Seek(target, 0);
}

int OggStream::CloseCallback(void* self)
{
    static_cast<OggStream*>(self)->m_reader.ReleaseData();
    return 0;
}

long OggStream::TellCallback(void* self) { return static_cast<OggStream*>(self)->m_reader.GetPosition(); }

void OggStream::Open(const char* fileName)
{
    Close();
    m_fileName = fileName;
    // Asynchronous is asked for, but a read that bypasses the archive is always whole and synchronous.
    m_reader.Open(fileName, false, true, nullptr, 0, false);
    m_sampleRate = 0;
    m_stereo = 0;
    m_decoder = OggVorbis_File{};
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(this, &m_decoder, nullptr, 0, callbacks) != 0)
        return;
    m_decoderOpen = true;
    if (const vorbis_info* info = ov_info(&m_decoder, -1)) {
        m_stereo = info->channels != 1 ? 1 : 0;
        m_sampleRate = int32_t(info->rate);
    }
}

int32_t OggStream::ReadPcm(uint8_t* buffer, int32_t wanted)
{
    m_atEnd = false;
    if (!m_decoderOpen)
        return 0;
    int32_t got = 0;
    while (got < wanted) {
        int section = 0;
        const long result = ov_read(&m_decoder, reinterpret_cast<char*>(buffer + got), wanted - got, kLittleEndian,
                                    kWordBytes, kSigned, &section);
        if (result <= 0) {
            m_atEnd = result == 0;
            break;
        }
        got += int32_t(result);
    }
    return got;
}

int32_t OggStream::Read(uint8_t* buffer, int32_t wanted, bool loop)
{
    const int32_t read = ReadPcm(buffer, wanted);
    if (read >= wanted || !loop || !m_atEnd)
        return read;
    // Back to the first sample; the decoder is told, so that it decodes the track's beginning and not whatever
    // bytes follow.
    if (ov_pcm_seek(&m_decoder, 0) != 0)
        return read;
    int32_t more = ReadPcm(buffer + read, wanted - read);
    if (more <= 0)
        more = std::max(ReadPcm(buffer + read, wanted - read), 0);
    return read + more;
}

void OggStream::Close()
{
    if (m_decoderOpen) {
        ov_clear(&m_decoder);
        m_decoderOpen = false;
    } else if (m_reader.GetData()) {
        // The decoder was never opened, so its close callback never ran.
        m_reader.ReleaseData();
    }
    m_reader.Close();
    m_sampleRate = 0;
    m_stereo = 0;
    m_atEnd = false;
}
