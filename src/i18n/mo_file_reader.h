// Reader of GNU gettext message catalogues (the MO files msgfmt writes):
// loads every entry into an ordered map from source text to translation.
// The file is read whole and every count, length and offset is checked
// against its size, so a damaged catalogue is refused, never overrun.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

// Results of moFileReader::load and dumpCatalogueHtml; the values are fixed.
enum MoResult : int {
  MO_OK = 0,
  MO_CANNOT_OPEN = 2,
  MO_FILE_INVALID = 3,
  MO_TABLE_EMPTY = 4,
  MO_MAGIC_INVALID = 5,
  MO_MAGIC_REVERSED = 6,
};

// A text with its length; it may hold zero bytes.
struct MoText {
  const char* text;
  std::size_t length;
};

class moFileReader {
 public:
  static constexpr uint32_t kMagic = 0x950412DE;
  static constexpr uint32_t kMagicReversed = 0xDE120495;

  moFileReader() = default;
  virtual ~moFileReader() = default;
  moFileReader(const moFileReader&) = delete;
  moFileReader& operator=(const moFileReader&) = delete;

  // Adds the entries of a catalogue file; an entry read again replaces the
  // earlier translation. On failure errorText() says why; entries stored
  // before a failure stay.
  virtual MoResult load(const std::string& file_name);

  // The stored translation of the key made of the given bytes, or the
  // given text and length unchanged when there is none.
  virtual MoText lookup(const char* text, std::size_t length) const;

  // Description of the last failed load; empty until one fails.
  virtual const std::string& errorText() const;

  virtual void clear();
  virtual std::size_t count() const;

  // Every entry, ordered by byte-wise comparison of the source texts.
  using Entries = std::map<std::string, std::string, std::less<>>;
  const Entries& entries() const { return entries_; }

 private:
  MoResult fail(MoResult result, std::string text);

  std::string error_text_;
  Entries entries_;
};
