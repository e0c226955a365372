/*
 * Translates raw kRotor test records into what the voltage/current screens show: names, outcomes,
 * row counts, seconds and text lines. The functions keep no state and work from their arguments
 * alone. The two text builders take callbacks, so each screen keeps its own record layout while
 * stage selection and row filtering stay here.
 */
#include "gui/health_checks/voltage_tests/krotor_vc_common.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "i18n/language.h"
#include "packets/gui_test_names.h"
#include "packets/gui_test_records.h"

namespace Gui {

namespace {

// These match the record's state numbers. krotor_test_end answers any value outside 3 to 9,
// including the running state 2, with a default VcTestEnd.
constexpr int kKRotorEndComplete = 3;
constexpr int kKRotorEndStoppedUser = 4;
constexpr int kKRotorEndMasterPlantOff = 5;
constexpr int kKRotorEndMiddleSectionOff = 6;
constexpr int kKRotorEndAutoloadReleased = 7;
constexpr int kKRotorEndStoppedError = 8;
constexpr int kKRotorEndStoppedUnknown = 9;

}  // namespace

const char* krotor_state_name(int state) {
  // The sign is tested before the cast, since -1 would turn into 4294967295 and be looked up as a
  // state.
  return state < 0 ? "?" : test_names::name_of(test_names::kKRotorStates, static_cast<uint32_t>(state));
}

const char* krotor_stage_name(uint32_t stage) { return test_names::name_of(test_names::kKRotorStages, stage); }

// A user stop and the three switch endings all lead back to the prepare state, but only the user
// stop sets the last field and carries no message. The two error endings lead to the failed state
// with a text.
VcTestEnd krotor_test_end(const VcGuiStates& s, int record_state, uint32_t reporting_count) {
  switch (record_state) {
    case kKRotorEndComplete:
      return {s.complete, "", false};
    case kKRotorEndStoppedUser:
      return {s.prepare, "", true};
    case kKRotorEndMasterPlantOff:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Master Plant switch being turned off "
                        "during the test."),
              false};
    case kKRotorEndMiddleSectionOff:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the middle Section switch being turned off "
                        "during the test."),
              false};
    case kKRotorEndAutoloadReleased:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Auto-Load Switches being released during "
                        "the test."),
              false};
    case kKRotorEndStoppedError:
      return {s.failed,
              reporting_count == 0 ? translate("Voltage Current Test Failed to Complete - no kRotors responded.")
                                   : translate("Voltage Current Test Failed to Complete due to a test error."),
              false};
    case kKRotorEndStoppedUnknown:
      return {s.failed, translate("Voltage Current Test Failed to Complete due to an unspecified error."), false};
    default:
      return {};
  }
}

int krotor_result_rows(uint32_t row_count, uint32_t reporting_count, const veltrin::config::PlanterConfig& config) {
  // All three counts are widened to 64 bits so that std::max compares one type and a large
  // unsigned count cannot turn negative before the cap. Record rows 0, reporting 8 and planter
  // rows 16 give 16; a planter of 60 rows gives 54.
  const auto planter_rows = static_cast<int64_t>(config.planter().num_rows());
  const int64_t rows = std::max<int64_t>({row_count, reporting_count, planter_rows});
  return static_cast<int>(std::min<int64_t>(rows, kKRotorResultRows));
}

KRotorStageTimes krotor_stage_times(const GuiKRotorOverall& overall) {
  // Microseconds become seconds, so 2500000 gives 2.5. The three values fill KRotorStageTimes by
  // position: pre-speed, settle, data.
  return {static_cast<float>(overall.pre_speed_us) / 1e6f, static_cast<float>(overall.settle_us) / 1e6f,
          static_cast<float>(overall.data_us) / 1e6f};
}

// This only pairs a format with a speed index; the values come from with_speed. The placeholders
// in each format must therefore match what the caller's callback passes, which for insecticide is
// RPM and then RPS.
std::string krotor_stage_line(uint32_t stage, const KRotorStageFormats& formats,
                              const std::function<std::string(const char*, std::size_t)>& with_speed) {
  switch (stage) {
    case 0:
    case 3:
      return with_speed(formats.about_to_set, 0);
    case 1:
      return with_speed(formats.settle_first, 0);
    case 2:
      return with_speed(formats.collect_first, 0);
    case 4:
      return with_speed(formats.settle_second, 1);
    case 5:
      return with_speed(formats.collect_second, 1);
    case 6:
      return translate("About to set speed down to normal");
    default:
      return {};
  }
}

std::string krotor_drive_lines(const veltrin::config::PlanterConfig& config, uint32_t stage,
                               const std::function<const GuiKRotorDriveRecord&(int row)>& drive_of) {
  // Block 0 holds the first speed's readings and block 1 the second's.
  const std::size_t block = krotor_first_speed_stage(stage) ? 0 : 1;
  const auto& planter = config.planter();
  VcLiveReadings readings;
  // Both limits are needed: the first bounds the index given to drive_of, the second keeps
  // row_active within the configured list.
  for (int row = 0; row < kKRotorResultRows && row < planter.row_active_size(); ++row) {
    if (!planter.row_active(row)) continue;
    const GuiKRotorDriveRecord& drive = drive_of(row);
    const GuiKRotorSpeedRecord& speed = drive.speeds[block];
    // Voltage is kept once per drive, while current and duty are kept per speed, so a change of
    // block alters only the amps and duty figures.
    readings.add_volts(drive.voltage_min, drive.voltage_max, drive.voltage_seen, drive.voltage_sum,
                       drive.voltage_recorded);
    readings.add_amps(speed.current_sum, speed.current_recorded);
    readings.add_duty(speed.duty_min, speed.duty_max, speed.duty_recorded);
  }
  return readings.drive_lines();
}

}  // namespace Gui
