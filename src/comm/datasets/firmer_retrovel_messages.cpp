/*
 * Turns one cycle's per-row samples into two protobuf messages. Each builder clamps the row count,
 * takes its stamp from the lowest row with a sample that can date the message, and returns before
 * writing any output if that stamp is not positive. It then appends one element per row to each
 * list, so an element's index is its row. As it only appends, that holds only if the output
 * message arrives with empty lists.
 */
#include "comm/datasets/firmer_retrovel_messages.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "util/entry_at.h"

using veltrin::protobuf::TessikFirmerData;
using veltrin::protobuf::TessikFirmerData_SourceType;

namespace {

constexpr TessikFirmerData_SourceType kNone = veltrin::protobuf::TessikFirmerData_SourceType_SOURCE_TYPE_NONE;
constexpr TessikFirmerData_SourceType kModule = veltrin::protobuf::TessikFirmerData_SourceType_SOURCE_TYPE_MODULE;
constexpr TessikFirmerData_SourceType kNearest = veltrin::protobuf::TessikFirmerData_SourceType_SOURCE_TYPE_NEAREST;

// A record that does not hold the full sample size comes back as an empty one, so callers need
// only held() to tell the two apart.
ModuleRecord sample(std::span<const FirmerRowSamples> rows, int row, FirmerStream stream) {
  const ModuleRecord record = entry_at(rows, row).streams[stream].record;
  return record.held(kFirmerSampleBytes) ? record : ModuleRecord{};
}

bool has_sample(std::span<const FirmerRowSamples> rows, int row, FirmerStream stream) {
  return sample(rows, row, stream).held();
}

// The row whose soil sample row i takes, or -1: i itself, else the nearest
// row of the planter, the lower one on a tie.
int soil_source(std::span<const FirmerRowSamples> rows, int i, int n) {
  if (has_sample(rows, i, kFirmerSoil)) return i;
  // Widens by one row on both sides per pass and ends once both sides are off the planter. For i =
  // 4 and n = 6 it tries 3, 5, 2, 1, 0.
  for (int k = 1; i - k >= 0 || i + k < n; ++k) {
    if (i - k >= 0 && has_sample(rows, i - k, kFirmerSoil)) return i - k;
    if (i + k < n && has_sample(rows, i + k, kFirmerSoil)) return i + k;
  }
  return -1;
}

// Takes the upper ten bits of a 16-bit word, with the index counted in words rather than bytes:
// 0x1234 gives 0x48.
uint32_t word10(const ModuleRecord& record, std::size_t word) { return record.word16(2 * word) >> 6; }

template <typename Details>
void set_source(TessikFirmerData_SourceType type, int row, Details& details) {
  details.set_source_type(type);
  if (type != kNone) details.add_source_rows(row);
}

void add_soil(std::span<const FirmerRowSamples> rows, int i, int n, TessikFirmerData& out) {
  auto* details = out.add_data_row();
  const int source = soil_source(rows, i, n);
  if (source == i) {
    set_source(kModule, i, *details);
  } else if (source >= 0) {
    // A borrowed row names its source twice; its readers expect the pair.
    set_source(kNearest, source, *details);
    details->add_source_rows(source);
  } else {
    details->set_source_type(kNone);
  }
  // The test keeps -1 from being used as a row when no row has soil data.
  const ModuleRecord record = source < 0 ? ModuleRecord{} : sample(rows, source, kFirmerSoil);
  details->set_organic_matter(word10(record, 0));
  details->set_moisture(record.byte(2));
  details->set_uniform_moisture(record.byte(3));
  details->set_signal_quality(record.byte(4));
  details->set_clean_furrow(record.byte(5));
  details->set_cation_exchange_capacity(record.byte(6));
  details->set_temperature(record.byte(7));
}

// Unlike soil data, these streams are not borrowed from a neighbour: a row without a sample gets
// an element marked as having no source.
void add_streams(std::span<const FirmerRowSamples> rows, int i, TessikFirmerData& out) {
  const ModuleRecord normalized = sample(rows, i, kFirmerNormalized);
  auto* norm = out.add_reflectance_normalized_row();
  set_source(normalized.held() ? kModule : kNone, i, *norm);
  norm->set_reflectance_574_nm_normalized(word10(normalized, 0));
  norm->set_reflectance_850_nm_normalized(word10(normalized, 1));
  norm->set_reflectance_940_nm_normalized(word10(normalized, 2));
  norm->set_reflectance_1450_nm_normalized(word10(normalized, 3));

  const ModuleRecord raw = sample(rows, i, kFirmerRaw);
  auto* raw_row = out.add_reflectance_raw_row();
  set_source(raw.held() ? kModule : kNone, i, *raw_row);
  raw_row->set_reflectance_574_nm_raw(word10(raw, 0));
  // Only the first raw word keeps its value in the upper ten bits. The other three use the lower
  // ten, and the last also has the height in its upper six: 0x0C64 is reflectance 100 and height
  // 3.
  raw_row->set_reflectance_850_nm_raw(raw.word16(2) & 0x3FF);
  raw_row->set_reflectance_940_nm_raw(raw.word16(4) & 0x3FF);
  raw_row->set_reflectance_1450_nm_raw(raw.word16(6) & 0x3FF);
  raw_row->set_height_off_target(raw.word16(6) >> 10);

  const ModuleRecord volts = sample(rows, i, kFirmerVolts);
  auto* volts_row = out.add_volts_row();
  set_source(volts.held() ? kModule : kNone, i, *volts_row);
  volts_row->set_volts_574_nm(volts.byte(1));
  volts_row->set_volts_850_nm(volts.byte(2));
  volts_row->set_volts_940_nm(volts.byte(3));
  volts_row->set_volts_940_nm_z(volts.byte(4));
  volts_row->set_volts_1450_nm(volts.byte(5));
  volts_row->set_supply_volts(volts.byte(6));
  volts_row->set_aux_volts(volts.byte(7));
}

}  // namespace

bool build_firmer_data(const CycleRows& cycle, std::span<const FirmerRowSamples> rows, TessikFirmerData& out) {
  const int n = std::clamp(cycle.num_rows, 0, kDataSetMaxRows);
  int64_t stamp = 0;
  for (int row = 0; row < n; ++row) {
    // Only the soil stream dates the message, so a cycle with just reflectance or volts samples
    // builds nothing.
    if (has_sample(rows, row, kFirmerSoil)) {
      stamp = entry_at(rows, row).streams[kFirmerSoil].time_usec;
      break;
    }
  }
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_id(cycle.sequence);
  for (int i = 0; i < n; ++i) {
    add_soil(rows, i, n, out);
    add_streams(rows, i, out);
  }
  return true;
}

bool build_retrovel_data(const CycleRows& cycle, std::span<const RetrovelRowSamples> rows,
                         veltrin::protobuf::RetrovelData& out) {
  const int n = std::clamp(cycle.num_rows, 0, kDataSetMaxRows);
  int64_t stamp = 0;
  for (int row = 0; row < n; ++row) {
    const RetrovelRowSamples samples = entry_at(rows, row);
    // Within a row the diagnostics come before the status, but a lower row with only a status
    // still wins over a higher row's diagnostics.
    if (samples.diagnostics.record.held(kRetrovelDiagnosticsBytes)) {
      stamp = samples.diagnostics.time_usec;
      break;
    }
    if (samples.status.record.held(kRetrovelStatusBytes)) {
      stamp = samples.status.time_usec;
      break;
    }
  }
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_id(cycle.sequence);
  for (int i = 0; i < n; ++i) {
    const RetrovelRowSamples samples = entry_at(rows, i);
    auto* status = out.add_status_row();
    const ModuleRecord& record = samples.status.record;
    // The element is already added, so a row without a status leaves it blank and the rows after
    // it keep their index.
    if (record.held(kRetrovelStatusBytes)) {
      // The raw values carry an offset of 1000, which leaves room for negative loads: raw 1250
      // gives 250 and raw 0 gives -1000.
      status->set_strain_top_lb_x1000(static_cast<int32_t>(record.word16(1)) - 1000);
      status->set_strain_bottom_lb_x1000(static_cast<int32_t>(record.word16(3)) - 1000);
      status->set_average_tension_lb_x1000(static_cast<int32_t>(record.word16(5)) - 1000);
      // The byte counts half percents, so five times it is tenths: 199 gives 995, or 99.5 percent.
      status->set_seed_contact_pct_x10(5u * record.byte(7));
    }
    auto* diagnostics = out.add_diagnostics_row();
    if (samples.diagnostics.record.held(kRetrovelDiagnosticsBytes)) {
      diagnostics->set_voltage_supply_x100(samples.diagnostics.record.word16(1));
    }
  }
  return true;
}
