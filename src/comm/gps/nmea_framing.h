// NMEA sentence framing, apart from any port: received bytes are cut into
// lines at line feeds (at most 127 characters each; a longer line's tail
// becomes the next line), a sentence starts at its start token, and a
// well-formed sentence has a body after '$' and exactly two checksum
// characters after '*', which must give the XOR of the body in hexadecimal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Comm {

inline constexpr std::size_t kNmeaMaxLineLength = 127;
// Text without a line feed beyond this is garbage and dropped.
inline constexpr std::size_t kNmeaMaxPendingLength = 256;

class NmeaLineFramer {
 public:
  // Appends received bytes; NUL bytes become 0xFF.
  void append(std::span<const uint8_t> chunk);
  // The next line ended by a line feed, without it, cut to 127 characters;
  // valid until the next call. False when no line feed is held.
  bool next_line(std::string_view& line);
  // The characters held after the lines taken.
  std::size_t pending() const { return buffer_.size() - start_; }
  // When more than 256 characters wait without a line feed: moves them into
  // text and returns true.
  bool take_overflow(std::string& text);
  void clear();

 private:
  std::string buffer_;
  std::size_t start_ = 0;
  std::array<char, kNmeaMaxLineLength + 1> line_{};
};

// Where the sentence of a line starts: the first "$GP", else "$GN", else
// "$P" (a proprietary sentence), else "$VTCTL", else "$JSHOW,BAUD,"; npos
// when none occurs.
std::size_t find_sentence_start(std::string_view line);

enum class NmeaForm {
  kWellFormed,
  kMalformed,  // no '*', empty body or not two checksum characters
};

// The form of a sentence starting at '$'; checksum_ok tells whether a
// well-formed sentence's checksum matches its body.
NmeaForm check_sentence(std::string_view sentence, bool& checksum_ok);

}  // namespace Comm
