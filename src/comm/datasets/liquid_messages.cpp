/*
 * Builds the two liquid messages from one sequence's records. Both builders take their stamp from
 * first_stamp() and give up if it is not positive. build_kdose_data() walks products and modules
 * and copies the packed status and diagnostics fields; build_row_liquid_data() asks row_rate() for
 * each product and row, which tries the rate rules in order and stops at the first that yields a
 * number. Lists grow only as far as needed, so an element's index is its product, section or row,
 * and skipped ones stay empty.
 */
#include "comm/datasets/liquid_messages.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "FieldMapData.pb.h"
#include "util/entry_at.h"

using veltrin::protobuf::kDoseData;
using veltrin::protobuf::kDoseData_ModuleStatus;
using veltrin::protobuf::kDoseData_ProductData_HDModuleData;
using veltrin::protobuf::kDoseData_ProductData_ModuleData;

namespace {

constexpr int kMaxSections = 54;
constexpr uint32_t kStatusLost = 6;
constexpr uint32_t kStatusNotDetected = 7;
constexpr double kFlowSensorLowK = 57'787.0;  // sensor kind 6
constexpr double kFlowSensorHighK = 7'997.0;  // sensor kind 9

int module_limit(const LiquidSequenceInput& in) { return std::min(in.highest_module + 1, kDataSetMaxModules); }

LiquidModuleRecords module_at(const LiquidSequenceInput& in, int m) { return entry_at(in.modules, m); }

bool held(const StampedRecord& entry) { return entry.record.held(kLiquidRecordBytes); }

// The 32-bit word at byte 4 packs the flow in its low 18 bits and the status in the 3 bits above.
// A flow of 5000 stands for 0.005 at the x1000000 scale.
uint32_t status_code(const ModuleRecord& record) { return bit_field(record.word32(4), 18, 3); }
uint32_t flow_of(const ModuleRecord& record) { return bit_field(record.word32(4), 0, 18); }
bool defined_status(uint32_t code) { return veltrin::protobuf::kDoseData_ModuleStatus_IsValid(static_cast<int>(code)); }
// Codes 6 and 7 are refused even where the enum defines them, so such a module can show its status
// but gives no rate.
bool usable_status(uint32_t code) { return defined_status(code) && code != kStatusLost && code != kStatusNotDetected; }

// Expects at most 12 bits in two's complement: 0x7FF is 2047, 0x800 is -2048 and 0xFFF is -1.
int32_t signed12(uint32_t value) {
  return value >= 0x800 ? static_cast<int32_t>(value) - 0x1000 : static_cast<int32_t>(value);
}

// Returns the stamp of the first record in search order, not the earliest time: modules ascending,
// then products, then the kinds in the array below, with the module's flow sensors last. The
// srm_status record is not searched, so a sequence with nothing else has no stamp.
int64_t first_stamp(const LiquidSequenceInput& in) {
  for (int m = 0; m < module_limit(in); ++m) {
    const LiquidModuleRecords records = module_at(in, m);
    for (int p = 0; p < kLiquidProducts; ++p) {
      const auto product = static_cast<std::size_t>(p);
      // Pump diagnostics count only at module index 0; for other modules the null entry makes the
      // loop pass over them.
      const StampedRecord* const pump_diagnostics = m == 0 ? &records.diagnostics[product] : nullptr;
      const StampedRecord* const pump_diagnostics2 = m == 0 ? &records.diagnostics2[product] : nullptr;
      const std::array<std::pair<const StampedRecord*, std::size_t>, 5> tried{{
          {&records.status[product], kLiquidRecordBytes},
          {&records.hd_status[product], kLiquidRecordBytes},
          {pump_diagnostics, kLiquidRecordBytes},
          {&records.hd_diagnostics[product], kLiquidRecordBytes},
          {pump_diagnostics2, kLiquidDiagnostics2Bytes},
      }};
      for (const auto& [entry, size] : tried) {
        if (entry != nullptr && entry->record.held(size)) return entry->time_usec;
      }
    }
    for (const StampedRecord& sensor : records.flow_sensor) {
      if (sensor.record.held(kFlowSensorBytes)) return sensor.time_usec;
    }
  }
  return 0;
}

// The caller has checked that the status is held and its code defined, which the enum cast relies
// on. Zero readings are left unset, apart from status and supply voltage, and diagnostics are
// optional.
void fill_module(const ModuleRecord& status, const StampedRecord& diagnostics, kDoseData_ProductData_ModuleData& out) {
  out.set_status(static_cast<kDoseData_ModuleStatus>(status_code(status)));
  if (status.byte(1) != 0) out.set_pressure(status.byte(1));
  if (status.word16(2) != 0) out.set_motor_rpm_x100(status.word16(2));
  if (flow_of(status) != 0) out.set_flow_rate_gpf_x1000000(flow_of(status));
  if (!held(diagnostics)) return;
  const ModuleRecord& record = diagnostics.record;
  const uint32_t w1 = record.word32(4);
  out.set_voltage_supply_x10(record.byte(1));
  if ((record.byte(3) & 0x7F) != 0) out.set_flow_stability(record.byte(3) & 0x7F);
  if ((record.byte(4) & 0x7F) != 0) out.set_pressure_stability(record.byte(4) & 0x7F);
  if (bit_field(w1, 8, 12) != 0) out.set_flow_turbine_count(bit_field(w1, 8, 12));
  if (bit_field(w1, 20, 12) != 0) out.set_motor_encoder_count(bit_field(w1, 20, 12));
}

void fill_hd_module(const ModuleRecord& status, const StampedRecord& diagnostics,
                    kDoseData_ProductData_HDModuleData& out) {
  const uint32_t w0 = status.word32(0);
  const uint32_t w1 = status.word32(4);
  out.set_status(static_cast<kDoseData_ModuleStatus>(status_code(status)));
  // Both ball positions are signed 12-bit fields, so 0xFFE means -2.
  const int32_t commanded = signed12(bit_field(w0, 8, 12));
  const int32_t actual = signed12(bit_field(w0, 20, 12));
  if (commanded != 0) out.set_ball_position_commanded(commanded);
  if (actual != 0) out.set_ball_position_actual(actual);
  if (flow_of(status) != 0) out.set_flow_rate_gpf_x1000000(flow_of(status));
  out.set_limit_ball_pos_to_low(bit_field(w1, 22, 1));
  out.set_row_fail_active(bit_field(w1, 23, 1) != 0);
  out.set_pressure(status.byte(7));
  if (!held(diagnostics)) return;
  const ModuleRecord& record = diagnostics.record;
  const uint32_t d1 = record.word32(4);
  out.set_voltage_supply_x10(record.byte(1));
  if (record.byte(2) != 0) out.set_temperature(record.byte(2));
  if ((record.byte(3) & 0x7F) != 0) out.set_flow_stability(record.byte(3) & 0x7F);
  if ((record.byte(4) & 0x7F) != 0) out.set_pressure_stability(record.byte(4) & 0x7F);
  if (bit_field(d1, 8, 12) != 0) out.set_low_flow_count(bit_field(d1, 8, 12));
  if (bit_field(d1, 20, 12) != 0) out.set_total_flow_count(bit_field(d1, 20, 12));
}

// The valid section of a row, or -1.
int section_of_row(const LiquidProductSetup& setup, int row, int module) {
  const int s = entry_at(setup.row_section, row, -1);
  // A row without a module gets no section even if the setup lists one, so row_rate() can only use
  // the product module for it.
  if (module < 0 || s < 0 || s >= kMaxSections || s >= setup.section_count) return -1;
  return s;
}

std::optional<double> flow_sensor_rate(const LiquidSequenceInput& in, const LiquidProductSetup& setup, int row,
                                       const LiquidModuleRecords& records) {
  if (setup.single_row_hd || (setup.flow_sensor != 1 && setup.flow_sensor != 2)) return std::nullopt;
  const ModuleRecord& sensor = records.flow_sensor[static_cast<std::size_t>(setup.flow_sensor - 1)].record;
  // The sensor gives flow over time, not over distance, so the speed in srm_status is needed as
  // well.
  if (!sensor.held(kFlowSensorBytes) || !records.srm_status.record.held(kLiquidSrmStatusBytes)) return std::nullopt;
  const uint16_t kind = sensor.word16(0);
  if ((kind != 6 && kind != 9) || !(setup.row_acres_per_ft > 0.0)) return std::nullopt;
  const bool end_row = row == 0 || row == in.num_rows - 1;
  const double area = end_row ? setup.end_row_factor * setup.row_acres_per_ft : setup.row_acres_per_ft;
  if (!(area > 0.0)) return std::nullopt;
  const double k = kind == 6 ? kFlowSensorLowK : kFlowSensorHighK;
  // For kind 9, a raw 1000 with no adjustment gives 1000 * 5 * 60 / 7997, about 37.5 per minute;
  // an adjustment of 10 raises that to about 41.3.
  const double gallons_per_minute = sensor.word16(2) * 5.0 * 60.0 / k * (1.0 + setup.flow_adjustment_pct / 100.0);
  if (gallons_per_minute < 0.0) return std::nullopt;
  const double speed = bit_field(records.srm_status.record.word16(4), 0, 12) / 100.0 * 60.0;
  // At standstill the rate is 0 rather than a division by zero, and as a real result it stops
  // row_rate() from trying the other rules.
  const double rate = speed > 0.0 ? gallons_per_minute / speed : 0.0;
  return rate / area;
}

std::optional<double> hd_rate(const ModuleRecord& hd_status, double section_acres) {
  if (!hd_status.held(kLiquidRecordBytes) || !usable_status(status_code(hd_status)) || !(section_acres > 0.0)) {
    return std::nullopt;
  }
  // A flow of 3000 over 0.0003 acres per foot gives a rate of 10.
  return flow_of(hd_status) / section_acres / 1'000'000.0;
}

std::optional<double> row_rate(const LiquidSequenceInput& in, int p, int row) {
  const LiquidProductSetup& setup = in.products[static_cast<std::size_t>(p)];
  const int module = entry_at(in.module_of_row, row, -1);
  // A module index above the highest one stored rules out the flow sensor and the row's own HD
  // module, but the search through its section still runs.
  const bool module_applies = module >= 0 && module <= in.highest_module;
  const LiquidModuleRecords records = module_applies ? module_at(in, module) : LiquidModuleRecords{};
  const int s = section_of_row(setup, row, module);
  const double section_acres = s >= 0 ? entry_at(setup.section_acres_per_ft, s, 0.0) : 0.0;
  if (module_applies) {
    if (auto rate = flow_sensor_rate(in, setup, row, records)) return rate;
    if (s >= 0) {
      if (auto rate = hd_rate(records.hd_status[static_cast<std::size_t>(p)].record, section_acres)) return rate;
    }
  }
  if (s >= 0 && section_acres > 0.0) {
    for (int i = 0; i < kDataSetMaxModules; ++i) {
      // The fallback -1 cannot match, as s is at least 0 here. Modules are tried in index order
      // and the first usable one wins.
      if (entry_at(setup.module_section, i, -1) != s) continue;
      if (auto rate = hd_rate(module_at(in, i).hd_status[static_cast<std::size_t>(p)].record, section_acres))
        return rate;
    }
  }
  const ModuleRecord product_status = module_at(in, 0).status[static_cast<std::size_t>(p)].record;
  // Index 0 counts as the product module only when pump_module says so. Its flow is spread over
  // the whole planter, so each row that gets this far has the same rate.
  if (in.pump_module && product_status.held(kLiquidRecordBytes) && usable_status(status_code(product_status)) &&
      setup.planter_acres_per_ft > 0.0) {
    return flow_of(product_status) / setup.planter_acres_per_ft / 1'000'000.0;
  }
  return std::nullopt;
}

}  // namespace

bool build_kdose_data(const LiquidSequenceInput& in, kDoseData& out) {
  const int64_t stamp = first_stamp(in);
  if (stamp <= 0) return false;
  out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
  out.set_sequence_number(in.sequence);
  for (int p = 0; p < kLiquidProducts; ++p) {
    const auto product_index = static_cast<std::size_t>(p);
    for (int m = 0; m < module_limit(in); ++m) {
      const LiquidModuleRecords records = module_at(in, m);
      const StampedRecord& status = records.status[product_index];
      const StampedRecord& hd_status = records.hd_status[product_index];
      // A product is added only once one of its modules has a record; diagnostics alone are enough
      // to add it, but fill nothing.
      if (!held(status) && !held(hd_status) && !held(records.diagnostics[product_index]) &&
          !held(records.hd_diagnostics[product_index])) {
        continue;
      }
      while (out.product_size() <= p) out.add_product();
      auto* product = out.mutable_product(p);
      // The has_module() test lets the lowest module with a valid status fill the entry; later
      // ones do not overwrite it.
      if (!product->has_module() && held(status) && defined_status(status_code(status.record))) {
        fill_module(status.record, records.diagnostics[product_index], *product->mutable_module());
      }
      const int s = entry_at(in.products[product_index].module_section, m, -1);
      // Bounds s before the list is grown to reach it: section 3 on an empty list adds elements 0
      // to 3.
      if (held(hd_status) && defined_status(status_code(hd_status.record)) && s >= 0 && s < kMaxSections) {
        while (product->section_size() <= s) product->add_section();
        fill_hd_module(hd_status.record, records.hd_diagnostics[product_index], *product->mutable_section(s));
      }
    }
  }
  return true;
}

bool build_row_liquid_data(const LiquidSequenceInput& in, veltrin::protobuf::RowLiquidData& out) {
  const int64_t stamp = first_stamp(in);
  if (stamp <= 0) return false;
  const int rows = std::clamp(in.num_rows, 0, kDataSetMaxRows);
  bool any = false;
  for (int p = 0; p < kLiquidProducts; ++p) {
    for (int row = 0; row < rows; ++row) {
      const std::optional<double> rate = row_rate(in, p, row);
      if (!rate || !(*rate >= 0.0)) continue;
      // The stamp and sequence are written with the first rate, so the message is untouched when
      // no row has one.
      if (!any) {
        out.set_monotonic_time_usec(static_cast<uint64_t>(stamp));
        out.set_sequence_number(in.sequence);
        any = true;
      }
      while (out.product_size() <= p) out.add_product();
      auto* product = out.mutable_product(p);
      while (product->row_size() <= row) product->add_row();
      // The list ends at the last row with a rate, so it can be shorter than the planter.
      product->mutable_row(row)->set_flow_rate_gpa(static_cast<float>(*rate));
    }
  }
  return any;
}
