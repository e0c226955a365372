// Loading of MO catalogues. Layout: seven 32-bit header words in host byte
// order (magic, revision, count N, the two table offsets, hash size and
// offset), then N {length, offset} pairs of source texts and N pairs of
// translations; every text is followed by a zero byte.
#include "i18n/mo_file_reader.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kHeaderWords = 7;
constexpr std::size_t kHeaderSize = kHeaderWords * 4;
constexpr std::size_t kReadChunk = 16384;
// A sound catalogue stores each text once; this bounds what damaged tables
// that point many entries at one large text can make us allocate.
constexpr uint64_t kMaxStoredPerFileByte = 4;

const char kStreamBad[] = "Stream bad during reading. The .mo-file seems to be invalid or has bad descriptions!";

uint32_t word_at(const std::vector<unsigned char>& bytes, std::size_t position) {
  uint32_t value;
  std::memcpy(&value, bytes.data() + position, sizeof value);
  return value;
}

// The whole file; false on a read error.
bool read_all(std::FILE* file, std::vector<unsigned char>& bytes) {
  unsigned char chunk[kReadChunk];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    bytes.insert(bytes.end(), chunk, chunk + n);
    if (n < sizeof chunk) return std::ferror(file) == 0;
  }
}

struct TextRef {
  uint32_t length;
  uint32_t offset;
};

// The text and its terminating byte must lie inside the file.
bool text_fits(const TextRef& ref, std::size_t file_size) {
  return uint64_t{ref.offset} + ref.length + 1 <= file_size;
}

}  // namespace

MoResult moFileReader::fail(MoResult result, std::string text) {
  error_text_ = std::move(text);
  return result;
}

MoResult moFileReader::load(const std::string& file_name) {
  std::FILE* file = std::fopen(file_name.c_str(), "rb");
  if (file == nullptr) return fail(MO_CANNOT_OPEN, "Cannot open File " + file_name);
  std::vector<unsigned char> bytes;
  const bool read_ok = read_all(file, bytes);
  std::fclose(file);
  if (!read_ok || bytes.size() < kHeaderSize) return fail(MO_FILE_INVALID, kStreamBad);

  const uint32_t magic = word_at(bytes, 0);
  if (magic != kMagic) {
    if (magic == kMagicReversed) return fail(MO_MAGIC_REVERSED, "Magic Number is reversed. We do not support this yet!");
    return fail(MO_MAGIC_INVALID, "The Magic Number does not match in all cases!");
  }
  const auto count = static_cast<int32_t>(word_at(bytes, 8));
  if (count <= 0) return MO_OK;

  // Both tables follow the header directly.
  const uint64_t n = static_cast<uint64_t>(count);
  if (kHeaderSize + 16 * n > bytes.size()) return fail(MO_FILE_INVALID, kStreamBad);
  const std::size_t translations = kHeaderSize + 8 * static_cast<std::size_t>(n);

  const uint64_t max_stored = kMaxStoredPerFileByte * bytes.size();
  uint64_t stored = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TextRef source{word_at(bytes, kHeaderSize + 8 * i), word_at(bytes, kHeaderSize + 8 * i + 4)};
    const TextRef translation{word_at(bytes, translations + 8 * i), word_at(bytes, translations + 8 * i + 4)};
    stored += uint64_t{source.length} + translation.length;
    if (!text_fits(source, bytes.size()) || !text_fits(translation, bytes.size()) || stored > max_stored) {
      return fail(MO_FILE_INVALID, kStreamBad);
    }
    const auto* base = reinterpret_cast<const char*>(bytes.data());
    entries_.insert_or_assign(std::string(base + source.offset, source.length),
                              std::string(base + translation.offset, translation.length));
  }
  return MO_OK;
}

MoText moFileReader::lookup(const char* text, std::size_t length) const {
  if (entries_.empty()) return {text, length};
  const auto found = entries_.find(std::string_view(text, length));
  if (found == entries_.end()) return {text, length};
  return {found->second.data(), found->second.size()};
}

const std::string& moFileReader::errorText() const { return error_text_; }

void moFileReader::clear() { entries_.clear(); }

std::size_t moFileReader::count() const { return entries_.size(); }
