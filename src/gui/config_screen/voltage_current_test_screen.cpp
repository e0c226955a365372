/*
 * Runs a voltage and current test as a small state machine whose state is the selection window's
 * active item. The start button posts the start command to data_proc; update() then follows the
 * test record in the GUI data and moves the screen on to progress and to the end state.
 * open_editor shows the boxes of a state, and draw adds the progress or the results. The traits
 * supply state numbers, commands, texts and change masks, while virtual hooks such as record_head,
 * end_of_test and draw_results supply what differs between tests.
 */
#include "gui/config_screen/voltage_current_test_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/voltage_tests/krotor_vc_progress.h"
#include "gui/shared/voltage_tests/vc_live_readings.h"
#include "gui/shared/voltage_tests/vc_results_cells.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr int kVcPanelStyle = 10;
constexpr int kVcPressStyle = 11;
constexpr int kVcTextColour = 1;
constexpr int kVcDimmedColour = 4;
constexpr int kVcLabelFont = 28;
constexpr int kVcLabelMinFont = 20;
constexpr int kVcDashboardWindow = 0;
constexpr Rect kVcPanel{1, 51, 538, 428};
constexpr Point kVcMotorImageAt{31, 271};
constexpr char kVcMotorImage[] = "./images/DriveMotorCalibration.png";
// The popup tag whose answer stops the test and opens the hub, see on_popup_answer.
constexpr int kVcHubTag = 0;

// The command's name in the log lines.
const char* command_name(int command) {
  // Used for logging only; a command without a case here is still posted, but logged as "?".
  switch (command) {
    case PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_START_KROTOR_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_STOP_KROTOR_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_START_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_STOP_KROTOR_INSECTICIDE_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_START_VELLOX_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_STOP_VELLOX_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_START_SYSTEM_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST:
      return "PROC_CMD_STOP_SYSTEM_VOLTAGE_CURRENT_TEST";
    case PROC_CMD_START_KDOSE_QUICK_TEST:
      return "PROC_CMD_START_KDOSE_QUICK_TEST";
    case PROC_CMD_STOP_KDOSE_QUICK_TEST:
      return "PROC_CMD_STOP_KDOSE_QUICK_TEST";
    default:
      return "?";
  }
}

SettingButtonDescriptor start_button_row(const char* label) {
  return {0,
          kVcPressStyle,
          {50, 200, 440, 92},
          TextSpec{0, label, nullptr},
          TextArg(),
          kLabelOnlyLayout,
          {},
          -1,
          -1,
          -1,
          nullptr,
          0};
}

}  // namespace

// Nothing shows until open_editor picks a state: the constructor leaves all text boxes and the
// start button hidden.
VoltageCurrentTestScreen::VoltageCurrentTestScreen(int32_t window_id, const VcTestTraits& traits)
    : ConfigScreen(window_id), traits_(traits) {
  const SettingButtonDescriptor row = start_button_row(traits.start_label);
  set_setting_buttons(&row, &start_button_, 1);
  // SettingButton's layout() gives labels font 16 shrinking to 11, so the larger fonts are set
  // after the button has been set up. A later layout() would bring the small ones back.
  start_button_.label_box().set_fonts(kVcLabelFont, kVcLabelMinFont, 0);
  // A table longer than kMaxTextBoxes is cut, so that the copy stays within the member array.
  const int count = std::min(traits.text_box_count, kMaxTextBoxes);
  std::copy_n(traits.text_boxes, count, text_box_rows_.begin());
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), count);
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  start_button_.set_style(nullptr, kHiddenButtonStyle, 0);
}

VoltageCurrentTestScreen::~VoltageCurrentTestScreen() {
  // The subscription holds a pointer to this screen, so it has to end before the screen does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  if (motor_image_ != nullptr) cairo_surface_destroy(motor_image_);
}

// No second copy of the state is kept, so changing the active item is what changes the state.
int VoltageCurrentTestScreen::gui_state() const { return selection_window().active_item(); }

const char* VoltageCurrentTestScreen::gui_state_name(int state) const {
  // The state numbers come from the traits at run time, so they cannot be the cases of a switch.
  const VcGuiStates& s = traits_.states;
  if (state == s.prepare) return "PREPARE_TO_TEST";
  if (state == s.waiting) return "WAITING_FOR_AUTOLOAD";
  if (state == s.in_progress) return "TEST_IN_PROGRESS";
  if (state == s.complete) return "TEST_COMPLETE";
  if (state == s.failed) return "TEST_FAILED";
  return "?";
}

bool VoltageCurrentTestScreen::logging() const { return traits_.debug_option != nullptr && *traits_.debug_option != 0; }

void VoltageCurrentTestScreen::log_line(const std::string& text) const {
  debug_printf(DLOG_TS "%s %s\n", get_current_time_us(), traits_.class_name, text.c_str());
}

void VoltageCurrentTestScreen::log_graph_data(const VcGraphArea& area, bool with_tank) const {
  for (const std::string& text : vc_graph_log_texts(graph_, area, with_tank)) log_line(text);
}

void VoltageCurrentTestScreen::log_progress_points(const char* state, const char* stage, uint64_t remaining_us,
                                                   const std::string& points) const {
  char head[128];
  // The remaining time is logged in seconds: 1500000 microseconds give "left=1.50".
  std::snprintf(head, sizeof head, "draw_progress graphing state=%s stage=%s left=%.2f", state, stage,
                static_cast<double>(remaining_us) / 1e6);
  log_line(head + points);
}

void VoltageCurrentTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (logging()) {
    log_line(std::string("show active_setting=") + gui_state_name(gui_state()) + " process=PREPARE_TO_TEST");
  }
  // The configured number of rows serves only until a count is known; entering a result state
  // replaces it with results_row_count.
  if (row_count_ == 0 && data) row_count_ = static_cast<int>(data->config().config.config().planter().num_rows());
  show_with_params(data, widget);
  start_button_.set_widget(drawing_area());
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  set_title(test_title());
  if (data) {
    data->register_subscriber(this, window_id(), traits_.masks[0], traits_.masks[1], traits_.masks[2],
                              traits_.masks[3]);
  }
  update(data, 1);
  // Opened after update(), so the screen starts in the prepare state whatever update() did. The
  // button labels depend on the state and therefore come last.
  open_editor(traits_.states.prepare, -1);
  update_enter_label();
}

// Compares the record's state with the one last handled and acts on a difference, then refreshes
// the texts and decides whether to redraw. Without data it does nothing.
void VoltageCurrentTestScreen::update(GuiData data, int first) {
  if (!data) return;
  const GuiDataImpl& model = *data;
  const VcGuiStates& s = traits_.states;
  const int state = gui_state();
  const int64_t now = get_monotonic_time_us();
  const VcRecordHead head = record_head(model);
  const int test_state = head.state;
  bool changed = false;
  elapsed_ = 0.0f;
  // Stays at 0 when the record's start lies after the current time; a start 2.5 seconds ago gives
  // 2.5.
  if (state == s.in_progress) elapsed_ = std::max(0.0f, static_cast<float>(now - head.start_us) / 1e6f);
  // In other screen states last_test_state_ is not updated, so a change of the record made
  // meanwhile is handled once the screen reaches one of these two.
  if ((state == s.in_progress || state == traits_.state_before_progress) && test_state != last_test_state_) {
    changed = true;
    if (logging()) {
      log_line(std::string("update_screen results test_state changed from ") +
               traits_.record_state_name(last_test_state_) + " to " + traits_.record_state_name(test_state));
    }
    if (test_state == traits_.record_active) {
      if (logging()) log_line("update_screen results state changed to _ACTIVE");
      on_record_active(model);
      // Moves to the progress state only from the state before it; a record that turns active
      // while already in progress just runs the hook.
      if (state == traits_.state_before_progress) {
        set_gui_state(s.in_progress);
        if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
      }
    } else if (state == s.in_progress) {
      // The end is judged only in the progress state, so a finished record seen while still
      // waiting does not end the new test. A negative next_state means that the test goes on.
      const VcTestEnd end = end_of_test(model, test_state);
      if (end.next_state >= 0) {
        if (logging())
          log_line(std::string("update_screen new active_setting _") + traits_.record_state_name(test_state));
        set_gui_state(end.next_state);
        if (!end.popup.empty()) {
          Popup message;
          message.set_text(TextArg(end.popup.c_str()));
          message.set_screen_callback(end.popup_tag);
          message.post();
        }
        // The popup is posted before the window changes, and set_gui_state has already left the
        // progress state, so returning does not find a test in progress.
        if (end.open_hub) go_to_hub();
      }
    }
    if (logging()) {
      log_line(std::string("update_screen processed results change from ") +
               traits_.record_state_name(last_test_state_) + " to " + traits_.record_state_name(test_state) +
               " active_setting=" + gui_state_name(gui_state()));
    }
    // Stored last, because the log lines above name both the old and the new state.
    last_test_state_ = test_state;
  }
  if (test_state == traits_.record_active) update_progress_text(model);
  // Reads the state afresh, as the code above may just have moved the screen to its results.
  if (shows_results(gui_state())) refresh_row_count(model);
  if (drawing_area() == nullptr || !(changed || first == 1 || state == s.in_progress)) return;
  // A changed state or a first call redraws at once. Plain progress redraws only when more than
  // kRedrawIntervalUs has passed since the last redraw queued here, however often the data
  // changes.
  if (!changed && first != 1 && !(now - last_redraw_us_ > kRedrawIntervalUs)) return;
  last_redraw_us_ = now;
  gtk_widget_queue_draw(drawing_area());
}

void VoltageCurrentTestScreen::set_gui_state(int state) { select_item(state, -1, 0); }

void VoltageCurrentTestScreen::show_boxes(const VcBoxList& boxes) {
  for (int i : boxes) {
    // A negative entry ends the list, so a short list needs one after its last box.
    if (i < 0) break;
    text_boxes_[static_cast<std::size_t>(i)].set_hidden(false);
  }
}

// Only reveals boxes; open_editor hides them all beforehand, so boxes of the previous state do not
// linger. A null title in the traits leaves the current title standing.
void VoltageCurrentTestScreen::show_state_boxes(int state) {
  const VcGuiStates& s = traits_.states;
  const VcStateBoxes& b = traits_.boxes;
  if (state == s.prepare) {
    show_boxes(b.prepare);
  } else if (state == s.waiting) {
    show_boxes(b.waiting);
  } else if (state == s.in_progress) {
    show_boxes(b.in_progress);
  } else if (state == s.complete) {
    if (traits_.state_titles.completed != nullptr) set_title(TextSpec{0, traits_.state_titles.completed, nullptr});
    show_boxes(b.complete);
  } else if (state == s.failed) {
    if (traits_.state_titles.failed != nullptr) set_title(TextSpec{0, traits_.state_titles.failed, nullptr});
    show_boxes(b.failed);
  }
}

void VoltageCurrentTestScreen::show_progress_count(int box, const char* format, int count, uint64_t remaining_us) {
  // The conversions accepted for each value in turn: a signed count, then the unsigned percentage
  // and seconds. A format passed in must take them in this order.
  static const PrintfArgConversions kVcProgressValues = {{"d", "i"}, {"u"}, {"u"}};
  const std::string text = vc_format(format, kVcProgressValues, count, vc_percent_complete(elapsed_, total_seconds_),
                                     vc_seconds_remaining(remaining_us));
  text_box(box).set_text(drawing_area(), TextArg(text.c_str()));
}

void VoltageCurrentTestScreen::open_editor(int item, int) {
  // No list or keypad is wanted here: opening in kClosed mode serves to make item the active one,
  // which gui_state() reads back.
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  start_button_.set_style(drawing_area(), kHiddenButtonStyle, 0);
  if (item == traits_.states.prepare) start_button_.set_style(drawing_area(), kVcPressStyle, 0);
  show_state_boxes(item);
  // Counted on entry, so that paging starts from the rows of this result and not from the
  // configured number.
  if (shows_results(item) && gui_data()) row_count_ = results_row_count(*gui_data());
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

bool VoltageCurrentTestScreen::shows_results(int state) const {
  return state == traits_.states.complete || state == traits_.states.failed;
}

// Called on each update while results show. The labels are renewed only when the count changed,
// since Page Down's dimming depends on it.
void VoltageCurrentTestScreen::refresh_row_count(const GuiDataImpl& data) {
  const int count = results_row_count(data);
  if (count == row_count_) return;
  row_count_ = count;
  update_enter_label();
}

bool VoltageCurrentTestScreen::is_running(int state) const {
  // A test without a waiting state has a negative number there. The check for 0 or more keeps a
  // negative active item from matching it and counting as running.
  return state == traits_.states.in_progress || (state >= 0 && state == traits_.states.waiting);
}

// Has to follow each change of state, row count or page, because the Up and Down buttons change
// both meaning and colour: Cancel while running, paging on results, otherwise blank.
void VoltageCurrentTestScreen::update_enter_label() {
  const int state = gui_state();
  const bool results = shows_results(state);
  enter_box().set_text(drawing_area(), TextArg(results ? translate("Enter") : ""));
  set_enter_button(kVcTextColour, 0, TextArg());
  if (results) {
    set_up_button(TextSpec{0, "Page\nUp", nullptr}, can_page_up() ? kVcTextColour : kVcDimmedColour, 0);
    set_down_button(TextSpec{0, "Page\nDown", nullptr}, can_page_down() ? kVcTextColour : kVcDimmedColour, 0);
  } else {
    set_up_button(is_running(state) ? TextArg(TextSpec{0, "Cancel", nullptr}) : TextArg(), kVcTextColour, 0);
    set_down_button(TextArg(), kVcTextColour, 0);
  }
  selection_window().clear_routing_flags();
}

// Returns the state to go to, and returning item means staying. After a start this is the waiting
// state, or the progress state directly when waiting is negative.
int VoltageCurrentTestScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index != 0 || item != traits_.states.prepare || !gui_data()) return item;
  // The check comes before the command is posted, so a refused start sends nothing to data_proc.
  if (!start_allowed(*gui_data())) return item;
  post_start();
  return traits_.states.waiting >= 0 ? traits_.states.waiting : traits_.states.in_progress;
}

int VoltageCurrentTestScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// The result is always false, so a start check can explain and refuse in one return statement.
bool VoltageCurrentTestScreen::refuse_start(const char* text) const {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
  return false;
}

void VoltageCurrentTestScreen::post_start() { post_command(traits_.start_command); }

void VoltageCurrentTestScreen::post_command(int command) const {
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<0>>();
  packet->type = command;
  if (logging()) {
    // Affects the log text alone; start and stop commands travel in the same kind of packet.
    const bool start = command == traits_.start_command;
    log_line(std::string(start ? "_send_start_packet " : "_send_stop_packet ") + command_name(command) +
             " to data_proc");
  }
  ThreadComm::data_proc_in_post(packet);
}

// Sends the stop command only while waiting or in progress. Returning to the prepare state
// afterwards keeps a second call from sending it again.
void VoltageCurrentTestScreen::abort_test_if_running() {
  if (logging()) log_line(std::string("_abort_test_if_running active_setting=") + gui_state_name(gui_state()));
  if (!is_running(gui_state())) return;
  post_command(traits_.stop_command);
  set_gui_state(traits_.states.prepare);
}

void VoltageCurrentTestScreen::go_to_hub() const { show_window(traits_.hub_window, hub_param1(), -1, 1, -1); }

// Whichever answer the popup got, its tag alone decides: the stop command goes out without asking
// whether a test is running, and the hub opens.
void VoltageCurrentTestScreen::on_popup_answer(int tag, int) {
  if (tag != kVcHubTag) return;
  post_command(traits_.stop_command);
  go_to_hub();
}

void VoltageCurrentTestScreen::home() {
  // Comes before the window change, so that a test is not left running after the operator has gone
  // to the dashboard.
  abort_test_if_running();
  show_window(kVcDashboardWindow, 0, 0, 1, -1);
}

void VoltageCurrentTestScreen::back() {
  abort_test_if_running();
  show_previous_window(1);
}

void VoltageCurrentTestScreen::browse_enter() {
  const int state = gui_state();
  if (state != traits_.states.complete && state != traits_.states.failed) return;
  // Leaves the result state first, so the old results are no longer the active state when the hub
  // opens.
  set_gui_state(traits_.states.prepare);
  go_to_hub();
}

// Acts as Cancel during a test and as Page Up on results, matching the labels set by
// update_enter_label.
void VoltageCurrentTestScreen::browse_up() {
  const int state = gui_state();
  if (is_running(state)) {
    abort_test_if_running();
    set_gui_state(traits_.states.prepare);
    if (traits_.cancel_opens_hub) go_to_hub();
    return;
  }
  if (!shows_results(state) || !can_page_up()) return;
  page_up();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

void VoltageCurrentTestScreen::browse_down() {
  if (!shows_results(gui_state()) || !can_page_down()) return;
  page_down();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

bool VoltageCurrentTestScreen::can_page_up() const { return row_offset_ > 0; }

// With pages of 8 and 20 rows the offsets are 0, 8 and 16; at 16 the sum 24 is past the last row,
// so paging stops.
bool VoltageCurrentTestScreen::can_page_down() const { return row_offset_ + page_step() < row_count_; }

void VoltageCurrentTestScreen::page_up() { row_offset_ = std::max(0, row_offset_ - page_step()); }

// Lands on a multiple of the step even from an odd offset: from 5 with a step of 8, 13 is brought
// back to 8. The step must not be 0, as it is the divisor.
void VoltageCurrentTestScreen::page_down() {
  const int step = page_step();
  row_offset_ += step;
  row_offset_ -= row_offset_ % step;
}

int VoltageCurrentTestScreen::scroll(int, int) { return 0; }

// Stores the corrected offset as well as returning it, so that can_page_up and can_page_down judge
// the page really shown.
int VoltageCurrentTestScreen::page_start() {
  row_offset_ = results_page_start(row_offset_, row_count_, page_step());
  return row_offset_;
}

bool VoltageCurrentTestScreen::shows_motor_image(int state) const { return is_running(state); }

void VoltageCurrentTestScreen::draw_motor_image(cairo_t* cr) {
  // Loaded at the first draw and kept until the destructor. A failed load also leaves a surface
  // that is not null, so the file is not tried again at each draw.
  if (motor_image_ == nullptr) motor_image_ = cairo_image_surface_create_from_png(kVcMotorImage);
  if (cairo_surface_status(motor_image_) != CAIRO_STATUS_SUCCESS) return;
  cairo_set_source_surface(cr, motor_image_, kVcMotorImageAt.x, kVcMotorImageAt.y);
  cairo_paint(cr);
}

// The title is chosen before the frame is drawn, from the record's passed flag. Progress, picture
// and results come after the panel, which would otherwise paint over them.
void VoltageCurrentTestScreen::draw(cairo_t* cr) {
  const GuiData data = gui_data();
  const int state = gui_state();
  if (data && shows_results(state) && traits_.results_titles.completed != nullptr) {
    const VcTitles& titles = traits_.results_titles;
    set_title(TextSpec{0, record_head(*data).passed ? titles.completed : titles.failed, nullptr});
  }
  draw_frame(cr);
  draw_button(cr, kVcPanel, kVcPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (data && state == traits_.states.in_progress) draw_progress(cr, *data);
  if (shows_motor_image(state)) draw_motor_image(cr);
  if (data && shows_results(state)) draw_results(cr, *data);
}

}  // namespace Gui
