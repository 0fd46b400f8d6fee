/*
 * Turns a sound record into an OpenAL buffer and plays it through one source. Load fills the
 * buffer and publishes the slot; Play needs that, since it reads the record for the volume. Poll
 * has to be called repeatedly to notice a sound that ran out, and Release undoes everything, also
 * before a reload.
 */
#include "host/shell/sound/SoundSlot.h"

#include <AL/al.h>

#include <cstdio>
#include <cstring>

#include "host/shell/files/FileReader.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/sound/WaveFile.h"

void SoundSlot::Load(const SoundRecord& record)
{
    Release();
    char name[sizeof record.name + 8];
    // The precision bounds the read, so a name that fills its field without a terminator still
    // works.
    std::snprintf(name, sizeof name, "%.*s.wav", int(strnlen(record.name, sizeof record.name)), record.name);
    {
        // Only tests presence: the decoder opens the file again.
        FileReader probe;
        probe.Open(name, false, false, nullptr, 0, true);
        if (probe.GetSize() == 0)
            return;
    }
    WaveFile wave(name);
    if (!wave.IsLoaded())
        return;
    const bool stereo = wave.GetChannels() == 2;
    ALenum format = wave.GetBitsPerSample() == 16 ? (stereo ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16)
                                                  : (stereo ? AL_FORMAT_STEREO8 : AL_FORMAT_MONO8);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, wave.GetData(), wave.GetDataSize(), wave.GetSampleRate());
    m_buffer = buffer;
    // Only the pointer is kept, so the record must outlive its use here.
    m_record = &record;
    m_loaded.store(true, std::memory_order_release);
}

void SoundSlot::Play(bool loop)
{
    if (m_playing && m_source != 0)
        alSourceStop(m_source);
    m_playing = true;
    m_looping = loop;
    // The volume is a percentage: 50 gives a gain of 0.5.
    const float gain = float(m_record->volume / 100.0);
    if (m_source == 0) {
        ALuint source = 0;
        alGenSources(1, &source);
        m_source = source;
        if (m_source != 0)
            alSourcei(m_source, AL_BUFFER, ALint(m_buffer));
    }
    if (m_source != 0) {
        alSourcei(m_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(m_source, AL_GAIN, gain);
        alSourcePlay(m_source);
    }
}

void SoundSlot::Stop()
{
    if (m_playing && m_source != 0)
        alSourceStop(m_source);
    m_playing = false;
}

void SoundSlot::Poll()
{
    // After Stop the slot is no longer playing, so this returns early and the source survives for
    // the next Play.
    if (!m_playing || m_source == 0)
        return;
    ALint state = AL_STOPPED;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED) {
        m_playing = false;
        alDeleteSources(1, &m_source);
        m_source = 0;
    }
}

void SoundSlot::Release()
{
    m_loaded.store(false, std::memory_order_relaxed);
    m_record = nullptr;
    m_playing = false;
    m_looping = false;
    if (m_source != 0) {
        // The source goes first, because OpenAL refuses to delete a buffer still attached to one.
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
        m_source = 0;
    }
    if (m_buffer != 0) {
        alDeleteBuffers(1, &m_buffer);
        m_buffer = 0;
    }
}
