/*
 * Measures the ratio between motor and meter speed on the seeding drives while the auto-load
 * switches are held. After start_calibration, each process_row_calculation call advances a state
 * machine: wait for the switches, prepare the Glimora rows, count seeds over several cycles, then
 * optionally collect startup PWM results. process_variable_rate_state must keep feeding in the
 * switch state and speed, since the commanded meter speed depends on them. The first cycle's
 * ratios are written at once and the averages at the end; a failed or cancelled ratio phase writes
 * the starting ratios back through finish.
 */
#include "dataproc/monitors/calibrations/vr_gear_ratio_cal.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/edits/rates/drive_edits.h"
#include "config/edits/modules/lintrel_krotor_edits.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "dataproc/health_check_outputs/health_check_outputs.h"
#include "dataproc/monitors/seed_sensing/glimora_prep_status.h"
#include "dataproc/monitors/shared/monitor_log.h"
#include "dataproc/system_info/system_info_data.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_vr_report_packet.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

namespace {

using veltrin::config::PlanterConfig;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;

// The same minimum decides which drives are skipped, when Glimora preparation is sufficient and
// whether a cycle can be evaluated.
constexpr int kGearLeastDriveRows = 4;
constexpr int32_t kNoSeedEvent = 783;
constexpr int32_t kNoSeedTnominalMs = 800;
constexpr int64_t kStartupPwmLimitUs = 10'000'000;
// Keeps the low 14 bits of a seed interval; the top two are dropped before summing.
constexpr uint16_t kGearSeedIntervalMask = 0x3FFF;
constexpr uint8_t kStartupPwmDriveFlag = 0x02;
// Module 0 covers drives 0 to 2 and module 1 drives 3 to 5.
constexpr int kDrivesPerLintrel = 3;

const char kTooFewRowsText[] =
    "Seed must be present on at least 4 rows.  Check to make sure that at least 4 rows have seed and that one row "
    "is not planting at a higher population than the rest.";
const char kMotorMinimumText[] =
    "Please re-run the calibration.  Motor minimum speed limitations prevented the calibration from completing "
    "successfully.";
const char kSaveErrorText[] = "Error saving the gear ratio calibration value.";
const char kReleasedText[] = "The auto-load switches must be held throughout the test.  Please re-run the calibration.";
const char kPwmTimeoutText[] = "Timeout while performing the startup PWM calibration.";
const char kPwmErrorText[] = "Startup PWM calibration error.";

// The drive (0 to 5) a row counts for by the variable-rate row_section
// list, or -1: rows below num_rows, row_active and row_section, active.
int counted_row_drive(const PlanterConfig& config, int row) {
  const auto& active = config.planter().row_active();
  const auto& sections = config.variable_rate().row_section();
  if (row >= static_cast<int>(config.planter().num_rows()) || row >= active.size() || row >= sections.size() ||
      row >= kGearRatioRows || !active.Get(row)) {
    return -1;
  }
  const int drive = sections.Get(row);
  // A section value of 6 or more also comes back as -1, so such rows are not counted for any drive
  // here.
  return drive >= 0 && drive < kGearRatioDrives ? drive : -1;
}

// Connects the calibration to the real inboxes, popups, event log and configuration edits. It
// holds no state, so one shared instance is enough.
class InboxGearRatioCalLinks final : public GearRatioCalLinks {
 public:
  void post_row_command(const std::array<uint8_t, kGearRatioRows>& rows) override {
    // The packet is built in memory obtained from the inbox and filled completely before it is
    // posted; it is not touched after that.
    auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlRowTablePacket)))
        PlanterControlRowTablePacket{PLANTER_CONTROL_IN_ROW_TABLE, {}, {}, {}};
    std::copy(rows.begin(), rows.end(), packet->drive_records);
    ThreadComm::planter_control_in_post(packet);
  }
  void post_all_sections_on() override {
    auto* packet = new (ThreadComm::planter_control_in_alloc(sizeof(PlanterControlCalRowsPacket)))
        PlanterControlCalRowsPacket{PLANTER_CONTROL_IN_CAL_ROWS, 0, {}};
    std::fill(std::begin(packet->rows), std::end(packet->rows), uint8_t{1});
    ThreadComm::planter_control_in_post(packet);
  }
  void post_popup(const std::string& text) override {
    Gui::Popup popup;
    popup.set_text(TextSpec{0, text.c_str(), nullptr});
    popup.post();
  }
  void post_no_seed_event() override {
    syslog_post_event(kNoSeedEvent, 0, true, 1, nullptr, "No seed - unable to calibrate.");
  }
  // With recommendation true the value goes to the separate recommendation setting, and the drive
  // section's own gear ratio is left as it is.
  veltrin::config::ValidationResult write_gear_ratio(int section, float ratio, bool recommendation) override {
    auto change_set = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>();
    const auto index = static_cast<unsigned>(section);
    return recommendation
               ? veltrin::config::set_variable_rate_drive_section_gear_ratio_recommendation(change_set, index, ratio)
               : veltrin::config::set_variable_rate_drive_section_gear_ratio(change_set, index, ratio);
  }
  veltrin::config::ValidationResult write_gear_ratio_calibrated() override {
    return veltrin::config::set_variable_rate_gear_ratio_cal_status(
        veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(),
        veltrin::config::PlanterConfig_CalibrationStatus_CAL_STATUS_CALIBRATED);
  }
  // One call writes one of the two percentages, hold or bump, so saving a result takes two calls.
  veltrin::config::ValidationResult write_startup_pwm(bool hold, float percent) override {
    auto change_set = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>();
    return hold ? veltrin::config::set_lintrel_startup_pwm_hold_pct(change_set, percent)
                : veltrin::config::set_lintrel_startup_pwm_bump_pct(change_set, percent);
  }
};

bool gear_ratio_logging() { return opt::d_gear_ratio_cal != 0 || opt::d_detailed_log != 0; }

}  // namespace

GearRatioCalLinks& default_gear_ratio_cal_links() {
  // Created on the first call and kept until the program ends, so a reference held by a
  // calibration object stays valid.
  static InboxGearRatioCalLinks links;
  return links;
}

// Drives beyond the configured list keep their default state. No drive is marked present unless
// the first Lintrel is active, even if the second one is.
GearRatioSystem gear_ratio_system(const PlanterConfig& config, const system_info_data& info) {
  GearRatioSystem system;
  system.lintrel_1 = info.lnm1_active != 0;
  system.lintrel_2 = info.lnm[1].periph_state == PERIPH_ACTIVE;
  const auto& drives = veltrin::config::active_drive_sections(config);
  for (int d = 0; d < kGearRatioDrives && d < drives.size(); ++d) {
    system.drives[d].present = system.lintrel_1 && drives.Get(d).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
  }
  return system;
}

// Returns how many present drives have at least 4 counted rows. With 12 rows on drive 0 and 3 on
// drive 1, the result is 1 and drive 1 is marked skipped. Marks are only ever set here, so the
// caller must clear the array first; it may also pass null.
int count_calibratable_drives(const PlanterConfig& config, const GearRatioSystem& system,
                              std::array<bool, kGearRatioDrives>* skipped) {
  std::array<int, kGearRatioDrives> rows{};
  for (int r = 0; r < kGearRatioRows; ++r) {
    const int drive = counted_row_drive(config, r);
    if (drive >= 0) ++rows[drive];
  }
  int count = 0;
  for (int d = 0; d < kGearRatioDrives; ++d) {
    if (!system.drives[d].present) continue;
    if (rows[d] < kGearLeastDriveRows) {
      if (skipped != nullptr) (*skipped)[d] = true;
    } else {
      ++count;
    }
  }
  return count;
}

namespace DataProc {

VRGearRatioCalProc::VRGearRatioCalProc()
    : VRGearRatioCalProc(system_clock_source(), default_health_check_outputs(), default_gear_ratio_cal_links()) {}

VRGearRatioCalProc::VRGearRatioCalProc(ClockSource& clock, HealthCheckOutputs& outputs, GearRatioCalLinks& links)
    : clock_(clock), outputs_(outputs), links_(links) {
  // Every row counts until wait_for_glimora leaves out those still unprepared.
  row_ready_.fill(true);
}

int VRGearRatioCalProc::row_drive(int row) const { return counted_row_drive(config_.config(), row); }

// Zero stands for a drive that is not in the list; finish does not write a ratio of zero back.
float VRGearRatioCalProc::configured_gear_ratio(int drive) const {
  const auto& drives = veltrin::config::active_drive_sections(config_.config());
  return drive < drives.size() ? drives.Get(drive).gear_ratio() : 0.0f;
}

// Works out the meter speed the drive should run at from the auto-load speed. At 30 inch spacing
// and a population of 34848 there are 2 seeds per foot; 7.5 mph is 11 ft/s, so 22 seeds per
// second, and with 44 seeds per turn the meter runs at 0.5 rev/s.
float VRGearRatioCalProc::commanded_meter_rps(int drive) const {
  const PlanterConfig& config = config_.config();
  const auto& drives = veltrin::config::active_drive_sections(config);
  if (drive >= drives.size()) return 0.0f;
  const DriveSection& section = drives.Get(drive);
  // Guards both the access to tank 0 and the division. The resulting 0 keeps the drive from being
  // ready in gear_ratio_step.
  if (section.tank_size() == 0 || section.seeds_per_revolution() == 0) return 0.0f;
  const double seeds_per_ft =
      config.planter().effective_row_spacing() / 12.0 * section.tank(0).default_population() / 43560.0;
  const double ft_per_s = autoload_speed_mph_ * 5280.0 / 3600.0;
  return static_cast<float>(seeds_per_ft * ft_per_s / section.seeds_per_revolution());
}

// Without the first Lintrel nothing is changed or posted. Otherwise all progress of an earlier run
// is reset before the rows and sections are commanded.
void VRGearRatioCalProc::start_calibration(const veltrin::config::ConfigRef& config, const GearRatioSystem& system) {
  if (!system.lintrel_1) return;
  // Has to be set first, since the ratio lookup and the row count below read it.
  config_ = config;
  system_ = system;
  progress_ = 0;
  for (int d = 0; d < kGearRatioDrives; ++d) {
    // start_ratio_ is what finish writes back on failure; new_ratio_ starts out equal and is
    // replaced in save_averages.
    start_ratio_[d] = new_ratio_[d] = configured_gear_ratio(d);
    cycle_ratios_[d].fill(0.0f);
  }
  skipped_.fill(false);
  count_calibratable_drives(config_.config(), system_, &skipped_);
  row_ready_.fill(true);
  cycle_ = 0;
  save_error_ = false;
  state_ = VR_CAL_WAITING_FOR_AUTOLOAD;
  monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_WAITING_FOR_AUTOLOAD");
  PlanterControlStartCalPacket packet{};
  packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
  packet.id = kCalibrationKind;
  packet.speed = -1.0f;
  outputs_.post_start_cal_or_test(packet);
  std::array<uint8_t, kGearRatioRows> rows{};
  for (int r = 0; r < kGearRatioRows; ++r) {
    const int drive = veltrin::config::row_drive_section(config_.config(), r);
    // A row is turned off only if its drive is skipped; a row without a drive from 0 to 5 stays
    // on.
    rows[r] = drive >= 0 && drive < kGearRatioDrives && skipped_[drive] ? 0 : 1;
  }
  links_.post_row_command(rows);
  links_.post_all_sections_on();
  post_status();
}

// During the ratio phases this puts the starting ratios back through finish.
void VRGearRatioCalProc::cancel_calibration() {
  monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_IDLE (cancel)");
  finish(false);
  post_status();
}

// Performs one step of the state machine per call. The status is posted after the step, so a state
// change made in it is reported in the same call.
void VRGearRatioCalProc::process_row_calculation(std::span<const uint8_t> new_seeds,
                                                 std::span<const uint16_t> seed_intervals, int32_t tnominal_ms,
                                                 const GlimoraPrepStatus& glimora, const GearRatioSystem& system) {
  system_ = system;
  const int64_t now = clock_.monotonic_us();
  switch (state_) {
    case VR_CAL_WAITING_FOR_AUTOLOAD:
      if (!autoload_switches_active_) break;
      // When everything is already prepared, the preparation state is passed over.
      if (glimora.all_prepared == 1) {
        start_gear_ratio(now);
      } else {
        monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_PREPARING_GLIMORA");
        state_ = VR_CAL_PREPARING_GLIMORA;
        // Zero means that the half-turn wait in wait_for_glimora has not begun.
        ready_time_ = 0;
      }
      break;
    case VR_CAL_PREPARING_GLIMORA:
      wait_for_glimora(glimora, now);
      break;
    case VR_CAL_GEAR_RATIO_ACTIVE:
      gear_ratio_step(new_seeds, seed_intervals, tnominal_ms, now);
      break;
    case VR_CAL_STARTUP_PWM_ACTIVE:
      if (now - pwm_start_time_ > kStartupPwmLimitUs) {
        monitor_log(gear_ratio_logging(), clock_, "VR Cal PWM -> VR_CAL_IDLE (timeout)");
        stop_startup_pwm(kPwmTimeoutText);
      }
      break;
    default:
      break;
  }
  post_status();
  // The flag is raised deep inside the save steps and shown here once, after the state has
  // settled.
  if (save_error_) {
    links_.post_popup(kSaveErrorText);
    save_error_ = false;
  }
}

// Ends preparation in one of two ways: all rows are prepared, or each calibrated drive has had 4
// prepared rows for at least half a commanded meter turn. Releasing the switches here just returns
// to waiting, while a release during the ratio cycles ends the calibration.
void VRGearRatioCalProc::wait_for_glimora(const GlimoraPrepStatus& glimora, int64_t now) {
  if (!autoload_switches_active_) {
    monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_WAITING_FOR_AUTOLOAD");
    state_ = VR_CAL_WAITING_FOR_AUTOLOAD;
    return;
  }
  if (glimora.all_prepared == 1) {
    start_gear_ratio(now);
    return;
  }
  std::array<int, kGearRatioDrives> prepared{};
  for (int r = 0; r < kGearRatioRows; ++r) {
    const int drive = row_drive(r);
    if (drive >= 0 && glimora.row_prepared(r) == 1) ++prepared[drive];
  }
  for (int d = 0; d < kGearRatioDrives; ++d) {
    if (calibrated(d) && prepared[d] < kGearLeastDriveRows) {
      // Falling below 4 prepared rows restarts the wait from zero.
      ready_time_ = 0;
      return;
    }
  }
  if (ready_time_ == 0) ready_time_ = now;
  const double elapsed_s = static_cast<double>(now - ready_time_) / 1e6;
  for (int d = 0; d < kGearRatioDrives; ++d) {
    // Requires 50 percent of a meter turn: at 0.5 rev/s that takes 1 s. A drive with a commanded
    // speed of 0 never gets past this test.
    if (calibrated(d) && commanded_meter_rps(d) * elapsed_s * 100.0 < 50.0) return;
  }
  const PlanterConfig& config = config_.config();
  const auto& active = config.planter().row_active();
  const int rows = std::min(static_cast<int>(config.planter().num_rows()), kGearRatioRows);
  for (int r = 0; r < rows; ++r) {
    const bool unprepared = r < active.size() && active.Get(r) && r < glimora.num_rows && glimora.row_glimora[r] == 1 &&
                            glimora.row_in_use[r] == 1 && glimora.row_seeds[r] < GlimoraPrepStatus::kPreparedSeeds;
    // Rows in use that are still unprepared are left out of the seed counts for the rest of the
    // run, so a slow row cannot hold back its drive.
    row_ready_[r] = !unprepared;
  }
  start_gear_ratio(now);
}

void VRGearRatioCalProc::start_gear_ratio(int64_t now) {
  // Seeds counted before this phase must not contribute to the first cycle.
  cycle_seeds_.fill(0);
  state_ = VR_CAL_GEAR_RATIO_ACTIVE;
  gear_start_time_ = now;
  timed_out_ = false;
  monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_GEAR_RATIO_ACTIVE");
}

// Gathers the row counts per drive, then judges all drives together: a cycle closes only when
// every calibrated drive is ready. The no-seed check and the progress figure follow only while the
// phase is still active.
void VRGearRatioCalProc::gear_ratio_step(std::span<const uint8_t> new_seeds, std::span<const uint16_t> seed_intervals,
                                         int32_t tnominal_ms, int64_t now) {
  const int target = opt::vr_gear_ratio_cal_seeds;
  std::array<int, kGearRatioDrives> past_three_quarters{};
  std::array<double, kGearRatioDrives> interval_sum_s{};
  std::array<int, kGearRatioDrives> complete{};
  std::array<int, kGearRatioDrives> largest{};
  for (int r = 0; r < kGearRatioRows && r < static_cast<int>(new_seeds.size()); ++r) {
    const int drive = row_drive(r);
    if (drive < 0 || !row_ready_[r] || skipped_[drive]) continue;
    cycle_seeds_[r] += new_seeds[r];
    // Integer arithmetic: with a target of 100, a row joins the average from 76 seeds on and is
    // complete from 101.
    if (cycle_seeds_[r] > target * 3 / 4) {
      ++past_three_quarters[drive];
      // A row without a reported interval adds 0 to the sum.
      const uint16_t interval = r < static_cast<int>(seed_intervals.size()) ? seed_intervals[r] : 0;
      interval_sum_s[drive] += static_cast<double>(interval & kGearSeedIntervalMask) / 1000.0;
      if (cycle_seeds_[r] > target) ++complete[drive];
    }
    largest[drive] = std::max(largest[drive], cycle_seeds_[r]);
  }
  std::array<float, kGearRatioDrives> meter_rps{};
  std::array<float, kGearRatioDrives> motor_rps{};
  float slowest_meter_rps = 0.0f;
  bool all_ready = true;
  bool too_few_rows = false;
  for (int d = 0; d < kGearRatioDrives; ++d) {
    if (!calibrated(d)) continue;
    meter_rps[d] = commanded_meter_rps(d);
    motor_rps[d] = meter_rps[d] * configured_gear_ratio(d);
    // Drives with no commanded speed are left out, so that 0 can mean none found.
    if (meter_rps[d] > 0.0f && (slowest_meter_rps == 0.0f || meter_rps[d] < slowest_meter_rps)) {
      slowest_meter_rps = meter_rps[d];
    }
    // Besides a finished row and 4 rows past three quarters, this needs a positive interval sum
    // and motor speed, which protects the divisions further down.
    const bool ready = complete[d] > 0 && interval_sum_s[d] > 0.0 && past_three_quarters[d] >= kGearLeastDriveRows &&
                       motor_rps[d] > 0.0f;
    all_ready = all_ready && ready;
    // One row has finished while fewer than 4 have passed three quarters, so the rows differ too
    // much to be averaged.
    if (complete[d] > 0 && past_three_quarters[d] < kGearLeastDriveRows) {
      too_few_rows = true;
      monitor_log(gear_ratio_logging(), clock_, "VR %d Cal -> VR_CAL_IDLE (insufficient seeds)", d);
    }
  }
  if (!all_ready && too_few_rows) {
    finish(false);
    links_.post_popup(kTooFewRowsText);
  } else if (all_ready) {
    for (int d = 0; d < kGearRatioDrives; ++d) {
      if (!calibrated(d)) continue;
      // Average time between seeds over the counted rows, and from it the real meter speed. With
      // 0.05 s per seed and 40 seeds per turn the meter makes 0.5 rev/s; if the motor was
      // commanded at 6 rev/s, the ratio is 12.
      const double seconds_per_seed = interval_sum_s[d] / past_three_quarters[d];
      const double measured_rps =
          1.0 / veltrin::config::active_drive_sections(config_.config()).Get(d).seeds_per_revolution() /
          seconds_per_seed;
      const float ratio = measured_rps > 0.0 ? static_cast<float>(motor_rps[d] / measured_rps) : 0.0f;
      monitor_log(gear_ratio_logging(), clock_,
                  "VR %d Gear Ratio Cycle %d:  %d rows, %.3f sec/seed, %.3f motor rev/sec, %.3f meter rev/sec", d,
                  cycle_, past_three_quarters[d], seconds_per_seed, static_cast<double>(motor_rps[d]), measured_rps);
      monitor_log(
          gear_ratio_logging(), clock_,
          "VR %d Gear Ratio Cycle %d:  %.3f reported commanded motor rev/sec, %.3f reported actual motor rev/sec", d,
          cycle_, static_cast<double>(system_.drives[d].commanded_rpm) / 60.0,
          static_cast<double>(system_.drives[d].actual_rpm) / 60.0);
      monitor_log(gear_ratio_logging(), clock_, "VR %d Gear Ratio Cycle %d:  %.3f -> %.3f", d, cycle_,
                  static_cast<double>(configured_gear_ratio(d)), static_cast<double>(ratio));
      cycle_ratios_[d][cycle_] = ratio;
      // Only the first cycle writes its ratio right away; later cycles just store theirs for
      // save_averages. If a write fails, finish puts the starting ratios back and the loop ends.
      if (cycle_ == 0 && !links_.write_gear_ratio(d, ratio, false).ok) {
        monitor_log(gear_ratio_logging(), clock_, "VR %d Gear Ratio:  save error", d);
        save_error_ = true;
        finish(false);
        break;
      }
    }
    // The state is tested first because a failed write has already left this phase; then cycle_
    // must not advance and no average may be saved.
    if (state_ == VR_CAL_GEAR_RATIO_ACTIVE && ++cycle_ >= kGearRatioCycles) save_averages();
    cycle_seeds_.fill(0);
    const float minimum = config_.config().lintrel().min_motor_rev_per_sec();
    bool too_slow = false;
    // Compares the commanded motor speed computed above, not the reported actual one. One slow
    // drive is enough.
    for (int d = 0; d < kGearRatioDrives; ++d) too_slow = too_slow || (calibrated(d) && motor_rps[d] < minimum);
    if (too_slow) {
      if (state_ == VR_CAL_GEAR_RATIO_ACTIVE) finish(false);
      links_.post_popup(kMotorMinimumText);
    }
  }
  // Gives up when seeds are more than 800 ms apart and the slowest meter has had time for three
  // turns: at 0.5 rev/s that is 6 s. The time runs from the start of the phase, not of the cycle.
  if (state_ == VR_CAL_GEAR_RATIO_ACTIVE && !timed_out_ && slowest_meter_rps > 0.0f &&
      tnominal_ms > kNoSeedTnominalMs &&
      static_cast<double>(now - gear_start_time_) / 1e6 > 3.0 / static_cast<double>(slowest_meter_rps)) {
    links_.post_no_seed_event();
    timed_out_ = true;
    finish(false);
  }
  // finish has already set the progress to 0 or 100 once the phase has ended.
  if (state_ != VR_CAL_GEAR_RATIO_ACTIVE) return;
  double seeds_sum = 0.0;
  int drives = 0;
  for (int d = 0; d < kGearRatioDrives; ++d) {
    if (!calibrated(d)) continue;
    seeds_sum += largest[d];
    ++drives;
  }
  // Averages the furthest row of each drive: with a target of 100, counts of 60 and 40 give half a
  // cycle. Completed cycles are added whole.
  const double fraction = drives > 0 && target > 0 ? std::min(1.0, seeds_sum / drives / target) : 0.0;
  progress_ = std::min(100, static_cast<int32_t>(std::lround((fraction + cycle_) * 100.0 / kGearRatioCycles)));
}

// Works in separate passes because average_close_gear_ratios compares the drives with one another,
// so all averages must exist before any of them is written.
bool VRGearRatioCalProc::save_averages() {
  std::array<float, kGearRatioDrives> averages{};
  std::array<bool, kGearRatioDrives> calibrating{};
  for (int d = 0; d < kGearRatioDrives; ++d) {
    calibrating[d] = calibrated(d);
    if (!calibrating[d]) continue;
    averages[d] = gear_ratio_cycle_average(cycle_ratios_[d]);
    monitor_log(gear_ratio_logging(), clock_, "VR %d Gear Ratio:  %.3f -> %.3f (average)", d,
                static_cast<double>(configured_gear_ratio(d)), static_cast<double>(averages[d]));
  }
  average_close_gear_ratios(averages, calibrating);
  for (int d = 0; d < kGearRatioDrives; ++d) {
    if (!calibrating[d]) continue;
    if (!links_.write_gear_ratio(d, averages[d], false).ok) {
      monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_IDLE (save error)");
      save_error_ = true;
      // Some drives may already hold their new average; finish(false) writes the starting ratio
      // back to each of them that had one.
      finish(false);
      return false;
    }
    // Set only after a successful write, because finish(true) passes this value on as the
    // recommendation.
    new_ratio_[d] = averages[d];
  }
  monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_IDLE (done)");
  finish(true);
  return true;
}

// Common exit of the ratio phases. Success stores the recommendations and the calibrated status
// and may go on to the startup PWM phase; failure restores the starting ratios. When idle or
// already in the PWM phase, no ratio is written.
void VRGearRatioCalProc::finish(bool success) {
  if (state_ != VR_CAL_IDLE && state_ != VR_CAL_STARTUP_PWM_ACTIVE) {
    if (success) {
      for (int d = 0; d < kGearRatioDrives; ++d) {
        if (new_ratio_[d] > 0.0f && !skipped_[d]) links_.write_gear_ratio(d, new_ratio_[d], true);
      }
      links_.write_gear_ratio_calibrated();
      progress_ = 100;
      if (opt::enable_startup_pwm_cal != 0) {
        PlanterControlStartCalPacket packet{};
        packet.type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
        packet.id = kStartupPwmKind;
        packet.speed = -1.0f;
        outputs_.post_start_cal_or_test(packet);
        // Results of an earlier run must not count as received, or process_startup_pwm_results
        // would stop waiting for a module too soon.
        pwm_received_.fill(false);
        pwm_bump_.fill(0.0f);
        pwm_hold_.fill(0.0f);
        pwm_start_time_ = clock_.monotonic_us();
        monitor_log(gear_ratio_logging(), clock_, "VR Cal PWM -> VR_CAL_STARTUP_PWM_ACTIVE");
        state_ = VR_CAL_STARTUP_PWM_ACTIVE;
        // Returns before the stop message and the idle state below, since the calibration carries
        // on with the PWM phase.
        return;
      }
    } else {
      for (int d = 0; d < kGearRatioDrives; ++d) {
        // A starting ratio of 0 means there was none to restore, and skipped drives were never
        // changed.
        if (start_ratio_[d] > 0.0f && !skipped_[d]) {
          links_.write_gear_ratio(d, start_ratio_[d], false);
        }
      }
      progress_ = 0;
    }
  }
  // Also reached when nothing was running, so cancelling while idle still posts a stop.
  outputs_.post_stop_cal_or_test(kCalibrationKind);
  state_ = VR_CAL_IDLE;
}

// Ends the PWM phase on success as well as on failure; a null popup means there is nothing to tell
// the operator.
void VRGearRatioCalProc::stop_startup_pwm(const char* popup) {
  outputs_.post_stop_cal_or_test(kStartupPwmKind);
  state_ = VR_CAL_IDLE;
  if (popup != nullptr) links_.post_popup(popup);
}

void VRGearRatioCalProc::process_variable_rate_state(const ThreadComm::DcBodyHeader& packet) {
  const auto& report = ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet);
  autoload_switches_active_ = (report.flags & ThreadComm::kVrReportAutoloadActive) != 0;
  // A speed that is not finite becomes 0, so it cannot spread through the commanded meter speed
  // into the ratios.
  autoload_speed_mph_ = std::isfinite(report.autoload_speed_mph) ? report.autoload_speed_mph : 0.0f;
  // Only a release needs action here, and only in the two active phases; wait_for_glimora handles
  // a release during preparation itself.
  if (autoload_switches_active_) return;
  if (state_ == VR_CAL_GEAR_RATIO_ACTIVE) {
    monitor_log(gear_ratio_logging(), clock_, "VR Cal -> VR_CAL_IDLE (autoload released)");
    finish(false);
    links_.post_popup(kReleasedText);
  } else if (state_ == VR_CAL_STARTUP_PWM_ACTIVE) {
    monitor_log(gear_ratio_logging(), clock_, "VR Cal PWM -> VR_CAL_IDLE (autoload released)");
    stop_startup_pwm(kReleasedText);
  }
}

// Collects the results module by module and saves them once each module that needs the calibration
// has answered. Results arriving outside the PWM phase are ignored.
void VRGearRatioCalProc::process_startup_pwm_results(const ThreadComm::DcBodyHeader& packet,
                                                     const GearRatioSystem& system) {
  if (state_ != VR_CAL_STARTUP_PWM_ACTIVE) return;
  system_ = system;
  const auto& results = ThreadComm::dc_body_as<ThreadComm::DcLnmStartupPwmPacket>(packet);
  // Read as signed, so 0xFF becomes -1 and is rejected by the range test below.
  const auto module = static_cast<int8_t>(results.module_index);
  const uint8_t error = results.data[0];
  if (error == 1) {
    monitor_log(gear_ratio_logging(), clock_, "VR Cal LNM %d Startup PWM cal failed.", module);
    stop_startup_pwm(kPwmErrorText);
  } else if (error == 0 && module >= 0 && module < kGearRatioLintrelModules) {
    pwm_bump_[module] = results.data[1];
    pwm_hold_[module] = results.data[2];
    pwm_received_[module] = true;
    monitor_log(gear_ratio_logging(), clock_, "VR Cal LNM %d Startup PWM bump: %.0f, hold: %.0f", module,
                static_cast<double>(pwm_bump_[module]), static_cast<double>(pwm_hold_[module]));
    // The second module counts only when the first is active too.
    const int modules = !system_.lintrel_1 ? 0 : system_.lintrel_2 ? 2 : 1;
    float bump = -1.0f;
    float hold = -1.0f;
    for (int m = 0; m < modules; ++m) {
      bool needed = false;
      for (int d = kDrivesPerLintrel * m; d < kDrivesPerLintrel * (m + 1); ++d) {
        // A module is waited for if at least one of its three drives has this flag.
        needed = needed || (system_.drives[d].flags & kStartupPwmDriveFlag) != 0;
      }
      if (!needed) continue;
      // A needed module has not answered yet, so nothing is saved until its result comes in.
      if (!pwm_received_[m]) {
        post_status();
        return;
      }
      // One pair of values is stored for all modules, so the highest of each is taken: bump 30 and
      // hold 20 with bump 25 and hold 35 give 30 and 35.
      bump = std::max(bump, pwm_bump_[m]);
      hold = std::max(hold, pwm_hold_[m]);
    }
    // Both remain at -1 when no module needs the calibration. Nothing is saved then, and the phase
    // runs on until a release, an error or the 10 s limit.
    if (bump >= 0.0f && hold >= 0.0f) {
      monitor_log(gear_ratio_logging(), clock_, "VR Cal Startup PWM bump: %.0f, hold: %.0f", static_cast<double>(bump),
                  static_cast<double>(hold));
      // The hold value is written only if the bump value was accepted.
      if (links_.write_startup_pwm(false, bump).ok && links_.write_startup_pwm(true, hold).ok) {
        monitor_log(gear_ratio_logging(), clock_, "VR Cal PWM -> VR_CAL_IDLE (done)");
        stop_startup_pwm(nullptr);
      } else {
        monitor_log(gear_ratio_logging(), clock_, "VR Cal PWM -> VR_CAL_IDLE (save error)");
        stop_startup_pwm(kPwmErrorText);
      }
    }
  }
  post_status();
}

// Called after every step, so it posts only when the state or the progress differs from what was
// last sent.
void VRGearRatioCalProc::post_status() {
  if (state_ == posted_state_ && progress_ == posted_progress_) return;
  const GuiVrCalibrationRecord record{state_, progress_};
  outputs_.post_gui_record(GUI_DATA_IN_VR_CALIBRATION, &record, sizeof record);
  posted_state_ = state_;
  posted_progress_ = progress_;
}

}  // namespace DataProc
