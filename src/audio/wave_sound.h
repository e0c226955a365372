// A sound held in memory: PCM samples and the format they are stored in,
// as a WAV file carries them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct WaveFormat {
  uint16_t channels = 1;
  uint32_t sample_rate = 8000;
  uint16_t bits_per_sample = 16;  // 8 (unsigned) or 16 (signed little-endian)

  uint32_t block_align() const { return channels * (bits_per_sample / 8u); }
  bool operator==(const WaveFormat&) const = default;
};

struct WaveSound {
  std::string source;  // the file it was read from
  WaveFormat format;
  std::vector<uint8_t> samples;  // whole frames, as stored in the file

  std::size_t frame_count() const { return samples.size() / format.block_align(); }
};
