/*
 * Puts the insecticide drives' voltage and current test on screen by feeding one test record to
 * the shared VoltageCurrentTestScreen. The constructor passes fixed traits, and the methods that
 * need the record look it up again in GuiDataImpl, so little beyond the graph and its scale is
 * kept between calls. on_record_active turns the stage times and target speeds into a total
 * duration and a graph, which draw_progress later combines with the live status text. Stage
 * wording, test endings, row counts and the results table come from the common kRotor helpers.
 */
#include "gui/health_checks/voltage_tests/krotor_insecticide_voltage_current_test_screen.h"

#include <algorithm>
#include <cmath>

#include "PlanterConfig.pb.h"
#include "config/drives/insecticide_drive.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/voltage_tests/krotor_vc_common.h"
#include "gui/health_checks/voltage_tests/krotor_vc_results.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"

namespace Gui {

namespace {

constexpr int kInsecticideHubWindow = 154;
// Record state 2 is the running state: draw_progress builds the live status text for it alone, and
// the end states that krotor_test_end maps start at 3.
constexpr int kInsecticideRecordActive = 2;

// The reference points into data, so it must not be kept beyond the call that supplied data.
const GuiKRotorInsecticideVoltageCurrentTestRecord& insecticide_record(const GuiDataImpl& data) {
  return data.tests().krotor_insecticide_voltage_current;
}

// The values are positional and must follow the declaration order of VcTestTraits. Swapping two
// entries of the same type, such as the start and stop commands, would still compile.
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
          &opt::d_krotor_health_check,
          krotor_state_name,
          kVcWaitingStateBoxes,
          {"kRotor Insecticide Voltage Current Test - Completed", "kRotor Insecticide Voltage Current Test - Failed"},
          {"kRotor Insecticide Voltage Current Test - Completed", "kRotor Insecticide Voltage Current Test - Failed"}};
}

// The speed formats take two floating point arguments, RPM first and RPS second. The stage lines
// and the results headers share this list, so a format with other placeholders needs a list of its
// own.
const PrintfArgConversions kInsecticideTwoSpeeds = {{"f"}, {"f"}};
constexpr KRotorStageFormats kInsecticideStageFormats{
    "About to set speed to %.1f RPM or %.1f RPS", "Waiting for data to settle at first speed of %.1f RPM or %.1f RPS",
    "Collecting data at first speed of %.1f RPM or %.1f RPS",
    "Waiting for data to settle at second speed of %.1f RPM or %.1f RPS",
    "Collecting data at second speed of %.1f RPM or %.1f RPS"};

// The speeds in whole revolutions per second, as the graph scales them.
float whole_rps(float rps) { return std::trunc(rps); }

}  // namespace

KRotorInsecticideVoltageCurrentTestScreen::KRotorInsecticideVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, insecticide_traits()) {}

TextArg KRotorInsecticideVoltageCurrentTestScreen::test_title() const {
  return TextSpec{0, "kRotor Insecticide Voltage Current Test", nullptr};
}

VcRecordHead KRotorInsecticideVoltageCurrentTestScreen::record_head(const GuiDataImpl& data) const {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  return {static_cast<int>(record.state), record.start_us, record.pass != 0};
}

void KRotorInsecticideVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  const std::array<float, 2> speeds{whole_rps(record.target_rps[0]), whole_rps(record.target_rps[1])};
  // Targets of 12.7 and 20.9 RPS are cut to 12 and 20, which gives a scale of 20.
  scale_rps_ = std::max(speeds[0], speeds[1]);
  const KRotorStageTimes times = krotor_stage_times(record.overall);
  // This has to precede the log line and the graph, because both read total_seconds() back and
  // would otherwise use the previous total.
  set_total_seconds(times.per_tank());
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _scale_rps=%.1f _t_pre_speed=%.2f _t_settle=%.2f _t_data=%.2f _t_total=%.2f",
                  static_cast<double>(scale_rps_), static_cast<double>(times.pre_speed),
                  static_cast<double>(times.settle), static_cast<double>(times.data),
                  static_cast<double>(total_seconds()));
    log_line(line);
  }
  // The segments are built from the same truncated speeds as the scale, so the faster one equals
  // the scale instead of exceeding it by its fraction.
  set_graph(calculate_graph_data(krotor_segments(times, speeds, 1), 1, total_seconds(), scale_rps_, kKRotorGraphArea));
  if (logging()) log_graph_data(kKRotorGraphArea, false);
}

VcTestEnd KRotorInsecticideVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  // The reporting count affects only the stopped-by-error state, where zero selects the message
  // that no kRotors responded.
  return krotor_test_end(traits().states, state, insecticide_record(data).reporting_count);
}

int KRotorInsecticideVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // Record and configuration are both consulted, so a planter row whose drive did not report can
  // still get a line in the results.
  return krotor_result_rows(record.row_count, record.reporting_count, data.config().config.config());
}

void KRotorInsecticideVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // Only the drive count and the remaining microseconds are handed over; the percentage and the
  // seconds in the format are worked out by show_progress_count.
  show_progress_count(kVcStatusBox, "%d kRotors reporting\n%u%% of test complete\n%u seconds remaining",
                      static_cast<int>(record.reporting_count), record.remaining_us);
}

std::string KRotorInsecticideVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // The helper picks the format and the speed index, and the lambda reads both figures at that
  // index, so the RPM and RPS in one line belong to the same speed.
  const std::string text =
      krotor_stage_line(record.stage, kInsecticideStageFormats, [&record](const char* format, std::size_t speed) {
        return vc_format(format, kInsecticideTwoSpeeds, static_cast<double>(record.commanded_rpm[speed]),
                         static_cast<double>(record.target_rps[speed]));
      });
  // The lambda's explicit reference return type matters: without it the lambda would return a
  // copy, and the reference handed on by std::function would refer to a destroyed temporary.
  return text +
         krotor_drive_lines(data.config().config.config(), record.stage,
                            [&record](int row) -> const GuiKRotorDriveRecord& { return record.rows[row].drive; });
}

bool KRotorInsecticideVoltageCurrentTestScreen::start_allowed(const GuiDataImpl& data) {
  if (veltrin::config::has_krotor_insecticide(data.config().config.config())) return true;
  return refuse_start("The kRotor Insecticide Voltage Current Test requires at least one configured Insecticide row.");
}

void KRotorInsecticideVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  const bool active = static_cast<int>(record.state) == kInsecticideRecordActive;
  std::string points;
  // The drawing call must stay on the left of the && so that it runs even when logging is off. The
  // points are logged only if it returns true. Outside the running state the status text is an
  // empty string.
  if (draw_krotor_progress(cr, graph(), elapsed(), record.overall.total_us, record.remaining_us, active,
                           active ? status_text(data) : std::string(), &points) &&
      logging()) {
    log_progress_points(krotor_state_name(static_cast<int>(record.state)), krotor_stage_name(record.stage),
                        record.remaining_us, points);
  }
}

void KRotorInsecticideVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorInsecticideVoltageCurrentTestRecord& record = insecticide_record(data);
  // The callbacks capture record by reference and view.config points into data. This holds because
  // the view is used up by draw_krotor_results before this method returns.
  KRotorResultsView view;
  view.tanks = 1;
  view.overall = &record.overall;
  for (std::size_t s = 0; s < 2; ++s) {
    // The full target goes to the results, not the truncated speed of the graph: a target of 12.7
    // stays 12.7 for the stability column.
    view.wanted_rps[s] = record.target_rps[s];
    view.speed_headers[s] =
        vc_format("%.1f RPM or %.1f RPS", kInsecticideTwoSpeeds, static_cast<double>(record.commanded_rpm[s]),
                  static_cast<double>(record.target_rps[s]));
  }
  view.row_count = row_count();
  view.first_row = page_start();
  view.config = &data.config().config.config();
  view.drive = [&record](int row, int) -> const GuiKRotorDriveRecord& { return record.rows[row].drive; };
  // With a single tank, the tank result and the row result are the same flag, so both callbacks
  // read the row's pass field and the tank index is ignored.
  view.tank_pass = [&record](int row, int) { return record.rows[row].pass != 0; };
  view.row_pass = [&record](int row) { return record.rows[row].pass != 0; };
  draw_krotor_results(cr, view);
}

}  // namespace Gui
