/*
 * Carries the kRotor voltage/current test from start to results table on the GUI side. The shared
 * base class calls the overrides here, and krotor_traits() gives it the window, states, commands
 * and text boxes. The start command goes out through post_start(); from then on the screen follows
 * the test record in the GUI data. on_record_active() derives the graph, scale_rps_ and t_total_
 * from that record, which the progress text and drawing then use, and end_of_test() turns the
 * record's final state into a screen state and message. The no-load and loaded variants at the end
 * supply their own titles and conditions.
 */
#include "gui/health_checks/krotor_vc_test_screen.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/two_tank_drive.h"
#include "config_manager/change_classes.h"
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

constexpr int kKRotorHubWindow = 139;
// Values that record_state() returns: 2 is a running test, and 3 to 9 are the endings that
// end_of_test() tells apart.
constexpr int kKRotorRecordActive = 2;
constexpr int kKRotorRecordComplete = 3;
constexpr int kKRotorRecordStoppedUser = 4;
constexpr int kKRotorRecordMasterPlantOff = 5;
constexpr int kKRotorRecordMiddleSectionOff = 6;
constexpr int kKRotorRecordAutoloadReleased = 7;
constexpr int kKRotorRecordStoppedError = 8;
constexpr int kKRotorRecordStoppedUnknown = 9;
// Upper bound for rows of the record: status_text() stops its loop here and results_row_count()
// never returns more.
constexpr int kKRotorResultRows = 54;

const GuiKRotorVoltageCurrentTestRecord& krotor_record(const GuiDataImpl& data) {
  return data.tests().krotor_voltage_current;
}

// The values are positional, so their order must follow the fields of VcTestTraits. Swapping two
// neighbours of the same type, such as the start and stop commands, would still compile.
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
          &opt::d_krotor_health_check};
}

const PrintfArgConversions kKRotorOneSpeed = {{"f"}};
// One entry for each argument of the progress format, in order: the drive count as d or i, then
// percentage and seconds as u. A conversion changed in that format has to be changed here too.
const PrintfArgConversions kKRotorProgressValues = {{"d", "i"}, {"u"}, {"u"}};

}  // namespace

KRotorVoltageCurrentTestScreen::KRotorVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, krotor_traits()) {}

// Any count other than exactly 2 becomes 1, so a record that still holds 0 gives page_step() a
// usable divisor.
int KRotorVoltageCurrentTestScreen::tanks(const GuiDataImpl& data) const {
  return krotor_record(data).tank_count == 2 ? 2 : 1;
}

// With two tanks a page advances by half of kRowsPerPage, rounded down by the integer division.
// Without GUI data one tank is assumed.
int KRotorVoltageCurrentTestScreen::page_step() const {
  const GuiData data = gui_data();
  return kRowsPerPage / (data ? tanks(*data) : 1);
}

TextArg KRotorVoltageCurrentTestScreen::test_title() const {
  const GuiData data = gui_data();
  // Without GUI data this is false, so the title falls back to the kRotor wording.
  const bool kprism = data && veltrin::config::is_kprism_or_wprism_drive(data->config().config.config());
  return TextSpec{0, title_text(kprism), nullptr};
}

int KRotorVoltageCurrentTestScreen::record_state(const GuiDataImpl& data) const {
  return static_cast<int>(krotor_record(data).state);
}

int64_t KRotorVoltageCurrentTestScreen::record_start_us(const GuiDataImpl& data) const {
  return krotor_record(data).start_us;
}

const char* KRotorVoltageCurrentTestScreen::record_state_name(int state) const {
  // The sign is checked before the cast, because -1 as uint32_t would be looked up as 4294967295.
  return state < 0 ? "?" : test_names::name_of(test_names::kKRotorStates, static_cast<uint32_t>(state));
}

void KRotorVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  // The faster of the two speeds sets the graph's scale, whichever order the record gives them in.
  scale_rps_ = static_cast<float>(std::max(record.speed_rps[0], record.speed_rps[1]));
  // The record holds microseconds and the graph works in seconds: 2500000 becomes 2.5.
  const KRotorStageTimes times{static_cast<float>(record.overall.pre_speed_us) / 1e6f,
                               static_cast<float>(record.overall.settle_us) / 1e6f,
                               static_cast<float>(record.overall.data_us) / 1e6f};
  const int tank_count = tanks(data);
  // The tanks are counted one after the other, so two tanks at 30 s each make a total of 60 s.
  // update_progress_text() measures the elapsed time against this total.
  t_total_ = static_cast<float>(tank_count) * times.per_tank();
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _scale_rps=%.1f _t_pre_speed=%.2f _t_settle=%.2f _t_data=%.2f "
                  "_t_per_tank=%.2f _t_total=%.2f",
                  static_cast<double>(scale_rps_), static_cast<double>(times.pre_speed),
                  static_cast<double>(times.settle), static_cast<double>(times.data),
                  static_cast<double>(times.per_tank()), static_cast<double>(t_total_));
    log_line(line);
  }
  const std::array<float, 2> speeds{static_cast<float>(record.speed_rps[0]), static_cast<float>(record.speed_rps[1])};
  // Built last, since it needs the stage times, the tank count, the total and the scale worked out
  // above.
  set_graph(
      build_vc_graph(krotor_segments(times, speeds, tank_count), tank_count, t_total_, scale_rps_, kKRotorGraphArea));
}

// Each ending gives the next screen state, a message and a flag that is true only for a stop by
// the user. Endings caused by a switch go back to prepare, while errors go to failed.
VcTestEnd KRotorVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  const VcGuiStates& s = traits().states;
  switch (state) {
    case kKRotorRecordComplete:
      return {s.complete, "", false};
    case kKRotorRecordStoppedUser:
      return {s.prepare, "", true};
    case kKRotorRecordMasterPlantOff:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Master Plant switch being turned off "
                        "during the test."),
              false};
    case kKRotorRecordMiddleSectionOff:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the middle Section switch being turned off "
                        "during the test."),
              false};
    case kKRotorRecordAutoloadReleased:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Auto-Load Switches being released during "
                        "the test."),
              false};
    case kKRotorRecordStoppedError:
      // A stop with no drive reporting gets its own message, as it points to missing responses
      // rather than to a fault during the run.
      return {s.failed,
              krotor_record(data).reporting_count == 0
                  ? translate("Voltage Current Test Failed to Complete - no kRotors responded.")
                  : translate("Voltage Current Test Failed to Complete due to a test error."),
              false};
    case kKRotorRecordStoppedUnknown:
      return {s.failed, translate("Voltage Current Test Failed to Complete due to an unspecified error."), false};
    default:
      // The other states, the running one included, give a default-constructed result.
      return {};
  }
}

int KRotorVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  const auto planter_rows = static_cast<int64_t>(data.config().config.config().planter().num_rows());
  // Takes the largest of the three counts, so a row that is configured but did not report still
  // has a line. With 16 recorded, 14 reporting and 16 configured rows the table has 16; a planter
  // of 60 rows is cut to 54. The comparison is done in int64_t because the counts must share one
  // type.
  const int64_t rows = std::max<int64_t>({record.row_count, record.reporting_count, planter_rows});
  return static_cast<int>(std::min<int64_t>(rows, kKRotorResultRows));
}

void KRotorVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  // The percentage comes from the screen's own elapsed time over t_total_, but the seconds come
  // from the record's remaining_us, so the two need not agree exactly.
  const std::string text =
      vc_format("%d kRotors reporting\n%u%% of test complete\n%u seconds remaining", kKRotorProgressValues,
                static_cast<int>(record.reporting_count), vc_percent_complete(elapsed(), t_total_),
                vc_seconds_remaining(record.remaining_us));
  text_box(kVcStatusBox).set_text(drawing_area(), TextArg(text.c_str()));
}

// Joins a sentence for the current stage with the voltage, current and duty lines gathered over
// the active rows. The sentence stays empty for a stage outside 0 to 6, and the readings are still
// appended.
std::string KRotorVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  const double speed1 = record.speed_rps[0];
  const double speed2 = record.speed_rps[1];
  std::string text;
  switch (record.stage) {
    case 0:
    case 3:
      text = vc_format("About to set speed to %.1f RPS", kKRotorOneSpeed, speed1);
      break;
    case 1:
      text = vc_format("Waiting for data to settle at first speed of %.1f RPS", kKRotorOneSpeed, speed1);
      break;
    case 2:
      text = vc_format("Collecting data at first speed of %.1f RPS", kKRotorOneSpeed, speed1);
      break;
    case 4:
      text = vc_format("Waiting for data to settle at second speed of %.1f RPS", kKRotorOneSpeed, speed2);
      break;
    case 5:
      text = vc_format("Collecting data at second speed of %.1f RPS", kKRotorOneSpeed, speed2);
      break;
    case 6:
      text = translate("About to set speed down to normal");
      break;
    default:
      break;
  }
  // Anything but 1 reads the first tank, which keeps the index within the two tanks a row can
  // have.
  const int tank = record.tank_index == 1 ? 1 : 0;
  // Current and duty are kept per speed, so the stage decides which of the two speed records is
  // read.
  const std::size_t block = krotor_first_speed_stage(record.stage) ? 0 : 1;
  const auto& planter = data.config().config.config().planter();
  VcLiveReadings readings;
  // Bounded by the row limit and by the configured list, since row_active() may only be asked for
  // indices below row_active_size().
  for (int row = 0; row < kKRotorResultRows && row < planter.row_active_size(); ++row) {
    if (!planter.row_active(row)) continue;
    const GuiKRotorDriveRecord& drive = record.rows[row].tanks[tank].drive;
    const GuiKRotorSpeedRecord& speed = drive.speeds[block];
    // Voltage is kept once per drive across both speeds, unlike current and duty, so it comes from
    // the drive and not from the speed record.
    readings.add_volts(drive.voltage_min, drive.voltage_max, drive.voltage_seen, drive.voltage_sum,
                       drive.voltage_recorded);
    readings.add_amps(speed.current_sum, speed.current_recorded);
    readings.add_duty(speed.duty_min, speed.duty_max, speed.duty_recorded);
  }
  return text + readings.drive_lines();
}

// Refuses the start with a popup when the configuration has no electric drives.
bool KRotorVoltageCurrentTestScreen::start_allowed(const GuiDataImpl& data) {
  if (ThreadComm::has_electric_drives(data.config().config.config())) return true;
  Popup popup;
  popup.set_text(TextSpec{0, "The kRotor Voltage Current Test is for kRotor systems only.", nullptr});
  popup.post();
  return false;
}

void KRotorVoltageCurrentTestScreen::post_start() {
  // The packet comes from the data processing thread's allocator and is handed over by the post
  // below, so it must be filled before that and left alone afterwards.
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<1>>();
  packet->type = PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST;
  // The one value tells the data processing thread which variant of the test to run.
  packet->values[0] = test_type();
  if (logging()) {
    log_line("_send_start_packet PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST to data_proc type=" +
             std::to_string(test_type()));
  }
  ThreadComm::data_proc_in_post(packet);
}

// Shows the text boxes that belong to a screen state, by their index in the traits' box table;
// renumbering that table means changing the numbers here. The states are read from the traits at
// run time, so they cannot be case labels. An unknown state changes nothing.
void KRotorVoltageCurrentTestScreen::show_state_boxes(int state) {
  const VcGuiStates& s = traits().states;
  if (state == s.prepare) {
    // Filled in here because the conditions differ between the no-load and loaded variants.
    text_box(kVcConditionsBox).set_text(drawing_area(), TextSpec{0, conditions_text(), nullptr});
    show_boxes({0, kVcConditionsBox, 4});
  } else if (state == s.waiting) {
    show_boxes({1, 5, 6, 7});
  } else if (state == s.in_progress) {
    show_boxes({2, 6, 8, kVcStatusBox});
  } else if (state == s.complete) {
    set_title(TextSpec{0, "kRotor Voltage Current Test - Completed", nullptr});
    show_boxes({10});
  } else if (state == s.failed) {
    set_title(TextSpec{0, "kRotor Voltage Current Test - Failed", nullptr});
    show_boxes({11});
  }
}

void KRotorVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  // Tested against the record rather than the screen's state, so the status text is built only
  // while the record itself is running and is otherwise empty.
  const bool active = static_cast<int>(record.state) == kKRotorRecordActive;
  draw_krotor_progress(cr, graph(), elapsed(), record.overall.total_us, record.remaining_us, active,
                       active ? status_text(data) : std::string());
}

TextArg KRotorVoltageCurrentTestScreen::results_title(const GuiDataImpl& data) const {
  return TextSpec{0,
                  krotor_record(data).pass != 0 ? "kRotor Voltage Current Test - Completed"
                                                : "kRotor Voltage Current Test - Failed",
                  nullptr};
}

// Hands the table drawing a view of the record instead of a copy. The overall pointer and the
// lambdas refer to data that belongs to this call's argument, so the view must not outlive the
// call.
void KRotorVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiKRotorVoltageCurrentTestRecord& record = krotor_record(data);
  KRotorResultsView view;
  view.tanks = tanks(data);
  view.overall = &record.overall;
  for (std::size_t s = 0; s < 2; ++s) {
    view.wanted_rps[s] = static_cast<float>(record.speed_rps[s]);
    view.speed_headers[s] =
        vc_format("Speed test at %.1f RPS", kKRotorOneSpeed, static_cast<double>(record.speed_rps[s]));
  }
  // The paging comes from the base class, which limits the drawing to the page in view.
  view.row_count = row_count();
  view.first_row = page_start();
  view.config = &data.config().config.config();
  // The return type is spelled out so that the lambda returns a reference; without it each call
  // would copy a whole drive record.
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

// The kprism flag is worked out by test_title() from the configured drive; only the product name
// in the title changes with it.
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
