/*
 * Supplies the Vellox part of a voltage/current test screen built on the base class
 * VoltageCurrentTestScreen. The constructor hands over the traits (commands, states, text boxes),
 * and the overrides read the test's progress from one record in the GUI data. on_record_active
 * derives the total time and the speed graph, which the progress text and drawing need later.
 * end_of_test maps the record's state to a screen state and message. Stages 0 to 6 of the record
 * are the warm-up and then three steps at each of two test speeds.
 */
#include "gui/health_checks/vellox_vc_test_screen.h"

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/krotor_vc_progress.h"
#include "gui/health_checks/vc_live_readings.h"
#include "gui/health_checks/vc_prompt_tables.h"
#include "gui/health_checks/vellox_health_checks_screen.h"
#include "gui/health_checks/vellox_vc_results.h"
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
constexpr int kVelloxRecordActive = 1;
constexpr int kVelloxResultRows = 54;
constexpr float kVelloxMaxTicks = 90.0f;
constexpr VcGraphArea kVelloxGraphArea{50, 115, 480, 60};
constexpr Rect kVelloxMaxLabel{20, 105, 25, 20};
constexpr Rect kVelloxZeroLabel{20, 155, 25, 20};
constexpr Rect kVelloxStatusLabel{5, 170, 530, 100};
constexpr RgbColor kVelloxWhite{1, 1, 1};
constexpr RgbColor kVelloxBlack{0, 0, 0};

const GuiVelloxVoltageCurrentTestRecord& vellox_record(const GuiDataImpl& data) {
  return data.tests().vellox_voltage_current;
}

// The box table and its count go in together and must match. The box numbers in show_state_boxes
// and update_progress_text index this same table.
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
          &opt::d_vellox_health_check};
}

const PrintfArgConversions kVelloxTwoDoubles = {{"f"}, {"f"}};
// One entry for each value passed to vc_format, in order, listing the conversions that suit its
// type: an int, then two unsigned numbers. A change to the format or its values needs one here.
const PrintfArgConversions kVelloxProgressValues = {{"d", "i"}, {"u"}, {"u"}};

// The speed block of a stage's readings: 0 for the first test speed.
std::size_t vellox_block(uint32_t stage) { return stage >= 1 && stage <= 3 ? 0 : 1; }
// The speed index (0 warm-up, 1 and 2 the test speeds) of a stage.
std::size_t vellox_speed_of_stage(uint32_t stage) { return stage == 0 ? 0 : stage <= 3 ? 1 : 2; }

// (value - wanted) / wanted x 100 with "+" above 0; 0 without a wanted speed.
std::string deviation_text(double value, double wanted) {
  // Without a wanted speed the division would give infinity or NaN. For example 10.5 against 10.0
  // gives "+5.00" and 9.5 gives "-5.00", where printf supplies the minus sign.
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

int VelloxVoltageCurrentTestScreen::record_state(const GuiDataImpl& data) const { return vellox_record(data).state; }

int64_t VelloxVoltageCurrentTestScreen::record_start_us(const GuiDataImpl& data) const {
  return vellox_record(data).start_us;
}

// State 4 gets its name here, ahead of the table. A negative state is caught before the cast to
// unsigned would turn it into a huge index.
const char* VelloxVoltageCurrentTestScreen::record_state_name(int state) const {
  if (state == 4) return "STOPPED_SWITCHES";
  return state < 0 ? "?" : test_names::name_of(test_names::kVelloxStates, static_cast<uint32_t>(state));
}

void VelloxVoltageCurrentTestScreen::on_record_active(const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  full_scale_mph_ = std::max({record.speed_mph[0], record.speed_mph[1], record.speed_mph[2]});
  const float warmup = static_cast<float>(record.warmup_us) / 1e6f;
  const float pre_data = static_cast<float>(record.pre_data_us) / 1e6f;
  const float data_seconds = static_cast<float>(record.data_us) / 1e6f;
  const float post_data = static_cast<float>(record.post_data_us) / 1e6f;
  // Both test speeds use the same three durations, hence the factor 2: a warm-up of 5 s with steps
  // of 2, 10 and 3 s gives 5 + 2 x 15 = 35 s. update_progress_text measures the percentage against
  // this total.
  t_total_ = warmup + 2.0f * (pre_data + data_seconds + post_data);
  if (logging()) {
    char line[200];
    std::snprintf(line, sizeof line,
                  "update_screen setting _full_scale_mph=%.1f _t_warmup=%.2f _t_pre_data=%.2f _t_data=%.2f "
                  "_t_post_data=%.2f _t_total=%.2f",
                  static_cast<double>(full_scale_mph_), static_cast<double>(warmup), static_cast<double>(pre_data),
                  static_cast<double>(data_seconds), static_cast<double>(post_data), static_cast<double>(t_total_));
    log_line(line);
  }
  const float s1 = record.speed_mph[1];
  const float s2 = record.speed_mph[2];
  // One segment for each stage, in stage order, with durations that add up to t_total_. Speed 0 is
  // the warm-up, 1 and 2 are the test speeds.
  const std::vector<VcSegment> segments{{warmup, record.speed_mph[0], 0},
                                        {pre_data, s1, 0},
                                        {data_seconds, s1, 0},
                                        {post_data, s1, 0},
                                        {pre_data, s2, 0},
                                        {data_seconds, s2, 0},
                                        {post_data, s2, 0}};
  set_graph(build_vc_graph(segments, 1, t_total_, full_scale_mph_, kVelloxGraphArea));
}

// States 3 and 4 lead back to the prepare state, 5 and 6 to failed, and just 2 to complete. Any
// other state, including the active state 1, gives a default VcTestEnd. In state 5 the message
// depends on whether any row reported.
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
  // Capped at 54 rows, so a tested_count of 60 gives 54. The comparison is unsigned and the result
  // small, so the cast to int cannot go negative.
  return static_cast<int>(std::min<uint32_t>(vellox_record(data).tested_count, kVelloxResultRows));
}

void VelloxVoltageCurrentTestScreen::update_progress_text(const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  // A negative remaining time is taken as 0 before the cast, which would otherwise make it a huge
  // number of seconds.
  const std::string text =
      vc_format("%d Velloxs have reported\n%u%% of test complete\n%u seconds remaining", kVelloxProgressValues,
                static_cast<int>(record.rows_reporting), vc_percent_complete(elapsed(), t_total_),
                vc_seconds_remaining(record.remaining_us > 0 ? static_cast<uint64_t>(record.remaining_us) : 0));
  text_box(kVelloxStatusBox).set_text(drawing_area(), TextArg(text.c_str()));
}

// Joins three parts: the sentence for the stage, the drive lines gathered over the active rows,
// and the FPS line. Volts come from the row record itself, while amps, duty and speed come from
// the speed block chosen by the stage.
std::string VelloxVoltageCurrentTestScreen::status_text(const GuiDataImpl& data) const {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  static const char* const kStageTexts[] = {"Warming up Velloxs at speed of %.1f MPH %.1f FPS",
                                            "Waiting for data to settle at first test speed of %.1f MPH %.1f FPS",
                                            "Collecting data at first test speed of %.1f MPH %.1f FPS",
                                            "Finishing first test speed of %.1f MPH %.1f FPS",
                                            "Waiting for data to settle at second test speed of %.1f MPH %.1f FPS",
                                            "Collecting data at second test speed of %.1f MPH %.1f FPS",
                                            "Finishing second test speed of %.1f MPH %.1f FPS"};
  const std::size_t speed = vellox_speed_of_stage(record.stage);
  std::string text;
  // Guards the seven-entry table; from stage 7 on the text starts straight with the drive lines.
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
  // Bounded twice, by the 54 rows and by the length of row_active, which may be shorter: Get must
  // not be called past its end.
  for (int row = 0; row < kVelloxResultRows && row < active.size(); ++row) {
    if (!active.Get(row)) continue;
    const GuiVelloxRowRecord& r = record.rows[row];
    const GuiVelloxSpeedRecord& sp = r.speeds[block];
    readings.add_volts(r.voltage_min, r.voltage_avg_max, r.voltage_readings, r.voltage_sum, r.voltage_data_readings);
    readings.add_amps(sp.current_sum, sp.current_data_readings);
    readings.add_duty(sp.duty_min, sp.duty_max, sp.duty_data_readings);
    if (sp.speed_readings == 0) continue;
    // The first row with readings sets both limits; comparing with the initial 0 would hold the
    // minimum at 0 for good.
    speed_min = speed_seen ? std::min(speed_min, sp.speed_min) : sp.speed_min;
    speed_max = speed_seen ? std::max(speed_max, sp.speed_max) : sp.speed_max;
    speed_seen = true;
    speed_sum += sp.speed_sum;
    speed_samples += sp.speed_data_readings;
  }
  text += readings.drive_lines();
  text += translate("\nFPS: ");
  // Rows can have speed readings but no data readings; the dashes cover this case too and avoid a
  // division by zero.
  if (speed_samples == 0) return text + translate("low -- average -- high --");
  const double wanted = record.expected_fps[speed];
  // Limits are in fifths of an FPS, and the sum carries a further factor of 2: a minimum of 60 is
  // 12.0 FPS, and a sum of 1200 over 10 samples is 1200 / 20 / 5 = 12.0 FPS.
  const double low = speed_min / 5.0;
  const double high = speed_max / 5.0;
  const double average = static_cast<double>(speed_sum) / (static_cast<double>(speed_samples) * 2.0) / 5.0;
  const std::string low_deviation = deviation_text(low, wanted);
  const std::string high_deviation = deviation_text(high, wanted);
  char line[160];
  std::snprintf(line, sizeof line, "low %.2f avg %.2f high %.2f dev %s%% to %s%%", low, average, high,
                low_deviation.c_str(), high_deviation.c_str());
  return text + line;
}

// Checks the modules first, so a system without them gets that message whatever the switch
// position. A refusal posts one popup with one reason and returns false.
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

// The numbers index kVelloxVcTextBoxes; kVelloxStatusBox is the one update_progress_text fills. A
// state outside these four leaves boxes and title as they are.
void VelloxVoltageCurrentTestScreen::show_state_boxes(int state) {
  const VcGuiStates& s = traits().states;
  if (state == s.prepare) {
    show_boxes({0, 2, 3});
  } else if (state == s.in_progress) {
    show_boxes({1, 5, kVelloxStatusBox});
  } else if (state == s.complete) {
    set_title(TextSpec{0, "Vellox Voltage Current Test - Completed", nullptr});
    show_boxes({7});
  } else if (state == s.failed) {
    set_title(TextSpec{0, "Vellox Voltage Current Test - Failed", nullptr});
    show_boxes({8});
  }
}

void VelloxVoltageCurrentTestScreen::draw_progress(cairo_t* cr, const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  const uint64_t total_us = record.total_us > 0 ? static_cast<uint64_t>(record.total_us) : 0;
  draw_vc_ticks_and_axis(cr, kVelloxGraphArea, vc_tick_count(total_us, kVelloxMaxTicks), true);
  char scale[32];
  std::snprintf(scale, sizeof scale, "%.1f",
                static_cast<double>(std::max({record.speed_mph[0], record.speed_mph[1], record.speed_mph[2]})));
  const TextArg scale_text(scale);
  const TextArg zero_text("0");
  draw_label(cr, &kVelloxMaxLabel, 0, &scale_text, kAlignCentre, 16, 6, kVelloxBlack, kVelloxWhite);
  draw_label(cr, &kVelloxZeroLabel, 0, &zero_text, kAlignCentre, 16, 6, kVelloxBlack, kVelloxWhite);
  // Ticks, axis and scale are drawn in any state, the progress lines and status text just while
  // the record is active.
  const bool active = record.state == kVelloxRecordActive;
  if (active) draw_vc_progress_lines(cr, graph(), elapsed());
  const std::string status = active ? status_text(data) : std::string();
  const TextArg status_arg(status.c_str());
  draw_label(cr, &kVelloxStatusLabel, 0, &status_arg, kAlignLeft, 16, 6, kVelloxBlack, kVelloxWhite);
}

TextArg VelloxVoltageCurrentTestScreen::results_title(const GuiDataImpl& data) const {
  // The record's pass flag picks the title here, not its state, so a record in state 2 can still
  // be titled as failed.
  return TextSpec{0,
                  vellox_record(data).pass != 0 ? "Vellox Voltage Current Test - Completed"
                                                : "Vellox Voltage Current Test - Failed",
                  nullptr};
}

void VelloxVoltageCurrentTestScreen::draw_results(cairo_t* cr, const GuiDataImpl& data) {
  const GuiVelloxVoltageCurrentTestRecord& record = vellox_record(data);
  draw_vellox_results(cr, record, data.config().config.config(), row_count(), page_start());
}

}  // namespace Gui
