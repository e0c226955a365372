/*
 * Fits the insecticide voltage/current test into the shared VoltageCurrentTestScreen: the traits
 * supply its commands, states and text boxes, and the overrides translate the test record held in
 * the GUI data. on_record_active derives the graph, its scale and t_total_ from the record, and
 * the progress text and drawing rely on them afterwards. end_of_test turns a final record state
 * into a screen state and message, and the results methods read the same record. The record is
 * read here and not written. There is one tank, so the shared kRotor helpers get a tank count of
 * 1.
 */
#include "gui/health_checks/krotor_insecticide_vc_test_screen.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/insecticide_drive.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/krotor_vc_progress.h"
#include "gui/health_checks/krotor_vc_results.h"
#include "gui/health_checks/vc_live_readings.h"
#include "gui/health_checks/vc_prompt_tables.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_test_names.h"

namespace Gui {

namespace {

constexpr int kInsecticideHubWindow = 154;
// The record state of a running test. The traits and draw_progress share it, so both agree on when
// the test is active.
constexpr int kInsecticideRecordActive = 2;
// Bounds the row index into record.rows, for the live readings as well as the results table.
constexpr int kInsecticideResultRows = 54;

const GuiKRotorInsecticideVoltageCurrentTestRecord& insecticide_record(const GuiDataImpl& data) {
  return data.tests().krotor_insecticide_voltage_current;
}

// The initializer is positional, so its order must follow the members of VcTestTraits. The waiting
// state is passed twice, inside the state set and on its own.
VcTestTraits insecticide_traits() {
  return {"KRotorInsecticideVoltageCurrentTestScreen",
          kInsecticideHubWindow,
          kVcStatesWithWaiting,
          kVcStatesWithWaiting.waiting,
          kInsecticideRecordActive,
          {0x00060404, 0x00400000, 0, 0x8},
          PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST,
          PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST,
          true,
          kInsecticideVcTextBoxes.data(),
          kInsecticideVcBoxCount,
          "Press to Continue",
          &opt::d_krotor_health_check};
}

// Conversions accepted for each printf argument, in order: two floating-point values here, and one
// signed then two unsigned integers for the progress text. A format that gains or reorders
// arguments needs its list changed with it.
const PrintfArgConversions kInsecticideTwoSpeeds = {{"f"}, {"f"}};
const PrintfArgConversions kInsecticideProgressValues = {{"d", "i"}, {"u"}, {"u"}};

// The speeds in whole revolutions per second, as the graph scales them.
float whole_rps(float rps) { return std::trunc(rps); }

}  // namespace

KRotorInsecticideVoltageCurrentTestScreen::KRotorInsecticideVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, insecticide_traits()) {}

TextArg KRotorInsecticideVoltageCurrentTestScreen::test_title() const {
  return TextSpec{0, "kRotor Insecticide Voltage Current Test", nullptr};
}

int KRotorInsecticideVoltageCurrentTestScreen::record_state(const GuiDataImpl& data) const {
  return static_cast<int>(insecticide_record(data).state);
}

int64_t KRotorInsecticideVoltageCurrentTestScreen::record_start_us(const GuiDataImpl& data) const {
  return insecticide_record(data).start_us;
}

const char* KRotorInsecticideVoltageCurrentTestScreen::record_state_name(int state) const {
  // A negative state is answered before the cast, because -1 as uint32_t would become 4294967295.
  return state < 0 ? "?" : test_names::name_of(test_names::kKRotorStates, static_cast<uint32_t>(state));
}

void KRotorInsecticideVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // Targets of 2.7 and 4.9 become 2 and 4, which makes scale_rps_ 4. The same truncated speeds go
  // to krotor_segments, so the curve and its scale use the same numbers.
  const std::array<float, 2> speeds{whole_rps(record.target_rps[0]), whole_rps(record.target_rps[1])};
  scale_rps_ = std::max(speeds[0], speeds[1]);
  // The record holds microseconds and the graph works in seconds: a settle_us of 2500000 becomes
  // 2.5.
  const KRotorStageTimes times{static_cast<float>(record.overall.pre_speed_us) / 1e6f,
                               static_cast<float>(record.overall.settle_us) / 1e6f,
                               static_cast<float>(record.overall.data_us) / 1e6f};
  // With one tank, the time per tank is the length of the whole test.
  t_total_ = times.per_tank();
  if (logging()) {
    char line[200];
    // snprintf cuts the text at 199 characters plus the terminator, so large values can't overrun
    // the buffer.
    std::snprintf(line, sizeof line,
                  "update_screen setting _scale_rps=%.1f _t_pre_speed=%.2f _t_settle=%.2f _t_data=%.2f _t_total=%.2f",
                  static_cast<double>(scale_rps_), static_cast<double>(times.pre_speed),
                  static_cast<double>(times.settle), static_cast<double>(times.data), static_cast<double>(t_total_));
    log_line(line);
  }
  set_graph(build_vc_graph(krotor_segments(times, speeds, 1), 1, t_total_, scale_rps_, kKRotorGraphArea));
}

VcTestEnd KRotorInsecticideVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  const VcGuiStates& s = traits().states;
  // State 3 completes without a message. State 4 returns to the prepare page, also without one,
  // and is the only case that sets the last flag. States 5 to 7 name the switch that interrupted
  // the test and return to the prepare page, while 8 and 9 go to the failed page.
  switch (state) {
    case 3:
      return {s.complete, "", false};
    case 4:
      return {s.prepare, "", true};
    case 5:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Master Plant switch being turned off "
                        "during the test."),
              false};
    case 6:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the middle Section switch being turned off "
                        "during the test."),
              false};
    case 7:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Auto-Load Switches being released during "
                        "the test."),
              false};
    case 8:
      return {s.failed,
              insecticide_record(data).reporting_count == 0
                  ? translate("Voltage Current Test Failed to Complete - no kRotors responded.")
                  : translate("Voltage Current Test Failed to Complete due to a test error."),
              false};
    case 9:
      return {s.failed, translate("Voltage Current Test Failed to Complete due to an unspecified error."), false};
    default:
      // Any other state, such as the active one, yields a default-constructed result.
      return {};
  }
}

int KRotorInsecticideVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  const auto planter_rows = static_cast<int64_t>(data.config().config.config().planter().num_rows());
  // The largest count wins, so reporting rows aren't cut off when the configuration lists fewer.
  // With row_count 16, reporting_count 12 and 24 configured rows the result is 24; 60 configured
  // rows would be capped at 54.
  const int64_t rows = std::max<int64_t>({record.row_count, record.reporting_count, planter_rows});
  return static_cast<int>(std::min<int64_t>(rows, kInsecticideResultRows));
}

void KRotorInsecticideVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // The percentage comes from the screen's own elapsed() against t_total_, while the seconds come
  // from the record's remaining_us, so the two needn't step together.
  const std::string text =
      vc_format("%d kRotors reporting\n%u%% of test complete\n%u seconds remaining", kInsecticideProgressValues,
                static_cast<int>(record.reporting_count), vc_percent_complete(elapsed(), t_total_),
                vc_seconds_remaining(record.remaining_us));
  text_box(kVcStatusBox).set_text(drawing_area(), TextArg(text.c_str()));
}

std::string KRotorInsecticideVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  const double rpm1 = record.commanded_rpm[0];
  const double rps1 = record.target_rps[0];
  const double rpm2 = record.commanded_rpm[1];
  const double rps2 = record.target_rps[1];
  std::string text;
  switch (record.stage) {
    case 0:
    case 3:
      text = vc_format("About to set speed to %.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, rpm1, rps1);
      break;
    case 1:
      text = vc_format("Waiting for data to settle at first speed of %.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, rpm1,
                       rps1);
      break;
    case 2:
      text = vc_format("Collecting data at first speed of %.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, rpm1, rps1);
      break;
    case 4:
      text = vc_format("Waiting for data to settle at second speed of %.1f RPM or %.1f RPS", kInsecticideTwoSpeeds,
                       rpm2, rps2);
      break;
    case 5:
      text = vc_format("Collecting data at second speed of %.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, rpm2, rps2);
      break;
    case 6:
      text = translate("About to set speed down to normal");
      break;
    default:
      // An unknown stage leaves the text empty, and the drive lines are still appended below.
      break;
  }
  // Current and duty are kept per speed, so the stage picks the block to read. Voltage is kept
  // once per drive and is read from the drive itself.
  const std::size_t block = krotor_first_speed_stage(record.stage) ? 0 : 1;
  const auto& planter = data.config().config.config().planter();
  VcLiveReadings readings;
  // Both limits are needed: row_active may hold fewer than 54 entries, and reading past its end is
  // invalid. With 16 entries the loop stops after row 15. Inactive rows are skipped so their
  // records don't enter the combined readings.
  for (int row = 0; row < kInsecticideResultRows && row < planter.row_active_size(); ++row) {
    if (!planter.row_active(row)) continue;
    const GuiKRotorDriveRecord& drive = record.rows[row].drive;
    const GuiKRotorSpeedRecord& speed = drive.speeds[block];
    readings.add_volts(drive.voltage_min, drive.voltage_max, drive.voltage_seen, drive.voltage_sum,
                       drive.voltage_recorded);
    readings.add_amps(speed.current_sum, speed.current_recorded);
    readings.add_duty(speed.duty_min, speed.duty_max, speed.duty_recorded);
  }
  return text + readings.drive_lines();
}

bool KRotorInsecticideVoltageCurrentTestScreen::start_allowed(const GuiDataImpl& data) {
  if (veltrin::config::has_krotor_insecticide(data.config().config.config())) return true;
  // The popup is posted before false is returned, so a refused start tells the operator the
  // reason.
  Popup popup;
  popup.set_text(TextSpec{
      0, "The kRotor Insecticide Voltage Current Test requires at least one configured Insecticide row.", nullptr});
  popup.post();
  return false;
}

void KRotorInsecticideVoltageCurrentTestScreen::show_state_boxes(int state) {
  const VcGuiStates& s = traits().states;
  // The states are run-time values from the traits, which case labels can't use, hence the chain
  // of comparisons. A state that matches none leaves the boxes and the title unchanged.
  if (state == s.prepare) {
    show_boxes({0, kVcConditionsBox, 4});
  } else if (state == s.waiting) {
    show_boxes({1, 5, 6, 7});
  } else if (state == s.in_progress) {
    show_boxes({2, 6, 8, kVcStatusBox});
  } else if (state == s.complete) {
    set_title(TextSpec{0, "kRotor Insecticide Voltage Current Test - Completed", nullptr});
    show_boxes({10});
  } else if (state == s.failed) {
    set_title(TextSpec{0, "kRotor Insecticide Voltage Current Test - Failed", nullptr});
    show_boxes({11});
  }
}

void KRotorInsecticideVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  const bool active = static_cast<int>(record.state) == kInsecticideRecordActive;
  // The graph and times are passed whether or not the test is active; the status text is built
  // only while it is, and is empty otherwise.
  draw_krotor_progress(cr, graph(), elapsed(), record.overall.total_us, record.remaining_us, active,
                       active ? status_text(data) : std::string());
}

TextArg KRotorInsecticideVoltageCurrentTestScreen::results_title(const GuiDataImpl& data) const {
  return TextSpec{0,
                  insecticide_record(data).pass != 0 ? "kRotor Insecticide Voltage Current Test - Completed"
                                                     : "kRotor Insecticide Voltage Current Test - Failed",
                  nullptr};
}

void KRotorInsecticideVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  KRotorResultsView view;
  // Because there is one tank, the callbacks below ignore their second argument, and the tank and
  // row verdicts are the same field.
  view.tanks = 1;
  view.overall = &record.overall;
  for (std::size_t s = 0; s < 2; ++s) {
    // These speeds keep their fraction, unlike those of the graph: 150 RPM with a target of 2.5
    // RPS reads "150.0 RPM or 2.5 RPS".
    view.wanted_rps[s] = record.target_rps[s];
    view.speed_headers[s] =
        vc_format("%.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, static_cast<double>(record.commanded_rpm[s]),
                  static_cast<double>(record.target_rps[s]));
  }
  view.row_count = row_count();
  // Drawing begins at the current page instead of row 0.
  view.first_row = page_start();
  view.config = &data.config().config.config();
  // The explicit return type keeps this a reference; without it the lambda would return a copy of
  // the drive record. The captured record belongs to data, which outlives the local view.
  view.drive = [&record](int row, int) -> const GuiKRotorDriveRecord& { return record.rows[row].drive; };
  view.tank_pass = [&record](int row, int) { return record.rows[row].pass != 0; };
  view.row_pass = [&record](int row) { return record.rows[row].pass != 0; };
  draw_krotor_results(cr, view);
}

}  // namespace Gui
