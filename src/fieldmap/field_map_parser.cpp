/*
 * Reads an older field-map file in two stages over one open stream. The header is taken line by
 * line, and its keys set the version, revision and quarnel value as well as the holder's
 * configuration; those three numbers then select how each record is decoded. Normally read_header
 * comes first and leaves the stream at the first record, after which read_record goes on from
 * there or from an offset it is given. The file size measured at opening bounds those offsets and
 * is passed to the decoder.
 */
#include "fieldmap/field_map_parser.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/field_data/configuration_keys.h"
#include "debuglog/debug_log.h"
#include "fieldmap/legacy_record_decode.h"
#include "fieldmap/planting_log_data.h"
#include "platform/clock.h"
#include "util/string_utils.h"

namespace {

constexpr int kMaxHeaderLines = 1000;
constexpr std::size_t kMaxHeaderLineLength = 4095;
constexpr std::size_t kCopyChunk = 64 * 1024;
// Load gain and zero offset given to every row when the header's software version line is met with
// version -1 or 0.
constexpr float kOldLoadGain = 2.5f;
constexpr int32_t kOldLoadZeroOffset = 10;

// A decimal integer as atoi reads it, held to the int range.
int decimal(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

bool begins(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// Items "a-b" or "a", 1-based, into 54 flags.
void read_rum_rows(const std::string& value, int32_t* rum_rows) {
  std::fill(rum_rows, rum_rows + kLegacyRows, 0);
  std::size_t start = 0;
  // Takes at most 54 items. An empty item, as after a trailing comma, reads as 0 and is skipped.
  for (int item = 0; item < kLegacyRows && start <= value.size(); ++item) {
    std::size_t end = value.find(',', start);
    if (end == std::string::npos) end = value.size();
    std::string text = value.substr(start, end - start);
    start = end + 1;
    // The hyphen is located before non-digits become blanks, since the loop below wipes it out
    // too. "R3-5" turns into " 3 5" and is split at index 2 into 3 and 5, which sets flags 2 to 4;
    // a plain "7" sets flag 6.
    const std::size_t hyphen = text.find('-');
    for (char& c : text) {
      if (c < '0' || c > '9') c = ' ';
    }
    const int first = decimal(text.substr(0, hyphen));
    const int last = hyphen == std::string::npos ? first : decimal(text.substr(hyphen + 1));
    if (first < 1) continue;
    // A last row above 54 is cut to the array, and a range that runs backwards sets nothing.
    for (int row = std::max(first - 1, 0); row <= std::min(last - 1, kLegacyRows - 1); ++row) rum_rows[row] = 1;
  }
}

void set_old_load_rows(veltrin::config::PlanterConfig& planter) {
  auto* load = planter.mutable_sensors()->mutable_load();
  while (load->row_size() < kLegacyRows) load->add_row();
  for (int row = 0; row < kLegacyRows; ++row) {
    load->mutable_row(row)->set_gain(kOldLoadGain);
    load->mutable_row(row)->set_zero_offset(kOldLoadZeroOffset);
  }
}

enum class LineRead { kLine, kEnd, kTooLong };

LineRead read_line(std::FILE* in, std::string* line) {
  line->clear();
  for (;;) {
    const int c = std::getc(in);
    // Text before the end of the file without a newline also counts as kEnd, so read_header fails
    // on it instead of using a partial line.
    if (c == EOF) return LineRead::kEnd;
    if (c == '\n') return LineRead::kLine;
    // Tested after the newline, so a line of exactly 4095 characters still passes and one more
    // character makes it too long.
    if (line->size() == kMaxHeaderLineLength) return LineRead::kTooLong;
    line->push_back(static_cast<char>(c));
  }
}

}  // namespace

FieldMapParser::FieldMapParser(std::string path, int kind, int version, int revision)
    : path_(std::move(path)), kind_(kind), version_(version), revision_(revision) {}

FieldMapParser::~FieldMapParser() { close(); }

void FieldMapParser::close() {
  if (in_ != nullptr) std::fclose(in_);
  in_ = nullptr;
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<char>().swap(scratch_);
}

int FieldMapParser::open() {
  // Already open: the stream keeps its place, so calling this between records does no harm to
  // sequential reading.
  if (in_ != nullptr) return 1;
  in_ = std::fopen(path_.c_str(), "rb");
  struct stat status {};
  if (in_ == nullptr || fstat(fileno(in_), &status) != 0) {
    if (in_ != nullptr) std::fclose(in_);
    in_ = nullptr;
    debug_printf(DLOG_TS "FieldMapParser: Error opening field map file %s\n", get_current_time_us(), path_.c_str());
    return 0;
  }
  file_size_ = status.st_size;
  return 1;
}

int64_t FieldMapParser::position() const {
  if (in_ == nullptr) return 0;
  // ftello gives -1 on failure, which is reported as 0.
  return std::max<int64_t>(ftello(in_), 0);
}

int FieldMapParser::read_header(FieldMapConfigHolder& holder, int* version, int* revision, int* quarnel,
                                int32_t* rum_rows) {
  version_ = kUnknownVersion;
  revision_ = 0;
  software_version_.clear();
  quarnel_ = 0;
  // The outputs are filled before anything can fail, so after a failure the caller holds
  // kUnknownVersion, 0 and 0 and not whatever was parsed up to then.
  if (version != nullptr) *version = version_;
  if (revision != nullptr) *revision = revision_;
  if (quarnel != nullptr) *quarnel = quarnel_;
  holder.planter = std::make_shared<veltrin::config::PlanterConfig>();
  // Goes back to the start, so the header can be read even after records have been.
  if (!open() || fseeko(in_, 0, SEEK_SET) != 0) return 0;
  std::string line;
  for (int n = 0; n < kMaxHeaderLines; ++n) {
    if (read_line(in_, &line) != LineRead::kLine) return 0;
    const int result = header_line(line, holder, rum_rows);
    if (result < 0) return 0;
    if (result == 0) continue;
    if (version != nullptr) *version = version_;
    if (revision != nullptr) *revision = revision_;
    if (quarnel != nullptr) *quarnel = quarnel_;
    header_parsed_ = true;
    return 1;
  }
  return 0;
}

// 1: the header ended; -1: it ended without a version; 0: go on.
int FieldMapParser::header_line(const std::string& line, FieldMapConfigHolder& holder, int32_t* rum_rows) {
  if (line.find("[Field Map]") != std::string::npos) {
    kind_ = kPlanting;
  } else if (line.find("[Sidedress Field Map]") != std::string::npos) {
    kind_ = kSidedress;
    holder.planter->mutable_variable_rate()->set_config_mode(
        veltrin::config::PlanterConfig::VariableRate::VR_CONFIG_SIDEDRESS);
  }
  // Has to come before the test for "[" below, which would skip this line like any other section
  // heading.
  if (line.find("[Data]") != std::string::npos) return version_ == kUnknownVersion ? -1 : 1;
  if (begins(line, "[")) return 0;
  const std::size_t equals = line.find('=');
  if (equals == std::string::npos) return 0;
  const std::string key = line.substr(0, equals);
  std::string value = line.substr(equals + 1);
  value.resize(StringUtils::printablePrefix(value));
  if (key == "file_format") {
    version_ = decimal(value);
  } else if (key == "file_revision") {
    revision_ = decimal(value);
  } else if (key == "enable_quarnel_mode") {
    quarnel_ = decimal(value);
  } else if (key == "display_unit_software_version") {
    software_version_ = value;
    // The software version decides the record version only while no file_format has been seen; a
    // file_format line further down still replaces it. "1.2.7" gives version 0 and the old load
    // rows, "1.3.0" gives version 1 and leaves the load rows alone.
    if (version_ == kUnknownVersion) {
      if (begins(value, "1.0")) {
        version_ = -1;
      } else if (begins(value, "1.1") || begins(value, "1.2")) {
        version_ = 0;
      } else if (begins(value, "1.3") || begins(value, "1.4")) {
        version_ = 1;
        return 0;
      }
    }
    // Also reached when file_format itself gave -1 or 0, provided it stood before this line.
    if (version_ == -1 || version_ == 0) set_old_load_rows(*holder.planter);
  } else if (key == "rum_rows" && rum_rows != nullptr) {
    read_rum_rows(value, rum_rows);
  } else {
    apply_config_key(key, value, holder);
  }
  return 0;
}

int FieldMapParser::read_record(planting_log_data_t* record, int full, int64_t* offset) {
  if (record == nullptr || offset == nullptr) return 0;
  if (in_ == nullptr) {
    debug_printf(DLOG_TS "FieldMapParser: file is not open\n", get_current_time_us());
    return 0;
  }
  // Reading without a parsed header is possible only at a non-zero offset and with a positive
  // version given to the constructor, because the record layout depends on the version.
  if (!header_parsed_ && (*offset == 0 || version_ <= 0)) {
    debug_printf(DLOG_TS "FieldMapParser: error header has not been parsed\n", get_current_time_us());
    return 0;
  }
  // Counts only the records decoded successfully over the parser's life, so going back to an
  // offset and reading it again counts again.
  if (record_count_ >= kMaxRecords) {
    debug_printf(DLOG_TS "FieldMapParser: error exceeded FIELD_MAP_DATA_POINT_COUNT_MAX\n", get_current_time_us());
    return 0;
  }
  // Zero means "go on from here", and the record's start is then stored in *offset. A caller
  // reading in sequence has to set it back to zero before each call, or the same record is read
  // again.
  if (*offset != 0) {
    if (*offset < 0 || *offset >= file_size_ || fseeko(in_, *offset, SEEK_SET) != 0) {
      debug_printf(DLOG_TS "FieldMapParser, error seeking to offset\n", get_current_time_us());
      return 0;
    }
  } else {
    *offset = position();
  }
  // Checked after the offset is settled, so for other kinds of file the caller still gets the
  // position.
  if (kind_ != kPlanting) return -1;
  const LegacyRecordFormat format{version_, revision_, quarnel_};
  const int result = decode_legacy_record(in_, file_size_, format, full != 0, record);
  if (result == 1) ++record_count_;
  if (result == 0) {
    debug_printf(DLOG_TS "Aborting parsing field map file %s after %d data points\n", get_current_time_us(),
                 path_.c_str(), record_count_);
  }
  return result;
}

bool FieldMapParser::copy_bytes(std::FILE* in, std::FILE* out, int64_t length) {
  if (length < 0) return false;
  // The buffer grows to 64 KiB at most and is kept for later copies until close(). A length of
  // 150000 goes through in pieces of 65536, 65536 and 18928 bytes.
  scratch_.resize(std::max(scratch_.size(), static_cast<std::size_t>(std::min<int64_t>(length, kCopyChunk))));
  while (length > 0) {
    const std::size_t n = static_cast<std::size_t>(std::min<int64_t>(length, kCopyChunk));
    // A short read ends the copy with false; pieces already written stay in the output.
    if (std::fread(scratch_.data(), 1, n, in) != n) return false;
    if (std::fwrite(scratch_.data(), 1, n, out) != n) return false;
    length -= static_cast<int64_t>(n);
  }
  return true;
}
