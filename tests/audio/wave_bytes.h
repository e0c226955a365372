// Builders of WAVE file bytes for the tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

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

// The 16-byte format record with the fields given as they are.
inline Bytes format_record(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t block_align, uint16_t bits) {
  Bytes out;
  put_u16(out, tag);
  put_u16(out, channels);
  put_u32(out, rate);
  put_u32(out, rate * block_align);
  put_u16(out, block_align);
  put_u16(out, bits);
  return out;
}

// A consistent record of tag 1 (PCM) or 3 (float).
inline Bytes format_of(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  return format_record(tag, channels, rate, static_cast<uint16_t>(channels * bits / 8), bits);
}

// The 40-byte extensible record (tag 0xFFFE) whose sub-format GUID begins
// with sub_tag; guid_tail_byte changes the GUID's last byte.
inline Bytes extensible_format(uint16_t sub_tag, uint16_t channels, uint32_t rate, uint16_t bits,
                               uint8_t guid_tail_byte = 0x71) {
  Bytes out = format_of(0xFFFE, channels, rate, bits);
  put_u16(out, 22);    // extension size
  put_u16(out, bits);  // valid bits
  put_u32(out, 0);     // channel mask
  put_u16(out, sub_tag);
  for (uint8_t byte : {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B}) {
    out.push_back(byte);
  }
  out.push_back(guid_tail_byte);
  return out;
}

// "RIFF", the size of what follows (or size_field), "WAVE", the chunks.
inline Bytes riff(std::initializer_list<Bytes> chunks, int64_t size_field = -1) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  return chunk("RIFF", body, size_field);
}

// A plain PCM file of the samples.
inline Bytes pcm_file(uint16_t channels, uint32_t rate, uint16_t bits, const Bytes& samples) {
  return riff({chunk("fmt ", format_of(1, channels, rate, bits)), chunk("data", samples)});
}
