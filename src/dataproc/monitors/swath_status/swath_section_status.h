// The swath section status of the data processing thread: the swath
// controller's flags per controller section, folded into the configured
// swath sections and into per-row flags, and the operator's swath mode and
// per-row section planting commands to the planter control thread. Data
// processing thread only; times are the program clock (µs).
#pragma once

#include <cstdint>
#include <span>

#include "packets/swath_section_status.h"

namespace veltrin::config {
class PlanterConfig;
}

namespace ThreadComm {
struct DcSwathStatePacket;
struct DcSwathControlModePacket;
}  // namespace ThreadComm

inline constexpr int64_t kSwathStateStaleUs = 5'000'000;
inline constexpr int64_t kSwathGuiPeriodUs = 100'000;

struct SwathStatusState {
  SwathSectionStatus record{};
  int64_t last_state_time = 0;
  int64_t last_gui_post = 0;
  bool dirty = false;
  bool first_reset_done = false;
};

void swath_status_process_state(SwathStatusState& state, const ThreadComm::DcSwathStatePacket& packet,
                                const veltrin::config::PlanterConfig& config, int64_t now_us);
void swath_status_process_mode(SwathStatusState& state, const ThreadComm::DcSwathControlModePacket& packet);
// The swath sections and rows from the stored controller flags.
void swath_status_recompute(SwathStatusState& state, const veltrin::config::PlanterConfig& config);
// Every 200 ms: 5 s without a state report drops the controller sections.
void swath_status_tick(SwathStatusState& state, const veltrin::config::PlanterConfig& config, int64_t now_us);
void swath_status_post_gui(SwathStatusState& state, int64_t now_us);
// At the thread's full data reset; the planting commands survive all but the first.
void swath_status_reset(SwathStatusState& state, int64_t now_us);

// Whether swath control is on and a controller section of the copy's
// reported count (at most 54) has flag_a set; for the section panels.
bool swath_status_any_active(const SwathSectionStatus& swath_copy, const veltrin::config::PlanterConfig& config);

// The operator's commands: a mode (0 to 4 accepted while the last reported
// mode is), one row's planting, or every row's (rows beyond the list 0).
void swath_status_set_mode(const SwathStatusState& state, int32_t mode, int64_t now_us);
void swath_status_set_row_planting(SwathStatusState& state, int row, bool planting);
void swath_status_set_all_planting(SwathStatusState& state, std::span<const bool> planting);
