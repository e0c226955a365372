// The data processing thread's record and the objects it owns besides it:
// what the thread's adapters of the other parts' services work on.
#pragma once

#include <cstdint>
#include <memory>

#include "dataproc/gui_feeds/row_quality_blocks.h"
#include "dataproc/health_checks/audio_codec_check.h"
#include "dataproc/health_checks/forced_event.h"
#include "dataproc/module_blocks/module_blocks.h"
#include "dataproc/routing/neighbour_objects.h"
#include "dataproc/seeds/seed_reports.h"
#include "dataproc/thread/adapters/lintrel_inputs_adapter.h"
#include "dataproc/thread/performance/performance_reporting.h"

class ClockSource;
class data_proc;

namespace veltrin::config {
class ConfigRef;
class PlanterConfig;
}  // namespace veltrin::config

namespace veltrin::event {
class EventObject;
}

struct DataProcParts {
  DataProcParts(data_proc& owner, ClockSource& clock_source);

  data_proc& record;
  ClockSource& clock;
  ThreadLintrelInputs lintrel_inputs;
  NeighbourObjects objects;
  ModuleBlocks blocks;
  RowQualityBlocks quality;
  LiftStateSender lift_sender;
  PerformanceReporting performance;
  AudioCodecCheck audio_codec;
  ForcedEvent forced_event;

  const veltrin::config::ConfigRef& config() const;
  const veltrin::config::PlanterConfig& planter() const;
  const population_status_t& population() const { return objects.population_monitor.record(); }
  // What the population monitors work with now.
  PopulationContext population_context(int64_t now_us) const;
  // Electric row drives or Kalvorn down force, as the cycle last found.
  bool processed_format() const;
  bool electric_drives() const;
  static void publish(std::shared_ptr<veltrin::event::EventObject> event);
  // Loads the field summary of the selected field, crop year and mode.
  void load_field_summary();
};
