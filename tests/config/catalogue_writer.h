// Building blocks of the catalogue files that tests, fuzz seeds and benchmarks
// write: little-endian fields and self-relative offsets into a growing byte
// vector, and a search tree over record texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace veltrin::config::catalogue_files {

class ByteWriter {
 public:
  explicit ByteWriter(size_t size) : bytes_(size, 0) {}

  void put_u32(size_t at, uint32_t value);
  void put_i32(size_t at, int32_t value) { put_u32(at, static_cast<uint32_t>(value)); }
  // Self-relative offset at field to target.
  void put_offset(size_t field, size_t target);
  void put_table(size_t field, size_t count, size_t first);
  // Appends text with its NUL and points field at it.
  void put_text(size_t field, const std::string& text);
  void put_bytes(size_t at, const std::vector<uint8_t>& bytes);
  // The values one after another from at; returns the end.
  size_t put_words(size_t at, const std::vector<uint32_t>& values);

  std::vector<uint8_t> take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

struct WrittenCompany {
  int32_t id;
  std::string name;
};

// Writes the company records at first, their names appended.
void write_companies(ByteWriter* out, size_t first, const std::vector<WrittenCompany>& companies);

struct IndexedText {
  uint32_t position;
  std::string text;
};

// A search tree, its root at byte 0, listing under every prefix of every
// word of each text the text's position (texts in ascending position). A node listing too_many_from
// positions or more (0: never) is marked too many and stores none.
std::vector<uint8_t> write_search_tree(const std::vector<IndexedText>& texts, uint32_t too_many_from);

}  // namespace veltrin::config::catalogue_files
