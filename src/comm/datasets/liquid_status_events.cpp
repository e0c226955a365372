// The liquid set's data events of one processed sequence, built from the
// sequence's samples by the liquid message builders.
#include <memory>

#include "comm/datasets/data_events_gate.h"
#include "comm/datasets/data_set_events.h"
#include "comm/datasets/liquid_messages.h"
#include "comm/datasets/liquid_status_data_set.h"
#include "config_manager/module_row_map.h"
#include "event/event_bus.h"

namespace Comm {

namespace {

// A row without a sample in the current sequence gives an empty record, so the events do not carry
// over older samples the way latest_ does.
template <typename Record, int N>
StampedRecord liquid_current(const DataMemberRow<Record, N>& row) {
  if (!row.has_current()) return {};
  return {row.current().view(), row.current_time()};
}

}  // namespace

void SrmKDoseStatusProcessor::publish_events(const LiquidStatusDataSet& set) const {
  // Checked first, so that no record is gathered while data events are switched off.
  if (!data_events_enabled()) return;
  std::array<LiquidModuleRecords, kDataSetModules> modules{};
  for (int m = 0; m < kDataSetModules; ++m) {
    const auto module = static_cast<std::size_t>(m);
    LiquidModuleRecords& records = modules[module];
    records.srm_status = liquid_current(set.srm_status[module]);
    for (std::size_t p = 0; p < kLiquidProductCount; ++p) {
      const LiquidStatusDataSet::ProductRows& rows = set.products[p];
      records.status[p] = liquid_current(rows.status[module]);
      records.hd_status[p] = liquid_current(rows.hd_status[module]);
      records.diagnostics[p] = liquid_current(rows.diagnostics[module]);
      records.hd_diagnostics[p] = liquid_current(rows.hd_diagnostics[module]);
      records.diagnostics2[p] = liquid_current(rows.diagnostics2[module]);
    }
    for (std::size_t i = 0; i < kFlowSensorSlots; ++i)
      records.flow_sensor[i] = liquid_current(set.flow_sensors[i][module]);
  }
  std::array<int, kDataSetRows> module_of_row{};
  // Rows without a valid module get -1, since 0 is a real module index.
  for (int r = 0; r < kDataSetRows; ++r) module_of_row[static_cast<std::size_t>(r)] = mapped_module(r).value_or(-1);

  LiquidSequenceInput input;
  input.sequence = static_cast<uint32_t>(set.current_sequence());
  input.num_rows = row_count_;
  input.highest_module = set.max_module();
  input.modules = modules;
  input.module_of_row = module_of_row;
  // Taken from the row map's first_module, the same setting that lets latest_rate() and
  // log_status() treat module 0 as the pump.
  input.pump_module = row_map_.first_module;
  for (std::size_t p = 0; p < kLiquidProductCount; ++p) {
    const ProductSetup& product = products_[p];
    LiquidProductSetup& out = input.products[p];
    out.module_section = product.module_section;
    out.row_section = product.row_section;
    // The full array size, not the configured number of sections; entries no module belongs to
    // have an area of 0.
    out.section_count = kDataSetRows;
    out.section_acres_per_ft = product.section_acres_per_foot;
    out.row_acres_per_ft = row_acres_per_foot_;
    out.planter_acres_per_ft = product.planter_acres_per_foot;
    out.end_row_factor = product.end_row_factor;
    out.flow_adjustment_pct = product.flow_adjust_pct;
    // Shifts the slot so that 0 means no sensor: -1 becomes 0, slot 0 becomes 1 and slot 1 becomes
    // 2.
    out.flow_sensor = product.flow_sensor_slot + 1;
    out.single_row_hd = product.one_row_per_section;
  }

  auto kdose = std::make_shared<veltrin::event::kDoseDataEvent>();
  // A failed build ends the method, so row data is not published without the kDose event of the
  // same sequence.
  if (!build_kdose_data(input, kdose->message())) return;
  veltrin::event::EventBus::instance().publish(kdose);
  auto rows = std::make_shared<veltrin::event::RowLiquidDataEvent>();
  // Built from the same input after the first event has gone out; if this build fails, the kDose
  // event stands alone.
  if (build_row_liquid_data(input, rows->message())) veltrin::event::EventBus::instance().publish(rows);
}

}  // namespace Comm
