#include "dataproc/thread/adapters/field_map_adapter.h"

#include <algorithm>
#include <cstring>

#include "dataproc/module_blocks/diagnostics_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "fieldmap/planting_log_data.h"
#include "packets/planter_location_block.h"

uint32_t ThreadFieldMapServices::field_summary_pass_count() { return parts_.objects.field_summary.pass_count(); }

DownForceRecordFigures ThreadFieldMapServices::down_force_figures() {
  const DownForceSupervisor& control = parts_.objects.down_force_control;
  DownForceRecordFigures figures;
  figures.enabled_and_running = control.enabled_and_active();
  figures.hold = control.block().boundary_hold != 0;
  return figures;
}

// The connector's two supply voltages of the diagnostics block.
TkVoltageReading ThreadFieldMapServices::tk_voltage(int slot) {
  const GuiDiagnosticsBlock& block = parts_.blocks.diagnostics().block();
  if (slot < 0 || slot >= static_cast<int>(std::size(block.tk))) return {};
  return {block.tk[slot].a, block.tk[slot].c};
}

LintrelPresence ThreadFieldMapServices::lintrel_presence() {
  const system_info_data& info = system_info();
  return {info.lnm[0].periph_state == PERIPH_ACTIVE, info.lnm[1].periph_state == PERIPH_ACTIVE, info.lnm_any != 0};
}

bool ThreadFieldMapServices::cpm_reported() { return (system_info().cpm.periph_state & 0x03) != 0; }

// The first and third exit elements of the planter location record.
PlanterBarPoints ThreadFieldMapServices::planter_bar_points() {
  PlanterLocationBlock block;
  static_assert(sizeof block <= sizeof parts_.record.planter_location);
  std::memcpy(&block, parts_.record.planter_location.data(), sizeof block);
  PlanterBarPoints points;
  points.left = {block.extra_elements[0].x, block.extra_elements[0].y};
  points.right = {block.extra_elements[2].x, block.extra_elements[2].y};
  points.zoom = static_cast<uint32_t>(block.zoom);
  return points;
}

void ThreadFieldMapServices::copy_lintrel_legacy(planting_log_data_t& record, int blocks) {
  const int count = std::clamp(blocks, 0, static_cast<int>(std::size(record.lintrel)));
  for (int n = 0; n < count; ++n) {
    parts_.blocks.copy_lintrel_legacy(n, std::span<uint8_t, ModuleBlockFeeds::kLintrelLegacyBlockBytes>(
                                             record.lintrel[n], ModuleBlockFeeds::kLintrelLegacyBlockBytes));
  }
}

int ThreadFieldMapServices::pop_cpm_samples(std::span<uint8_t, kRecordCpmSampleBytes> destination) {
  return parts_.blocks.pop_cpm_samples(destination);
}

void ThreadFieldMapServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}
