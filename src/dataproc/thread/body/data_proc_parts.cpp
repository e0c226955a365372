/*
 * Ties the thread's record to the objects that work beside it and answers questions about both.
 * The accessors read the record at each call and keep no copy, so a changed configuration shows at
 * once. The population context and the field summary also draw on system_info().
 */
#include "dataproc/thread/body/data_proc_parts.h"

#include "config/change_set/config_ref.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/body/data_proc.h"
#include "event/event_bus.h"

// Declaration order matters: objects is given lintrel_inputs, and blocks is given parts of
// objects. The links back, from the inputs to the block and the drives, have to wait for the body,
// when both exist.
DataProcParts::DataProcParts(data_proc& owner, ClockSource& clock_source)
    : record(owner),
      clock(clock_source),
      objects(clock_source, lintrel_inputs),
      blocks(LintrelBlockLinks{clock_source, owner.config.config, system_info(), objects.vr_drive_state.record,
                               objects.gps_monitor.block}),
      performance(clock_source.monotonic_us(), clock_source) {
  lintrel_inputs.set_block(&blocks.lintrel());
  lintrel_inputs.set_drives(&objects.vr_drive_state.record);
}

const veltrin::config::ConfigRef& DataProcParts::config() const { return record.config.config; }
const veltrin::config::PlanterConfig& DataProcParts::planter() const { return record.config.config.config(); }
// Answers from the last format check, so it can lag behind planter().
bool DataProcParts::processed_format() const { return record.format_key.processed_format != 0; }
bool DataProcParts::electric_drives() const { return record.format_key.electric_drives != 0; }

namespace {

// Bit 3 of the system flags: the connectors' last ready report carried its demo bit.
constexpr uint8_t kReadyReportDemoBit = 0x08;
constexpr int32_t kSummarySidedressMode = 2;

}  // namespace

PopulationContext DataProcParts::population_context(int64_t now_us) const {
  const system_info_data& info = system_info();
  PopulationContext context{planter(), objects.vr_drive_state.record};
  context.now_us = now_us;
  context.system_mode = record.system_mode;
  context.system_state = info.system_status;
  // Must be exactly 1, while lnm_any may be any nonzero value.
  context.lintrel_present = info.lnm1_active == 1;
  context.any_lintrel = info.lnm_any != 0;
  // Flags of 0x0A pass the mask, but without demo_mode() the result stays false.
  context.demo = info.demo_mode() && (info.flags & kReadyReportDemoBit) != 0;
  return context;
}

void DataProcParts::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  veltrin::event::EventBus::instance().publish(std::move(event));
}

void DataProcParts::load_field_summary() {
  const system_info_data& info = system_info();
  objects.field_summary.load(record.config, {info.planting_season, info.system_mode == kSummarySidedressMode,
                                             info.demo_mode()});
}
