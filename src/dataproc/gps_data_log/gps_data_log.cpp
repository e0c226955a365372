// The GPS data log's epochs and lines.
#include "dataproc/gps_data_log/gps_data_log.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "config/field_data/field_map_folder.h"
#include "datalog/logging_file.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"

namespace {

constexpr char kGpsDataLogFileName[] = "gps_data.log";

// The widest texts of the line's fields: "-", every integer digit, ".",
// the decimals.
constexpr std::size_t kWidestTime = 1 + 20 + 1 + 3;
constexpr std::size_t kWidestDouble = 1 + (DBL_MAX_10_EXP + 1) + 1 + 7;
constexpr std::size_t kWidestFloat = 1 + (FLT_MAX_10_EXP + 1) + 1 + 3;
constexpr std::size_t kWidestByte = 4;
// With 309 integer digits a double takes at most 318 characters and a float, with 39, at most 44.
// The sum is 7 * 664 + 5 * 45 + 5 + 2 = 4880, below the 5120 of kLineCapacity.
constexpr std::size_t kWidestLine =
    GpsDataLog::kUnits * (1 + kWidestTime + 2 * (1 + kWidestDouble)) + 5 * (1 + kWidestFloat) + (1 + kWidestByte) + 2;

// The uuid as a debug line may show it.
std::string printable(std::string_view text) {
  std::string shown(text);
  for (char& c : shown) {
    // The cast matters because isprint is undefined for negative char values.
    if (!std::isprint(static_cast<unsigned char>(c))) c = '?';
  }
  return shown;
}

}  // namespace

// append cuts off text that does not fit without reporting it, so a wider field or another unit
// has to keep this assertion true.
GpsDataLog::GpsDataLog() { static_assert(kLineCapacity > kWidestLine); }

GpsDataLog::~GpsDataLog() = default;

void GpsDataLog::open_for_field(std::string_view uuid, int mode) {
  const std::string path = FieldConfig::field_folder_file(uuid, kGpsDataLogFileName);
  if (path.empty()) {
    // The former field's file is closed here too, so later records cannot land in the wrong
    // field's log.
    close();
    debug_printf(DLOG_TS "GPS data log: field folder refused for uuid \"%s\"\n", get_current_time_us(),
                 printable(uuid).c_str());
    return;
  }
  open(path, mode);
}

void GpsDataLog::open(std::string_view path, int mode) {
  close();
  file_ = ThreadComm::logging_in_open(path, mode);
}

void GpsDataLog::close() { file_.reset(); }

void GpsDataLog::add(float value_a, float value_b, const GpsUnitRecord& record, float value_c) {
  if (file_ == nullptr || record.unit_index >= kUnits) return;
  const int index = record.unit_index;
  // Units 0, 1, 0 give a line with units 0 and 1, and the second 0 starts the next epoch. The
  // three values written are those of the call that ends the epoch, not of the call that brought
  // unit 0.
  if (present_[index] != 0) write_line(value_a, value_b, value_c);
  units_[index] = record;
  present_[index] = 1;
  if (std::all_of(present_.begin(), present_.end(), [](int32_t present) { return present != 0; })) {
    write_line(value_a, value_b, value_c);
  }
}

void GpsDataLog::write_line(float value_a, float value_b, float value_c) {
  line_size_ = 0;
  int counted = 0;
  for (int i = 0; i < kUnits; ++i) {
    if (line_size_ > 0) append(",");
    const GpsUnitRecord& unit = units_[i];
    if (present_[i] != 0) {
      // Longitude comes before latitude. The time is rounded to milliseconds: 12345678 us prints
      // as 12.346.
      append("%.3lf,%.7lf,%.7lf", static_cast<double>(unit.fix_time_us) / 1e6, unit.longitude, unit.latitude);
      ++counted;
    } else {
      // An absent unit still takes its three columns, so the later units keep their places.
      append(",,");
    }
    if (i == 0) {
      if (present_[0] != 0) {
        append(",%0.3f,%0.3f,%0.3f,%0.3f,%0.3f,%d", unit.column1_value, value_a, value_b, value_c, unit.column5_value,
               unit.column6_value);
      } else {
        append(",,,,,,");
      }
    }
    // Cleared before the early return below, so the units are forgotten even when no line is
    // written.
    present_[i] = 0;
  }
  if (counted == 0 || file_ == nullptr) return;
  append("\n");
  ThreadComm::logging_in_write_text(*file_, std::string_view(line_.data(), line_size_), false);
}

void GpsDataLog::append(const char* format, ...) {
  const std::size_t room = line_.size() - line_size_;
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(line_.data() + line_size_, room, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length the whole text would need. With 10 bytes of room and 15
  // characters only 9 are stored, so the size advances by 9 and the next append overwrites the
  // terminating null.
  if (written > 0) line_size_ += std::min(static_cast<std::size_t>(written), room - 1);
}
