// The swath clutch calibration's inputs: the row transitions reported by
// the seed sensors, the Lintrel outputs and the electric drives, the
// samples made of them, and the drive and speed state of each row.
#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/planter/row_rules.h"
#include "config/swath/swath_outputs.h"
#include "config_manager/change_classes.h"
#include "dataproc/monitors/calibrations/swath_clutch_cal.h"
#include "dataproc/system_info/system_info_data.h"
#include "packets/dc_body_fields.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/dc_srm_status_packet.h"
#include "packets/dc_tk_packets.h"
#include "packets/dc_vr_report_packet.h"

namespace {

using veltrin::config::PlanterConfig;
using SwathControl = veltrin::config::PlanterConfig_SwathControl;
using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
using SerialDrive = veltrin::config::PlanterConfig_VariableRate_SerialDrive;

// This limit is used in two ways. note_transition lets further reports join a transition for up to
// 7 s after its first event, and take_sample keeps a sample in the histories only when the row's
// start and stop began more than 7 s apart.
constexpr int64_t kTransitionWindowUs = 7'000'000;
// Gates the histories in take_sample but not the samples of the current cycle.
constexpr float kLeastSampleSpeed = 2.5f;
constexpr float kSeedTimeUnitS = 0.016f;
constexpr float kOutputTimeUnitS = 0.001f;
// The seed packet codes stop as 1 and start as 2, while the performance packet below has them the
// other way round, so the two pairs must not be swapped.
constexpr int kTransitionStop = 1;
constexpr int kTransitionStart = 2;
constexpr int kPerformanceStart = 1;
constexpr int kPerformanceStop = 2;
constexpr int kSectionOutputsPerModule = 24;
// Output numbers on a module begin at 1: 1 to 24 are sections, 25 to 27 drives and 28 to 29 serial
// drives.
constexpr int kFirstDriveOutput = 25;
constexpr int kFirstSerialOutput = 28;
constexpr int kLastSerialOutput = 29;
constexpr int kDrivesPerModule = 3;
constexpr int kSerialDrivesPerModule = 2;
constexpr int kVrDrives = 6;
// Drives share one numbering: 0 to 5 index the drive sections, and 6 upward index the serial
// drives.
constexpr int kFirstSerialDrive = 6;
constexpr int kLntModules = 2;
constexpr int kLntEntries = static_cast<int>(ThreadComm::kLnmTransitionBytes / 3);

// The cap keeps loops over this count inside the per-row arrays even when more rows are
// configured.
int planter_rows(const PlanterConfig& planter) {
  return std::min(static_cast<int>(planter.planter().num_rows()), kClutchCalRows);
}

// A row past the end of the row_active list counts as inactive.
bool row_active(const PlanterConfig& planter, int row) {
  const auto& active = planter.planter().row_active();
  return row >= 0 && row < active.size() && active.Get(row);
}

// The drive of a row by the variable-rate row_section list, or -1.
int row_drive(const PlanterConfig& planter, int row) {
  const auto& sections = planter.variable_rate().row_section();
  return row < sections.size() ? sections.Get(row) : -1;
}

// Picks the list by the drive's range, so drive 7 is looked up as serial drive 1. A drive of -1
// gives a serial index of -7 and fails the range test, which makes a row without a drive not
// seeding.
bool seeding_drive(const PlanterConfig& planter, int drive) {
  if (drive >= 0 && drive < kVrDrives) {
    const auto& drives = veltrin::config::active_drive_sections(planter);
    return drive < drives.size() && drives.Get(drive).state() == DriveSection::VR_DRIVE_STATE_SEEDING;
  }
  const int serial = drive - kFirstSerialDrive;
  const auto& serials = veltrin::config::active_serial_drives(planter);
  return serial >= 0 && serial < serials.size() && serials.Get(serial).state() == SerialDrive::VR_SERIAL_STATE_ENABLED;
}

}  // namespace

namespace DataProc {

// Decides which outputs time a clutch: drive_transition takes times only when this is true, and
// process_output_transitions passes section outputs on only when it is false.
bool SwathClutchCalProc::hydraulic() const {
  return config_.config().swath_control().control_style() == SwathControl::CONTROL_HYDRAULIC_DRIVE;
}

// The range test comes first because the row, straight from a packet, indexes row_ready_.
// Selection by the drive matters only when the style is not hydraulic and both a drive and a
// Lintrel are present.
bool SwathClutchCalProc::seed_report_counts(int row) const {
  if (row < 0 || row >= planter_rows(config_.config()) || !row_ready_[row]) return false;
  return hydraulic() || !any_drive_present_ || !lintrel_present_ || row_selected_[row];
}

// The first report fixes the event time and ground speed. A later one may only add the missing
// half: a repeat from the same source, or one more than 7 s after the first, marks the transition
// invalid. That mark stays until clear_transition.
void SwathClutchCalProc::note_transition(ClutchTransition& transition, float ground_speed, int64_t now,
                                         bool already_timed) {
  if (!transition.pending()) {
    transition.first_event_us = now;
    transition.ground_speed = ground_speed;
  } else if (already_timed || now - transition.first_event_us > kTransitionWindowUs) {
    transition.invalid = true;
  }
}

void SwathClutchCalProc::seed_transition(int row, bool start, float time_s, float ground_speed, int64_t now) {
  ClutchTransition& transition = start ? starts_[row] : stops_[row];
  // Must be read before note_transition, which records the first event.
  const bool first = !transition.pending();
  // A seed time of -1 means that none has been reported. The test uses the old value, so a second
  // seed report for the same transition makes it invalid.
  note_transition(transition, ground_speed, now, transition.seed_time_s != -1.0f);
  transition.seed_time_s = time_s;
  // A stop is complete once both the seed time and the output time are in. This counts it when the
  // seed report comes second; drive_transition and section_transition count it when the output
  // comes second.
  if (!start && !first && transition.output_time_s >= 0.0f && !transition.invalid) ++complete_stops_;
}

void SwathClutchCalProc::drive_transition(int drive, bool start, float time_s, float ground_speed, int64_t now) {
  const PlanterConfig& planter = config_.config();
  const bool measured = hydraulic() && seeding_drive(planter, drive);
  for (int r = 0; r < planter_rows(planter); ++r) {
    if (!row_active(planter, r) || row_drive(planter, r) != drive) continue;
    ClutchTransition& transition = start ? starts_[r] : stops_[r];
    if (!measured) {
      // The switching of an unmeasured drive gives no clutch time, but it would distort a
      // transition already under way, so that one is discarded. Rows with nothing pending are left
      // untouched.
      if (transition.pending()) transition.invalid = true;
      continue;
    }
    // Taken before the time is overwritten; it tells a repeated output report, which invalidates,
    // from the first one, which may complete a stop.
    const bool had_output = transition.output_time_s >= 0.0f;
    note_transition(transition, ground_speed, now, had_output);
    transition.output_time_s = time_s;
    if (!start && !had_output && transition.seed_time_s != -1.0f && !transition.invalid) ++complete_stops_;
  }
}

// The output is counted from 0 across both modules. It times the rows it serves, and an output
// without a configured section is ignored.
void SwathClutchCalProc::section_transition(int output, bool start, float time_s, float ground_speed, int64_t now) {
  const PlanterConfig& planter = config_.config();
  const SwathControl& swath = planter.swath_control();
  const int section = veltrin::config::swath_section_of_controller_section(planter, output);
  if (section < 0 || section >= static_cast<int>(swath.section_count()) ||
      output >= veltrin::config::swath_output_count(planter)) {
    return;
  }
  // With this style and harness, a row also answers to any output whose section matches its own,
  // so several outputs can report for one row.
  const bool by_section = swath.control_style() == SwathControl::CONTROL_DRIVELINE_DISCONNECTS &&
                          swath.clutch_type() == SwathControl::CLUTCH_TYPE_THREE_OUTPUT_HARNESS;
  const auto& row_sections = swath.row_swath_section();
  for (int r = 0; r < planter_rows(planter); ++r) {
    if (!row_active(planter, r)) continue;
    const bool served = veltrin::config::controller_section_of_row(planter, r) == output ||
                        (by_section && r < row_sections.size() && row_sections.Get(r) == section);
    if (!served || (!row_selected_[r] && any_drive_present_)) continue;
    ClutchTransition& transition = start ? starts_[r] : stops_[r];
    const bool had_output = transition.output_time_s >= 0.0f;
    // The bit is tested before it is set, so the same output reporting twice invalidates the
    // transition, while a different output may join it within the 7 s window.
    note_transition(transition, ground_speed, now, transition.seen_outputs.test(static_cast<std::size_t>(output)));
    transition.seen_outputs.set(static_cast<std::size_t>(output));
    // The first output gives the row's time; later ones only go through the checks above.
    if (had_output) continue;
    transition.output_time_s = time_s;
    if (!start && transition.seed_time_s != -1.0f && !transition.invalid) ++complete_stops_;
  }
}

void SwathClutchCalProc::process_seed_transitions(const ThreadComm::DcBodyHeader& report, float ground_speed) {
  const auto& packet = ThreadComm::dc_body_as<ThreadComm::DcTkSeedTransitionsPacket>(report);
  // Read once, so the entries of one packet share the same arrival time.
  const int64_t now = clock_.monotonic_us();
  for (const auto& entry : packet.entries) {
    const int kind = entry[0];
    const int row = entry[1];
    if ((kind != kTransitionStart && kind != kTransitionStop) || !seed_report_counts(row)) continue;
    // The raw time counts 16 ms units: 125 becomes 2.0 s.
    seed_transition(row, kind == kTransitionStart, static_cast<float>(entry[2]) * kSeedTimeUnitS, ground_speed, now);
  }
}

void SwathClutchCalProc::process_output_transitions(const ThreadComm::DcBodyHeader& report, float ground_speed) {
  const auto& packet = ThreadComm::dc_body_as<ThreadComm::DcLnmTransitionsPacket>(report);
  if (packet.module_index < 0 || packet.module_index >= kLntModules) return;
  const int module = packet.module_index;
  const int64_t now = clock_.monotonic_us();
  for (int i = 0; i < kLntEntries; ++i) {
    const uint8_t* entry = &packet.data[3 * i];
    // The first byte holds the output number in its low 7 bits and the level in its top bit; the
    // next two hold milliseconds, low byte first. Bytes 0x99, 0xF4, 0x01 mean output 25, high, at
    // 0.5 s.
    const int output = entry[0] & 0x7F;
    const bool high = (entry[0] & 0x80) != 0;
    const float time_s = static_cast<float>(entry[1] | (entry[2] << 8)) * kOutputTimeUnitS;
    if (output >= kFirstDriveOutput && output < kFirstSerialOutput) {
      // For drives, high means start. Output 26 on module 1 is drive 3 + 26 - 25 = 4.
      drive_transition(kDrivesPerModule * module + output - kFirstDriveOutput, high, time_s, ground_speed, now);
    } else if (output >= kFirstSerialOutput && output <= kLastSerialOutput) {
      drive_transition(kFirstSerialDrive + kSerialDrivesPerModule * module + output - kFirstSerialOutput, high, time_s,
                       ground_speed, now);
    } else if (output >= 1 && output <= kSectionOutputsPerModule && !hydraulic() && !drive_transitions_blocked_) {
      // A section output releases its clutch (seed starts) when it goes low.
      section_transition(kSectionOutputsPerModule * module + output - 1, !high, time_s, ground_speed, now);
    }
  }
}

// These entries carry delays already measured, so a single entry fills both halves of a
// transition. One entry can hold two events: the low nibble goes with perf4 and the high nibble
// with perf5, so 0x21 is a start timed by perf4 and a stop timed by perf5.
void SwathClutchCalProc::process_drive_performance(const ThreadComm::DcBodyHeader& report, float ground_speed) {
  const auto& packet = ThreadComm::dc_body_as<ThreadComm::DcKrotorPerformancePacket>(report);
  const PlanterConfig& planter = config_.config();
  const int64_t now = clock_.monotonic_us();
  for (int r = 0; r < planter_rows(planter); ++r) {
    if (!row_active(planter, r) || !row_ready_[r]) continue;
    const ThreadComm::DcKrotorPerformanceEntry& entry = packet.entries[r][0];
    const int kinds[2] = {entry.perf1_perf2 & 0x0F, entry.perf1_perf2 >> 4};
    const uint16_t delays_ms[2] = {entry.perf4, entry.perf5};
    for (int t = 0; t < 2; ++t) {
      if (kinds[t] != kPerformanceStart && kinds[t] != kPerformanceStop) continue;
      const bool start = kinds[t] == kPerformanceStart;
      ClutchTransition& transition = start ? starts_[r] : stops_[r];
      if (transition.pending() || entry.perf3 != 0) {
        transition.invalid = true;
        continue;
      }
      transition.first_event_us = now;
      transition.ground_speed = ground_speed;
      // With the output at zero, the seed time is itself the delay.
      transition.output_time_s = 0.0f;
      if (start) {
        transition.seed_time_s = static_cast<float>(delays_ms[t]) / 1000.0f;
      } else {
        // Stop delays carry an offset of 1000 ms: 1500 becomes 0.5 s and 400 becomes -0.6 s. A raw
        // 0 gives -1, which take_sample reads as no seed time.
        transition.seed_time_s = std::max(-1.0f, (static_cast<float>(delays_ms[t]) - 1000.0f) / 1000.0f);
        ++complete_stops_;
      }
    }
  }
}

// Turns a complete, valid transition into a delay sample with the row's commanded speed. The row
// must already be a valid array index, because the transition is looked up before the row is
// checked.
void SwathClutchCalProc::take_sample(int row, bool start, int64_t now) {
  const PlanterConfig& planter = config_.config();
  const ClutchTransition& transition = start ? starts_[row] : stops_[row];
  if (row >= planter_rows(planter) || !row_active(planter, row) || transition.invalid ||
      transition.seed_time_s == -1.0f || transition.output_time_s < 0.0f) {
    return;
  }
  const ClutchDelaySample sample{
      clutch_delay_ms(transition.seed_time_s, transition.output_time_s, start, glimora_sensor_[row]),
      commanded_rps_[row]};
  const int64_t apart = starts_[row].first_event_us - stops_[row].first_event_us;
  // A start and stop too close together, or a ground speed below 2.5, keep the sample out of the
  // lasting histories. The cycle lists below take it regardless.
  if ((apart > kTransitionWindowUs || -apart > kTransitionWindowUs) && transition.ground_speed >= kLeastSampleSpeed) {
    (start ? histories_.row_starts : histories_.row_stops)[row].push_back(sample);
    (start ? histories_.planter_starts : histories_.planter_stops).push_back(sample);
  }
  const bool cycling = state_ == CLUTCH_CAL_WAITING_FOR_STOP || state_ == CLUTCH_CAL_WAITING_FOR_SEEDS;
  if (cycling) (start ? cycle_starts_ : cycle_stops_)[row].push_back(sample);
  // Zero means not yet set, so the first qualifying sample's time is kept. Starts taken while
  // cycling do not set it; stops do.
  if ((!start || !cycling) && first_field_sample_time_ == 0) first_field_sample_time_ = now;
}

void SwathClutchCalProc::clear_transition(ClutchTransition& transition) { transition = ClutchTransition{}; }

void SwathClutchCalProc::clear_transitions() {
  for (ClutchTransition& transition : starts_) clear_transition(transition);
  for (ClutchTransition& transition : stops_) clear_transition(transition);
  // The count describes stops_, so it has to be reset along with them.
  complete_stops_ = 0;
}

void SwathClutchCalProc::invalidate_pending(int row) {
  // Only a pending transition is marked: a mark on an empty one would stay and spoil the row's
  // next event.
  if (starts_[row].pending()) starts_[row].invalid = true;
  if (stops_[row].pending()) stops_[row].invalid = true;
}

void SwathClutchCalProc::process_variable_rate_state(const ThreadComm::DcBodyHeader& packet) {
  const auto& report = ThreadComm::dc_body_as<ThreadComm::DcVrReportPacket>(packet);
  autoload_switches_active_ = (report.flags & ThreadComm::kVrReportAutoloadActive) != 0;
  autoload_complete_ = (report.flags & ThreadComm::kVrReportLoadComplete) != 0;
  const PlanterConfig& planter = config_.config();
  const bool electric = ThreadComm::has_electric_drives(planter);
  const auto& drives = veltrin::config::active_drive_sections(planter);
  const auto style = planter.swath_control().control_style();
  const bool drive_style = style == SwathControl::CONTROL_HYDRAULIC_DRIVE || style == SwathControl::CONTROL_KROTOR;
  // Covers the full array rather than the configured rows, so no row keeps a value from an earlier
  // report. A row without a drive stays selected.
  for (int r = 0; r < kClutchCalRows; ++r) {
    row_selected_[r] = true;
    commanded_rps_[r] = 0.0f;
    const int drive = row_drive(planter, r);
    if (drive >= 0 && drive < kVrDrives && drive < drives.size()) {
      // Electric drives report per row, the others per drive.
      const ThreadComm::VrReportTank& tank = report.drives[static_cast<std::size_t>(electric ? r : drive)].tanks[0];
      if (tank.command == 0) row_selected_[r] = false;
      const uint32_t seeds_per_rev = drives.Get(drive).seeds_per_revolution();
      if (electric && seeds_per_rev != 0) {
        // Seeds per acre become seeds per foot of row, then meter turns per second. A rate of
        // 34848 at 30 inch spacing is 2 seeds per foot; at 10 ft/s with 40 seeds per turn that
        // gives 0.5 rev/s.
        commanded_rps_[r] = static_cast<float>(tank.rate / 43560.0 * planter.planter().effective_row_spacing() / 12.0 *
                                               row_speed_[r] / seeds_per_rev);
      }
    } else if (drive >= kFirstSerialDrive && drive < kFirstSerialDrive + ThreadComm::kVrReportSerialDrives) {
      // The cast keeps the sign, so 0xFF reads as -1 and deselects the row just as 0 does.
      const auto step = static_cast<int8_t>(report.serials[static_cast<std::size_t>(drive - kFirstSerialDrive)].step);
      if (step <= 0) row_selected_[r] = false;
    }
    // A row switched off by its drive cannot give a clutch time for a transition under way, except
    // in the styles where the drive itself does the switching.
    if (!row_selected_[r] && any_drive_present_ && !drive_style) invalidate_pending(r);
  }
  update_state();
}

// Speeds arrive in hundredths of a foot per second, so 1466 is 14.66. A row whose module number is
// out of range gets 0, which also makes its commanded speed 0 at the next variable-rate report.
void SwathClutchCalProc::update_row_speeds(const ThreadComm::DcBodyHeader& status, const system_info_data& info) {
  const auto& packet = ThreadComm::dc_body_as<ThreadComm::DcSrmStatusPacket>(status);
  for (int r = 0; r < planter_rows(config_.config()); ++r) {
    const int module = info.row_srm[static_cast<std::size_t>(r)];
    row_speed_[r] = module < ThreadComm::kSrmStatusModules
                        ? static_cast<float>(packet.modules[module].ground_speed_fps_x100) / 100.0f
                        : 0.0f;
  }
}

void SwathClutchCalProc::update_sensor_kinds(const system_info_data& info) {
  // Either of these two bits stops section outputs from being used; drive outputs are still
  // processed.
  drive_transitions_blocked_ = (info.flags & 0x06) != 0;
  lintrel_present_ = info.lnm1_active != 0;
}

}  // namespace DataProc
