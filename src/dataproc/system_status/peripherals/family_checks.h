// The periodic presence checks of the module families: a module the
// configuration expects but that stays silent past its family's timeout
// becomes lost, a lost module no longer expected becomes inactive, and a
// module that keeps answering while not expected is learned into the
// configuration.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/system_info/system_info_data.h"

namespace veltrin::config {
class PlanterConfig;
}
class LnmLiquidState;
class StatusOutputs;

struct FamilyRule {
  int64_t timeout_us;         // silent for more than this: lost
  bool learns;                // an answering module becomes expected
  int64_t learning_delay_us;  // active for more than this first; 0: at once
  bool relog_while_lost;      // the lost line again at each check while lost
};

// Timer starts in thread-clock µs; 0: not running.
struct FamilyTimers {
  int64_t active_since_us = 0;
  int64_t missing_since_us = 0;
};

// Presence is judged while ready, not in demo mode and not in mode 1;
// learning also needs a mode other than 3.
struct FamilyJudging {
  bool presence = false;
  bool learning = false;
};
FamilyJudging family_judging(const system_info_data& record);

enum class FamilyChange { kNone, kLost, kInactive };

struct FamilyStep {
  FamilyChange change = FamilyChange::kNone;
  uint8_t old_state = 0;
  bool learn = false;
  bool active_timer_started = false;
};

// One module's check. expected decides lost and inactive, learn_flag
// whether an answering module is still to be learned.
FamilyStep check_family_member(PeriphEntry& entry, FamilyTimers& timers, const FamilyRule& rule, bool expected,
                               bool learn_flag, FamilyJudging judging, int64_t now_us);

class FamilyChecks {
 public:
  FamilyChecks(StatusOutputs& outputs, LnmLiquidState& lnm_state) : outputs_(outputs), lnm_state_(lnm_state) {}

  void check_incab(system_info_data& record, const veltrin::config::PlanterConfig& config, int64_t now_us);
  void check_lnm(system_info_data& record, const veltrin::config::PlanterConfig& config, int64_t now_us);
  // Also recomputes the system flag of the lift-switch-missing event.
  void check_nbm(system_info_data& record, const veltrin::config::PlanterConfig& config, int64_t now_us);
  void check_cpm(system_info_data& record, const veltrin::config::PlanterConfig& config, int64_t now_us);
  void check_sdrm(system_info_data& record, const veltrin::config::PlanterConfig& config, int64_t now_us);
  // Expected: bit 0 of the SRM's first feature byte.
  void check_srms(system_info_data& record, int64_t now_us);
  // Expected: bit 0 of the SRM's ninth feature byte.
  void check_insecticide_drives(system_info_data& record, int64_t now_us);

 private:
  StatusOutputs& outputs_;
  LnmLiquidState& lnm_state_;
  FamilyTimers incab_;
  std::array<FamilyTimers, 2> lnm_{};
  FamilyTimers nbm_;
  FamilyTimers cpm_;
  FamilyTimers sdrm_;
  std::array<FamilyTimers, kSystemInfoSrms> srm_{};
  std::array<FamilyTimers, kSystemInfoSrms> insecticide_{};
};
