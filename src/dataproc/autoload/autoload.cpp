// The auto-load's life: configuration, load timing, the loop-pass step that
// starts, follows and ends a load, the quick start and the state report.
#include "dataproc/autoload/autoload.h"

#include <algorithm>
#include <cinttypes>
#include <limits>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/drives/insecticide_drive.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "dataproc/autoload/autoload_ids.h"
#include "dataproc/autoload/autoload_mode_packet.h"
#include "dataproc/swath/autoload_row_states.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "packets/comm_in_srm_packets.h"
#include "platform/clock.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// Drives and serial drives past these counts have no part in the load timing.
constexpr int kAutoloadTimedDriveSections = 6;
constexpr int kAutoloadTimedSerialDrives = 4;
constexpr double kAutoloadSquareFeetPerAcre = 43560.0;
constexpr double kAutoloadFeetPerSecondPerMph = 5280.0 / 3600.0;
// Load time-out: 1.5 meter revolutions, at least 5.5 s with serial drives.
constexpr double kAutoloadLoadRevolutionsUs = 1'500'000.0;
constexpr int64_t kAutoloadSerialDriveLoadTimeoutUs = 5'500'000;
constexpr int64_t kAutoloadElectricUserModeAfterUs = 500'000;
constexpr int64_t kAutoloadUserModeAfterUs = 2'000'000;
constexpr int64_t kAutoloadElectricAutoEndUs = 10'000'000;
constexpr int64_t kAutoloadHybridAutoEndUs = 20'000'000;
constexpr int64_t kAutoloadQuickStartOnUs = 8'000'000;
constexpr int kAutoloadAutomaticControlMode = 2;
constexpr int kAutoloadLiquidSystemMode = 2;
constexpr int kAutoloadLoadStateQuickStart = 4;

bool autoload_debug_on() { return opt::d_planter_control != 0 || opt::d_detailed_log != 0; }

// value rounded to the nearest integer, held within the type's range.
template <typename Int>
Int autoload_bounded_round(double value) {
  // For int64_t this constant rounds up to 2^63, so the comparison must be >=: a value that large
  // would overflow the cast. Adding 0.5 and cutting rounds correctly only for values that are not
  // negative, such as 2.6 to 3.
  constexpr double kMax = static_cast<double>(std::numeric_limits<Int>::max());
  return value >= kMax ? std::numeric_limits<Int>::max() : static_cast<Int>(value + 0.5);
}

}  // namespace

Autoload::Autoload(AutoloadOutputs& outputs, ClockSource& clock) : outputs_(outputs), clock_(clock) { init(); }

// Resets the state but keeps config_. The fields derived from the configuration are set again only
// by apply_config.
void Autoload::init() {
  s_ = AutoloadState{};
  s_.section_loading.fill(1);
  s_.drive_loading.fill(1);
}

void Autoload::free() { config_ = veltrin::config::ConfigRef{}; }

const PlanterConfig& Autoload::planter_config() const { return config_.config(); }

// The size of row_active is checked besides num_rows, because the indexed protobuf accessor needs
// an index within the list.
bool Autoload::row_active(int row) const {
  const auto& planter = planter_config().planter();
  return row >= 0 && row < kAutoloadRows && static_cast<uint32_t>(row) < planter.num_rows() &&
         row < planter.row_active_size() && planter.row_active(row);
}

bool Autoload::drive_carries_product(int drive) const {
  return drive >= 0 && drive < kAutoloadTimedDriveSections &&
         veltrin::config::is_liquid_or_granular_drive(planter_config(), drive);
}

void Autoload::apply_config(veltrin::config::ConfigRef config) {
  config_ = std::move(config);
  const PlanterConfig& planter = planter_config();
  s_.electric_drive = ThreadComm::has_electric_drives(planter) ? 1 : 0;
  s_.hybrid_drive = veltrin::config::is_kprism_or_wprism_drive(planter) ? 1 : 0;
  s_.insecticide_drive = veltrin::config::has_insecticide_drive(planter) ? 1 : 0;
  // In single mode the drive moves from hybrid_drive to single_meter_hybrid, so the two are never
  // both 1. Later tests then treat it as not hybrid; an electric automatic load, for instance,
  // ends after 10 s and not 20 s.
  if (s_.hybrid_drive != 0 && planter.variable_rate().ksort_hybrid_mode() ==
                                  veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE) {
    s_.single_meter_hybrid = 1;
    s_.hybrid_drive = 0;
  } else {
    s_.single_meter_hybrid = 0;
  }
  if (s_.hybrid_drive == 0) s_.row_meter.fill(0);
  s_.default_speed = s_.electric_drive != 0 ? planter.variable_rate().autoload_speed() : 3.0f;
  // A running calibration keeps the speed it has; otherwise the default applies at once.
  if (s_.cal_id == 0) s_.speed = s_.default_speed;
  // Makes the next update() send the mode and speed even if no load starts or ends. The timing is
  // computed after this point because it depends on the speed.
  s_.speed_changed = 1;
  update_load_timing();
}

void Autoload::update_load_timing() {
  const PlanterConfig& planter = planter_config();
  s_.seed_interval_ms = 0;
  // With no section or serial drive that counts, this stays 0 and a load that is not liquid is
  // timed out at the first pass after its start.
  s_.load_timeout = 0;
  const auto& sections = veltrin::config::active_drive_sections(planter);
  const int section_count = std::min(sections.size(), kAutoloadTimedDriveSections);
  for (int i = 0; i < section_count; ++i) {
    const DriveSection& section = sections.Get(i);
    if (section.state() != DriveSection::VR_DRIVE_STATE_SEEDING || section.seeds_per_revolution() == 0) continue;
    const double population = veltrin::config::drive_section_tank_population_sum(section);
    // Seeds per second is speed times seeds per foot of row. At 3 mph, 43560 seeds per acre and 12
    // inch rows there is 1 seed per foot, so 4.4 seeds per second and an interval of 227 ms. With
    // 44 seeds per revolution that is 0.1 revolutions per second and a time-out of 15 s.
    const double seeds_per_second =
        s_.speed * (population / kAutoloadSquareFeetPerAcre * planter.planter().effective_row_spacing() / 12.0) *
        kAutoloadFeetPerSecondPerMph;
    // A zero speed or population would divide by zero; such a section adds nothing to the maxima.
    if (seeds_per_second > 0.0) {
      s_.seed_interval_ms = std::max(s_.seed_interval_ms, autoload_bounded_round<int>(1000.0 / seeds_per_second));
    }
    const double revolutions_per_second = seeds_per_second / section.seeds_per_revolution();
    if (revolutions_per_second > 0.0) {
      const double timeout = kAutoloadLoadRevolutionsUs / revolutions_per_second;
      const int64_t bounded = timeout >= static_cast<double>(std::numeric_limits<int64_t>::max())
                                  ? std::numeric_limits<int64_t>::max()
                                  : static_cast<int64_t>(timeout);
      // The longest time wins, so the slowest section sets the time-out for all.
      s_.load_timeout = std::max(s_.load_timeout, bounded);
    }
  }
  const auto& serials = veltrin::config::active_serial_drives(planter);
  const int serial_count = std::min(serials.size(), kAutoloadTimedSerialDrives);
  for (int i = 0; i < serial_count; ++i) {
    if (serials.Get(i).state() == SerialDrive::VR_SERIAL_STATE_ENABLED) {
      // A floor, not an addition: 4 s from the sections becomes 5.5 s, while 15 s stays.
      s_.load_timeout = std::max(s_.load_timeout, kAutoloadSerialDriveLoadTimeoutUs);
    }
  }
}

// One pass starts a load, or follows and perhaps ends the running one, but never both, so a new
// load is first followed in the next pass. The row work, the quick start and the outputs come
// after that and see the state as this pass leaves it.
void Autoload::update(int ready, int inhibit, int release, int system_mode, int* control_mode,
                      AutoloadRowStates& swath_state) {
  const int64_t now = clock_.monotonic_us();
  s_.system_mode = system_mode;
  const int cal_auto = calibration_id_traits(s_.cal_id).has(kLoadsByItself) ? 1 : 0;
  if (s_.cal_id != 0 && autoload_debug_on()) {
    debug_printf(DLOG_TS "Autoload active_cal=%d sta=%d\n", get_current_time_us(), s_.cal_id, cal_auto);
  }
  bool changed = false;
  if ((ready != 0 || cal_auto != 0) && inhibit == 0 && s_.active == 0 && s_.done == 0) {
    start_load(now, control_mode, swath_state);
    changed = true;
  } else if (s_.active != 0) {
    const int64_t elapsed = now - s_.start_time;
    s_.timed_out = s_.liquid == 0 && elapsed >= s_.load_timeout ? 1 : 0;
    // A calibration's load, held by the operator on drives that report no
    // meter status, has loaded once its drives turned their load revolutions.
    if (s_.cal_id != 0 && s_.electric_drive == 0 && s_.auto_mode == 0 && s_.timed_out != 0) s_.load_complete = 1;
    // Taken before follow_operator, so it rests on the mode in which the pass began. The time
    // counts from the start of the load, not from the release.
    const bool end_by_time = s_.electric_drive != 0 && s_.auto_mode != 0 &&
                             elapsed >= (s_.hybrid_drive != 0 ? kAutoloadHybridAutoEndUs : kAutoloadElectricAutoEndUs);
    // This has to come before the test for the end: an early release sets auto_mode here, and
    // without that the first condition below would end the load at once.
    follow_operator(now, ready, cal_auto);
    // A load held by the operator ends when ready drops, unless a calibration loads by itself. An
    // automatic load ends by release or by time, with the meter time-out counting only without
    // electric drives. done and inhibit end either kind.
    const bool ends = (s_.auto_mode == 0 && ready == 0 && cal_auto == 0) ||
                      (s_.electric_drive == 0 && s_.auto_mode != 0 && s_.timed_out != 0) ||
                      (s_.auto_mode != 0 && release != 0) || s_.done != 0 || end_by_time || inhibit != 0;
    if (ends) {
      end_load(now, control_mode, end_by_time);
      changed = true;
    }
  }
  // done blocks a new start until ready is let go, so a finished load does not start again while
  // the operator still holds it. Clearing it this late lets the tests above see it first.
  if (ready == 0) s_.done = 0;
  if (s_.active != 0) {
    // An electric automatic load takes neither branch.
    if (s_.auto_mode != 0 && s_.electric_drive == 0) {
      count_loaded_rows(swath_state);
    } else if (s_.auto_mode == 0) {
      reopen_sections(swath_state);
    }
  }
  time_quick_start(now);
  if (changed || s_.speed_changed != 0) {
    outputs_.set_autoload_mode(s_.active, s_.speed);
    s_.speed_changed = 0;
  }
  send_state();
}

void Autoload::start_load(int64_t now, int* control_mode, AutoloadRowStates& swath_state) {
  const CalibrationIdTraits traits = calibration_id_traits(s_.cal_id);
  s_.start_time = now;
  s_.release_time = 0;
  if (control_mode != nullptr) {
    s_.saved_control_mode = *control_mode;
    // Modes 0 and 1 are left alone. Any other becomes 2 for the load: 3, for example, is saved,
    // replaced by 2 and put back by end_load.
    if (*control_mode != 0 && *control_mode != 1) *control_mode = kAutoloadAutomaticControlMode;
  }
  s_.active = 1;
  // Without electric drives the mode stays 0 and auto_mode alone tells the kinds of load apart. A
  // plain electric load begins in 1, which follow_operator turns into 2 (automatic) or 3 (user).
  // Calibrations begin in 3 or 7, which it leaves as they are.
  if (s_.electric_drive == 0) {
    s_.load_mode = 0;
  } else if (s_.cal_id == 0) {
    s_.load_mode = 1;
  } else {
    s_.load_mode = traits.has(kInsecticideCalibration) ? 7 : 3;
  }
  s_.auto_mode = 0;
  s_.load_complete = 0;
  s_.load_incomplete = 0;
  s_.timed_out = 0;
  s_.stopped = 0;
  swath_state.set_autoload_row(-1, 1);
  s_.seed_count.fill(0);
  for (auto& meters : s_.not_loaded) meters.fill(0);
  s_.start_meter = s_.row_meter;
  s_.section_loading.fill(1);
  s_.liquid = (traits.has(kLiquidLoad) || s_.system_mode == kAutoloadLiquidSystemMode) && s_.electric_drive == 0;
  for (int drive = 0; drive < kAutoloadDrives; ++drive) {
    if (traits.has(kNoDriveLoads)) {
      s_.drive_loading[drive] = 0;
    } else if (traits.has(kEveryDriveLoads)) {
      s_.drive_loading[drive] = 1;
    } else {
      // The comparison pairs drives with loads: in a liquid load the drives that carry product
      // load, in a seed load the others do.
      s_.drive_loading[drive] = drive_carries_product(drive) == (s_.liquid != 0) ? 1 : 0;
    }
  }
  if (opt::d_planter_control != 0) {
    if (s_.liquid != 0) {
      debug_printf(DLOG_TS "Autoload mode enabled for liquid at %" PRId64 "\n", get_current_time_us(), s_.start_time);
    } else if (s_.load_mode == 1) {
      debug_printf(DLOG_TS "Autoload start mode enabled for seeding at %" PRId64 "\n", get_current_time_us(),
                   s_.start_time);
    } else {
      debug_printf(DLOG_TS "Autoload mode enabled for seeding at %" PRId64 "\n", get_current_time_us(), s_.start_time);
    }
  }
}

// Start mode or automatic mode turns into user mode while the operator
// holds the planter ready; a release soon after the start makes the load
// automatic.
void Autoload::follow_operator(int64_t now, int ready, int cal_auto) {
  const int64_t elapsed = now - s_.start_time;
  // An electric load still in start mode after 0.5 s becomes a user load, and an automatic one
  // does so when ready comes back. Without electric drives only an automatic load changes, when
  // ready is on 2 s or more after the start.
  const bool to_user_mode =
      s_.electric_drive != 0
          ? elapsed >= kAutoloadElectricUserModeAfterUs && (s_.load_mode == 1 || (s_.load_mode == 2 && ready != 0))
          : s_.auto_mode != 0 && ready != 0 && elapsed >= kAutoloadUserModeAfterUs;
  if (to_user_mode) {
    debug_printf(DLOG_TS "Autoload switched to user mode at %" PRId64 ", %" PRId64 " us\n", get_current_time_us(),
                 s_.start_time, elapsed);
    s_.auto_mode = 0;
    if (s_.electric_drive != 0) s_.load_mode = 3;
    return;
  }
  // Only the first release counts. If the operator takes an automatic load back and lets go again,
  // it stays a user load and update() ends it.
  if (ready != 0 || cal_auto != 0 || s_.release_time != 0) return;
  s_.release_time = now;
  // Without electric drives, a release at 1.5 s makes the load automatic, while one at 2.5 s
  // leaves it a user load, which then ends. Calibrations and liquid loads of the liquid system
  // mode do not turn automatic here.
  const bool to_auto_mode = s_.electric_drive != 0
                                ? s_.load_mode == 1
                                : elapsed < kAutoloadUserModeAfterUs && s_.cal_id == 0 &&
                                      !(s_.liquid != 0 && s_.system_mode == kAutoloadLiquidSystemMode);
  if (!to_auto_mode) return;
  debug_printf(DLOG_TS "Autoload switched to auto mode at %" PRId64 ", %" PRId64 " us\n", get_current_time_us(),
               s_.start_time, elapsed);
  if (s_.electric_drive != 0) s_.load_mode = 2;
  s_.auto_mode = 1;
}

void Autoload::end_load(int64_t now, int* control_mode, bool end_by_time) {
  // The saved mode returns only if the current one is not 0 or 1, so a change to either of those
  // during the load is kept.
  if (control_mode != nullptr && *control_mode != 0 && *control_mode != 1) *control_mode = s_.saved_control_mode;
  // Active rows with fewer than 3 counted seeds are marked on their first meter: 2 seeds mark a
  // row, 3 do not. The load as a whole is reported incomplete whatever the counts.
  if (s_.electric_drive == 0 && s_.auto_mode != 0 && (s_.timed_out != 0 || s_.stopped != 0)) {
    for (int row = 0; row < kAutoloadRows; ++row) {
      if (row_active(row) && s_.seed_count[row] < 3) s_.not_loaded[row][0] = 1;
    }
    s_.load_incomplete = 1;
  }
  if (end_by_time || (s_.stopped != 0 && s_.electric_drive != 0 && s_.auto_mode != 0)) s_.load_incomplete = 1;
  if (s_.cal_id == 0) outputs_.srm_command(ThreadComm::COMM_IN_SRM_RESET_SEED_STATISTICS);
  // These are cleared only now because the tests above read them. load_complete, load_incomplete
  // and not_loaded are kept for send_state and reset by the next start_load.
  s_.active = 0;
  s_.auto_mode = 0;
  s_.load_mode = 0;
  s_.timed_out = 0;
  s_.stopped = 0;
  const int64_t elapsed = now - s_.start_time;
  if (s_.liquid != 0) {
    if (opt::d_planter_control != 0) {
      debug_printf(DLOG_TS "Autoload liquid load mode disabled at %" PRId64 ", %" PRId64 " us\n", get_current_time_us(),
                   s_.start_time, elapsed);
    }
    outputs_.stop_calibration(s_.cal_id);
  } else if (opt::d_planter_control != 0) {
    debug_printf(DLOG_TS "Autoload seeding load mode disabled at %" PRId64 ", %" PRId64 " us\n", get_current_time_us(),
                 s_.start_time, elapsed);
  }
}

// quick_start_time is the due time while pending and the start time once on. With a 2 s delay
// asked for at 10 s, it is 12 s: the quick start comes on then and goes off at the first pass
// after 20 s.
void Autoload::time_quick_start(int64_t now) {
  if (s_.quick_start_pending != 0 && now >= s_.quick_start_time) {
    s_.quick_start_pending = 0;
    s_.quick_start_on = 1;
  }
  if (s_.quick_start_on != 0 && now - s_.quick_start_time > kAutoloadQuickStartOnUs) {
    s_.quick_start_on = 0;
    // Only these drives were sent a quick_start(1) by request_quick_start. For the others the
    // quick start shows through load_state().
    if (s_.electric_drive == 0 && s_.hybrid_drive == 0) outputs_.quick_start(0);
  }
}

void Autoload::request_quick_start() {
  if (s_.quick_start_pending != 0 || s_.quick_start_on != 0) return;
  const int64_t now = clock_.monotonic_us();
  if (s_.electric_drive == 0 && s_.hybrid_drive == 0) {
    s_.quick_start_time = now;
    s_.quick_start_on = 1;
    outputs_.quick_start(1);
    return;
  }
  s_.quick_start_pending = 1;
  // Widening before the multiplication matters: 3000 s is 3,000,000,000 us, more than 32 signed
  // bits hold.
  s_.quick_start_time = now + static_cast<int64_t>(planter_config().krotor().quick_start_delay()) * 1'000'000;
}

void Autoload::cancel_quick_start() {
  if (s_.quick_start_pending == 0 && s_.quick_start_on == 0) return;
  if (s_.electric_drive == 0 && s_.hybrid_drive == 0) outputs_.quick_start(0);
  s_.quick_start_pending = 0;
  s_.quick_start_on = 0;
}

int Autoload::load_state() const {
  if (autoload_debug_on()) {
    debug_printf(DLOG_TS "Autoload SRM load state %d %d\n", get_current_time_us(), s_.load_mode, s_.cal_id);
  }
  const int quick_start = s_.quick_start_on != 0 ? kAutoloadLoadStateQuickStart : 0;
  if (calibration_id_traits(s_.cal_id).has(kLoadStateFromQuickStart)) return quick_start;
  // A running load mode hides the quick start: mode 2 with the quick start on gives 2, and mode 0
  // gives 4. Calibrations with kLoadStateFromQuickStart have returned above and never report their
  // mode.
  return s_.load_mode != 0 ? s_.load_mode : quick_start;
}

void Autoload::send_state() {
  // Only these three fields trigger a packet. A change in load_complete or not_loaded alone waits
  // for the next one, at the latest the end of the load, when active drops to 0.
  if (s_.active == s_.sent_active && s_.auto_mode == s_.sent_auto_mode && s_.cal_id == s_.sent_cal_id) return;
  AutoloadModePacket packet;
  packet.active = static_cast<uint8_t>(s_.active);
  packet.auto_mode = s_.active != 0 && s_.auto_mode != 0 ? 1 : 0;
  packet.load_complete = static_cast<uint8_t>(s_.load_complete);
  packet.load_incomplete = static_cast<uint8_t>(s_.load_incomplete);
  packet.cal_id = static_cast<uint8_t>(s_.cal_id);
  for (int row = 0; row < kAutoloadRows; ++row) {
    for (int meter = 0; meter < kAutoloadMeters; ++meter) {
      packet.not_loaded[row][meter] = static_cast<uint8_t>(s_.not_loaded[row][meter]);
    }
  }
  outputs_.autoload_state(packet);
  s_.sent_active = s_.active;
  s_.sent_auto_mode = s_.auto_mode;
  s_.sent_cal_id = s_.cal_id;
}
