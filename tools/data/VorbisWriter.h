#pragma once

#include <cstdint>
#include <vector>

// Writes an Ogg Vorbis music track holding frames of a sine tone (the same in every channel); amplitude 0..1 of
// full scale. Empty when the encoder refuses the form.
std::vector<uint8_t> WriteVorbisTone(int32_t channels, int32_t sampleRate, int32_t frames, double hertz,
                                     double amplitude);
