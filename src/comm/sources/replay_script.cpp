// The script of the scripted replay.
#include "comm/sources/replay_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "comm/firmware/hex_digits.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock_source.h"

namespace Comm {
namespace {

constexpr char kScriptBlanks[] = " \t\n";

struct ScriptFileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using ScriptFile = std::unique_ptr<std::FILE, ScriptFileCloser>;

// The next line without its line end; nullopt at the end of the file.
// Sets too_long (and reads no further) for a line above the limit.
std::optional<std::string> next_script_line(std::FILE* file, bool& too_long) {
  std::string line;
  int c = std::getc(file);
  if (c == EOF) return std::nullopt;
  while (c != EOF && c != '\n') {
    if (line.size() == kReplayMaxLineLength) {
      too_long = true;
      return std::nullopt;
    }
    line += static_cast<char>(c);
    c = std::getc(file);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::vector<std::string> script_words(std::string_view line) {
  line = line.substr(0, line.find('#'));
  const std::size_t first = line.find_first_not_of(kScriptBlanks);
  if (first == std::string_view::npos) return {};
  line = line.substr(first, line.find_last_not_of(kScriptBlanks) - first + 1);
  std::vector<std::string> words;
  for (;;) {
    const std::size_t blank = line.find_first_of(kScriptBlanks);
    std::string word(line.substr(0, blank));
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    words.push_back(std::move(word));
    if (blank == std::string_view::npos) return words;
    line.remove_prefix(blank + 1);
  }
}

// Seconds in decimal notation, finite and within the script's range.
std::optional<double> script_seconds(const std::string& word) {
  double value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value, std::chars_format::general);
  if (word.empty() || error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  if (std::fabs(value) > kReplayMaxSeconds) return std::nullopt;
  return value;
}

int64_t script_microseconds(double seconds) { return std::llround(seconds * 1e6); }

// A count in C notation (decimal, 0x-hexadecimal or 0-octal), without sign.
std::optional<uint32_t> script_count(const std::string& word) {
  if (word.empty() || !std::isdigit(static_cast<unsigned char>(word[0]))) return std::nullopt;
  int base = 10;
  std::string_view digits = word;
  if (digits.size() > 1 && digits[0] == '0' && digits[1] == 'x') {
    base = 16;
    digits.remove_prefix(2);
  } else if (digits.size() > 1 && digits[0] == '0') {
    base = 8;
    digits.remove_prefix(1);
  }
  uint32_t value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value, base);
  if (digits.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

class ScriptLineReader {
 public:
  ScriptLineReader(const std::string& file_name, uint32_t record_type, ClockSource& clock, int64_t load_time_us)
      : file_name_(file_name), record_type_(record_type), clock_(clock), load_time_us_(load_time_us) {}

  // The record of the line; nullopt when the line queues nothing.
  std::optional<PacketTraceRecord> read(const std::string& line, int line_number) {
    line_number_ = line_number;
    const std::vector<std::string> words = script_words(line);
    if (words.empty()) return std::nullopt;
    PacketTraceRecord record;
    record.type = record_type_;
    for (std::size_t at = 0; at < words.size(); ++at) {
      const std::string& word = words[at];
      const bool has_value = at + 1 < words.size();
      if (word == "at" && has_value) {
        take_at(record, words[at + 1], static_cast<int>(at + 2));
        ++at;
      } else if (word == "period" && has_value) {
        take_period(record, words[at + 1], static_cast<int>(at + 2));
        ++at;
      } else if (word == "limit" && has_value) {
        take_limit(record, words[at + 1], static_cast<int>(at + 2));
        ++at;
      } else if (word == "read") {
        record.direction = PACKET_TRACE_DIRECTION_READ;
      } else if (word == "write") {
        record.direction = PACKET_TRACE_DIRECTION_WRITE;
      } else if (word.starts_with("0x")) {
        take_hex(record, word, static_cast<int>(at + 1));
      } else {
        log_word(static_cast<int>(at + 1), word, kUnknownToken);
      }
    }
    if (record.direction == PACKET_TRACE_DIRECTION_UNKNOWN) {
      if (opt::d_tee != 0) {
        debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d: no read or write specified\n",
                     clock_.wall_us(), file_name_.c_str(), line_number_);
      }
      return std::nullopt;
    }
    if (record.length == 0) {
      if (opt::d_tee != 0) {
        debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d: no data specified\n", clock_.wall_us(),
                     file_name_.c_str(), line_number_);
      }
      return std::nullopt;
    }
    return record;
  }

 private:
  enum WordProblem { kBadDecimal, kBadLimit, kBadHex, kUnknownToken };

  void take_at(PacketTraceRecord& record, const std::string& value, int word_number) {
    const std::optional<double> seconds = script_seconds(value);
    if (!seconds || *seconds < 0) {
      log_word(word_number, value, kBadDecimal);
      return;
    }
    record.timestamp_us = static_cast<uint64_t>(load_time_us_ + script_microseconds(*seconds));
  }

  void take_period(PacketTraceRecord& record, const std::string& value, int word_number) {
    const std::optional<double> seconds = script_seconds(value);
    if (!seconds || script_microseconds(*seconds) <= 0) {
      log_word(word_number, value, kBadDecimal);
      return;
    }
    record.period_us = script_microseconds(*seconds);
  }

  void take_limit(PacketTraceRecord& record, const std::string& value, int word_number) {
    const std::optional<uint32_t> count = script_count(value);
    if (!count || *count == 0) {
      log_word(word_number, value, kBadLimit);
      return;
    }
    record.limit = *count;
  }

  void take_hex(PacketTraceRecord& record, const std::string& word, int word_number) {
    for (std::size_t at = 2; at < word.size(); at += 2) {
      const int high = hex_digit_value(word[at]);
      const int low = at + 1 < word.size() ? hex_digit_value(word[at + 1]) : -1;
      if (high < 0 || low < 0 || record.length == record.data.size()) {
        log_word(word_number, word, kBadHex);
        return;
      }
      record.data[record.length++] = static_cast<uint8_t>(high * 16 + low);
    }
  }

  void log_word(int word_number, const std::string& word, WordProblem problem) const {
    if (opt::d_tee == 0) return;
    const int64_t now = clock_.wall_us();
    const char* file = file_name_.c_str();
    switch (problem) {
      case kBadDecimal:
        debug_printf(DLOG_TS
                     "TeeFromFileDataSource - tee from file %s line %d word %d <%s>: bad decimal number for period "
                     "value, using 0.0\n",
                     now, file, line_number_, word_number, word.c_str());
        break;
      case kBadLimit:
        debug_printf(DLOG_TS
                     "TeeFromFileDataSource - tee from file %s line %d word %d <%s>: bad number or value for limit "
                     "value, using 0\n",
                     now, file, line_number_, word_number, word.c_str());
        break;
      case kBadHex:
        debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d word %d <%s>: bad hex data bytes\n",
                     now, file, line_number_, word_number, word.c_str());
        break;
      case kUnknownToken:
        debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d word %d <%s>: unknown token\n", now,
                     file, line_number_, word_number, word.c_str());
        break;
    }
  }

  const std::string& file_name_;
  uint32_t record_type_;
  ClockSource& clock_;
  int64_t load_time_us_;
  int line_number_ = 0;
};

}  // namespace

std::vector<PacketTraceRecord> load_replay_script(const std::string& file_name, uint32_t record_type,
                                                  ClockSource& clock) {
  const int64_t load_time_us = clock.wall_us();
  std::vector<PacketTraceRecord> records;
  const ScriptFile file(std::fopen(file_name.c_str(), "r"));
  if (file == nullptr) {
    if (opt::d_tee != 0) {
      debug_printf(DLOG_TS "TeeFromFileDataSource - cannot open tee from file <%s>\n", clock.wall_us(),
                   file_name.c_str());
    }
    return records;
  }
  ScriptLineReader reader(file_name, record_type, clock, load_time_us);
  bool too_long = false;
  int line_number = 0;
  while (const std::optional<std::string> line = next_script_line(file.get(), too_long)) {
    ++line_number;
    std::optional<PacketTraceRecord> record = reader.read(*line, line_number);
    if (!record) continue;
    if (records.size() == kReplayMaxRecords) {
      if (opt::d_tee != 0) {
        debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d: more than %i records, rest ignored\n",
                     clock.wall_us(), file_name.c_str(), line_number, static_cast<int>(kReplayMaxRecords));
      }
      return records;
    }
    if (opt::d_tee != 0) {
      debug_printf(DLOG_TS "TeeFromFileDataSource - file %s line %d <%s> queueing %s\n", clock.wall_us(),
                   file_name.c_str(), line_number, line->c_str(),
                   packet_trace_text(*record, static_cast<uint64_t>(load_time_us)).c_str());
    }
    records.push_back(*record);
  }
  if (too_long && opt::d_tee != 0) {
    debug_printf(DLOG_TS "TeeFromFileDataSource - tee from file %s line %d: longer than %i characters, rest ignored\n",
                 clock.wall_us(), file_name.c_str(), line_number + 1, static_cast<int>(kReplayMaxLineLength));
  }
  return records;
}

}  // namespace Comm
