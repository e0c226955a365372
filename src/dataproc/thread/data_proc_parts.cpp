/*
 * Ties the thread's parts to its record and clock. The configuration and format questions are
 * answered from the record at each call, so a change in the record shows at once, with no second
 * copy to keep in step.
 */
#include "dataproc/thread/data_proc_parts.h"

#include "config/config_ref.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/data_proc.h"
#include "event/event_bus.h"

// The performance work gets the clock twice: one monotonic reading as its starting time, and the
// source itself.
DataProcParts::DataProcParts(data_proc& owner, ClockSource& clock_source)
    : record(owner),
      clock(clock_source),
      blocks(LintrelBlockLinks{clock_source, owner.config.config, system_info(), objects.vr_drive_status,
                               objects.gps_monitor.block}),
      performance(clock_source.monotonic_us(), clock_source) {}

const veltrin::config::ConfigRef& DataProcParts::config() const { return record.config.config; }
const veltrin::config::PlanterConfig& DataProcParts::planter() const { return record.config.config.config(); }
// The format key holds numbers, not flags: any nonzero value counts as true.
bool DataProcParts::processed_format() const { return record.format_key.processed_format != 0; }
bool DataProcParts::electric_drives() const { return record.format_key.electric_drives != 0; }

void DataProcParts::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  veltrin::event::EventBus::instance().publish(std::move(event));
}
