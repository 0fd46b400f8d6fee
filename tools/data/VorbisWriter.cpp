/*
 * Encodes a sine tone to an Ogg Vorbis file in memory, the same signal in each channel. Samples go
 * into the libvorbis analysis state block by block, come out as packets, and are gathered into Ogg
 * pages that are appended to the result. The three header packets must go in before the audio.
 */
#include "tools/data/VorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr float kQuality = 0.4f;
// Samples handed to the encoder per analysis step.
constexpr int32_t kBlock = 1024;

void appendPage(std::vector<uint8_t>& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> WriteVorbisTone(int32_t channels, int32_t sampleRate, int32_t frames, double hertz,
                                     double amplitude)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Fails for a channel count or rate the encoder does not support; the caller then gets an
    // empty vector.
    if (vorbis_encode_init_vbr(&info, channels, sampleRate, kQuality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // A fixed serial number: the same track gives the same bytes.
    ogg_stream_init(&stream, 0x7A12);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    // Flushing, unlike pageout, forces out a part-filled page, so that the audio starts on a page
    // of its own as Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        appendPage(out, page);

    int32_t written = 0;
    bool ended = false;
    while (!ended) {
        // For 2500 frames the steps are 1024, 1024, 452 and then 0, which ends the track. With no
        // frames the first step is already the end.
        const int32_t count = std::min(kBlock, frames - written);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, count);
            for (int32_t i = 0; i < count; ++i) {
                const float value =
                    float(amplitude * std::sin(2.0 * M_PI * hertz * double(written + i) / double(sampleRate)));
                for (int32_t channel = 0; channel < channels; ++channel)
                    buffer[channel][i] = value;
            }
            vorbis_analysis_wrote(&dsp, count);
            written += count;
        } else {
            // Marks the end of the track.
            vorbis_analysis_wrote(&dsp, 0);
        }
        // One step may yield no block or several, so both loops drain what is ready before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        ended = true;
                }
            }
        }
        // If no page with the end flag came out after the end was marked, this writes what the
        // stream still holds and makes sure the loop stops.
        if (count <= 0 && !ended) {
            while (ogg_stream_flush(&stream, &page) != 0)
                appendPage(out, page);
            ended = true;
        }
    }
    // The block refers to the dsp state and that to info, so they are cleared in reverse order of
    // setup, with info last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}
