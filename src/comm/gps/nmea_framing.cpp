// Line cutting, sentence start and checksum.
#include "comm/gps/nmea_framing.h"

#include <algorithm>
#include <cctype>

namespace Comm {

void NmeaLineFramer::append(std::span<const uint8_t> chunk) {
  if (start_ > 0) {
    buffer_.erase(0, start_);
    start_ = 0;
  }
  for (const uint8_t byte : chunk) buffer_.push_back(static_cast<char>(byte == 0 ? 0xFF : byte));
}

bool NmeaLineFramer::next_line(std::string_view& line) {
  const std::size_t feed = buffer_.find('\n', start_);
  if (feed == std::string::npos) return false;
  const std::size_t length = std::min(feed - start_, kNmeaMaxLineLength);
  std::copy_n(buffer_.begin() + static_cast<std::ptrdiff_t>(start_), length, line_.begin());
  line_[length] = '\0';
  start_ += length + 1;
  line = std::string_view(line_.data(), length);
  return true;
}

bool NmeaLineFramer::take_overflow(std::string& text) {
  if (pending() <= kNmeaMaxPendingLength) return false;
  text.assign(buffer_, start_);
  clear();
  return true;
}

void NmeaLineFramer::clear() {
  buffer_.clear();
  start_ = 0;
}

std::size_t find_sentence_start(std::string_view line) {
  for (const std::string_view token : {"$GP", "$GN", "$P", "$VTCTL", "$JSHOW,BAUD,"}) {
    const std::size_t start = line.find(token);
    if (start != std::string_view::npos) return start;
  }
  return std::string_view::npos;
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

NmeaForm check_sentence(std::string_view sentence, bool& checksum_ok) {
  checksum_ok = false;
  const std::size_t star = sentence.find('*');
  if (sentence.empty() || sentence.front() != '$' || star == std::string_view::npos || star < 2) {
    return NmeaForm::kMalformed;
  }
  std::string_view checksum = sentence.substr(star + 1);
  const auto end = std::find_if(checksum.begin(), checksum.end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; });
  checksum = checksum.substr(0, static_cast<std::size_t>(end - checksum.begin()));
  if (checksum.size() != 2) return NmeaForm::kMalformed;
  uint8_t sum = 0;
  for (const char c : sentence.substr(1, star - 1)) sum ^= static_cast<uint8_t>(c);
  const int high = hex_value(checksum[0]);
  const int low = hex_value(checksum[1]);
  checksum_ok = high >= 0 && low >= 0 && sum == high * 16 + low;
  return NmeaForm::kWellFormed;
}

}  // namespace Comm
