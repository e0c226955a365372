/*
 * Decodes the fixed-offset binary records of formats 8 and 9 into SummaryData. read_pass_records
 * picks a Layout, checks the block's size once and lets read_pass copy each pass, while
 * read_sidedress_record handles a shorter record of its own. The small readers at the bottom of
 * that chain check no bounds, so the size checks must come first. Repeated fields are appended to,
 * so the message must arrive empty, as read_block leaves it.
 */
#include "dataproc/field_summary/files/summary_records.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using veltrin::protobuf::SummaryData_PassData;
using veltrin::protobuf::SummaryData_PassData_RowData;
using veltrin::protobuf::SummaryData_SummaryValue;

// at() copies bytes without swapping them, so a big-endian build would read wrong numbers.
static_assert(std::endian::native == std::endian::little, "the records hold little-endian values");

// The offsets follow from the sizes: 54 rows of 208 bytes end at 11232, the average row ends at
// 11440, and the speed pair of 16 bytes ends at 11456, where the hex-shaft errors begin.
constexpr int kRecordRows = 54;
constexpr std::size_t kRowRecordBytes = 208;
constexpr std::size_t kAverageOffset = 11232;
constexpr std::size_t kSpeedOffset = 11440;
constexpr std::size_t kHexShaftOffset = 11456;
constexpr std::size_t kHybridRecordBytes = 88;
constexpr std::size_t kHybridNameBytes = 32;
constexpr std::size_t kHybridLotBytes = 24;
constexpr int kRecordHybrids = 16;

// Where the parts after the hex-shaft errors start in each format.
struct Layout {
  int hex_shafts;
  std::size_t hybrids;
  std::size_t no_seed;
  std::size_t scalars;
  std::size_t times;
  std::size_t lintrel;
  std::size_t insecticide;  // 0: none
  std::size_t record_bytes;
};
// One hex-shaft pair puts the hybrids at 11456 + 16 = 11472; 16 records of 88 bytes then end at
// 12880. The three pairs of kV9 move each later part by 32 bytes.
constexpr Layout kV8 = {1, 11472, 12880, 12928, 12968, 12980, 0, kPassRecordV8Bytes};
constexpr Layout kV9 = {3, 11504, 12912, 12960, 13000, 13012, 13016, kPassRecordV9Bytes};

// The block starts wherever the text header ended, so it may be unaligned; memcpy reads it without
// an aligned pointer. The caller must ensure that offset + sizeof(T) lies inside the block.
template <typename T>
T at(const char* bytes, std::size_t offset) {
  T value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

void read_value(const char* bytes, std::size_t offset, SummaryData_SummaryValue* value) {
  value->set_value(at<double>(bytes, offset));
  value->set_distance(at<double>(bytes, offset + sizeof(double)));
}

// A char array without its NUL is cut at the array's end.
std::string text_at(const char* bytes, std::size_t offset, std::size_t size) {
  const char* begin = bytes + offset;
  const void* nul = std::memchr(begin, '\0', size);
  return std::string(begin, nul != nullptr ? static_cast<const char*>(nul) : begin + size);
}

// The list is in file order, so reordering it would assign figures to the wrong fields. Its 13
// pairs of 16 bytes make up the 208 bytes of a row.
void read_row(const char* bytes, std::size_t offset, SummaryData_PassData_RowData* row) {
  SummaryData_SummaryValue* values[] = {
      row->mutable_population(),   row->mutable_population_set_point(), row->mutable_population_deviation(),
      row->mutable_singulation(),  row->mutable_skips(),                row->mutable_doubles(),
      row->mutable_ride_quality(), row->mutable_good_spacing(),         row->mutable_vacuum(),
      row->mutable_down_force(),   row->mutable_down_force_margin(),    row->mutable_ground_contact(),
      row->mutable_loss_per_acre()};
  for (SummaryData_SummaryValue* value : values) {
    read_value(bytes, offset, value);
    offset += 2 * sizeof(double);
  }
}

void read_pass(const char* bytes, const Layout& layout, SummaryData_PassData* pass) {
  for (int r = 0; r < kRecordRows; ++r) read_row(bytes, static_cast<std::size_t>(r) * kRowRecordBytes, pass->add_row());
  read_row(bytes, kAverageOffset, pass->mutable_average());
  read_value(bytes, kSpeedOffset, pass->mutable_speed());
  for (int k = 0; k < layout.hex_shafts; ++k) {
    read_value(bytes, kHexShaftOffset + static_cast<std::size_t>(k) * 2 * sizeof(double), pass->add_hex_shaft_error());
  }
  // All 16 records are added, blank ones included, so the pass ends up with 16 hybrid entries.
  for (int h = 0; h < kRecordHybrids; ++h) {
    const std::size_t offset = layout.hybrids + static_cast<std::size_t>(h) * kHybridRecordBytes;
    auto* hybrid = pass->add_seed_hybrid();
    hybrid->set_seed_name(text_at(bytes, offset, kHybridNameBytes));
    hybrid->set_lot_number(text_at(bytes, offset + kHybridNameBytes, kHybridLotBytes));
    // The four doubles follow the two texts: 32 + 24 = 56, and 56 + 4 * 8 gives the 88 bytes of
    // the record.
    const std::size_t amounts = offset + kHybridNameBytes + kHybridLotBytes;
    hybrid->set_acres(at<double>(bytes, amounts));
    hybrid->set_seeds(at<double>(bytes, amounts + 8));
    hybrid->set_units(at<double>(bytes, amounts + 16));
    hybrid->set_pounds(at<double>(bytes, amounts + 24));
  }
  auto* none = pass->mutable_no_seed_hybrid();
  // The count takes 4 bytes, but the next double starts at 8; the 4 bytes between are skipped.
  none->set_seeds_per_unit(at<int32_t>(bytes, layout.no_seed));
  none->set_seeds_per_pound(at<double>(bytes, layout.no_seed + 8));
  none->set_acres(at<double>(bytes, layout.no_seed + 16));
  none->set_seeds(at<double>(bytes, layout.no_seed + 24));
  none->set_units(at<double>(bytes, layout.no_seed + 32));
  none->set_pounds(at<double>(bytes, layout.no_seed + 40));
  pass->set_distance_planted(at<double>(bytes, layout.scalars));
  pass->set_acres(at<double>(bytes, layout.scalars + 8));
  pass->set_seeds(at<double>(bytes, layout.scalars + 16));
  pass->set_units(at<double>(bytes, layout.scalars + 24));
  pass->set_pounds(at<double>(bytes, layout.scalars + 32));
  pass->set_start_time(at<int32_t>(bytes, layout.times));
  pass->set_end_time(at<int32_t>(bytes, layout.times + 4));
  pass->set_planting_time(at<int32_t>(bytes, layout.times + 8));
  pass->set_lintrel_liquid_dispensed(at<float>(bytes, layout.lintrel));
  // kV8 has 0 here, and its record ends right after the lintrel float at 12980 + 4 = 12984.
  if (layout.insecticide != 0) {
    pass->set_insecticide_acres(at<double>(bytes, layout.insecticide));
    pass->set_insecticide_pounds(at<double>(bytes, layout.insecticide + 8));
  }
}

}  // namespace

// Any format other than 9 is read with the format 8 layout, so the caller must have ruled out the
// rest.
bool read_pass_records(std::string_view block, int format, veltrin::protobuf::SummaryData* out) {
  const Layout& layout = format == 9 ? kV9 : kV8;
  // Two records and two 32-bit numbers: 2 * 12984 + 8 = 25976 bytes for format 8 and 26296 for
  // format 9. A longer block is accepted and its tail ignored; a shorter one fails before out is
  // changed.
  const std::size_t total = 2 * layout.record_bytes + 2 * sizeof(int32_t);
  if (block.size() < total) return false;
  const char* bytes = block.data();
  read_pass(bytes, layout, out->mutable_field());
  // With a zero flag the second record is still present in the block, but last_pass stays unset.
  if (at<int32_t>(bytes, 2 * layout.record_bytes) != 0) read_pass(bytes + layout.record_bytes, layout, out->mutable_last_pass());
  out->set_pass_count(at<uint32_t>(bytes, 2 * layout.record_bytes + sizeof(int32_t)));
  return true;
}

// The 52 bytes are a value and distance pair, three doubles from 16 and three 32-bit times from
// 40. A short block returns false with the field untouched.
bool read_sidedress_record(std::string_view block, veltrin::protobuf::SummaryData_PassData* field) {
  if (block.size() < kSidedressPassRecordBytes) return false;
  const char* bytes = block.data();
  read_value(bytes, 0, field->mutable_speed());
  field->set_distance_planted(at<double>(bytes, 16));
  field->set_acres(at<double>(bytes, 24));
  field->set_units(at<double>(bytes, 32));
  field->set_start_time(at<int32_t>(bytes, 40));
  field->set_end_time(at<int32_t>(bytes, 44));
  field->set_planting_time(at<int32_t>(bytes, 48));
  return true;
}
