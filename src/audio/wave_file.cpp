/*
 * Parses WAVE files chunk by chunk within the bounds of the file, and builds the header for files
 * being written. read_wave runs its steps in file order: the 12-byte RIFF header, the format
 * chunk, then the data chunk, so a data chunk that stands before the format chunk is passed over.
 * BoundedFile carries the position from one step to the next, and a failure before the data chunk
 * is reached ends the read. wave_header is independent of the reader and shares only the format
 * constants with it.
 */
#include "audio/wave_file.h"

#include <algorithm>
#include <cstring>

#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"

namespace {

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kFloatTag = 3;
constexpr uint16_t kExtensibleTag = 0xFFFE;
constexpr uint32_t kFormatRecordBytes = 16;
constexpr uint32_t kExtensibleRecordBytes = 40;
// Offsets in the format record: the sub-format GUID starts at 24 with its two tag bytes, and the
// fixed 14 bytes after them run from 26 to 39, the end of the 40-byte record.
constexpr std::size_t kSubformatTailOffset = 26;
constexpr std::size_t kSubformatTagOffset = 24;
// The last 14 bytes of the base sub-format GUID, whose first word is the format tag.
constexpr uint8_t kBaseSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                            0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t u16_at(const uint8_t* bytes) { return static_cast<uint16_t>(bytes[0] | bytes[1] << 8); }

// Builds the value from single bytes, so neither the alignment of the pointer nor the host's byte
// order matters: 80 3E 00 00 gives 0x3E80, or 16000.
uint32_t u32_at(const uint8_t* bytes) {
  return static_cast<uint32_t>(u16_at(bytes)) | static_cast<uint32_t>(u16_at(bytes + 2)) << 16;
}

// Reads a file by its own length: no read or skip goes past its end.
class BoundedFile {
 public:
  // size_ stays 0 when the length cannot be found or the file cannot be rewound; remaining() is
  // then 0 and the first read fails.
  explicit BoundedFile(std::FILE* file) : file_(file) {
    if (std::fseek(file, 0, SEEK_END) == 0) {
      const long size = std::ftell(file);
      if (size >= 0 && std::fseek(file, 0, SEEK_SET) == 0) size_ = static_cast<uint64_t>(size);
    }
  }

  // offset_ never exceeds size_, because each advance is first checked against this value, so the
  // unsigned subtraction cannot wrap.
  uint64_t remaining() const { return size_ - offset_; }

  // Exactly count bytes, or false.
  bool read(uint8_t* out, uint64_t count) {
    if (count > remaining()) return false;
    const std::size_t got = std::fread(out, 1, count, file_);
    offset_ += got;
    return got == count;
  }

  // Up to count bytes into out, which it resizes; returns what it read.
  std::size_t read_some(std::vector<uint8_t>* out, uint64_t count) {
    // The buffer is sized by what the file still holds and not by the claimed count: a chunk
    // claiming 2,000,000 bytes in a file with 100 left allocates 100.
    out->resize(std::min(count, remaining()));
    const std::size_t got = out->empty() ? 0 : std::fread(out->data(), 1, out->size(), file_);
    offset_ += got;
    out->resize(got);
    return got;
  }

  bool skip(uint64_t count) {
    // The length test has to come first, since fseek can succeed beyond the end of a file.
    if (count > remaining() || std::fseek(file_, static_cast<long>(count), SEEK_CUR) != 0) return false;
    offset_ += count;
    return true;
  }

 private:
  std::FILE* file_;
  uint64_t size_ = 0;
  uint64_t offset_ = 0;
};

// padded_size widens to 64 bits before it adds the pad byte, so a size of 0xFFFFFFFF becomes
// 0x100000000 and not 0.
struct ChunkHeader {
  uint8_t id[4];
  uint32_t size;

  bool is(const char* name) const { return std::memcmp(id, name, 4) == 0; }
  // Chunks are padded to an even length.
  uint64_t padded_size() const { return uint64_t{size} + (size & 1u); }
};

bool read_chunk_header(BoundedFile& file, ChunkHeader* header) {
  uint8_t bytes[8];
  if (!file.read(bytes, sizeof bytes)) return false;
  std::memcpy(header->id, bytes, 4);
  header->size = u32_at(bytes + 4);
  return true;
}

// The format record: the chunk's first bytes, at most kExtensibleRecordBytes
// of them, the rest of the chunk skipped. *size is the chunk's padded size.
bool read_format_chunk(BoundedFile& file, const std::string& name, uint8_t* record, uint64_t* size) {
  for (;;) {
    ChunkHeader header;
    if (!read_chunk_header(file, &header)) {
      debug_printf(DLOG_TS "Error reading wave file chunk header from %s\n", get_current_time_us(), name.c_str());
      return false;
    }
    const uint64_t padded = header.padded_size();
    const bool format = header.is("fmt ");
    // Other chunks keep 0 bytes and are skipped whole. A format chunk of 50 bytes keeps 40 and
    // skips 10; one of 18 keeps all 18 and leaves the rest of record as the caller set it.
    const uint64_t kept = format ? std::min<uint64_t>(padded, kExtensibleRecordBytes) : 0;
    if (padded > file.remaining() || !file.read(record, kept) || !file.skip(padded - kept)) {
      debug_printf(DLOG_TS "Error reading wave file chunk header data from %s\n", get_current_time_us(), name.c_str());
      return false;
    }
    if (format) {
      *size = padded;
      return true;
    }
  }
}

// The sample format code of bits per sample, or kSampleFormatUnknown after
// logging why not.
int32_t sample_format_of(uint16_t tag, uint16_t bits, uint16_t block_align, uint16_t channels,
                         const std::string& name) {
  switch (bits) {
    case 8:
      return kSampleFormatU8;
    case 16:
      return kSampleFormatS16;
    case 24:
      // The container size tells packed from padded samples: with 2 channels a block_align of 6
      // gives 3 bytes per sample and 8 gives 4. The caller must have ruled out 0 channels before
      // this division.
      if (block_align / channels == 3) return kSampleFormatS24In3;
      if (block_align / channels == 4) return kSampleFormatS24In4;
      debug_printf(DLOG_TS "Wave file %s is not supported:  %d bits/sample, %d bytes/sample, %d channels\n",
                   get_current_time_us(), name.c_str(), 24, block_align, channels);
      return kSampleFormatUnknown;
    case 32:
      // Only at 32 bits does the tag choose between float and integer samples.
      return tag == kFloatTag ? kSampleFormatFloat : kSampleFormatS32;
    default:
      debug_printf(DLOG_TS "Wave file %s is not supported:  %d bits/sample\n", get_current_time_us(), name.c_str(),
                   bits);
      return kSampleFormatUnknown;
  }
}

// The format of the format record of size bytes, or false after logging why not.
bool read_format(const uint8_t* record, uint64_t size, const std::string& name, PcmFormat* format) {
  if (size < kFormatRecordBytes) {
    debug_printf(DLOG_TS "Insufficient wave format data from %s (%d != %d)\n", get_current_time_us(), name.c_str(),
                 static_cast<int>(size), static_cast<int>(kFormatRecordBytes));
    return false;
  }
  uint16_t tag = u16_at(record);
  if (tag == kExtensibleTag) {
    if (size < kExtensibleRecordBytes) {
      debug_printf(DLOG_TS "Insufficient wave format extensible data from %s (%d != %d)\n", get_current_time_us(),
                   name.c_str(), static_cast<int>(size), static_cast<int>(kExtensibleRecordBytes));
      return false;
    }
    if (std::memcmp(record + kSubformatTailOffset, kBaseSubformatTail, sizeof kBaseSubformatTail) != 0) {
      debug_printf(DLOG_TS "Invlalid wave format extensible GUID tag from %s\n", get_current_time_us(), name.c_str());
      return false;
    }
    // The real tag replaces the extensible marker, so the test below serves both kinds of record
    // and refuses a marker nested in the GUID.
    tag = u16_at(record + kSubformatTagOffset);
  }
  const uint16_t channels = u16_at(record + 2);
  if (tag != kPcmTag && tag != kFloatTag) {
    debug_printf(DLOG_TS "Wave file format (%04x) from %s is not supported\n", get_current_time_us(), tag,
                 name.c_str());
    return false;
  }
  if (channels < 1) {
    debug_printf(DLOG_TS "Wave file channel count (%04x) from %s is not supported\n", get_current_time_us(), channels,
                 name.c_str());
    return false;
  }
  format->channels = channels;
  // format is filled in as the checks go, so after false it may hold new channels and an unknown
  // sample format.
  format->sample_format = sample_format_of(tag, u16_at(record + 14), u16_at(record + 12), channels, name);
  if (format->sample_format == kSampleFormatUnknown) return false;
  format->rate = static_cast<int32_t>(u32_at(record + 4));
  return true;
}

// Skips to the body of the "data" chunk and returns its size.
bool find_data_chunk(BoundedFile& file, const std::string& name, uint32_t* size) {
  for (;;) {
    ChunkHeader header;
    if (!read_chunk_header(file, &header)) {
      debug_printf(DLOG_TS "Error reading wave file chunk header from %s while searching for data\n",
                   get_current_time_us(), name.c_str());
      return false;
    }
    if (header.is("data")) {
      *size = header.size;
      return true;
    }
    if (!file.skip(header.padded_size())) {
      debug_printf(DLOG_TS "Error reading wave file chunk header data from %s while searching for data\n",
                   get_current_time_us(), name.c_str());
      return false;
    }
  }
}

void read_data(BoundedFile& file, const std::string& name, uint32_t size, WaveSound* sound) {
  // The cap comes before data_size is stored, so a 3,000,000-byte chunk is recorded as 2,097,152.
  // data_size keeps that figure even when the file yields fewer bytes.
  if (size > kMaxWaveDataBytes) {
    debug_printf(DLOG_TS "Wave file %s is too long (%d bytes), limiting to %d bytes\n", get_current_time_us(),
                 name.c_str(), size, kMaxWaveDataBytes);
    size = kMaxWaveDataBytes;
  }
  sound->data_size = size;
  if (size == 0) return;
  const std::size_t got = file.read_some(&sound->data, size);
  if (got == 0) {
    debug_printf(DLOG_TS "Error reading data from %s\n", get_current_time_us(), name.c_str());
    // Swapping with an empty vector also releases the storage, which resize(0) would keep.
    std::vector<uint8_t>().swap(sound->data);
  } else if (got < size) {
    debug_printf(DLOG_TS "Wave file %s ended early (%d bytes, expected %d)\n", get_current_time_us(), name.c_str(),
                 static_cast<int>(got), size);
  }
}

}  // namespace

bool read_wave(std::FILE* file, const std::string& name, WaveSound* sound) {
  BoundedFile bounded(file);
  uint8_t header[12];
  if (!bounded.read(header, sizeof header)) {
    debug_printf(DLOG_TS "Error reading wave file header from %s\n", get_current_time_us(), name.c_str());
    return false;
  }
  const uint32_t magic = u32_at(header);
  const uint32_t type = u32_at(header + 8);
  if (std::memcmp(header, "RIFF", 4) != 0 || std::memcmp(header + 8, "WAVE", 4) != 0) {
    debug_printf(DLOG_TS "Error in wave file header from %s (magic = %08x, type = %08x)\n", get_current_time_us(),
                 name.c_str(), magic, type);
    return false;
  }
  uint8_t record[kExtensibleRecordBytes] = {};
  uint64_t record_size = 0;
  if (!read_format_chunk(bounded, name, record, &record_size)) return false;
  if (!read_format(record, record_size, name, &sound->format)) return false;
  uint32_t data_size = 0;
  if (!find_data_chunk(bounded, name, &data_size)) return false;
  read_data(bounded, name, data_size, sound);
  return true;
}

// The sizes follow from the format: 16-bit stereo at 8000 gives a block_align of 4 and a byte rate
// of 32000. With 32000 data bytes the RIFF size is 32036, as it leaves out the first 8 bytes of
// the file.
std::vector<uint8_t> wave_header(const PcmFormat& format, int32_t bits_per_sample, uint32_t data_bytes) {
  const auto block_align = static_cast<uint16_t>(bits_per_sample * format.channels / 8);
  const auto rate = static_cast<uint32_t>(format.rate);
  ByteBuffer header(kWaveHeaderBytes, ByteBuffer::LittleEndian);
  header.appendString("RIFF");
  header << static_cast<uint32_t>(kWaveHeaderRiffSize + data_bytes);
  header.appendString("WAVEfmt ");
  header << kFormatRecordBytes << (format.sample_format == kSampleFormatFloat ? kFloatTag : kPcmTag)
         << static_cast<uint16_t>(format.channels) << rate << rate * block_align << block_align
         << static_cast<uint16_t>(bits_per_sample);
  header.appendString("data");
  header << data_bytes;
  return std::vector<uint8_t>(header.pointerAt(0), header.pointerAt(0) + header.size());
}
