/*
 * Runs the operator's side of the gyro and acceleration check: live readings go into
 * GyroAccelTest, and its stage decides which texts, dials and arrow are on screen. Each GUI-data
 * update enters at update(), which advances the test, offers a log row and re-selects the page
 * when the stage or the wrong-way flag changes; drawing just reads what that left in test_ and
 * gauge_styles_. A start passes the checks in _start_test() and then posts the start of cal/test
 * 20 to planter control. That start is matched by one stop, from finish_verdict() at the end of a
 * run or from abort_test_if_running() on a cancel.
 */
#include "gui/diagnostics/logs_tools/gyro_accelerometer_test_screen.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/health_checks/monitor_settings.h"
#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/diagnostic_value_texts.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/drive_state_views.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gps_status_block.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using AccelTestScreen = GyroAccelerometerTestScreen;

constexpr uint32_t kGyroScreenMask0 = 0x2;
// Goes into both the start and the stop packet, so that the stop names the test that was started.
constexpr int kGyroCalTestId = 20;
constexpr int kGyroZeroingWindow = 152;
constexpr int kGyroGpsWindow = 23;
constexpr int kGyroPassedEvent = 1074;
constexpr int kGyroFailedEvent = 1075;
constexpr int kGyroCancelledEvent = 1076;
constexpr int kGyroPressStyle = 11;
constexpr int kGyroPanelStyle = 10;
constexpr int kGyroZeroedColour = 1;
constexpr int kGyroNotZeroedColour = 8;
constexpr int kGyroPlainState = 0;
// Used just for the remaining-distance text. GyroAccelTest decides when the stage ends, so this
// value and the 135 degrees below must agree with its limits, or the display reaches 0 at the
// wrong moment.
constexpr float kGyroScreenStraightFeet = 200.0f;
constexpr float kGyroMetresPerFoot = 0.3048f;
constexpr float kGyroScreenTurnDegrees = 135.0f;
// The tag tells on_popup_answer() which question was answered; the two must differ from each
// other.
constexpr int kGyroAskTurningTag = 1;
constexpr int kGyroAskNoGpsTag = 0;
// Geometry of the gauges, their labels and the progress area.
constexpr int kGyroGaugeY = 308;
constexpr int kGyroGaugeSize = 95;
constexpr int kGyroLabelY = 414;
constexpr int kGyroLabelHeight = 50;
constexpr double kGyroGaugeStep = 105.76;
constexpr int kGyroGaugeFirstX = 12;
// Reaches down to y 403, through the gauge row that starts at 308. Slot 2 of that row, x 224 to
// 319, has no dial, which leaves room for the 95 wide shaft centred on x 270.
constexpr Rect kGyroProgressArea{16, 116, 508, 287};
constexpr double kGyroArrowCentreX = 270.0;
constexpr double kGyroArrowWidth = 95.0;
// The dial's scale: 252 degrees clockwise from 144.
constexpr double kGyroScaleStart = 144.0;
// The scale ends at 396 degrees, so its middle is 270. Cairo's angles grow clockwise on screen,
// which puts 270 straight up: a signed scale has its zero at the top.
constexpr double kGyroScaleSweep = 252.0;
constexpr RgbColor kGyroGreen{0, 1, 0};
constexpr RgbColor kGyroDarkGrey{0.25, 0.25, 0.25};

// Boxes.
constexpr int kPrepareBox = 0;
constexpr int kChecklistBox = 1;
constexpr int kExplainBox = 2;
constexpr int kStraightBox = 3;
constexpr int kRightBox = 4;
constexpr int kRightWrongWayBox = 5;
constexpr int kLeftBox = 6;
constexpr int kLeftWrongWayBox = 7;
constexpr int kPassedBox = 8;
constexpr int kFailedBox = 9;

// Either option turns on the trace lines of the handlers and of draw_progress(); draw() has an
// option of its own.
bool gyro_screen_logging() { return opt::d_gyro_offset != 0 || opt::d_detailed_log != 0; }

TextBoxDescriptor gyro_box(int32_t id, const char* text, Rect rect, int32_t halign, int32_t font, int32_t min_font) {
  return {id, TextSpec{0, text, nullptr}, rect, halign, font, min_font, 0, 0, kBoxGrey, kWhite, {}};
}

// The row order matters: the box constants above index text_boxes_, which is set up from this
// table. The row with the empty text is the verdict's and gets its words in finish_verdict().
const std::array<TextBoxDescriptor, AccelTestScreen::kTextBoxes> kGyroTextBoxes = {{
    gyro_box(0, "Prepare to Test", {0, 8, 540, 42}, kAlignCentre, 48, 28),
    gyro_box(1,
             "- Tractor Running\n- Gyro Zeroed\n- PDM Orientation correctly set up\n- Tractor Not Moving\n- Greater "
             "than 200 feet of space to drive the tractor\n",
             {50, 57, 460, 140}, kAlignLeft, 18, 16),
    gyro_box(2,
             "During this test, Trelix will compare acceleration\nand gyro readings to expected values while moving.",
             {55, 275, 460, 80}, kAlignLeft, 18, 16),
    gyro_box(3, "Please drive straight forward", {0, 8, 540, 42}, kAlignCentre, 28, 20),
    gyro_box(4, "Please make a right hand turn", {0, 8, 540, 42}, kAlignCentre, 28, 20),
    gyro_box(5, "Please turn right (your other right).", {0, 8, 540, 42}, kAlignCentre, 28, 20),
    gyro_box(6, "Please make a left hand turn", {0, 8, 540, 42}, kAlignCentre, 28, 20),
    gyro_box(7, "Please turn left (your other left).", {0, 8, 540, 42}, kAlignCentre, 28, 20),
    gyro_box(8, "Test Passed", {0, 100, 540, 42}, kAlignCentre, 48, 28),
    gyro_box(9, "Test Failed", {0, 35, 540, 35}, kAlignCentre, 48, 28),
    gyro_box(10, "", {0, 70, 540, 360}, kAlignCentre, 18, 16),
}};

const SettingButtonDescriptor kGyroStartButton = {
    0,  kGyroPressStyle, {50, 187, 440, 90}, TextSpec{0, "Press to Continue", nullptr}, TextArg(), kLabelOnlyLayout,
    {}, -1,              -1,                 -1,                                          nullptr,   0};

// The right and bottom edges do not belong to the rectangle, so two that touch never both claim a
// point.
bool gyro_in_rect(const Rect& r, double x, double y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

// "%.1f deg" of the turn's size with its side, "0.0 degrees" for none.
std::string gyro_turn_text(const char* heading, const char* kind, bool valid, float turn) {
  std::string text = std::string(TextSpec{0, heading, nullptr}.translated()) + TextSpec{0, kind, nullptr}.translated();
  if (!valid) return text + "---";
  string_appendf(&text, "%.1f deg", static_cast<double>(std::fabs(turn)));
  // The suffix completes the "deg" already written: 0 becomes "0.0 deg" plus "rees", and -12.34
  // becomes "12.3 deg left". The sign is taken before rounding, so -0.04 reads "0.0 deg left".
  text += TextSpec{0, turn < 0.0f ? " left" : turn > 0.0f ? " right" : "rees", nullptr}.translated();
  return text;
}

void gyro_set_source(cairo_t* cr, const RgbColor& colour) { cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue); }

double gyro_radians(double degrees) { return degrees * M_PI / 180.0; }

// A dial's scale and needle.
struct GyroGaugeDial {
  const char* scale;
  int divisions;
  // Parts into which each major division is cut; minor - 1 short ticks stand between two long
  // ones.
  int minor;
  // A fraction of the scale, 0 at its start and 1 at its end; values beyond are held at the ends
  // when drawn.
  double needle;
  // Fractions of the scale as well. Only the first marker_count entries are looked at.
  double markers[2];
  int marker_count;
};

}  // namespace

// Rounds the whole offset instead of adding up a rounded step, so the error stays within half a
// pixel in each slot. Slots 0 to 4 start at x 12, 118, 224, 329 and 435; the last ends at 530.
Rect GyroAccelerometerTestScreen::gauge_rect(int i) {
  const int x = kGyroGaugeFirstX + static_cast<int>(std::lround(i * kGyroGaugeStep));
  return {x, kGyroGaugeY, kGyroGaugeSize, kGyroGaugeSize};
}

Rect GyroAccelerometerTestScreen::gauge_label_rect(int i) {
  return {gauge_rect(i).x, kGyroLabelY, kGyroGaugeSize, kGyroLabelHeight};
}

GyroAccelerometerTestScreen::GyroAccelerometerTestScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kGyroTextBoxes) {
  set_setting_buttons(&kGyroStartButton, &button_, 1);
  button_.label_box().set_fonts(28, 20, 0);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
  // The labels get their places here without a widget; show_screen() hands them the drawing area.
  for (int i = 0; i < kGauges; ++i) {
    const Rect rect = gauge_label_rect(i);
    gauge_labels_[static_cast<std::size_t>(i)].set_geometry(nullptr, &rect, kAlignCentre, 14, 10, 0);
  }
  gauge_styles_.fill(DiagState::READY);
}

// Ends the subscription made in show_screen(); the data would otherwise keep a pointer to a
// destroyed screen.
GyroAccelerometerTestScreen::~GyroAccelerometerTestScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Missing data gives 0, the same value as a gyro that was not zeroed, so both cases take the same
// path in readings() and on the enter button.
float GyroAccelerometerTestScreen::zero_offset() const {
  return data() ? data()->config().config.config().sensors().gyro().zero_offset() : 0.0f;
}

GyroTestReadings GyroAccelerometerTestScreen::readings() const {
  GyroTestReadings in;
  // Without data the defaults stand: no source is valid and each value is 0.
  if (!data()) return in;
  const GuiDisplayData& live = data()->live();
  const gps_status& gps = live.gps_state;
  in.forward_acceleration = gps.forward_acceleration;
  // An unstable fix counts as well, so a change between these two states does not make the GPS
  // invalid.
  in.gps_valid = gps.state == kGpsStateGood || gps.state == kGpsStateUnstable;
  in.gps_heading = gps.gps_heading;
  in.gps_speed = gps.gps_speed;
  // A speed of 0 makes the radar invalid even when one is fitted, so a standing tractor has no
  // valid radar reading.
  in.radar_valid = gps.radar_present != 0 && gps.radar_speed > 0.0f;
  in.radar_speed = gps.radar_speed;
  const vr_drive_state_t& drive = live.drive_section_block;
  // The exact comparison with 0 is meant: 0 stands for "not zeroed", and a gyro in that condition
  // is not valid even when it is present and in state 2.
  in.gyro_valid = gyro_present(drive) != 0 && gyro_state(drive) == 2 && zero_offset() != 0.0f;
  in.gyro_turn_rate = gyro_turn_rate(drive);
  return in;
}

void GyroAccelerometerTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (gyro_screen_logging()) debug_printf(DLOG_TS "GyroAccelerometerTestScreen::show\n", get_current_time_us());
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  for (TextBox& box : gauge_labels_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kGyroScreenMask0, 0, 0, 0);
  set_title(TextSpec{0, "Gyro/Acceleration Health Check", nullptr});
  // The page follows the test object, not a fixed first page, so a stage or result that test_
  // still holds is shown again.
  select_state(test_.state());
}

// Posts the start or the stop of the test. The buffer comes from the inbox's own allocator, and
// when that gives null nothing is posted.
void GyroAccelerometerTestScreen::post_planter_control(bool start) {
  if (start) {
    auto* packet = static_cast<PlanterControlStartCalPacket*>(
        ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStartCalPacket)));
    if (packet == nullptr) return;
    *packet = PlanterControlStartCalPacket{};
    packet->type = PLANTER_CONTROL_IN_START_CAL_OR_TEST;
    packet->id = kGyroCalTestId;
    packet->speed = -1.0f;
    ThreadComm::planter_control_in_post(packet);
    return;
  }
  auto* packet =
      static_cast<PlanterControlStopCalPacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlStopCalPacket)));
  if (packet == nullptr) return;
  *packet = {PLANTER_CONTROL_IN_STOP_CAL_OR_TEST, kGyroCalTestId};
  ThreadComm::planter_control_in_post(packet);
}

// Can be called on each update: row_due() decides by the time whether a row is due, and without
// one nothing is sent. The row is copied into the packet, so the data-processing thread does not
// share test_.
void GyroAccelerometerTestScreen::post_row(bool first) {
  const std::optional<GyroAccelTestRow> row = test_.row_due(clock_->monotonic_us(), first);
  if (!row) return;
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometer::_csv_send_write_data_if_time_to_do_so(%d)\n", get_current_time_us(),
                 first ? 1 : 0);
  }
  auto* packet = new_data_proc_command_packet<DataProcGyroAccelPacket>();
  packet->type = PROC_CMD_GYRO_ACCEL_TEST_WRITE_CSV;
  packet->row = *row;
  ThreadComm::data_proc_in_post(packet);
}

// Begins a run or tells the operator why not. The two questions end this call without a start; a
// Yes comes back through on_popup_answer() with confirmed set, and the checks run again on fresh
// readings, since the tractor may have moved while the question stood. A refused attempt leaves
// the state alone, so a repeat that is refused keeps the old result on screen.
void GyroAccelerometerTestScreen::_start_test(bool confirmed) {
  // check_start() takes no readings and judges the stored ones, so they must be refreshed first.
  test_.update_latest_values(readings(), clock_->monotonic_us());
  const auto info = [](const char* text) {
    Popup popup;
    popup.set_text(TextSpec{0, text, nullptr});
    popup.post();
  };
  const auto ask = [](const char* text, int tag) {
    Popup popup;
    popup.set_text(TextSpec{0, text, nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.set_screen_callback(tag);
    popup.post();
  };
  switch (test_.check_start(confirmed, zero_offset())) {
    case GyroAccelTest::StartCheck::kNotZeroed:
      info("To begin this test the gyro must have been zeroed.\n\nPlease press the Gyro Zero Offset reading area.");
      return;
    case GyroAccelTest::StartCheck::kNoGyro:
      info("To begin this test the gyro must be connected.\n\nPlease remedy this problem before starting this test.");
      return;
    case GyroAccelTest::StartCheck::kMoving:
      info("To begin this test the tractor must not be moving.\n\n Please stop the tractor before starting this test.");
      return;
    case GyroAccelTest::StartCheck::kAskTurning:
      ask("The gyro is showing a turn while the tractor is not moving (calibrating the gyro might help).  Are you sure "
          "that you want to start the test? ",
          kGyroAskTurningTag);
      return;
    case GyroAccelTest::StartCheck::kAskNoGps:
      ask("GPS is not present, which will make identifying gyro orientation problems more difficult.  Are you sure "
          "that you want to start the test? ",
          kGyroAskNoGpsTag);
      return;
    case GyroAccelTest::StartCheck::kStart:
      break;
  }
  // The test starts before anything else is posted: select_state() and post_row() below read its
  // new state and values, and a later abort sees a running test and sends the matching stop.
  test_.start(readings(), clock_->monotonic_us());
  post_planter_control(true);
  select_state(test_.state());
  post_row(true);
}

// Brings the screen back to the idle page from each state. The stop and the cancelled event go out
// for a running test alone, since an idle or finished one no longer holds cal/test 20.
void GyroAccelerometerTestScreen::abort_test_if_running() {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::_abort_test_if_running active=%d\n", get_current_time_us(),
                 state());
  }
  // Must be asked before cancel(), which sets the state to idle and makes running() false.
  if (test_.running()) {
    post_planter_control(false);
    syslog_post_event(kGyroCancelledEvent, 0, true, 0, "", nullptr);
  }
  // Outside the condition on purpose: this also clears a passed or failed result, so that the
  // prepare page can return.
  test_.cancel();
  post_row(false);
  select_state(GyroAccelTest::kIdle);
}

void GyroAccelerometerTestScreen::finish_verdict() {
  // A finished run releases cal/test 20, as a cancel does; planter
  // control refuses every other test while it is held.
  post_planter_control(false);
  if (test_.state() == GyroAccelTest::kFailed) {
    // The text must be in place before select_state() below unhides the box.
    text_boxes_[kVerdictBox].set_text(drawing_area(), TextArg(test_.verdict().c_str()));
    syslog_post_event(kGyroFailedEvent, 0, true, 0, "", nullptr);
  } else {
    const veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig> handle;
    // Registered before the change is made, so it is in place for the outcome of the commit; a
    // failure known at once comes back in stamped instead.
    handle.on_commit(show_refused_commit());
    // Wall time in whole seconds: the monotonic clock used for the test itself has no meaning as a
    // date.
    const auto stamped = veltrin::config::set_health_check_timestamps_gyro(
        handle, static_cast<uint32_t>(clock_->wall_us() / kMicrosecondsPerSecond));
    // A failed stamp shows its message but does not alter the result: the passed event and the
    // passed page still follow.
    if (!stamped.ok) {
      Popup popup;
      popup.set_text(TextArg(stamped.message.c_str()));
      popup.post();
    }
    syslog_post_event(kGyroPassedEvent, 0, true, 0, "", nullptr);
  }
  select_state(test_.state());
}

void GyroAccelerometerTestScreen::update(GuiData data, int first) {
  if (!data) return;
  // Kept because the call below can end the run. Testing the earlier state gives the closing
  // update its chance of a row too, before finish_verdict() posts the stop.
  const int before = test_.state();
  const bool changed = test_.update(readings(), clock_->monotonic_us(), details_shown());
  if (before >= GyroAccelTest::kStraight && before <= GyroAccelTest::kLeftTurn) post_row(false);
  if (changed) {
    if (test_.state() == GyroAccelTest::kPassed || test_.state() == GyroAccelTest::kFailed) {
      finish_verdict();
    } else {
      select_state(test_.state());
    }
  } else if (test_.wrong_direction() != shown_wrong_direction_ && test_.running()) {
    // The wrong-way flag can flip inside a stage without a state change. Opening the page again
    // swaps the title, for example from "Please make a right hand turn" to "Please turn right
    // (your other right).", and open_editor() records the flag, so this happens once per flip and
    // not on each update.
    select_state(test_.state());
  }
  update_labels();
  // During a run the needles and the arrow move with each update; otherwise only the first update
  // or a state change asks for a redraw here.
  if (drawing_area() != nullptr && (first != 0 || test_.running() || changed)) gtk_widget_queue_draw(drawing_area());
}

// The argument is only the item handed to the selection window. Which page appears is read from
// test_.state(), so the test must already be in its new state when this is called.
void GyroAccelerometerTestScreen::select_state(int state) {
  open_editor(state, -1);
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void GyroAccelerometerTestScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  GtkWidget* widget = drawing_area();
  // Hiding everything first lets each case below name just its own boxes, with nothing left over
  // from the previous page.
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  button_.set_style(widget, kHiddenButtonStyle, 0);
  const auto show = [this](int box) { text_boxes_[static_cast<std::size_t>(box)].set_hidden(false); };
  // update() compares against this copy to notice a flip of the flag.
  shown_wrong_direction_ = test_.wrong_direction();
  switch (test_.state()) {
    case GyroAccelTest::kIdle:
      show(kPrepareBox);
      show(kChecklistBox);
      show(kExplainBox);
      // The start button belongs to the idle page alone; a finished test is repeated with the up
      // button.
      button_.set_style(widget, kGyroPressStyle, 0);
      break;
    case GyroAccelTest::kStraight: show(kStraightBox); break;
    case GyroAccelTest::kRightTurn: show(shown_wrong_direction_ ? kRightWrongWayBox : kRightBox); break;
    case GyroAccelTest::kLeftTurn: show(shown_wrong_direction_ ? kLeftWrongWayBox : kLeftBox); break;
    case GyroAccelTest::kPassed: show(kPassedBox); break;
    case GyroAccelTest::kFailed:
      show(kFailedBox);
      show(kVerdictBox);
      break;
    default: break;
  }
  update_labels();
  update_enter_label();
}

void GyroAccelerometerTestScreen::update_enter_label() {
  const float offset = zero_offset();
  std::string label;
  const char* format = TextSpec{0, "Gyro Zero\nOffset\n%.2f%%", nullptr}.translated();
  // The translation serves as a printf format. One that does not take exactly one floating-point
  // value would make the call below undefined, so the English text replaces it.
  if (!check_printf_args(nullptr, {{"f", "lf"}}, TextArg(format))) format = "Gyro Zero\nOffset\n%.2f%%";
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  string_printf(&label, format, static_cast<double>(offset));
#pragma GCC diagnostic pop
  set_enter_button(offset != 0.0f ? kGyroZeroedColour : kGyroNotZeroedColour, kGyroPlainState,
                   TextArg(label.c_str()));
  TextArg up = TextArg("");
  // The caption must agree with browse_up(): Cancel while running, Repeat after a result, and none
  // when idle, where the button does nothing.
  if (test_.running()) up = TextSpec{0, "Cancel", nullptr};
  if (state() == GyroAccelTest::kPassed || state() == GyroAccelTest::kFailed) up = TextSpec{0, "Repeat", nullptr};
  set_up_button(up, kGyroZeroedColour, kGyroPlainState);
  set_down_button(TextArg(""), kGyroZeroedColour, kGyroPlainState);
  SelectionWindow& editor = selection_window();
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

// Returns the style and fills text. Without data, text stays as the caller passed it and the style
// is READY.
DiagState GyroAccelerometerTestScreen::gyro_reading(std::string& text) {
  DiagState style = DiagState::READY;
  if (!data()) return style;
  const DiagnosticTextSources sources{&data()->live(), &data()->config().config.config(),
                                      &diag_.update_diagnostic_info(data())};
  format_gyro(sources, text, &style, true, false, false);
  return style;
}

// Builds the five label texts and the styles that draw_gauge() uses later. The slots are 0
// acceleration, 1 GPS turn, 2 what remains of the stage, 3 gyro turn and 4 the gyro's own reading.
void GyroAccelerometerTestScreen::update_labels() {
  GtkWidget* widget = drawing_area();
  std::array<std::string, kGauges> texts;
  // Texts and styles start afresh on each call, so a slot that no branch fills is cleared; after a
  // result that is the case for all of them.
  gauge_styles_.fill(DiagState::READY);
  const int current = state();
  std::string acceleration;
  string_printf(&acceleration, "%s%.2f Gs", TextSpec{0, "Forward\nAcceleration\n", nullptr}.translated(),
                static_cast<double>(test_.forward_acceleration()));
  std::string reading;
  const DiagState reading_style = gyro_reading(reading);
  if (current == GyroAccelTest::kIdle) {
    texts[0] = acceleration;
    texts[4] = reading;
    gauge_styles_[4] = reading_style;
  } else if (test_.running()) {
    const int sign = test_.direction_sign();
    texts[0] = acceleration;
    if (details_shown()) {
      texts[1] = gyro_turn_text("Test Section", "\nGPS Turn\n", test_.stage_gps_turn_valid(), test_.stage_gps_turn());
      texts[3] = gyro_turn_text("Test Section", "\nGyro Turn\n", true, test_.stage_gyro_turn());
      // In the straight stage 5 degrees is also the end of this dial's scale, so the colour
      // changes as the needle reaches its stop.
      if (current == GyroAccelTest::kStraight && std::fabs(test_.stage_gyro_turn()) > 5.0f) {
        gauge_styles_[3] = DiagState::PROBLEM;
      }
    }
    if (current == GyroAccelTest::kStraight) {
      const bool metric = data() && data()->display_config().display_units == 1;
      // Driving past 200 feet must not show a negative distance. The cast below drops the
      // fraction: after 50 feet 150 remain, which is 45.72 m and shows as "45 m".
      const float feet = std::max(0.0f, kGyroScreenStraightFeet - test_.straight_distance());
      string_printf(&texts[2], "%s%d %s", TextSpec{0, "Remaining\nDistance\n", nullptr}.translated(),
                    static_cast<int>(metric ? feet * kGyroMetresPerFoot : feet), metric ? "m" : "ft");
    } else {
      // The sign makes a turn to the wanted side positive. In the left turn a gyro turn of -27
      // gives 100 - 27 / 135 * 100 = 80 percent left; +27, the wrong way, gives 120 and is clamped
      // to 100.
      const float left = 100.0f - test_.stage_gyro_turn() * static_cast<float>(sign) / kGyroScreenTurnDegrees * 100.0f;
      const int percent = static_cast<int>(std::lround(std::clamp(left, 0.0f, 100.0f)));
      string_printf(&texts[2], "%s%d%%",
                    TextSpec{0, current == GyroAccelTest::kRightTurn ? "Remaining\nright turn\n" : "Remaining\nleft turn\n",
                             nullptr}
                        .translated(),
                    percent);
    }
    texts[4] = reading;
    gauge_styles_[4] = reading_style;
    const float rate = test_.gyro_turn_rate();
    // Only a READY style is replaced, so a finding of format_gyro() is kept. Driving straight,
    // more than 3 degrees per second to either side is a problem. In a turn only a rate against
    // the wanted side counts, once progress is above 0.1: in the left turn a rate of +4 becomes
    // -4, which is below -3.
    if (reading_style == DiagState::READY &&
        ((current == GyroAccelTest::kStraight && std::fabs(rate) > 3.0f) ||
         (current != GyroAccelTest::kStraight && test_.progress() > 0.1f && rate * static_cast<float>(sign) < -3.0f))) {
      gauge_styles_[4] = DiagState::PROBLEM;
    }
  }
  for (int i = 0; i < kGauges; ++i) {
    TextBox& label = gauge_labels_[static_cast<std::size_t>(i)];
    label.set_colors(kBlack, get_diag_state_colors(gauge_styles_[static_cast<std::size_t>(i)]).fill);
    label.set_text(widget, TextArg(texts[static_cast<std::size_t>(i)].c_str()));
  }
}

int GyroAccelerometerTestScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int button_index,
                                              EditResult*) {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::_process_details_button_release active=%d button=%d\n",
                 get_current_time_us(), state(), button_index);
  }
  const int current = state();
  if (current == GyroAccelTest::kIdle) {
    if (button_index == 0) {
      _start_test(false);
    } else if (gyro_in_rect(gauge_label_rect(4), event->x, event->y)) {
      // The dials are not drawn while idle, so only the label is a target here.
      show_window(kGyroZeroingWindow, 0, 0, 1, -1);
    }
    return item;
  }
  // A result page takes no touches; what follows is for a running test.
  if (!test_.running()) return item;
  const auto touched = [event](int i) {
    return gyro_in_rect(gauge_rect(i), event->x, event->y) || gyro_in_rect(gauge_label_rect(i), event->x, event->y);
  };
  // Slots 1 and 3 stay blank until the details are shown, so touching them before that does
  // nothing.
  int window = -1;
  if (touched(1) && details_shown()) window = kGyroGpsWindow;
  if (touched(3) && details_shown()) window = kGyroZeroingWindow;
  if (touched(4)) window = kGyroZeroingWindow;
  if (window < 0) return item;
  // The stop has to go out before the screen is left, or planter control would keep holding the
  // test.
  abort_test_if_running();
  show_window(window, 0, 0, 1, -1);
  return item;
}

// Nothing on this screen is edited as a value, so the item is handed back unchanged.
int GyroAccelerometerTestScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void GyroAccelerometerTestScreen::on_popup_answer(int tag, int button) {
  // Both questions lead to the same retry; any other button leaves the state as it is.
  if ((tag == kGyroAskNoGpsTag || tag == kGyroAskTurningTag) && button == 1) _start_test(true);
}

void GyroAccelerometerTestScreen::home() {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::home_button_clicked active=%d\n", get_current_time_us(), state());
  }
  abort_test_if_running();
  show_window(0, 0, 0, 1, -1);
}

void GyroAccelerometerTestScreen::back() {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::back_button_clicked active=%d\n", get_current_time_us(), state());
  }
  // Read before the abort, which makes the state idle. Back therefore goes from a running or
  // finished test to the prepare page, and only a second press leaves the screen.
  const bool idle = state() == GyroAccelTest::kIdle;
  abort_test_if_running();
  if (idle) show_previous_window(1);
}

void GyroAccelerometerTestScreen::browse_enter() {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::_process_enter_button_clicked active=%d\n",
                 get_current_time_us(), state());
  }
  // The enter button works in each state, and opening the zeroing window gives up a running test.
  abort_test_if_running();
  show_window(kGyroZeroingWindow, 0, 0, 1, -1);
}

// One button with two meanings, as captioned by update_enter_label(). A repeat goes through the
// same checks as a first start.
void GyroAccelerometerTestScreen::browse_up() {
  if (test_.running()) {
    abort_test_if_running();
  } else if (state() == GyroAccelTest::kPassed || state() == GyroAccelTest::kFailed) {
    _start_test(false);
  }
}

void GyroAccelerometerTestScreen::browse_down() {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::_process_down_arrow_button_clicked active=%d\n",
                 get_current_time_us(), state());
  }
  // The button has no caption. Presses count up to kDetailsLevel and stop there; this handler
  // never lowers the level.
  if (details_ < kDetailsLevel) ++details_;
  update_labels();
}

int GyroAccelerometerTestScreen::scroll(int, int) { return 0; }

void GyroAccelerometerTestScreen::draw_progress(cairo_t* cr) const {
  if (gyro_screen_logging()) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::_draw_progress active=%d\n", get_current_time_us(), state());
  }
  const Rect& area = kGyroProgressArea;
  const double top = area.y;
  const double bottom = area.y + area.h;
  const double half = kGyroArrowWidth / 2.0;
  const double progress = std::clamp(static_cast<double>(test_.progress()), 0.0, 1.0);
  cairo_save(cr);
  if (state() == GyroAccelTest::kStraight) {
    // The head is 1.75 shafts wide, about 83 to each side of the centre line, and one shaft width
    // high.
    const double head_half = kGyroArrowWidth * 1.75 / 2.0;
    const double head_bottom = top + kGyroArrowWidth;
    const auto arrow = [&] {
      cairo_new_path(cr);
      cairo_move_to(cr, kGyroArrowCentreX, top);
      cairo_line_to(cr, kGyroArrowCentreX + head_half, head_bottom);
      cairo_line_to(cr, kGyroArrowCentreX + half - 0.5, head_bottom);
      cairo_line_to(cr, kGyroArrowCentreX + half - 0.5, bottom);
      cairo_line_to(cr, kGyroArrowCentreX - half + 0.5, bottom);
      cairo_line_to(cr, kGyroArrowCentreX - half + 0.5, head_bottom);
      cairo_line_to(cr, kGyroArrowCentreX - head_half, head_bottom);
      cairo_close_path(cr);
    };
    arrow();
    gyro_set_source(cr, kGyroDarkGrey);
    cairo_fill(cr);
    // Below the boundary the driven part, following the head's slope.
    const double boundary = top + std::lround((1.0 - progress) * area.h);
    // The same arrow is filled again in green through a clip, so its outline need not be cut by
    // hand. At progress 0.25 the boundary is 116 + 215 = 331, and the green runs from there down
    // to 403.
    cairo_rectangle(cr, area.x, boundary, area.w, bottom - boundary);
    cairo_clip(cr);
    arrow();
    gyro_set_source(cr, kGyroGreen);
    cairo_fill(cr);
  } else {
    // A quarter circle from the centre line's foot, bending to the turn's side.
    const double side = state() == GyroAccelTest::kRightTurn ? 1.0 : -1.0;
    // 0.6 of the height, 172.2, puts the arc's end at y 230.8 and its centre at x 442.2 for a
    // right turn or 97.8 for a left one.
    const double radius = area.h * 0.6;
    const double cx = kGyroArrowCentreX + side * radius;
    const double cy = bottom;
    // Fills the part of the curved shaft between two angles. In a right turn the foot lies at pi
    // and the angle grows to 3/2 pi; in a left turn it lies at 0 and falls to -pi/2. Both ends are
    // straight above the arc's centre, where the head sits.
    const auto band = [&](double from, double to) {
      // Angles along the turn: 0 at the foot, 90 at the end.
      const double a0 = side > 0 ? M_PI + gyro_radians(from) : -gyro_radians(from);
      const double a1 = side > 0 ? M_PI + gyro_radians(to) : -gyro_radians(to);
      cairo_new_path(cr);
      // cairo_arc runs through growing angles and cairo_arc_negative through falling ones. The
      // mirrored turn needs them exchanged, or each edge would go the long way round the circle.
      if (side > 0) {
        cairo_arc(cr, cx, cy, radius + half, a0, a1);
        cairo_arc_negative(cr, cx, cy, radius - half, a1, a0);
      } else {
        cairo_arc_negative(cr, cx, cy, radius + half, a0, a1);
        cairo_arc(cr, cx, cy, radius - half, a1, a0);
      }
      cairo_close_path(cr);
      cairo_fill(cr);
    };
    gyro_set_source(cr, kGyroDarkGrey);
    band(0.0, 90.0);
    // The head at the end, pointing along the turn.
    const double tip_x = cx;
    const double tip_y = cy - radius;
    cairo_move_to(cr, tip_x + side * kGyroArrowWidth * 0.9, tip_y);
    cairo_line_to(cr, tip_x, tip_y - kGyroArrowWidth * 0.875);
    cairo_line_to(cr, tip_x, tip_y + kGyroArrowWidth * 0.875);
    cairo_close_path(cr);
    cairo_fill(cr);
    if (progress > 0.0) {
      gyro_set_source(cr, kGyroGreen);
      band(0.0, progress * 90.0);
    }
  }
  // Also lifts the clip set in the straight stage, which would otherwise cut off the gauges drawn
  // next.
  cairo_restore(cr);
}

void GyroAccelerometerTestScreen::draw_gauge(cairo_t* cr, int i) const {
  const int current = state();
  const bool straight = current == GyroAccelTest::kStraight;
  // The turn dials change their range with the stage: 5 degrees to each side when driving
  // straight, 135 in a turn.
  const double limit = straight ? 5.0 : 135.0;
  GyroGaugeDial dial{};
  switch (i) {
    case 0:
      // Full scale is 0.2 G, so 0.05 G stands at a quarter of the scale. The one marker holds the
      // run's maximum.
      dial = {"0       .2", 2, 2, test_.forward_acceleration() / 0.2, {test_.maximum_acceleration() / 0.2, 0}, 1};
      break;
    case 1:
    case 3: {
      if (!details_shown()) return;
      const double turn = i == 1 ? test_.stage_gps_turn() : test_.stage_gyro_turn();
      // The short ticks are 1 degree apart on the straight scale and 45 on the turn scale. Zero is
      // the middle: 27 degrees right in a turn gives (135 + 27) / 270 = 0.6.
      dial = {straight ? "-5       5" : "-135   135", 2, straight ? 5 : 3, (limit + turn) / (2 * limit), {0, 0}, 0};
      break;
    }
    case 4:
      dial = {"-5       5",
              2,
              5,
              (test_.gyro_turn_rate() + 5.0) / 10.0,
              {(test_.minimum_turn_rate() + 5.0) / 10.0, (test_.maximum_turn_rate() + 5.0) / 10.0},
              2};
      break;
    default:
      return;
  }
  // The style set by update_labels() colours the dial and its label alike.
  const DiagStateColors colours = get_diag_state_colors(gauge_styles_[static_cast<std::size_t>(i)]);
  const Rect r = gauge_rect(i);
  const double cx = r.x + r.w / 2.0;
  const double cy = r.y + r.h / 2.0;
  const double radius = std::min(r.w, r.h) / 2.0;
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius - 1, 0, 2 * M_PI);
  gyro_set_source(cr, colours.fill);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  gyro_set_source(cr, colours.border);
  cairo_stroke(cr);
  gyro_set_source(cr, colours.text);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius * 0.8, gyro_radians(kGyroScaleStart), gyro_radians(kGyroScaleStart + kGyroScaleSweep));
  cairo_stroke(cr);
  // Draws a line along the radius at a fraction of the scale, from inner to outer, both as parts
  // of the radius. Fraction 0.5 gives 144 + 126 = 270 degrees, straight up. The needle is drawn
  // with it too, starting at the centre.
  const auto tick = [&](double fraction, double inner, double outer) {
    const double a = gyro_radians(kGyroScaleStart + fraction * kGyroScaleSweep);
    cairo_move_to(cr, cx + std::cos(a) * radius * inner, cy + std::sin(a) * radius * inner);
    cairo_line_to(cr, cx + std::cos(a) * radius * outer, cy + std::sin(a) * radius * outer);
    cairo_stroke(cr);
  };
  for (int major = 0; major <= dial.divisions; ++major) {
    tick(static_cast<double>(major) / dial.divisions, 0.55, 0.8);
    // The last long tick closes the scale; short ticks after it would lie beyond the end.
    if (major == dial.divisions) break;
    for (int minor = 1; minor < dial.minor; ++minor) {
      tick((major + static_cast<double>(minor) / dial.minor) / dial.divisions, 0.675, 0.8);
    }
  }
  cairo_set_font_size(cr, 11);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, dial.scale, &extents);
  // Taking off the bearing centres the visible glyphs and not the text's origin. The line stands
  // in the open part of the scale at the bottom.
  cairo_move_to(cr, cx - extents.width / 2 - extents.x_bearing, cy + radius * 0.55);
  cairo_show_text(cr, dial.scale);
  for (int m = 0; m < dial.marker_count; ++m) {
    // A value under the scale loses its marker, one over it is pinned to the end: a minimum rate
    // of -6 gives -0.1 and no tick, a maximum of 6 gives 1.1 and a tick at 1.
    if (dial.markers[m] < 0.0) continue;
    tick(std::min(dial.markers[m], 1.0), 0.8, 0.97);
  }
  // Drawn last and thicker, so that the needle and its hub lie over the ticks and the text.
  cairo_set_line_width(cr, 4);
  tick(std::clamp(dial.needle, 0.0, 1.0), 0.0, 0.85);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GyroAccelerometerTestScreen::draw(cairo_t* cr) {
  if (opt::d_config_diagnostic_info != 0) {
    debug_printf(DLOG_TS "GyroAccelerometerTestScreen::draw active=%d\n", get_current_time_us(), state());
  }
  draw_button(cr, kConfigContent, kGyroPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
  const int current = state();
  if (test_.running()) {
    draw_progress(cr);
    // After the arrow, whose area reaches into the gauge row, so the dials stay on top. Slot 2
    // draws nothing here and has only its label.
    for (int i = 0; i < kGauges; ++i) draw_gauge(cr, i);
  }
  // The result pages leave the labels out; the verdict box runs down to y 430, into the label row
  // that starts at 414.
  if (current == GyroAccelTest::kIdle || test_.running()) {
    for (TextBox& label : gauge_labels_) label.draw(cr);
  }
}

}  // namespace Gui
