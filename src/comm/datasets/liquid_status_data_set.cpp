/*
 * Files incoming liquid records by product and module, and turns each processed sequence into kept
 * samples, events and table writes. The on_ entries check a message and store it in the set under
 * its sequence; process() then publishes the events, copies the current samples into latest_,
 * refreshes the ground speeds and logs what changed. tick() works from the same kept state and the
 * arrival times, so its time argument must run on the clock behind both the feed times and
 * monotonic_us(). configure() supplies the sections and areas that rates are divided by, so it has
 * to run before rates can appear.
 */
#include "comm/datasets/liquid_status_data_set.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "config_manager/module_row_map.h"
#include "platform/clock_source.h"

namespace Comm {

using Fertility = veltrin::config::PlanterConfig::Fertility;
using Product = Fertility::Product;

namespace {

constexpr double kLiquidSquareFeetPerAcre = 43'560.0;

// Bits of each record that count as a change when they differ.
constexpr uint64_t kLiquidPumpStatusCompared = 0x001F'FFFF'FFFF'FFC0;
// Leaves out bit 53 as well as bits 0 to 5, so an HD status that differs only there is stored
// without causing a log.
constexpr uint64_t kLiquidHdStatusCompared = 0xFFDF'FFFF'FFFF'FFC0;
// Skips byte 2, which the HD mask below includes because log_diagnostics() reports that byte for
// HD modules only. Both masks omit bit 39, the 0x80 that the diagnostics packet strips from word
// 1.
constexpr uint64_t kLiquidPumpDiagnosticsCompared = 0xFFFF'FF7F'7F00'FFC0;
constexpr uint64_t kLiquidHdDiagnosticsCompared = 0xFFFF'FF7F'7FFF'FFC0;
constexpr uint64_t kLiquidDiagnostics2Compared = 0x7FC0;
constexpr uint64_t kLiquidFlowSensorCompared = 0xFFFF'FFFF;

// Bits a silent module's latest samples lose.
constexpr uint64_t kLiquidFlowBits = uint64_t{0x3'FFFF} << 32;
// Together with the flow bits this is word 1 bits 0 to 20, the layout liquid_flow() and
// liquid_module_status() read, so these masks and those readers must change together.
constexpr uint64_t kLiquidStatusBits = uint64_t{7} << 50;
// Covers byte 1, the low seven bits of byte 3 and word 1 bits 0 to 6. Word 1 bits 8 to 31 are
// kept, so the two 12-bit numbers that end a log entry outlive a silence.
constexpr uint64_t kLiquidPumpDiagnosticsMeasured = (uint64_t{0x7F} << 32) | 0x7F00'FF00;
constexpr uint64_t kLiquidHdDiagnosticsMeasured = kLiquidPumpDiagnosticsMeasured | 0xFF'0000;
constexpr uint64_t kLiquidDiagnostics2Measured = 0x7F00;

// Of these three codes only 0 passes liquid_status_gives_rate(): a module that is not dispensing
// gives a real rate of zero, while a lost or undetected one gives no rate.
constexpr uint32_t kLiquidNotDispensing = 0;
constexpr uint32_t kLiquidLost = 6;
constexpr uint32_t kLiquidNotDetected = 7;

// Byte 0 lands in the lowest bits whatever the host's byte order, so the masks above fit the
// record layout: bytes 0x34, 0x12 give 0x1234. A record may have at most 8 bytes, as a longer one
// would shift past the 64 bits.
template <std::size_t Size>
uint64_t liquid_record_bits(const FixedRecord<Size>& record) {
  uint64_t bits = 0;
  for (std::size_t i = 0; i < Size; ++i) bits |= uint64_t{record.bytes[i]} << (8 * i);
  return bits;
}

// Inverse of liquid_record_bits(); bits beyond the record's size are dropped, so a 2-byte record
// keeps the low 16.
template <std::size_t Size>
void liquid_write_bits(FixedRecord<Size>& record, uint64_t bits) {
  for (std::size_t i = 0; i < Size; ++i) record.bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <std::size_t Size>
void liquid_clear_bits(FixedRecord<Size>& record, uint64_t bits) {
  liquid_write_bits(record, liquid_record_bits(record) & ~bits);
}

// Takes the row's current sample as the latest; true when it differs from
// the one it replaces in the compared bits (or replaces none).
template <typename Record, int N>
bool liquid_take(const DataMemberRow<Record, N>& row, std::optional<Record>& latest, uint64_t compared) {
  const Record& current = row.current();
  const bool changed = !latest || ((liquid_record_bits(*latest) ^ liquid_record_bits(current)) & compared) != 0;
  // Stored even when nothing compared has changed, so the next comparison is against the sample
  // just before it and not against the last one logged.
  latest = current;
  return changed;
}

// A silent or reset module's status: lost when it timed out; otherwise
// not dispensing unless it was lost or not detected.
template <typename Record>
void liquid_quiet_status(std::optional<Record>& status, bool timed_out) {
  // A record that has not arrived stays absent; it is not turned into a lost one.
  if (!status) return;
  const uint32_t code = liquid_module_status(status->view());
  // Status 2 with flow 1500 becomes 6 with flow 0 after a timeout, but 0 with flow 0 after a
  // reset. A 7 stays 7 on a reset and becomes 6 on a timeout.
  uint32_t quiet = kLiquidNotDispensing;
  if (timed_out) {
    quiet = kLiquidLost;
  } else if (code == kLiquidLost || code == kLiquidNotDetected) {
    quiet = code;
  }
  liquid_write_bits(*status,
                    (liquid_record_bits(*status) & ~(kLiquidFlowBits | kLiquidStatusBits)) | (uint64_t{quiet} << 50));
}

// Whether no section 0 to 53 holds more than one of the product's rows.
bool liquid_one_row_per_section(const Product& product) {
  std::array<int, kDataSetRows> rows{};
  const int entries = std::min(product.row_section_size(), kDataSetModules);
  for (int k = 0; k < entries; ++k) {
    const int s = product.row_section(k);
    // Section numbers out of range are passed over, not counted, so a product that lists no rows
    // also yields true.
    if (s >= 0 && s < kDataSetRows && ++rows[static_cast<std::size_t>(s)] > 1) return false;
  }
  return true;
}

}  // namespace

// Common path of the five kDose entries: the member pointer selects the record kind's array, while
// the record itself names its product.
template <typename Record, typename Rows>
void LiquidStatusDataSet::offer_product(Rows ProductRows::*rows, int64_t time_usec, int module,
                                        std::span<const uint8_t> message) {
  const auto record = record_from<Record>(message);
  if (!record || module < 0 || module >= kDataSetModules) return;
  const int product = record->array_index();
  if (product >= kLiquidProductCount) return;
  // Raised only after the checks, because max_module() bounds the modules that tick() watches and
  // the text table lists.
  max_module_ = std::max(max_module_, module);
  (products[static_cast<std::size_t>(product)].*rows)[static_cast<std::size_t>(module)].set(record->sequence(),
                                                                                            time_usec, *record);
}

// These records carry the ground speed. take_current() does not count them as being heard, so a
// module that sends nothing else still times out.
void LiquidStatusDataSet::on_srm_status(int64_t time_usec, int module, std::span<const uint8_t> message) {
  const auto record = record_from<SRM_Status>(message);
  if (!record || module < 0 || module >= kDataSetModules) return;
  max_module_ = std::max(max_module_, module);
  srm_status[static_cast<std::size_t>(module)].set(record->sequence(), time_usec, *record);
}

void LiquidStatusDataSet::on_kdose_status(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer_product<SRM_DU_kDoseStatus>(&ProductRows::status, time_usec, module, message);
}

void LiquidStatusDataSet::on_kdose_hd_status(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer_product<SRM_DU_kDoseHDStatus>(&ProductRows::hd_status, time_usec, module, message);
}

void LiquidStatusDataSet::on_kdose_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer_product<SRM_DU_kDoseDiagnostics>(&ProductRows::diagnostics, time_usec, module, message);
}

void LiquidStatusDataSet::on_kdose_hd_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer_product<SRM_DU_kDoseHDDiagnostics>(&ProductRows::hd_diagnostics, time_usec, module, message);
}

void LiquidStatusDataSet::on_kdose_diagnostics2(int64_t time_usec, int module, std::span<const uint8_t> message) {
  offer_product<SRM_DU_kDoseDiagnostics2>(&ProductRows::diagnostics2, time_usec, module, message);
}

void LiquidStatusDataSet::on_aux_sensor(int sequence, int64_t time_usec, int module, int slot,
                                        std::span<const uint8_t> reading) {
  const auto record = record_from<SRM_AuxStatusSensor>(reading);
  if (!record || module < 0 || module >= kDataSetModules || slot < 0 || slot >= kFlowSensorSlots) return;
  max_module_ = std::max(max_module_, module);
  // The sequence comes from the carrying message, so it is masked here, whereas the other entries
  // take it from the record.
  flow_sensors[static_cast<std::size_t>(slot)][static_cast<std::size_t>(module)].set(sequence & kSequenceMask,
                                                                                     time_usec, *record);
}

// Uses -1 for the section indices because 0 is a real section. With slot -1 and zero areas,
// latest_rate() then finds no rate for the product.
void SrmKDoseStatusProcessor::ProductSetup::clear() {
  flow_sensor_slot = -1;
  one_row_per_section = false;
  row_section.fill(-1);
  module_section.fill(-1);
  modules_in_section.fill(0.0);
  section_acres_per_foot.fill(0.0);
  planter_acres_per_foot = 0.0;
}

SrmKDoseStatusProcessor::SrmKDoseStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                                                 const ThreadComm::ModuleRowMap& row_map)
    : set_(registry, *this), clock_(clock), poster_(poster), row_map_(row_map) {
  // Modules start as stale so that tick() does not report the loss of one that has yet to be
  // heard.
  stale_.fill(true);
  // Unknown speed is -1, since 0 means standing still and gives a valid zero rate.
  ground_speed_fpm_.fill(-1.0);
  for (ProductSetup& product : products_) product.clear();
  set_.reset();
}

void SrmKDoseStatusProcessor::reset() {
  // Not a timeout, so a dispensing module becomes not dispensing instead of lost. Once the highest
  // module is forgotten, tick() has none to check until a new message is accepted.
  for (int m = 0; m < kDataSetModules; ++m) clear_module(m, false);
  set_.forget_max_module();
  set_.reset();
}

void SrmKDoseStatusProcessor::configure(const veltrin::config::PlanterConfig& config) {
  const Fertility& fertility = config.fertility();
  // Must be set before configure_product(), which uses it to find the last row and to share out
  // the planter width.
  row_count_ = static_cast<int>(config.planter().num_rows());
  const int configured = std::min(fertility.product_size(), kLiquidProductCount);
  if (veltrin::config::liquid_application_configured(fertility)) {
    for (int p = 0; p < configured; ++p) configure_product(config, p);
  }
  for (int p = 0; p < configured; ++p) {
    const Product& product = fertility.product(p);
    // Where this holds, latest_rate() ignores the flow sensor and relies on the status records.
    products_[static_cast<std::size_t>(p)].one_row_per_section =
        fertility.fertility_system() == Fertility::FERTILITY_SYSTEM_KDOSE_HD &&
        product.control_style() == Product::CONTROL_STYLE_KDOSE_HD && liquid_one_row_per_section(product);
  }
  // Spacing in inches becomes acres per foot travelled: 30 in is 2.5 ft, and 2.5 / 43560 is about
  // 0.0000574.
  row_acres_per_foot_ = config.planter().effective_row_spacing() / 12.0 / kLiquidSquareFeetPerAcre;
  for (int p = configured; p < kLiquidProductCount; ++p) products_[static_cast<std::size_t>(p)].clear();
}

void SrmKDoseStatusProcessor::configure_product(const veltrin::config::PlanterConfig& config, int p) {
  const Product& product = config.fertility().product(p);
  const double width = config.planter().effective_planter_width();
  ProductSetup& setup = products_[static_cast<std::size_t>(p)];
  setup.flow_adjust_pct = static_cast<int8_t>(product.flow_rate_adjustment_pct());
  setup.row_section.fill(-1);
  switch (product.end_row_rate_adjustment()) {
    case Product::END_ROW_RATE_ADJUSTMENT_HALF:
      setup.end_row_factor = 0.5;
      break;
    case Product::END_ROW_RATE_ADJUSTMENT_1_5X:
      setup.end_row_factor = 1.5;
      break;
    default:
      setup.end_row_factor = 1.0;
      break;
  }
  setup.modules_in_section.fill(0.0);
  setup.section_acres_per_foot.fill(0.0);
  setup.planter_acres_per_foot = width / kLiquidSquareFeetPerAcre;
  switch (product.row_monitor_module()) {
    case Product::ROW_MONITOR_MODULE_MERIDOX_1:
      setup.flow_sensor_slot = 0;
      break;
    case Product::ROW_MONITOR_MODULE_MERIDOX_2:
      setup.flow_sensor_slot = 1;
      break;
    default:
      setup.flow_sensor_slot = -1;
      break;
  }
  const int listed = std::min(product.row_section_size(), kDataSetModules);
  // Planter width counted in row shares, with the two end rows weighted. For 24 rows at factor 0.5
  // it is 22 + 1 = 23; a section of rows 0 to 11 weighs 11.5, so it gets half the width.
  const double divisor = (row_count_ - 2) + 2.0 * setup.end_row_factor;
  for (int m = 0; m < kDataSetModules; ++m) {
    auto& module_section = setup.module_section[static_cast<std::size_t>(m)];
    module_section = -1;
    const std::optional<int> row = ThreadComm::module_to_row(row_map_, m);
    // Modules without a usable row or section keep the -1 just written and add nothing to a
    // section.
    if (!row || *row < 0 || *row >= kDataSetRows || *row >= product.row_section_size()) continue;
    const int s = product.row_section(*row);
    if (s < 0 || s >= static_cast<int>(product.section_count()) || s >= kDataSetRows) continue;
    const auto section = static_cast<std::size_t>(s);
    setup.row_section[static_cast<std::size_t>(*row)] = s;
    module_section = s;
    setup.modules_in_section[section] += 1.0;
    // The area is worked out at the section's first module; later modules only raise the module
    // count.
    if (setup.section_acres_per_foot[section] != 0.0) continue;
    double weight = 0.0;
    for (int k = 0; k < listed; ++k) {
      if (product.row_section(k) != s) continue;
      // Counts the rows listed for the section, with or without a module, whereas
      // modules_in_section counts mapped modules only.
      weight += (k == 0 || k == row_count_ - 1) ? setup.end_row_factor : 1.0;
    }
    // A single row at factor 0.5 makes the divisor -1 + 1 = 0; the section then takes the full
    // width.
    const double share = divisor > 0.0 ? weight / divisor : 1.0;
    setup.section_acres_per_foot[section] = width * share / kLiquidSquareFeetPerAcre;
  }
}

void SrmKDoseStatusProcessor::process(LiquidStatusDataSet& set) {
  const int64_t now = clock_.monotonic_us();
  // Events are built from the set's own samples, so they do not depend on latest_ being updated
  // first.
  publish_events(set);
  Changes changes;
  for (int m = 0; m < kDataSetModules; ++m) {
    const Changes module_changes = take_current(set, m);
    changes.status = changes.status || module_changes.status;
    changes.diagnostics = changes.diagnostics || module_changes.diagnostics;
    const auto& srm_status = set.srm_status[static_cast<std::size_t>(m)];
    if (srm_status.has_current()) {
      // Hundredths of a foot per second to feet per minute: 880 is 8.8 ft/s, or 528 ft/min.
      ground_speed_fpm_[static_cast<std::size_t>(m)] =
          bit_field(srm_status.current().view().word16(4), 0, 12) / 100.0 * 60.0;
    }
  }
  // Logging waits until the loop has finished, because one table covers all modules and its rates
  // use the speeds just stored. A change of speed alone does not cause a log.
  if (changes.status) log_status(now);
  if (changes.diagnostics) log_diagnostics(now);
}

SrmKDoseStatusProcessor::Changes SrmKDoseStatusProcessor::take_current(const LiquidStatusDataSet& set, int m) {
  const auto module = static_cast<std::size_t>(m);
  Changes changes;
  bool heard = false;
  const auto take = [&](const auto& row, auto& latest, uint64_t compared, bool& changed) {
    if (!row.has_current()) return;
    // liquid_take() must stand on the left: with the operands swapped, a change already found
    // would short-circuit the call and leave the newer sample unstored.
    changed = liquid_take(row, latest, compared) || changed;
    last_rx_time_[module] = row.current_time();
    heard = true;
  };
  for (int p = 0; p < kLiquidProductCount; ++p) {
    const LiquidStatusDataSet::ProductRows& rows = set.products[static_cast<std::size_t>(p)];
    Latest& kept = latest(m, p);
    take(rows.status[module], kept.status, kLiquidPumpStatusCompared, changes.status);
    take(rows.hd_status[module], kept.hd_status, kLiquidHdStatusCompared, changes.status);
    take(rows.diagnostics[module], kept.diagnostics, kLiquidPumpDiagnosticsCompared, changes.diagnostics);
    take(rows.hd_diagnostics[module], kept.hd_diagnostics, kLiquidHdDiagnosticsCompared, changes.diagnostics);
    take(rows.diagnostics2[module], kept.diagnostics2, kLiquidDiagnostics2Compared, changes.diagnostics);
  }
  for (int i = 0; i < kFlowSensorSlots; ++i) {
    // The second index of latest() is the sensor slot here, not the product, so there may be no
    // more slots than products.
    take(set.flow_sensors[static_cast<std::size_t>(i)][module], latest(m, i).flow_sensor, kLiquidFlowSensorCompared,
         changes.status);
  }
  if (heard) stale_[module] = false;
  return changes;
}

void SrmKDoseStatusProcessor::tick(int64_t now_usec, bool log_periodically) {
  bool timed_out = false;
  for (int m = 0; m <= std::min(set_.max_module(), kDataSetModules - 1); ++m) {
    const auto module = static_cast<std::size_t>(m);
    // Exactly 2,000,000 us counts as silent. A module already stale is skipped, so one silence is
    // reported once, until take_current() hears the module again.
    if (stale_[module] || now_usec - last_rx_time_[module] < kSilenceUsec) continue;
    clear_module(m, true);
    stale_[module] = true;
    timed_out = true;
  }
  if (timed_out) {
    log_status(now_usec);
    log_diagnostics(now_usec);
    // Both tables have just been written, so the periodic check has nothing to add.
    return;
  }
  if (!log_periodically) return;
  if (now_usec - last_status_log_ > kLogPeriodUsec) log_status(now_usec);
  if (now_usec - last_diagnostics_log_ > kLogPeriodUsec) log_diagnostics(now_usec);
}

void SrmKDoseStatusProcessor::clear_module(int m, bool timed_out) {
  for (int p = 0; p < kLiquidProductCount; ++p) {
    Latest& kept = latest(m, p);
    liquid_quiet_status(kept.status, timed_out);
    liquid_quiet_status(kept.hd_status, timed_out);
    if (kept.diagnostics) liquid_clear_bits(*kept.diagnostics, kLiquidPumpDiagnosticsMeasured);
    if (kept.hd_diagnostics) liquid_clear_bits(*kept.hd_diagnostics, kLiquidHdDiagnosticsMeasured);
    if (kept.diagnostics2) liquid_clear_bits(*kept.diagnostics2, kLiquidDiagnostics2Measured);
    // A zeroed reading has kind 0, which latest_rate() does not accept, so the rate falls through
    // to the status records.
    if (kept.flow_sensor) kept.flow_sensor->bytes.fill(0);
  }
  ground_speed_fpm_[static_cast<std::size_t>(m)] = -1.0;
}

}  // namespace Comm
