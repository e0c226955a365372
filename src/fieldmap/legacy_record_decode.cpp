// Every version's record is read field by field in file order; blocks that
// moved or grew in later versions are converted into the newest layout as
// they are read.
#include "fieldmap/legacy_record_decode.h"

#include <cinttypes>
#include <cmath>
#include <cstring>
#include <string>

#include "debuglog/debug_log.h"
#include "fieldmap/planting_log_data.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/byte_buffer.h"
#include "util/string_printf.h"

namespace {

constexpr int kNewestVersion = 16;
// Given to records newer than kNewestVersion, so that each "revision below n" test in the decoder
// comes out false for them.
constexpr int kHighRevision = 1 << 20;
constexpr uint32_t kMaxUsec = 1'000'000;
// Size of the row block of versions -1 and 0, and also of the row-unit module entry of versions 2
// and 3.
constexpr int kOldRowBlockBytes = 16;
// Size in the file before version 14: a head of 88 bytes and a tail of 6 + 4 + 4 + 5 + 1 = 20.
constexpr int kOldLintrelBlockBytes = 108;
constexpr uint16_t kUnknownHexShaftError = 10000;

// Reads the record's little-endian values from the current position of the stream. Each read tells
// by its result whether all the bytes were there; the caller keeps the FILE open and owns it.
class RecordInput {
 public:
  RecordInput(std::FILE* in, int64_t file_size) : in_(in), file_size_(file_size) {}

  // Zero bytes count as read, which a record without rows relies on. After a short read the
  // destination may be partly filled.
  bool bytes(void* destination, std::size_t n) { return n == 0 || std::fread(destination, 1, n, in_) == n; }

  template <typename T>
  bool integer(T* value) {
    uint8_t raw[sizeof(T)];
    // The value is written only after all its bytes have arrived, so a short read leaves it as it
    // was.
    if (!bytes(raw, sizeof raw)) return false;
    ByteBuffer view(raw, sizeof raw, ByteBuffer::LittleEndian);
    view >> *value;
    return true;
  }

  bool real(float* value) {
    uint32_t bits = 0;
    if (!integer(&bits)) return false;
    // The bits are copied, not converted: the integer holds the float's own pattern.
    std::memcpy(value, &bits, sizeof bits);
    return true;
  }

  // Version -1 stores the high word first.
  bool real(double* value, bool high_first) {
    uint32_t first = 0;
    uint32_t second = 0;
    if (!integer(&first) || !integer(&second)) return false;
    // Only the order of the two words differs; each word is little-endian in both cases. For 1.0
    // the high word is 0x3FF00000 and the low word 0, so version -1 has 0x3FF00000 first and later
    // versions have it second.
    const uint64_t bits = high_first ? (uint64_t{first} << 32 | second) : (uint64_t{second} << 32 | first);
    std::memcpy(value, &bits, sizeof bits);
    return true;
  }

  // Steps forward, never beyond the end of the file.
  bool skip(int64_t n) {
    const int64_t position = ftello(in_);
    // fseeko can move past the end without an error, so a cut-off record would pass unnoticed
    // without this test. At position 980 of 1000 bytes a skip of 20 works and one of 21 fails.
    // Subtracting the position instead of adding n keeps a huge n from overflowing.
    if (position < 0 || n < 0 || n > file_size_ - position) return false;
    return fseeko(in_, n, SEEK_CUR) == 0;
  }

 private:
  std::FILE* in_;
  int64_t file_size_;
};

void put16(uint8_t* at, uint16_t value) {
  // Written byte by byte, low byte first, so the target may lie at an odd offset such as entry +
  // 11.
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}

// Versions 4 to 14: slot and validity from bytes 0 and 1.
void convert_rum_v4(const uint8_t* old, planting_log_data_t* record) {
  // The slot comes from the file and indexes record->rum, so it must be below kLegacyRows. An
  // entry that is out of range or lacks the valid bit is dropped, and its slot keeps the zeros of
  // clear_legacy_record.
  if (old[0] >= kLegacyRows || (old[1] & 0x80) == 0) return;
  uint8_t* entry = record->rum[old[0]];
  entry[0] = old[0];
  entry[4] = old[1];
  entry[5] = old[10];
  entry[6] = old[3];
  entry[10] = old[4];
  entry[11] = old[5];
  entry[12] = old[6];
  // The old entry has one value where the new layout has five places, six bytes apart; each place
  // gets the same byte here and the same pair in the next loop.
  for (int at : {1, 7, 13, 19, 25}) entry[at] = old[7];
  for (int at : {2, 8, 14, 20, 26}) {
    entry[at] = old[8];
    entry[at + 1] = old[9];
  }
  entry[16] = old[16];
  entry[17] = old[11];
  entry[18] = old[12];
  entry[22] = old[15];
  entry[28] = old[13];
  entry[29] = old[14];
  entry[31] = old[31] & 0x7F;
}

// Versions 2 and 3: a 16-byte entry per row.
void convert_rum_v2(const uint8_t* old, uint8_t* entry) {
  entry[0] = old[0];
  entry[4] = old[1];
  // Integer division cuts off the remainder: 57 becomes 5. The entry is chosen by the caller from
  // the row number, not from old[0], and no valid bit is tested.
  entry[6] = old[4] / 10;
  entry[10] = old[7];
  entry[11] = old[2];
  entry[12] = old[3];
  for (int at : {1, 7, 13, 19, 25}) entry[at] = old[10] / 10;
  for (int at : {2, 8, 14, 20, 26}) {
    entry[at] = old[5];
    entry[at + 1] = old[6];
  }
  entry[17] = old[8];
  entry[18] = old[9];
  entry[22] = old[13];
}

// Versions -1 and 0: the old row block gives the row calculation and the
// row-unit module entry of its row.
void convert_old_row_block(const uint8_t* old, uint8_t* calc, uint8_t* entry) {
  // Packs three bytes into fields of 10 bits and the low two bits of old[3] into the top. Old
  // bytes 1, 2, 3, 5 give 1 | 2 << 10 | 3 << 20 | 1 << 30 = 0x40300801, stored as 01 08 30 40; the
  // other bits of old[3] give calc[4] = 1.
  const uint32_t word = uint32_t{old[0]} | uint32_t{old[1]} << 10 | uint32_t{old[2]} << 20 |
                        uint32_t{static_cast<uint8_t>(old[3] & 3)} << 30;
  for (int i = 0; i < 4; ++i) calc[i] = static_cast<uint8_t>(word >> (8 * i));
  calc[4] = old[3] >> 2;
  calc[5] = old[4];
  entry[4] = old[5];
  entry[6] = old[6] / 10;
  // The source is a single byte, so put16 sets the high byte to 0 here and in the calls below.
  put16(entry + 11, old[8]);
  for (int at : {1, 7, 13, 19, 25}) entry[at] = old[10] / 10;
  for (int at : {2, 8, 14, 20, 26}) put16(entry + at, old[9]);
  put16(entry + 17, old[11]);
  entry[22] = old[12];
}

// Decodes one record from the stream's current position. The version and revision choose which
// fields exist, and the row and module counts read on the way size the later blocks, so the reads
// must stay in file order. The record has to be cleared beforehand, because fields a version lacks
// are left alone.
class RecordDecoder {
 public:
  RecordDecoder(std::FILE* in, int64_t file_size, const LegacyRecordFormat& format, bool full,
                planting_log_data_t* record)
      : in_(in, file_size), version_(format.version), revision_(format.revision), full_(full), record_(record) {
    // A version 20 record, for example, is read as version 16 with revision 1048576.
    if (version_ > kNewestVersion) {
      version_ = kNewestVersion;
      revision_ = kHighRevision;
    }
    // Tested after the version is lowered, so newer records with the flag have their Quarnel
    // blocks read too.
    quarnel_ = version_ == kNewestVersion && format.quarnel == 1;
  }

  int run() {
    planting_log_data_t& r = *record_;
    // Too few bytes for the first field count as the end of the records and give -1. Each later
    // failure gives 0, with the record partly filled and the stream left inside it.
    if (!in_.integer(&r.time_sec)) return -1;
    if (!in_.integer(&r.time_usec)) return fail("Invalid field map time (usec)");
    // The limit itself is accepted: 1000000 passes and 1000001 fails.
    if (r.time_usec > kMaxUsec) {
      return fail("Invalid field map time (usec):  " + std::to_string(static_cast<int>(r.time_usec)));
    }
    if (!in_.integer(&r.gps_time)) return fail("Invalid field map GPS time");
    // A failed read puts in a value outside the range, so the next test reports it as well. That
    // test is written as a negated "inside the range" so that NaN fails too; the longitude works
    // the same way.
    if (!in_.real(&r.latitude, version_ == -1)) r.latitude = -91;
    if (!(r.latitude >= -90 && r.latitude <= 90)) return fail("Invalid field map latitude");
    if (!in_.real(&r.longitude, version_ == -1)) r.longitude = -181;
    if (!(r.longitude >= -180 && r.longitude <= 180)) return fail("Invalid field map longitude");
    if (!in_.real(&r.speed)) return fail("Invalid field map speed");
    // Negated for the same reason: a NaN speed is refused together with the negative ones.
    if (!(r.speed >= 0)) {
      std::string text;
      string_printf(&text, "Invalid field map speed:  %f", static_cast<double>(r.speed));
      return fail(text);
    }
    if (!in_.integer(&r.nominal_spacing) || r.nominal_spacing < 0 || r.nominal_spacing > 20000) {
      return fail("Invalid field map nominal spacing");
    }
    if (!read_row_count()) return fail("Invalid field map row count");
    if (version_ >= 4 && !read_v4_head()) return 0;
    const int result = full_ ? read_rest() : step_over_rest();
    if (result != 1) return result;
    // Needed after a partial read as well, since the rules set fields which that read leaves at
    // their cleared values.
    apply_version_rules();
    return 1;
  }

 private:
  int fail(const std::string& text) {
    // The text is logged only during a replay. The 0 returned also serves as false in the bool
    // methods.
    if (opt::d_replay) debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
    return 0;
  }

  bool read_row_count() {
    // Before version 4 the count takes the full width of the record's field; from version 4 on it
    // is one byte.
    if (version_ < 4) {
      if (!in_.integer(&record_->row_count)) return false;
    } else {
      uint8_t count = 0;
      if (!in_.integer(&count)) return false;
      record_->row_count = count;
    }
    rows_ = record_->row_count;
    // The per-row reads and loops rely on this bound to stay inside the record's arrays.
    return rows_ >= 0 && rows_ <= kLegacyRows;
  }

  bool read_v4_head() {
    planting_log_data_t& r = *record_;
    if (!in_.integer(&r.rum_count) || r.rum_count > kLegacyRows) return fail("Invalid field map RUM count");
    if (!in_.integer(&r.nominal_spacing_quality) || r.nominal_spacing_quality > 3) {
      return fail("Invalid field map nominal spacing quality");
    }
    if (!in_.integer(&r.gps_info)) return fail("Invalid field map GPS info");
    if (!in_.integer(&r.displayed_speed)) return fail("Invalid field map displayed speed");
    if (!in_.integer(&r.heading)) return fail("Invalid field map heading");
    if (!in_.integer(&r.altitude)) return fail("Invalid field map altitude");
    if (!in_.integer(&r.planting_status)) return fail("Invalid field map planting status");
    if (!in_.integer(&r.set_nominal_spacing)) return fail("Invalid field map set nominal spacing");
    if (!in_.integer(&r.expansion2)) return fail("Invalid field map expansion 2 space");
    if (!in_.integer(&r.gps_hdop)) return fail("Invalid field map GPS HDOP");
    // Accepts values from -99.9 to 99.9 and exactly 1000 or -1000. NaN fails all three comparisons
    // and is refused.
    if (!in_.real(&r.hex_shaft_error) ||
        !(std::fabs(r.hex_shaft_error) <= 99.9f || r.hex_shaft_error == 1000.0f || r.hex_shaft_error == -1000.0f)) {
      return fail("Invalid field map hex shaft error");
    }
    uint32_t low = 0;
    uint32_t high = 0;
    if (!in_.integer(&low) || !in_.integer(&high)) return fail("Invalid field map row muted value");
    const uint64_t mask = uint64_t{high} << 32 | low;
    // Bit n belongs to row n, so a mask of 5 marks rows 0 and 2. The shift requires that
    // kLegacyRows is not above 64.
    for (int row = 0; row < kLegacyRows; ++row) r.row_muted[row] = (mask >> row) & 1;
    rum_count_ = r.rum_count;
    return true;
  }

  // Bytes from after the row muted mask (the row count below version 4) up
  // to the Lintrel status.
  int64_t rest_bytes() const {
    // These sums must agree with what read_rest reads for the same version, or a partial read ends
    // up in the middle of a field. Version 3 with 8 rows gives 30 * 8 + 16 = 256 bytes.
    switch (version_) {
      case -1:
      case 0:
        return 22 * rows_;
      case 1:
        return 14 * rows_;
      case 2:
        return 30 * rows_;
      case 3:
        return 30 * rows_ + 16;
      default:
        break;
    }
    // The module entries are counted by rum_count_, not by rows, as the file has just that many.
    // The later additions build up: version 13 has 36 + 15 + 48 = 99 bytes more than version 4.
    int64_t bytes = int64_t{kLegacyRumEntryBytes} * rum_count_ + 20 * rows_ + 16;
    if (version_ >= 10) bytes += 36;
    if (version_ >= 11) bytes += 15;
    if (version_ >= 13) bytes += 48;
    return bytes;
  }

  int step_over_rest() {
    if (!in_.skip(rest_bytes())) return fail_always("Error seeking past field map data");
    if (version_ < 11) return 1;
    // The number of Lintrel blocks is in this status byte, so the rest cannot be stepped over in
    // one go. The byte is kept in the record even by a partial read.
    if (!read_lintrel_status()) return 0;
    if (!in_.skip(int64_t{lintrel_block_bytes()} * (record_->lintrel_status & 3))) {
      return fail_always("Error seeking past field map Lintrel data");
    }
    // The 48 bytes after the rows cover the wheel weights, the wheel force status and the unused
    // bytes that read_rest takes one by one.
    if (quarnel_ && !in_.skip(int64_t{kLegacyQuarnelRowBytes} * rows_ + 48)) {
      return fail_always("Error seeking past field map Quarnel data");
    }
    return 1;
  }

  // The seek messages of the partial read are not field checks.
  int fail_always(const char* text) {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text);
    return 0;
  }

  int read_rest() {
    planting_log_data_t& r = *record_;
    // The row blocks come first in the file, ahead of the population, in all versions.
    if (!read_row_blocks()) return 0;
    if (!read_rows(r.population, "Invalid field map population data")) return 0;
    if (!read_rows(r.new_seeds, "Invalid field map new seed data")) return 0;
    if (version_ >= 4) {
      if (!in_.bytes(r.row_status, rows_)) return fail("Invalid field map row status data");
      if (!read_rows(r.row_calc2, "Invalid field map row calc2 data")) return 0;
      if (!read_rows(r.new_seed_time, "Invalid new seed time")) return 0;
      if (!in_.bytes(r.expansion4, rows_)) return fail("Invalid field map expansion 4 space");
    }
    // Here and at the tests below, an older record simply ends; the fields after it keep their
    // cleared values.
    if (version_ < 3) return 1;
    if (!in_.bytes(r.tk_voltage, sizeof r.tk_voltage)) return fail("Invalid field map TK voltage data");
    if (version_ < 10) return 1;
    if (!in_.bytes(r.down_force_control, sizeof r.down_force_control)) {
      return fail("Invalid field map down force control data");
    }
    if (!in_.integer(&r.hex_shaft_error2)) return fail("Invalid field map hex shaft error 2");
    if (!in_.integer(&r.hex_shaft_error3)) return fail("Invalid field map hex shaft error 3");
    if (!in_.real(&r.acres)) return fail("Invalid field map acres");
    if (!in_.integer(&r.map_status)) return fail("Invalid field map map status");
    if (!in_.integer(&r.can_errors)) return fail("Invalid field map CAN errors");
    if (version_ < 11) return 1;
    if (!in_.bytes(r.tk_current, sizeof r.tk_current)) return fail("Invalid field map TK current data");
    if (!in_.integer(&r.pass_count)) return fail("Invalid field map pass count");
    if (!in_.integer(&r.gps_heading)) return fail("Invalid field map GPS heading");
    if (!in_.bytes(r.unused9, sizeof r.unused9)) return fail("Invalid field map expansion 9 space");
    // These bytes lie between the version 11 fields, not after them, so the motor distances move
    // back by 48 bytes from version 13 on.
    if (version_ >= 13) {
      if (!in_.bytes(r.unused10, sizeof r.unused10)) return fail("Invalid field map expansion 10 space");
      if (!in_.bytes(r.planter_bar_left_end, sizeof r.planter_bar_left_end)) {
        return fail("Invalid field map planter bar left end data");
      }
      if (!in_.bytes(r.planter_bar_right_end, sizeof r.planter_bar_right_end)) {
        return fail("Invalid field map planter bar right end data");
      }
    }
    if (!in_.integer(&r.current_motor_distance)) return fail("Invalid field map current motor distance");
    if (!in_.integer(&r.next_motor_distance)) return fail("Invalid field map next motor distance");
    if (!in_.integer(&r.switch_status)) return fail("Invalid field map switch status");
    // The status has to be read before the blocks: it tells how many follow and how many of them
    // are valid.
    if (!read_lintrel_status() || !read_lintrel_blocks()) return 0;
    if (!quarnel_) return 1;
    if (!in_.bytes(r.quarnel_rows, std::size_t{kLegacyQuarnelRowBytes} * rows_)) {
      return fail("Invalid field map Quarnel row data");
    }
    if (!in_.bytes(r.wheel_weight, sizeof r.wheel_weight)) return fail("Invalid field map wheel weight data");
    if (!in_.integer(&r.wheel_force_status)) return fail("Invalid field map wheel force status");
    if (!in_.bytes(r.unused11, sizeof r.unused11)) return fail("Invalid field map expansion 10 space");
    return 1;
  }

  template <typename T>
  bool read_rows(T* values, const char* message) {
    for (int row = 0; row < rows_; ++row) {
      // Reads as many bytes as T has, so changing the type of such an array in the record also
      // changes the file layout expected here and in rest_bytes.
      if (!in_.integer(&values[row])) return fail(message);
    }
    return true;
  }

  // Row calculation and row-unit module entries of every version.
  bool read_row_blocks() {
    planting_log_data_t& r = *record_;
    uint8_t old[kLegacyRumEntryBytes];
    // One old block per row holds both parts, so row_calc and rum are filled together. Later
    // versions store all the row calculations first and the module entries after them.
    if (version_ <= 0) {
      for (int row = 0; row < rows_; ++row) {
        if (!in_.bytes(old, kOldRowBlockBytes)) return fail("Invalid field map row calc data");
        convert_old_row_block(old, r.row_calc[row], r.rum[row]);
      }
      return true;
    }
    if (!in_.bytes(r.row_calc, std::size_t{kLegacyRowCalcBytes} * rows_))
      return fail("Invalid field map row calc data");
    if (version_ <= 11 || (version_ == 12 && revision_ < 2)) {
      // Brings byte 5 of older records to a fifth, rounded to the nearest: 12 gives 14 / 5 = 2 and
      // 13 gives 15 / 5 = 3. Versions -1 and 0 have returned above and are not scaled.
      for (int row = 0; row < rows_; ++row) r.row_calc[row][5] = static_cast<uint8_t>((r.row_calc[row][5] + 2) / 5);
    }
    if (version_ == 2 || version_ == 3) {
      for (int row = 0; row < rows_; ++row) {
        if (!in_.bytes(old, kOldRowBlockBytes)) return fail("Invalid field map RUM data");
        convert_rum_v2(old, r.rum[row]);
      }
      return true;
    }
    // Version 1 has no module entries, so rum stays zero.
    if (version_ < 4) return true;
    for (int entry = 0; entry < rum_count_; ++entry) {
      if (!in_.bytes(old, sizeof old)) return fail("Invalid field map RUM data");
      if (version_ <= 14) {
        convert_rum_v4(old, &r);
      } else if (old[0] < kLegacyRows && (old[4] & 0x80) != 0) {
        std::memcpy(r.rum[old[0]], old, sizeof old);
      }
    }
    return true;
  }

  int lintrel_block_bytes() const { return version_ >= 14 ? kLegacyLintrelBlockBytes : kOldLintrelBlockBytes; }

  bool read_lintrel_status() {
    uint8_t& c = record_->lintrel_status;
    if (!in_.integer(&c)) return fail("Invalid field map Lintrel status");
    const int count = c & 3;
    if (count > kLegacyLintrelSlots) return fail("Invalid field map Lintrel module count");
    // Bits 0 and 1 hold the module count, bits 2 and 3 the valid count. Older records are given a
    // valid count equal to the module count: 0x01 becomes 0x05, and the upper four bits are kept.
    if (version_ < 16 || revision_ < 8) c = static_cast<uint8_t>((c & ~0x0C) | count << 2);
    if (((c >> 2) & 3) > count) return fail("Invalid field map Lintrel module valid count");
    return true;
  }

  bool read_lintrel_blocks() {
    const int count = record_->lintrel_status & 3;
    const int valid = (record_->lintrel_status >> 2) & 3;
    for (int module = 0; module < count; ++module) {
      // Blocks past the valid count, and all of version 11, still take up room in the file. They
      // are stepped over and their slots in the record stay zero.
      if (version_ == 11 || module >= valid) {
        if (!in_.skip(lintrel_block_bytes())) return fail_always("Error seeking past field map Lintrel data") != 0;
        continue;
      }
      uint8_t* block = record_->lintrel[module];
      if (version_ >= 14) {
        if (!in_.bytes(block, kLegacyLintrelBlockBytes)) {
          return fail("Invalid field map Lintrel data " + std::to_string(module));
        }
        continue;
      }
      if (!read_short_lintrel_block(module, block)) return false;
    }
    return true;
  }

  // Versions 12 and 13: without the 16-bit fields at 58, 74 and 90.
  bool read_short_lintrel_block(int module, uint8_t* block) {
    uint8_t head[88];
    if (!in_.bytes(head, sizeof head)) return fail("Invalid field map LNM data " + std::to_string(module));
    // Copies the head in pieces to leave two bytes free at 58, 74 and 90, so the old offsets 58,
    // 72 and 86 land at 60, 76 and 92. The gaps keep the zeros of the cleared record.
    std::memcpy(block, head, 58);
    std::memcpy(block + 60, head + 58, 14);
    std::memcpy(block + 76, head + 72, 14);
    std::memcpy(block + 92, head + 86, 2);
    struct Tail {
      int offset;
      int bytes;
      const char* what;
    };
    // The parts follow each other without a gap from offset 94 to 113. They are read separately so
    // that a failure can name the part.
    static constexpr Tail kTail[] = {
        {94, 6, " current population"}, {100, 4, " serial drive population"}, {104, 4, " liquid rate"},
        {108, 5, " unused2"},           {113, 1, " liquid VR mode"},
    };
    for (const Tail& part : kTail) {
      if (!in_.bytes(block + part.offset, part.bytes)) {
        return fail("Invalid field map Lintrel data " + std::to_string(module) + part.what);
      }
    }
    return true;
  }

  void apply_version_rules() {
    planting_log_data_t& r = *record_;
    if (version_ < 10 || (version_ == 10 && revision_ < 5)) {
      // Sets bit 0 for the whole array, including rows beyond the record's row count; the other
      // bits stay.
      for (uint8_t& status : r.row_status) status |= 1;
    }
    if (version_ < 16 || revision_ < 3) {
      // Replaces even values that were just read: versions 10 to 15 have these fields in the file,
      // but their content is not kept.
      r.hex_shaft_error2 = kUnknownHexShaftError;
      r.hex_shaft_error3 = kUnknownHexShaftError;
    }
  }

  RecordInput in_;
  int version_;
  int revision_;
  bool quarnel_ = false;
  bool full_;
  planting_log_data_t* record_;
  int rows_ = 0;
  // Stays 0 below version 4, where no such count is stored.
  int rum_count_ = 0;
};

}  // namespace

void clear_legacy_record(planting_log_data_t* record) {
  std::memset(record, 0, sizeof *record);
  // A status of 1 is the default, so a partial read, or a version without row statuses, leaves
  // each row with bit 0 set.
  for (uint8_t& status : record->row_status) status = 1;
}

int decode_legacy_record(std::FILE* in, int64_t file_size, const LegacyRecordFormat& format, bool full,
                         planting_log_data_t* record) {
  // An unsupported version gives the same -1 as the end of the file, before anything is read or
  // the record is cleared. Versions 17 to 29 pass and are decoded as version 16.
  if (format.version < -1 || format.version >= 30) return -1;
  clear_legacy_record(record);
  return RecordDecoder(in, file_size, format, full, record).run();
}
