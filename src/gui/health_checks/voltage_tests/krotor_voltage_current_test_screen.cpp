/*
 * Puts the kRotor voltage/current test on screen through the overrides of the shared voltage test
 * screen, which the traits configure with states, commands, text boxes and titles. When the record
 * is active, the speed scale, total time and graph are worked out from it; drawing then combines
 * that graph with the live record. Results reach the table painter as a view of pointers and
 * callbacks into the same record, so no rows are copied. The two concrete screens supply the
 * conditions text, the title and the test type sent with the start command.
 */
#include "gui/health_checks/voltage_tests/krotor_voltage_current_test_screen.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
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

constexpr int kKRotorHubWindow = 139;
constexpr int kKRotorRecordActive = 2;

const GuiKRotorVoltageCurrentTestRecord& krotor_record(const GuiDataImpl& data) {
  return data.tests().krotor_voltage_current;
}

VcTestTraits krotor_traits() {
  return {"KRotorVoltageCurrentTestScreen",
          kKRotorHubWindow,
          kVcStatesWithWaiting,
          kVcStatesWithWaiting.waiting,
          kKRotorRecordActive,
          {0x00060404, 0x00400000, 0x04000000, 0},
          PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST,
          PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST,
          true,
          kKRotorVcTextBoxes.data(),
          kKRotorVcBoxCount,
          "Press to Continue",
          &opt::d_krotor_health_check,
          krotor_state_name,
          kVcWaitingStateBoxes,
          {"kRotor Voltage Current Test - Completed", "kRotor Voltage Current Test - Failed"},
          {"kRotor Voltage Current Test - Completed", "kRotor Voltage Current Test - Failed"}};
}

// Declares one floating-point argument for vc_format, so a format used with it needs exactly one
// %f-type conversion, and the speed is cast to double first.
const PrintfArgConversions kKRotorOneSpeed = {{"f"}};
constexpr KRotorStageFormats kKRotorStageFormats{
    "About to set speed to %.1f RPS", "Waiting for data to settle at first speed of %.1f RPS",
    "Collecting data at first speed of %.1f RPS", "Waiting for data to settle at second speed of %.1f RPS",
    "Collecting data at second speed of %.1f RPS"};

}  // namespace

KRotorVoltageCurrentTestScreen::KRotorVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, krotor_traits()) {}

int KRotorVoltageCurrentTestScreen::tanks(const GuiDataImpl& data) const {
  // A tank_count other than 2 counts as one tank, so a count of 0 still gives page_step a divisor
  // of 1.
  return krotor_record(data).tank_count == 2 ? 2 : 1;
}

// A two-tank row takes two lines, so the page advances by half as many rows. Without data the full
// kRowsPerPage is used.
int KRotorVoltageCurrentTestScreen::page_step() const {
  const GuiData data = gui_data();
  return kRowsPerPage / (data ? tanks(*data) : 1);
}

TextArg KRotorVoltageCurrentTestScreen::test_title() const {
  const GuiData data = gui_data();
  const bool kprism = data && veltrin::config::is_kprism_or_wprism_drive(data->config().config.config());
  return TextSpec{0, title_text(kprism), nullptr};
}

VcRecordHead KRotorVoltageCurrentTestScreen::record_head(const GuiDataImpl& data) const {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  return {static_cast<int>(record.state), record.start_us, record.pass != 0};
}

// Prepares what the progress graph depends on. The faster of the two speeds becomes the scale, so
// neither speed exceeds it, and the total is the time per tank times the tanks, for example 2 x 40
// s = 80 s. Both must be set before calculate_graph_data, which takes them as arguments.
void KRotorVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  scale_rps_ = static_cast<float>(std::max(record.speed_rps[0], record.speed_rps[1]));
  const KRotorStageTimes times = krotor_stage_times(record.overall);
  const int tank_count = tanks(data);
  set_total_seconds(static_cast<float>(tank_count) * times.per_tank());
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _scale_rps=%.1f _t_pre_speed=%.2f _t_settle=%.2f _t_data=%.2f "
                  "_t_per_tank=%.2f _t_total=%.2f",
                  static_cast<double>(scale_rps_), static_cast<double>(times.pre_speed),
                  static_cast<double>(times.settle), static_cast<double>(times.data),
                  static_cast<double>(times.per_tank()), static_cast<double>(total_seconds()));
    log_line(line);
  }
  const std::array<float, 2> speeds{static_cast<float>(record.speed_rps[0]), static_cast<float>(record.speed_rps[1])};
  set_graph(calculate_graph_data(krotor_segments(times, speeds, tank_count), tank_count, total_seconds(), scale_rps_,
                                 kKRotorGraphArea));
  if (logging()) log_graph_data(kKRotorGraphArea, true);
}

VcTestEnd KRotorVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  return krotor_test_end(traits().states, state, krotor_record(data).reporting_count);
}

int KRotorVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  return krotor_result_rows(record.row_count, record.reporting_count, data.config().config.config());
}

void KRotorVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  show_progress_count(kVcStatusBox, "%d kRotors reporting\n%u%% of test complete\n%u seconds remaining",
                      static_cast<int>(record.reporting_count), record.remaining_us);
}

// Joins the line for the current stage with the readings of the tank now under test. The callbacks
// hold references into the record inside data, so they are meant for use during these calls only.
std::string KRotorVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  const std::string text =
      krotor_stage_line(record.stage, kKRotorStageFormats, [&record](const char* format, std::size_t speed) {
        // The stage decides the format and the index of the speed it names; a first speed of 30
        // gives "Collecting data at first speed of 30.0 RPS".
        return vc_format(format, kKRotorOneSpeed, static_cast<double>(record.speed_rps[speed]));
      });
  // Any index other than 1 reads tank 0, which keeps the subscript inside the two tanks of a row.
  const int tank = record.tank_index == 1 ? 1 : 0;
  return text + krotor_drive_lines(data.config().config.config(), record.stage,
                                   [&record, tank](int row) -> const GuiKRotorDriveRecord& {
                                     return record.rows[row].tanks[tank].drive;
                                   });
}

bool KRotorVoltageCurrentTestScreen::start_allowed(const GuiDataImpl& data) {
  if (ThreadComm::has_electric_drives(data.config().config.config())) return true;
  return refuse_start("The kRotor Voltage Current Test is for kRotor systems only.");
}

// The command carries one value, the subclass's test type: 0 for no load, 1 for loaded. The packet
// is filled in before posting and not touched afterwards.
void KRotorVoltageCurrentTestScreen::post_start() {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST;
  packet->values[0] = test_type();
  if (logging()) {
    log_line("_send_start_packet PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST to data_proc type=" +
             std::to_string(test_type()));
  }
  ThreadComm::data_proc_in_post(packet);
}

void KRotorVoltageCurrentTestScreen::show_state_boxes(int state) {
  // The conditions differ per subclass, so the box gets its text just before the base class shows
  // the boxes of the prepare state.
  if (state == traits().states.prepare) {
    text_box(kVcConditionsBox).set_text(drawing_area(), TextSpec{0, conditions_text(), nullptr});
  }
  VoltageCurrentTestScreen::show_state_boxes(state);
}

void KRotorVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  const bool active = static_cast<int>(record.state) == kKRotorRecordActive;
  std::string points;
  // Drawing stands left of && so that it runs whether or not logging is on; the points it collects
  // are logged only when it returns true. Status text is built only for an active record,
  // otherwise an empty string goes in.
  if (draw_krotor_progress(cr, graph(), elapsed(), record.overall.total_us, record.remaining_us, active,
                           active ? status_text(data) : std::string(), &points) &&
      logging()) {
    log_progress_points(krotor_state_name(static_cast<int>(record.state)), krotor_stage_name(record.stage),
                        record.remaining_us, points);
  }
}

void KRotorVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  // The view borrows: its pointers and callbacks lead into data, so it must not outlive this call.
  KRotorResultsView view;
  view.tanks = tanks(data);
  view.overall = &record.overall;
  // Wanted speed and header text come from the same entry, so each speed group is labelled with
  // the speed its stability is measured against; 30 gives "Speed test at 30.0 RPS".
  for (std::size_t s = 0; s < 2; ++s) {
    view.wanted_rps[s] = static_cast<float>(record.speed_rps[s]);
    view.speed_headers[s] =
        vc_format("Speed test at %.1f RPS", kKRotorOneSpeed, static_cast<double>(record.speed_rps[s]));
  }
  view.row_count = row_count();
  view.first_row = page_start();
  view.config = &data.config().config.config();
  // The explicit return type matters: without it the lambda would return a copy, and the reference
  // handed out by the std::function would refer to a destroyed temporary.
  view.drive = [&record](int row, int tank) -> const GuiKRotorDriveRecord& {
    return record.rows[row].tanks[tank].drive;
  };
  view.tank_pass = [&record](int row, int tank) { return record.rows[row].tanks[tank].pass != 0; };
  view.row_pass = [&record](int row) { return record.rows[row].pass != 0; };
  draw_krotor_results(cr, view);
}

const char* KRotorVoltageCurrentNoLoadTestScreen::conditions_text() const {
  return "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- NO Seed Required\n- NO Vacuum "
         "Required";
}

const char* KRotorVoltageCurrentNoLoadTestScreen::title_text(bool kprism) const {
  return kprism ? "kPrism Select Voltage Current No Load Test" : "kRotor Voltage Current No Load Test";
}

const char* KRotorVoltageCurrentLoadedTestScreen::conditions_text() const {
  return "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Seed REQUIRED\n- Vacuum REQUIRED";
}

const char* KRotorVoltageCurrentLoadedTestScreen::title_text(bool kprism) const {
  return kprism ? "kPrism Select Voltage Current Loaded Test" : "kRotor Voltage Current Loaded Test";
}

}  // namespace Gui
