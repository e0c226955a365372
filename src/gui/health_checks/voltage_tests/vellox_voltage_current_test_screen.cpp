/*
 * Supplies the Vellox part of the shared voltage/current test screen: traits for the base class, a
 * start check, and overrides that read the Vellox test record from the GUI data. A run has a
 * warm-up and then three stages at each of two test speeds. on_record_active turns these into
 * seven graph segments and a total time, and status_text uses the stage number to pick the text,
 * the speed and the block of readings. The results go to the table painter, with the row count and
 * page start kept by the base class.
 */
#include "gui/health_checks/voltage_tests/vellox_voltage_current_test_screen.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/voltage_tests/vellox_health_checks_screen.h"
#include "gui/health_checks/voltage_tests/vellox_vc_results.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_test_names.h"

namespace Gui {

namespace {

constexpr int kVelloxHubWindow = 142;
// The record state in which the progress lines and the status text are drawn.
constexpr int kVelloxRecordActive = 1;
constexpr int kVelloxResultRows = 54;
// Upper limit handed to vc_tick_count for the time axis.
constexpr float kVelloxMaxTicks = 90.0f;
constexpr VcGraphArea kVelloxGraphArea{50, 115, 480, 60};

const GuiVelloxVoltageCurrentTestRecord& vellox_record(const GuiDataImpl& data) {
  return data.tests().vellox_voltage_current;
}

// State 4 is named here, ahead of the table lookup. Negative states are caught before the cast,
// which would turn them into huge indexes.
const char* vellox_state_name(int state) {
  if (state == 4) return "STOPPED_SWITCHES";
  return state < 0 ? "?" : test_names::name_of(test_names::kVelloxStates, static_cast<uint32_t>(state));
}

// The values are matched to VcTestTraits by position, so their order must follow its fields.
VcTestTraits vellox_traits() {
  return {"VelloxVoltageCurrentTestScreen",
          kVelloxHubWindow,
          kVelloxGuiStates,
          kVelloxGuiStates.prepare,
          kVelloxRecordActive,
          {0x00060404, 0x00400000, 0x20000000, 0},
          PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST,
          PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST,
          true,
          kVelloxVcTextBoxes.data(),
          kVelloxVcBoxCount,
          "Press to Test",
          &opt::d_vellox_health_check,
          vellox_state_name,
          kVelloxVcStateBoxes,
          {"Vellox Voltage Current Test - Completed", "Vellox Voltage Current Test - Failed"},
          {"Vellox Voltage Current Test - Completed", "Vellox Voltage Current Test - Failed"}};
}

// One entry for each value of the stage texts, speed in MPH first and FPS second.
const PrintfArgConversions kVelloxTwoDoubles = {{"f"}, {"f"}};

// The speed block of a stage's readings: 0 for the first test speed.
std::size_t vellox_block(uint32_t stage) { return stage >= 1 && stage <= 3 ? 0 : 1; }
// The speed index (0 warm-up, 1 and 2 the test speeds) of a stage.
std::size_t vellox_speed_of_stage(uint32_t stage) { return stage == 0 ? 0 : stage <= 3 ? 1 : 2; }

// (value - wanted) / wanted x 100 with "+" above 0; 0 without a wanted speed.
std::string deviation_text(double value, double wanted) {
  // The test of wanted avoids a division by zero. A value of 21 against 20 gives "+5.00" and 19
  // gives "-5.00"; the minus sign comes from the number format, so just the plus has to be added.
  const double deviation = wanted > 0.0 ? (value - wanted) / wanted * 100.0 : 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%s%.2f", deviation > 0.0 ? "+" : "", deviation);
  return text;
}

}  // namespace

VelloxVoltageCurrentTestScreen::VelloxVoltageCurrentTestScreen(int32_t window_id)
    : VoltageCurrentTestScreen(window_id, vellox_traits()) {}

TextArg VelloxVoltageCurrentTestScreen::test_title() const {
  return TextSpec{0, "Vellox Voltage Current Test", nullptr};
}

VcRecordHead VelloxVoltageCurrentTestScreen::record_head(const GuiDataImpl& data) const {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  return {record.state, record.start_us, record.pass != 0};
}

// Prepares the graph from the record's times, converted from microseconds to seconds. The total
// and the full scale must be set first, as calculate_graph_data takes both.
void VelloxVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  // Taking the largest of the three speeds keeps every segment within the graph's height,
  // whichever speed is the fastest.
  full_scale_mph_ = std::max({record.speed_mph[0], record.speed_mph[1], record.speed_mph[2]});
  const float warmup = static_cast<float>(record.warmup_us) / 1e6f;
  const float pre_data = static_cast<float>(record.pre_data_us) / 1e6f;
  const float data_seconds = static_cast<float>(record.data_us) / 1e6f;
  const float post_data = static_cast<float>(record.post_data_us) / 1e6f;
  // The warm-up runs once and the other three stages run at both speeds. A warm-up of 10 s with
  // stages of 5, 20 and 5 s gives 10 + 2 x 30 = 70 s.
  set_total_seconds(warmup + 2.0f * (pre_data + data_seconds + post_data));
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _full_scale_mph=%.1f _t_warmup=%.2f _t_pre_data=%.2f _t_data=%.2f "
                  "_t_post_data=%.2f _t_total=%.2f",
                  static_cast<double>(full_scale_mph_), static_cast<double>(warmup), static_cast<double>(pre_data),
                  static_cast<double>(data_seconds), static_cast<double>(post_data),
                  static_cast<double>(total_seconds()));
    log_line(line);
  }
  const float s1 = record.speed_mph[1];
  const float s2 = record.speed_mph[2];
  // The segments follow the stage numbers 0 to 6, the same order as the texts in status_text, and
  // their times add up to the total set above.
  const std::vector<VcSegment> segments{{warmup, record.speed_mph[0], 0},
                                        {pre_data, s1, 0},
                                        {data_seconds, s1, 0},
                                        {post_data, s1, 0},
                                        {pre_data, s2, 0},
                                        {data_seconds, s2, 0},
                                        {post_data, s2, 0}};
  set_graph(calculate_graph_data(segments, 1, total_seconds(), full_scale_mph_, kVelloxGraphArea));
}

// Translates a record state into the GUI state to go to and the text to show. The numbers differ
// from those of the system test: here 2 is the completed run, 3 and 4 lead back to the prepare
// state, and 5 and 6 to the failed one. Other states give a value-initialised VcTestEnd.
VcTestEnd VelloxVoltageCurrentTestScreen::end_of_test(const GuiDataImpl& data, int state) {
  const VcGuiStates& s = traits().states;
  switch (state) {
    case 2:
      return {s.complete, "", false};
    case 3:
      return {s.prepare, "", true};
    case 4:
      return {s.prepare,
              translate("Voltage Current Test Failed to Complete due to the Master Plant switch being turned OFF "
                        "(down)"),
              false};
    case 5:
      // A count of zero reporting rows separates a test without answers from one that ended with
      // another error.
      return {s.failed,
              vellox_record(data).rows_reporting == 0
                  ? translate("Voltage Current Test Failed to Complete - no SRMs responded.")
                  : translate("Voltage Current Test Failed to Complete due to a test error."),
              false};
    case 6:
      return {s.failed, translate("Voltage Current Test Failed to Complete due to an unspecified error."), false};
    default:
      return {};
  }
}

int VelloxVoltageCurrentTestScreen::results_row_count(const GuiDataImpl& data) const {
  // The limit is applied while the count is still unsigned, so a huge value becomes 54 and not a
  // negative int.
  return static_cast<int>(std::min<uint32_t>(vellox_record(data).tested_count, kVelloxResultRows));
}

void VelloxVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  // A negative remaining time is shown as 0; cast directly to unsigned it would become an enormous
  // number of seconds.
  show_progress_count(kVelloxStatusBox, "%d Velloxs have reported\n%u%% of test complete\n%u seconds remaining",
                      static_cast<int>(record.rows_reporting),
                      record.remaining_us > 0 ? static_cast<uint64_t>(record.remaining_us) : 0);
}

// Builds the stage line, then the volts, amps and duty of the active rows, then a belt-speed line
// with its deviation from the expected speed of the current stage.
std::string VelloxVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  static const char* const kStageTexts[] = {"Warming up Velloxs at speed of %.1f MPH %.1f FPS",
                                            "Waiting for data to settle at first test speed of %.1f MPH %.1f FPS",
                                            "Collecting data at first test speed of %.1f MPH %.1f FPS",
                                            "Finishing first test speed of %.1f MPH %.1f FPS",
                                            "Waiting for data to settle at second test speed of %.1f MPH %.1f FPS",
                                            "Collecting data at second test speed of %.1f MPH %.1f FPS",
                                            "Finishing second test speed of %.1f MPH %.1f FPS"};
  // This index selects among three speeds, with the warm-up at 0, while block further down selects
  // between the two test speeds in a row's readings. In stage 5 they are 2 and 1, so the two must
  // not be exchanged.
  const std::size_t speed = vellox_speed_of_stage(record.stage);
  std::string text;
  // There are seven stage texts; a higher stage leaves this part empty instead of reading past the
  // table.
  if (record.stage < 7) {
    text = vc_format(kStageTexts[record.stage], kVelloxTwoDoubles, static_cast<double>(record.speed_mph[speed]),
                     static_cast<double>(record.expected_fps[speed]));
  }
  const std::size_t block = vellox_block(record.stage);
  const auto& active = data.config().config.config().planter().row_active();
  VcLiveReadings readings;
  bool speed_seen = false;
  uint16_t speed_min = 0;
  uint16_t speed_max = 0;
  uint64_t speed_sum = 0;
  uint64_t speed_samples = 0;
  // Stops at the end of the record or of the configured list, whichever is shorter.
  for (int row = 0; row < kVelloxResultRows && row < active.size(); ++row) {
    if (!active.Get(row)) continue;
    const GuiVelloxRowRecord& r = record.rows[row];
    const GuiVelloxSpeedRecord& sp = r.speeds[block];
    readings.add_volts(r.voltage_min, r.voltage_avg_max, r.voltage_readings, r.voltage_sum, r.voltage_data_readings);
    readings.add_amps(sp.current_sum, sp.current_data_readings);
    readings.add_duty(sp.duty_min, sp.duty_max, sp.duty_data_readings);
    // Volts, amps and duty have already been added at this point, so a row without speed readings
    // still counts for those. Code that has to run for every active row belongs above this line.
    if (sp.speed_readings == 0) continue;
    // The first row with readings sets both limits; otherwise the starting 0 would remain the
    // lowest speed.
    speed_min = speed_seen ? std::min(speed_min, sp.speed_min) : sp.speed_min;
    speed_max = speed_seen ? std::max(speed_max, sp.speed_max) : sp.speed_max;
    speed_seen = true;
    speed_sum += sp.speed_sum;
    speed_samples += sp.speed_data_readings;
  }
  text += readings.drive_lines();
  text += translate("\nFPS: ");
  // Without data samples the average would divide by zero, so placeholders are shown even if a low
  // and a high were seen.
  if (speed_samples == 0) return text + translate("low -- average -- high --");
  const double wanted = record.expected_fps[speed];
  // Recorded speeds are fifths of an FPS, so 100 is 20.0.
  const double low = speed_min / 5.0;
  const double high = speed_max / 5.0;
  // The sum is divided by twice the sample count before the scaling by 5: a sum of 2000 over 10
  // samples gives 2000 / 20 / 5 = 20.0.
  const double average = static_cast<double>(speed_sum) / (static_cast<double>(speed_samples) * 2.0) / 5.0;
  const std::string low_deviation = deviation_text(low, wanted);
  const std::string high_deviation = deviation_text(high, wanted);
  char line[160];
  std::snprintf(line, sizeof line, "low %.2f avg %.2f high %.2f dev %s%% to %s%%", low, average, high,
                low_deviation.c_str(), high_deviation.c_str());
  return text + line;
}

// Checks for Vellox modules first and the switch second, so one refusal is shown at a time and the
// switch is not mentioned on a system without Vellox. A null refusal means the test may start;
// otherwise the popup is posted here and the caller just gets false.
bool VelloxVoltageCurrentTestScreen::start_allowed(const GuiDataImpl& data) {
  const char* refusal = nullptr;
  if (!vellox_modules_present(data)) {
    refusal = "The Vellox Voltage Current Test is for Vellox systems only.";
  } else if (vellox_record(data).ssft == 0) {
    refusal = "The Master Plant switch needs to be ON (up).";
  }
  if (refusal == nullptr) return true;
  Popup popup;
  popup.set_text(TextArg(translate(refusal)));
  popup.post();
  return false;
}

void VelloxVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  // A negative total counts as 0 before the cast to unsigned.
  const uint64_t total_us = record.total_us > 0 ? static_cast<uint64_t>(record.total_us) : 0;
  draw_vc_ticks_and_axis(cr, kVelloxGraphArea, vc_tick_count(total_us, kVelloxMaxTicks), true);
  char scale[32];
  // The label is worked out from the record and not from full_scale_mph_, so it does not depend on
  // on_record_active having run.
  std::snprintf(scale, sizeof scale, "%.1f",
                static_cast<double>(std::max({record.speed_mph[0], record.speed_mph[1], record.speed_mph[2]})));
  draw_vc_scale_labels(cr, TextArg(scale));
  const bool active = record.state == kVelloxRecordActive;
  if (active) draw_vc_progress_lines(cr, graph(), elapsed());
  // Outside the active state an empty text is drawn rather than the call being left out.
  draw_vc_status_text(cr, active ? status_text(data) : std::string());
}

void VelloxVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  // Paging counts tested rows: page_start() is a position in tested_rows, which the painter
  // translates into the planter row.
  draw_vellox_results(cr, record, data.config().config.config(), row_count(), page_start());
}

}  // namespace Gui
