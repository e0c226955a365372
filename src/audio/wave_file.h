// RIFF/WAVE files: the reader of the sounds the pipelines play, which
// treats every byte as outside input, and the 44-byte header of the files
// the recording pipeline writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "audio/audio_device.h"

// The most sample bytes a sound keeps; a longer data chunk is cut.
inline constexpr uint32_t kMaxWaveDataBytes = 2097152;
inline constexpr std::size_t kWaveHeaderBytes = 44;
// The RIFF size of a header whose data chunk is empty.
inline constexpr uint32_t kWaveHeaderRiffSize = 36;

// A sound as read from a file.
struct WaveSound {
  PcmFormat format;
  uint32_t data_size = 0;     // the data chunk's size, at most kMaxWaveDataBytes
  std::vector<uint8_t> data;  // what of it the file held
};

// Reads the format and data chunks of the WAVE file open in file from its
// start; name is the name its messages give. Each error is written to the
// debug log. False when the file ended, or its format was refused, before
// its data chunk; true once the data chunk was reached, whose data may
// still be empty (a data chunk of size 0, or none of it in the file).
// Chunks are skipped by seeking, and no size is trusted beyond the file.
bool read_wave(std::FILE* file, const std::string& name, WaveSound* sound);

// The 44-byte header of a recording of data_bytes sample bytes; the format
// tag is 3 for float samples, else 1 (PCM).
std::vector<uint8_t> wave_header(const PcmFormat& format, int32_t bits_per_sample, uint32_t data_bytes);
