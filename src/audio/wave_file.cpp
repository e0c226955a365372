#include "audio/wave_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "util/byte_buffer.h"

namespace {

constexpr uint16_t kPcmFormat = 1;
constexpr uint32_t kPcmFormatChunkBytes = 16;
constexpr uint32_t kMaxSampleRate = 192000;
constexpr uint32_t kChunkHeaderBytes = 8;

constexpr std::size_t kReadChunkBytes = 65536;

std::string fourcc(const uint8_t* bytes) { return std::string(reinterpret_cast<const char*>(bytes), 4); }

// A little-endian reader over size bytes of the input; it only reads them.
ByteBuffer reader(const uint8_t* bytes, std::size_t size) {
  return ByteBuffer(const_cast<uint8_t*>(bytes), static_cast<uint32_t>(size), ByteBuffer::LittleEndian);
}

bool fail(std::string* error, std::string reason) {
  if (error != nullptr) *error = std::move(reason);
  return false;
}

// Reads the "fmt " chunk's body.
bool read_format(ByteBuffer& body, uint32_t size, WaveFormat* format, std::string* error) {
  if (size < kPcmFormatChunkBytes) return fail(error, "format chunk too short");
  uint16_t tag = 0;
  uint32_t byte_rate = 0;
  uint16_t block_align = 0;
  body >> tag >> format->channels >> format->sample_rate >> byte_rate >> block_align >> format->bits_per_sample;
  if (tag != kPcmFormat) return fail(error, "not PCM (format " + std::to_string(tag) + ")");
  if (!is_supported_wave_format(*format)) return fail(error, "unsupported channels, rate or sample size");
  if (block_align != format->block_align() || byte_rate != format->sample_rate * format->block_align()) {
    return fail(error, "block size or byte rate does not match the format");
  }
  return true;
}

// Walks the chunks of the RIFF body [12, end) for "fmt " and then "data".
bool read_chunks(std::span<const uint8_t> bytes, std::size_t end, WaveSound* sound, std::string* error) {
  bool have_format = false;
  std::size_t offset = 12;
  while (end - offset >= kChunkHeaderBytes) {
    ByteBuffer header = reader(bytes.data() + offset, kChunkHeaderBytes);
    header.skip(4);
    uint32_t size = 0;
    header >> size;
    const std::string id = fourcc(bytes.data() + offset);
    offset += kChunkHeaderBytes;
    if (size > end - offset) return fail(error, "chunk \"" + id + "\" runs past the end");
    const uint8_t* body_bytes = bytes.data() + offset;
    if (id == "fmt ") {
      if (have_format) return fail(error, "second format chunk");
      ByteBuffer body = reader(body_bytes, size);
      if (!read_format(body, size, &sound->format, error)) return false;
      have_format = true;
    } else if (id == "data") {
      if (!have_format) return fail(error, "data chunk before the format chunk");
      if (size % sound->format.block_align() != 0) return fail(error, "data chunk ends inside a frame");
      sound->samples.assign(body_bytes, body_bytes + size);
      return true;
    }
    // Bodies of odd size are followed by a pad byte, which may be missing at the end.
    offset += size;
    if (size % 2 != 0 && offset < end) ++offset;
  }
  return fail(error, have_format ? "no data chunk" : "no format chunk");
}

}  // namespace

bool is_supported_wave_format(const WaveFormat& format) {
  return (format.channels == 1 || format.channels == 2) && format.sample_rate >= 1 &&
         format.sample_rate <= kMaxSampleRate && (format.bits_per_sample == 8 || format.bits_per_sample == 16);
}

std::optional<WaveSound> parse_wave(std::span<const uint8_t> bytes, std::string* error) {
  if (bytes.size() > kMaxWaveFileBytes) {
    fail(error, "file larger than " + std::to_string(kMaxWaveFileBytes) + " bytes");
    return std::nullopt;
  }
  if (bytes.size() < 12 || fourcc(bytes.data()) != "RIFF" || fourcc(bytes.data() + 8) != "WAVE") {
    fail(error, "not a RIFF/WAVE file");
    return std::nullopt;
  }
  ByteBuffer header = reader(bytes.data() + 4, 4);
  uint32_t riff_size = 0;
  header >> riff_size;
  if (riff_size < 4 || riff_size > bytes.size() - 8) {
    fail(error, "RIFF size " + std::to_string(riff_size) + " does not fit the file");
    return std::nullopt;
  }
  WaveSound sound;
  if (!read_chunks(bytes, std::size_t{riff_size} + 8, &sound, error)) return std::nullopt;
  return sound;
}

std::optional<WaveSound> read_wave_file(const std::string& path, std::string* error) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (file == nullptr) {
    fail(error, std::string("cannot open: ") + std::strerror(errno));
    return std::nullopt;
  }
  // Reads at most one byte more than the limit, which tells an oversized file apart.
  std::vector<uint8_t> bytes;
  std::size_t size = 0;
  while (size <= kMaxWaveFileBytes && !std::feof(file.get())) {
    bytes.resize(std::min(size + kReadChunkBytes, kMaxWaveFileBytes + 1));
    size += std::fread(bytes.data() + size, 1, bytes.size() - size, file.get());
    if (std::ferror(file.get()) != 0) {
      fail(error, "read error");
      return std::nullopt;
    }
  }
  bytes.resize(size);
  std::optional<WaveSound> sound = parse_wave(bytes, error);
  if (sound) sound->source = path;
  return sound;
}

std::vector<uint8_t> wave_header(const WaveFormat& format, uint32_t data_bytes) {
  ByteBuffer header(kWaveHeaderBytes, ByteBuffer::LittleEndian);
  header.appendString("RIFF");
  header << static_cast<uint32_t>(kWaveHeaderBytes - 8 + data_bytes);
  header.appendString("WAVEfmt ");
  header << kPcmFormatChunkBytes << kPcmFormat << format.channels << format.sample_rate
         << format.sample_rate * format.block_align() << static_cast<uint16_t>(format.block_align())
         << format.bits_per_sample;
  header.appendString("data");
  header << data_bytes;
  return std::vector<uint8_t>(header.pointerAt(0), header.pointerAt(0) + header.size());
}
