// The replay of recorded planting data: in the replay modes, each new GPS
// position looks up the field-map record recorded there and feeds it to the
// planting monitors and the GUI blocks as if it had just been measured.
#pragma once

#include <cstdint>

#include "dataproc/replay/replay_state.h"

namespace Comm {
struct GpsFix;
}
namespace veltrin::config {
class PlanterConfig;
}
class ReplayServices;
struct SeedAccumulators;
struct planting_log_data_t;

// The thread's members the replay reads and changes.
struct ReplayFigures {
  SeedAccumulators& seeds;
  int32_t& singulation_not_applicable;
  int32_t& singulation_unstable;
  ReplayState& state;
  int64_t& last_replay_hit_us;
};

// What the step reads of the cycle.
struct ReplayCycle {
  int32_t replay_lookup = 0;
  bool new_position = false;
  int64_t now_us = 0;
  int32_t system_mode = 0;
  bool electric_drives = false;
};

class FieldMapReplay {
 public:
  explicit FieldMapReplay(ReplayServices& services) : services_(services) {}

  void step(const ReplayCycle& cycle, const Comm::GpsFix& position, const veltrin::config::PlanterConfig& config,
            ReplayFigures figures);

 private:
  void nothing_recorded(int64_t now_us, ReplayFigures figures);
  void replay_record(const ReplayCycle& cycle, const planting_log_data_t& record,
                     const veltrin::config::PlanterConfig& config, ReplayFigures figures);

  ReplayServices& services_;
};
