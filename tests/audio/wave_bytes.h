// Builders of WAV file bytes for the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "audio/wave_file.h"

using Bytes = std::vector<uint8_t>;

inline void put_u16(Bytes& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

inline void put_u32(Bytes& out, uint32_t value) {
  put_u16(out, value & 0xFFFF);
  put_u16(out, value >> 16);
}

// A chunk: id, the body's size (or size_field when given), the body and,
// after a body of odd size, its pad byte.
inline Bytes chunk(const std::string& id, const Bytes& body, int64_t size_field = -1) {
  Bytes out(id.begin(), id.end());
  put_u32(out, size_field < 0 ? static_cast<uint32_t>(body.size()) : static_cast<uint32_t>(size_field));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2 != 0) out.push_back(0);
  return out;
}

// The body of a "fmt " chunk with the fields given as they are.
inline Bytes format_body(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byte_rate, uint16_t block_align,
                         uint16_t bits) {
  Bytes out;
  put_u16(out, tag);
  put_u16(out, channels);
  put_u32(out, rate);
  put_u32(out, byte_rate);
  put_u16(out, block_align);
  put_u16(out, bits);
  return out;
}

// The body of a consistent PCM "fmt " chunk.
inline Bytes pcm_format(uint16_t channels, uint32_t rate, uint16_t bits) {
  const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
  return format_body(1, channels, rate, rate * align, align, bits);
}

// "RIFF", the size of what follows (or size_field), "WAVE", the chunks.
inline Bytes riff(std::initializer_list<Bytes> chunks, int64_t size_field = -1) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return chunk("RIFF", body, size_field);
}

// A whole file as the writer lays it out.
inline Bytes wave_file_bytes(const WaveFormat& format, const Bytes& samples) {
  Bytes out = wave_header(format, static_cast<uint32_t>(samples.size()));
  out.insert(out.end(), samples.begin(), samples.end());
  return out;
}
