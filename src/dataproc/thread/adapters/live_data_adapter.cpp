#include "dataproc/thread/adapters/live_data_adapter.h"

#include "companion/remote_display.h"
#include "dataproc/monitors/population_monitor/live_planting_rows.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "platform/clock_source.h"

uint8_t ThreadLiveDataSources::gps_status() { return parts_.objects.gps_monitor.block.indicator; }
int64_t ThreadLiveDataSources::now_us() { return parts_.clock.monotonic_us(); }
bool ThreadLiveDataSources::live_data_suppressed() { return remote_display_is_enabled(); }

void ThreadLiveDataSources::fill_live_planting_rows(veltrin::protobuf::LivePlantingData& message) {
  live_planting_data_fill_population(parts_.population(), message);
}

double ThreadLiveDataSources::field_summary_acres() {
  return parts_.objects.field_summary.acres();
}

double ThreadLiveDataSources::counter_acres(int counter) {
  return counter == 0 ? parts_.objects.counters.counter_a().acres : parts_.objects.counters.counter_b().acres;
}

bool ThreadLiveDataSources::down_force_control_active() {
  return parts_.objects.down_force_control.enabled_and_active();
}

bool ThreadLiveDataSources::sharing_link_sending() { return display_sharing_is_enabled(); }
void ThreadLiveDataSources::remote_display_send(std::span<const uint8_t> body) { ::remote_display_send(body); }

void ThreadLiveDataSources::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}
