// For the framing fuzz targets: an input's first byte picks the read buffer
// size, its second seeds the cutting of the rest (the byte stream) into
// reads of 1 to 256 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "comm/scripted_source.h"

namespace fuzz {

struct ChunkedInput {
  std::size_t buffer_extra = 0;
  std::span<const uint8_t> stream;
};

inline ChunkedInput queue_chunked(const uint8_t* data, std::size_t size, ScriptedSource& inner) {
  ChunkedInput input;
  if (size < 2) return input;
  input.buffer_extra = data[0] % 8;
  uint32_t state = 0x9E3779B9u ^ data[1];
  input.stream = std::span<const uint8_t>(data + 2, size - 2);
  for (std::size_t at = 0; at < input.stream.size();) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const std::size_t chunk = std::min<std::size_t>(1 + state % 256, input.stream.size() - at);
    inner.queue(std::vector<uint8_t>(input.stream.begin() + static_cast<std::ptrdiff_t>(at),
                                     input.stream.begin() + static_cast<std::ptrdiff_t>(at + chunk)));
    at += chunk;
  }
  return input;
}

}  // namespace fuzz
