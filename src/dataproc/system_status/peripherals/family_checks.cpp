#include "dataproc/system_status/peripherals/family_checks.h"

#include <cstddef>

#include "PlanterConfig.pb.h"
#include "config/planter/lift_sensor.h"
#include "config_manager/change_classes.h"
#include "dataproc/system_info/system_info_queries.h"
#include "dataproc/system_status/peripherals/lnm_liquid_state.h"
#include "dataproc/system_status/peripherals/periph_log.h"
#include "dataproc/system_status/status_outputs.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;

constexpr int64_t kTenSecondsUs = 10'000'000;
constexpr int64_t kFiveSecondsUs = 5'000'000;
constexpr FamilyRule kIncabRule{kTenSecondsUs, true, kTenSecondsUs, true};
constexpr FamilyRule kLnmRule{kTenSecondsUs, true, kTenSecondsUs, true};
constexpr FamilyRule kNbmRule{kTenSecondsUs, true, kTenSecondsUs, false};
constexpr FamilyRule kCpmRule{kTenSecondsUs, true, kTenSecondsUs, false};
constexpr FamilyRule kSdrmRule{kFiveSecondsUs, true, 0, false};
constexpr FamilyRule kSrmRule{kFiveSecondsUs, false, 0, false};

constexpr int kReadyStatus = 2;
constexpr int kSecondConfigMode = 1;
constexpr int kSidedressMode = 2;
constexpr int kRemoteViewerMode = 3;
constexpr int kLiftSwitchMissingEvent = 405;
constexpr std::size_t kLiftSwitchSensor = 2;  // kind C
constexpr std::size_t kInsecticideFeatureByte = 8;

enum class Family { kIncab, kLnm, kNbm, kCpm, kSdrm, kSrm, kInsecticide };

// number: the LNM (1 or 2) or the slot; unused by the other families.
void log_family_change(Family family, int number, const FamilyStep& step, uint8_t state) {
  if (step.change == FamilyChange::kNone || !periph_log_on()) return;
  const int64_t t = get_current_time_us();
  const int old_state = step.old_state;
  const int new_state = state;
  const char* const kind = step.change == FamilyChange::kLost ? "(lost)" : "(inactive)";
  switch (family) {
    case Family::kIncab:
      debug_printf(DLOG_TS "system_info_data Periph Incab state %d -> %d %s\n", t, old_state, new_state, kind);
      break;
    case Family::kLnm:
      debug_printf(DLOG_TS "system_info_data Periph LNM%d state %d -> %d %s\n", t, number, old_state, new_state, kind);
      break;
    case Family::kNbm:
      debug_printf(DLOG_TS "system_info_data Periph NBM state %d -> %d %s\n", t, old_state, new_state, kind);
      break;
    case Family::kCpm:
      debug_printf(DLOG_TS "system_info_data Periph CPM state %d -> %d %s\n", t, old_state, new_state, kind);
      break;
    case Family::kSdrm:
      debug_printf(DLOG_TS "system_info_data Periph SDRM state %d -> %d %s\n", t, old_state, new_state, kind);
      break;
    case Family::kSrm:
      debug_printf(DLOG_TS "system_info_data Periph SRM %d state %d -> %d %s\n", t, number, old_state, new_state, kind);
      break;
    case Family::kInsecticide:
      debug_printf(DLOG_TS "system_info_data Periph Insecticide %d state %d -> %d %s\n", t, number, old_state,
                   new_state, kind);
      break;
  }
}

bool started_more_than(int64_t since_us, int64_t period_us, int64_t now_us) {
  return since_us != 0 && now_us - since_us > period_us;
}

bool lift_switch_applies(const system_info_data& record, const PlanterConfig& config) {
  return veltrin::config::lift_sensor_calibrated(config) &&
         (record.lnm[0].periph_state == PERIPH_ACTIVE || any_feature_detected(record));
}

bool any_row_lift_switch(const system_info_data& record) {
  for (const RowInfo& row : record.rows) {
    if (row.sensor_present[kLiftSwitchSensor] != 0) return true;
  }
  return false;
}

// A module whose expected flag the configuration holds, learned through
// its editing operation.
struct ConfiguredModule {
  PeriphEntry& entry;
  const FamilyRule& rule;
  Family family;
  ExpectedModule module;
  bool expected;
  bool learn_flag;
};

}  // namespace

FamilyJudging family_judging(const system_info_data& record) {
  FamilyJudging judging;
  judging.presence =
      record.system_status == kReadyStatus && !record.demo_mode() && record.system_mode != kSecondConfigMode;
  judging.learning = judging.presence && record.system_mode != kRemoteViewerMode;
  return judging;
}

FamilyStep check_family_member(PeriphEntry& entry, FamilyTimers& timers, const FamilyRule& rule, bool expected,
                               bool learn_flag, FamilyJudging judging, int64_t now_us) {
  FamilyStep step;
  step.old_state = entry.periph_state;
  if (rule.learns) {
    if (entry.periph_state == PERIPH_ACTIVE && judging.learning) {
      if (timers.active_since_us == 0) {
        timers.active_since_us = now_us;
        step.active_timer_started = true;
      }
      const bool delay_passed =
          rule.learning_delay_us == 0 || started_more_than(timers.active_since_us, rule.learning_delay_us, now_us);
      step.learn = delay_passed && !learn_flag;
    } else {
      timers.active_since_us = 0;
    }
  }
  if ((entry.periph_state == PERIPH_INACTIVE || entry.periph_state == PERIPH_LOST) && judging.presence) {
    if (timers.missing_since_us == 0) timers.missing_since_us = now_us;
    const bool relog = entry.periph_state != PERIPH_LOST || rule.relog_while_lost;
    if (started_more_than(timers.missing_since_us, rule.timeout_us, now_us) && expected && relog) {
      entry.periph_state = PERIPH_LOST;
      step.change = FamilyChange::kLost;
    }
  } else {
    timers.missing_since_us = 0;
  }
  if (entry.periph_state == PERIPH_LOST && !expected) {
    entry.periph_state = PERIPH_INACTIVE;
    step.change = FamilyChange::kInactive;
  }
  return step;
}

namespace {

FamilyStep check_configured(const ConfiguredModule& m, FamilyTimers& timers, StatusOutputs& outputs,
                            const system_info_data& record, int64_t now_us) {
  m.entry.expected = m.expected ? 1 : 0;
  const FamilyStep step =
      check_family_member(m.entry, timers, m.rule, m.expected, m.learn_flag, family_judging(record), now_us);
  log_family_change(m.family, 0, step, m.entry.periph_state);
  if (step.learn) outputs.set_expected(m.module, true);
  return step;
}

}  // namespace

void FamilyChecks::check_incab(system_info_data& record, const PlanterConfig& config, int64_t now_us) {
  const bool expected = config.advanced().incab_module_expected();
  check_configured({record.incab.entry, kIncabRule, Family::kIncab, ExpectedModule::kIncab, expected, expected}, incab_,
                   outputs_, record, now_us);
}

void FamilyChecks::check_lnm(system_info_data& record, const PlanterConfig& config, int64_t now_us) {
  const FamilyJudging judging = family_judging(record);
  const auto& list = config.lintrel().expected();
  std::array<bool, 2> expected{};
  std::array<bool, 2> learn{};
  for (int module = 0; module < 2; ++module) {
    const auto at = static_cast<std::size_t>(module);
    PeriphEntry& entry = record.lnm[at];
    expected[at] = module < list.size() && list.Get(module);
    entry.expected = expected[at] ? 1 : 0;
    const FamilyStep step = check_family_member(entry, lnm_[at], kLnmRule, expected[at], expected[at], judging, now_us);
    log_family_change(Family::kLnm, module + 1, step, entry.periph_state);
    learn[at] = step.learn;
  }
  if (learn[0] || learn[1]) outputs_.set_lintrel_expected(expected[0] || learn[0], expected[1] || learn[1]);
  if (lnm_state_.update_lnm_liquid_state(record)) outputs_.resend_config_group(15);
}

void FamilyChecks::check_nbm(system_info_data& record, const PlanterConfig& config, int64_t now_us) {
  const auto& down_force = config.down_force();
  const bool learned = config.nimbrel().expected();
  const bool expected = ThreadComm::nimbrel_module_expected(config);
  const FamilyStep step =
      check_configured({record.nbm.entry, kNbmRule, Family::kNbm, ExpectedModule::kNimbrel, expected, learned}, nbm_,
                       outputs_, record, now_us);
  if (step.change != FamilyChange::kNone) lnm_state_.send_lnm_liquid_state(record);

  const bool lift_switch_missing =
      started_more_than(nbm_.active_since_us, kTenSecondsUs, now_us) && !any_row_lift_switch(record) &&
      !lift_switch_applies(record, config) && record.lnm[0].periph_state != PERIPH_UPDATING &&
      record.system_mode != kSidedressMode &&
      down_force.down_force_system() != PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  record.rum_event_flags[kLiftSwitchMissingEvent - kRumEventFirstCode] = lift_switch_missing ? 1 : 0;
  if (step.active_timer_started) outputs_.resend_config_group(14);
}

void FamilyChecks::check_cpm(system_info_data& record, const PlanterConfig& config, int64_t now_us) {
  const bool expected = config.planter_control().cpm_expected();
  check_configured({record.cpm, kCpmRule, Family::kCpm, ExpectedModule::kCpm, expected, expected}, cpm_, outputs_,
                   record, now_us);
}

void FamilyChecks::check_sdrm(system_info_data& record, const PlanterConfig& config, int64_t now_us) {
  const bool expected = config.sensors().seed().sdrm_expected();
  check_configured({record.sdrm, kSdrmRule, Family::kSdrm, ExpectedModule::kSdrm, expected, expected}, sdrm_, outputs_,
                   record, now_us);
}

void FamilyChecks::check_srms(system_info_data& record, int64_t now_us) {
  const FamilyJudging judging = family_judging(record);
  for (int srm = 0; srm < kSystemInfoSrms; ++srm) {
    const auto at = static_cast<std::size_t>(srm);
    const bool expected = (record.srm_features[at][0] & 1u) != 0;
    PeriphEntry& entry = record.srm[at];
    const FamilyStep step = check_family_member(entry, srm_[at], kSrmRule, expected, expected, judging, now_us);
    log_family_change(Family::kSrm, srm, step, entry.periph_state);
  }
}

void FamilyChecks::check_insecticide_drives(system_info_data& record, int64_t now_us) {
  const FamilyJudging judging = family_judging(record);
  for (int srm = 0; srm < kSystemInfoSrms; ++srm) {
    const auto at = static_cast<std::size_t>(srm);
    const bool expected = (record.srm_features[at][kInsecticideFeatureByte] & 1u) != 0;
    PeriphEntry& entry = record.insecticide[at];
    const FamilyStep step = check_family_member(entry, insecticide_[at], kSrmRule, expected, expected, judging, now_us);
    log_family_change(Family::kInsecticide, srm, step, entry.periph_state);
  }
}
