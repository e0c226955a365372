// The record is laid out in memory in file order and written at once.
#include "fieldmap/legacy_record_writer.h"

#include <algorithm>
#include <cstring>

#include "fieldmap/planting_log_data.h"
#include "util/byte_buffer.h"

namespace {

// A record with 54 rows, 54 modules, both Lintrel blocks and the Quarnel block takes 4,992 bytes
// when each field is stored at its own width, so this leaves ample room.
constexpr uint32_t kRecordCapacity = 16 * 1024;

class RecordOutput {
 public:
  RecordOutput() : buffer_(kRecordCapacity, ByteBuffer::LittleEndian) {}

  // The argument's type decides how many bytes are written. Changing a member's type in
  // planting_log_data_t therefore changes the file layout unless the call casts back to the stored
  // width.
  template <typename T>
  void integer(T value) {
    buffer_ << value;
  }
  void real(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    buffer_ << bits;
  }
  // The low half goes first, which together with the little-endian buffer makes the eight bytes
  // one little-endian number.
  void wide(uint64_t value) { buffer_ << static_cast<uint32_t>(value) << static_cast<uint32_t>(value >> 32); }
  // Chosen by the member's type: the double latitude and longitude take eight bytes, while the
  // float overload writes four.
  void real(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    wide(bits);
  }
  // A short append is remembered until write(). A length of 0, as with a record of no rows, counts
  // as success whatever append returns.
  void bytes(const void* data, std::size_t n) { appended_ok_ &= buffer_.append(data, n) == n || n == 0; }
  template <typename T>
  void rows(const T* values, int count) {
    for (int row = 0; row < count; ++row) integer(values[row]);
  }

  // After any short append nothing reaches the file, so a record cut short in memory is never
  // written.
  bool write(std::FILE* out) const {
    const std::size_t size = buffer_.remaining();
    return appended_ok_ && std::fwrite(buffer_.readPointer(), 1, size, out) == size;
  }

 private:
  ByteBuffer buffer_;
  bool appended_ok_ = true;
};

}  // namespace

bool writeRowDataRecord(std::FILE* out, const planting_log_data_t& record, int quarnel, const int32_t* rum_rows) {
  // row_count is signed and may be negative, hence the lower bound. rum_count is unsigned and
  // needs only the upper one.
  const int rows = std::clamp<int>(record.row_count, 0, kLegacyRows);
  const int rum_count = std::min<int>(record.rum_count, kLegacyRows);
  RecordOutput o;
  o.integer(record.time_sec);
  o.integer(record.time_usec);
  o.integer(record.gps_time);
  o.real(record.latitude);
  o.real(record.longitude);
  o.real(record.speed);
  o.integer(record.nominal_spacing);
  // The row count is 16 bits wide in memory but one byte in the file.
  o.integer(static_cast<uint8_t>(rows));
  o.integer(static_cast<uint8_t>(rum_count));
  o.integer(record.nominal_spacing_quality);
  o.integer(record.gps_info);
  o.integer(record.displayed_speed);
  o.integer(record.heading);
  o.integer(record.altitude);
  o.integer(record.planting_status);
  o.integer(record.set_nominal_spacing);
  o.integer(record.expansion2);
  o.integer(record.gps_hdop);
  o.real(record.hex_shaft_error);
  // Row 0 becomes bit 0, so rows 0 and 2 muted give 5. All rows are looked at, whatever the row
  // count, and only a flag of exactly 1 sets a bit.
  uint64_t muted = 0;
  for (int row = 0; row < kLegacyRows; ++row) {
    if (record.row_muted[row] == 1) muted |= uint64_t{1} << row;
  }
  o.wide(muted);
  o.bytes(record.row_calc, std::size_t{kLegacyRowCalcBytes} * rows);
  int entries = 0;
  // Entries sit in memory in the slot of their row but are packed in the file. With a count of 3
  // and flags on rows 2 and 5, rum[2] and rum[5] are written, then one zero entry.
  for (int row = 0; rum_rows != nullptr && row < kLegacyRows && entries < rum_count; ++row) {
    if (rum_rows[row] == 0) continue;
    o.bytes(record.rum[row], kLegacyRumEntryBytes);
    ++entries;
  }
  static constexpr uint8_t kZeroEntry[kLegacyRumEntryBytes] = {};
  // The count byte is already written, so the entries must add up to it or every later field would
  // shift.
  for (; entries < rum_count; ++entries) o.bytes(kZeroEntry, sizeof kZeroEntry);
  o.rows(record.population, rows);
  o.rows(record.new_seeds, rows);
  o.bytes(record.row_status, rows);
  o.rows(record.row_calc2, rows);
  o.rows(record.new_seed_time, rows);
  o.bytes(record.expansion4, rows);
  o.bytes(record.tk_voltage, sizeof record.tk_voltage);
  o.bytes(record.down_force_control, sizeof record.down_force_control);
  o.integer(record.hex_shaft_error2);
  o.integer(record.hex_shaft_error3);
  o.real(record.acres);
  o.integer(record.map_status);
  o.integer(record.can_errors);
  o.bytes(record.tk_current, sizeof record.tk_current);
  o.integer(record.pass_count);
  o.integer(record.gps_heading);
  o.bytes(record.unused9, sizeof record.unused9);
  o.bytes(record.unused10, sizeof record.unused10);
  o.bytes(record.planter_bar_left_end, sizeof record.planter_bar_left_end);
  o.bytes(record.planter_bar_right_end, sizeof record.planter_bar_right_end);
  o.integer(record.current_motor_distance);
  o.integer(record.next_motor_distance);
  o.integer(record.switch_status);
  o.integer(record.lintrel_status);
  // Two bits can hold 3, but there are only two slots; the limit keeps the index inside the array.
  const int blocks = std::min(record.lintrel_status & 3, kLegacyLintrelSlots);
  for (int module = 0; module < blocks; ++module) o.bytes(record.lintrel[module], kLegacyLintrelBlockBytes);
  if (quarnel == 1) {
    o.bytes(record.quarnel_rows, std::size_t{kLegacyQuarnelRowBytes} * rows);
    o.bytes(record.wheel_weight, sizeof record.wheel_weight);
    o.integer(record.wheel_force_status);
    o.bytes(record.unused11, sizeof record.unused11);
  }
  return o.write(out);
}
