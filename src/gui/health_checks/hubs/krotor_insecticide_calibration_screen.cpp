/*
 * Guides the operator through a timed dispensing run of selected insecticide meters: choosing
 * rows, waiting for the Master Plant switch, the run and its result. Start and stop go to the data
 * processing thread as packets, and progress comes back in the record
 * tests().krotor_insecticide_calibration, which update() watches for a change of state.
 * act_on_test_state() turns such a change into a page change, and open_editor() shows the boxes of
 * the new page. The selection window's active item is the page. abort_test_if_running() judges by
 * that page whether to send a stop, so it must run before the page is changed.
 */
#include "gui/health_checks/hubs/krotor_insecticide_calibration_screen.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <string>

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_test_names.h"
#include "platform/clock.h"
#include "thread_comm/thread_inboxes.h"
#include "util/format_check.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

using CalibrationScreen = KRotorInsecticideCalibrationScreen;

// Passed to register_subscriber() in show_screen(), together with kCalibrationMask3.
constexpr uint32_t kCalibrationMask0 = 0x60404;
// The calibration record's own bit, so that a change is followed at once.
constexpr uint32_t kCalibrationMask3 = 0x10;
constexpr int kCalibrationHubWindow = 154;
constexpr int kCalibrationPanelStyle = 10;
constexpr int kCalibrationPressStyle = 11;
constexpr int kCalibrationTextColour = 1;
constexpr int kCalibrationPlainState = 0;
// The highest module index accepted. A row whose module number lies above it is skipped before the
// number is used as an index.
constexpr int kCalibrationLastModule = 54;
// Either bit is enough: a periph_state of 0x02 makes the row eligible, 0x04 does not.
constexpr uint8_t kCalibrationDriveBits = 0x03;
// A quarter of a second in microseconds, the longest an idle page goes without a redraw while
// updates keep coming.
constexpr int64_t kCalibrationRedrawGapUs = 250'000;
constexpr Point kCalibrationPictureAt{31, 271};
constexpr RgbColor kCalibrationYellow{1, 1, 0};
const TextSpec kCalibrationTitle{0, "kRotor Insecticide Sealed Container Calibration", nullptr};
const char kCalibrationPicturePath[] = "./images/DriveMotorCalibration.png";

// The test's states.
constexpr uint32_t kTestWaiting = 1;
constexpr uint32_t kTestActive = 2;
constexpr uint32_t kTestComplete = 3;
constexpr uint32_t kTestMasterPlantOff = 4;
constexpr uint32_t kTestStoppedUser = 5;
constexpr uint32_t kTestStoppedError = 6;
// The end states run without a gap from kTestComplete, 3, to this one, 7. show_screen() tests them
// as a range, so a new state must not be put among them unless it also ends the test.
constexpr uint32_t kTestStoppedUnknown = 7;

// Boxes.
constexpr int kPrepareBox = 0;
constexpr int kWaitingBox = 1;
constexpr int kInProgressBox = 2;
constexpr int kCompleteBox = 3;
constexpr int kFailedBox = 4;
constexpr int kConditionsBox = 5;
constexpr int kNoteBox = 6;
constexpr int kWarningBox = 7;
constexpr int kFlipUpBox = 8;
constexpr int kLeaveUpBox = 9;
constexpr int kStepsBox = 11;
constexpr int kFailureTextBox = 12;

bool calibration_logging() { return opt::d_krotor_health_check != 0; }

// For the log only; a page without a name gives a question mark.
const char* calibration_page_name(int page) {
  switch (page) {
    case CalibrationScreen::kSelectingRows: return "SELECTING_ROWS";
    case CalibrationScreen::kWaitingForMasterPlant: return "WAITING_FOR_MASTER_PLANT";
    case CalibrationScreen::kCalibrationInProgress: return "CALIBRATION_IN_PROGRESS";
    case CalibrationScreen::kCalibrationComplete: return "CALIBRATION_COMPLETE";
    default: return "?";
  }
}

// Takes a signed 64-bit value, so that a negative one stays apart from the unsigned states. Cast
// straight to uint32_t, -1 would turn into 4294967295.
const char* calibration_state_name(int64_t state) {
  return state < 0 ? "?" : test_names::name_of(test_names::kKRotorInsecticideCalibrationStates,
                                               static_cast<uint32_t>(state));
}

TextBoxDescriptor calibration_box(int32_t id, const char* text, Rect rect, int32_t halign, int32_t font,
                                  int32_t min_font, RgbColor fg = kWhite) {
  return {id, TextSpec{0, text, nullptr}, rect, halign, font, min_font, 0, 0, kBlack, fg, {}};
}

// Boxes are addressed by their position here, so a row must keep its index. Many share the same
// place, the five headings among them, and only work because open_editor() hides them all before
// it shows those of one page. The text of box 10 is replaced by the remaining time during a run.
const std::array<TextBoxDescriptor, CalibrationScreen::kTextBoxes> kCalibrationTextBoxes = {{
    calibration_box(0, "Prepare to Test", {0, 18, 540, 42}, kAlignCentre, 48, 28),
    calibration_box(1, "Waiting to Test", {0, 28, 540, 42}, kAlignCentre, 48, 28),
    calibration_box(2, "Test In Progress", {0, 28, 540, 42}, kAlignCentre, 48, 28),
    calibration_box(3, "Test Complete", {0, 38, 540, 42}, kAlignCentre, 48, 28),
    calibration_box(4, "Test Failed", {0, 38, 540, 42}, kAlignCentre, 48, 28),
    calibration_box(5,
                    "Insecticide will be dispensed from the selected row\nmeters for 45 seconds\n\n- 4 rows "
                    "selected\n- Verify collection bottles attached to selected rows\n- Hydraulic Pressure to "
                    "Alternator (If Applicable)\n- Tractor Running\n",
                    {40, 77, 460, 160}, kAlignLeft, 18, 16),
    calibration_box(6,
                    "Note: Flipping the Master Plant switch down\n(Off) will stop the meters and finish the test",
                    {0, 310, 540, 120}, kAlignCentre, 18, 16),
    calibration_box(7,
                    "WARNING:\n\nMaintain a safe distance from the planter.\nSelected kRotor Insecticide meters WILL "
                    "SPIN!!\n",
                    {40, 65, 460, 180}, kAlignCentre, 28, 20, kCalibrationYellow),
    calibration_box(8, "Flip up the\nMaster Plant switch\nto start dispensing", {200, 230, 320, 120}, kAlignCentre,
                    28, 20),
    calibration_box(9, "Leave the\nMaster Plant switch\nup to continue testing", {200, 210, 320, 140},
                    kAlignCentre, 28, 20),
    calibration_box(10, "Test status:", {200, 350, 320, 50}, kAlignCentre, 28, 20),
    calibration_box(11,
                    "1. Combine samples\n2. Fill the calibration cup\n3. Use a straight edge to strike\n    off the "
                    "top of the cup\n4. Weigh [lbs] (tare out the\n    weight of the cup)\n5. Enter weight under "
                    "insecticide\n    section setup",
                    {60, 70, 420, 310}, kAlignLeft, 28, 20),
    calibration_box(12, "The test has failed!\nYou should fix any electrical\nproblems and run the test again.",
                    {60, 70, 420, 310}, kAlignCentre, 28, 20),
}};

const SettingButtonDescriptor kCalibrationStartButton = {
    0,  kCalibrationPressStyle, {50, 238, 440, 92}, TextSpec{0, "Press to Start Dispensing", nullptr}, TextArg(),
    kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};

// A failed run's popup: its answer stops the test and opens the hub.
void post_calibration_failure(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  // Tag 0 is the one on_popup_answer() acts on. The screen's other popups set no callback.
  popup.set_screen_callback(0);
  popup.post();
}

}  // namespace

// The text box rows are a copy held by the screen, as are the button and boxes, so what is passed
// to the base lasts as long as the screen itself.
KRotorInsecticideCalibrationScreen::KRotorInsecticideCalibrationScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kCalibrationTextBoxes) {
  set_setting_buttons(&kCalibrationStartButton, &button_, 1);
  button_.label_box().set_fonts(28, 20, 0);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes, 1);
}

// Ends the subscription made with this pointer and frees the picture, which is null if it was
// never needed or did not load.
KRotorInsecticideCalibrationScreen::~KRotorInsecticideCalibrationScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
  if (picture_ != nullptr) cairo_surface_destroy(picture_);
}

int KRotorInsecticideCalibrationScreen::page() const { return selection_window().active_item(); }

int KRotorInsecticideCalibrationScreen::required_count() const {
  // With fewer eligible rows than the limit, every one of them has to be selected; otherwise the
  // limit itself is the required count.
  return eligible_count_ < kMostSelectedRows ? eligible_count_ : kMostSelectedRows;
}

void KRotorInsecticideCalibrationScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Read first, because the calls below can change the page, and the return to a running test
  // depends on where the operator left.
  const int left_on = page();
  if (calibration_logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideCalibrationScreen show active_setting=%s\n", get_current_time_us(),
                 calibration_page_name(page()));
  }
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kCalibrationMask0, 0, 0, kCalibrationMask3);
  // Runs before the scan, so a state change that came while the screen was away is handled first.
  update(data, 1);
  _scan_insecticide_rows();
  // Without a meter there is nothing to test. A run still open is stopped while its page is known,
  // and the start page is then set so that the next visit begins there.
  if (eligible_count_ == 0) {
    abort_test_if_running();
    show_previous_window(1);
    open_editor(kStartPage, -1);
    Popup popup;
    popup.set_text(TextSpec{0, "The Calibration Test requires at least one kRotor Insecticide meter.", nullptr});
    popup.post();
    return;
  }
  // A window the program jumped to left a started test running: the page
  // comes back on that test's page, or its end, rather than the start page.
  if (left_on == kWaitingForMasterPlant || left_on == kCalibrationInProgress) {
    // Without data the state reads 0, which matches neither a running nor an ended test, so the
    // start page follows.
    const uint32_t state = data ? data->tests().krotor_insecticide_calibration.state : 0;
    if (state == kTestWaiting || state == kTestActive) {
      // The page is taken from the record and not from left_on: the switch may have been flipped
      // while another window was open, which moves the test from waiting to active.
      open_editor(state == kTestWaiting ? kWaitingForMasterPlant : kCalibrationInProgress, -1);
      return;
    }
    if (state >= kTestComplete && state <= kTestStoppedUnknown) {
      open_editor(kCalibrationComplete, -1);
      post_failure_of(state);
      return;
    }
  }
  // Opening the list has a lasting effect even though the start page replaces it at once:
  // open_row_list() drops selected rows that are no longer eligible and counts again.
  if (selected_count_ != required_count()) open_editor(kSelectingRows, -1);
  open_editor(kStartPage, -1);
}

void KRotorInsecticideCalibrationScreen::_scan_insecticide_rows() {
  // Starts from nothing each time, so a meter that has disappeared does not stay eligible.
  eligible_.fill(false);
  eligible_count_ = 0;
  const GuiData data = gui_data();
  if (data) {
    const system_info_data& info = data->live().system_info;
    for (int r = 0; r < kRows; ++r) {
      // The two casts turn a negative module number into a large one: -1 becomes 255, which the
      // next line skips. That single comparison thus covers both rows without a module and numbers
      // that are too high.
      const auto module = static_cast<uint8_t>(static_cast<int8_t>(info.row_srm[static_cast<std::size_t>(r)]));
      if (module > kCalibrationLastModule) continue;
      if ((info.insecticide[module].periph_state & kCalibrationDriveBits) == 0) continue;
      // Eligibility is kept per row, so two rows on one module count as two.
      eligible_[static_cast<std::size_t>(r)] = true;
      ++eligible_count_;
    }
  }
  _count_selected_rows();
  // If no row is selected and there are no more eligible rows than the limit, all of them are
  // taken, since required_count() would demand exactly that set. An existing selection is left
  // alone.
  if (selected_count_ == 0 && eligible_count_ >= 1 && eligible_count_ <= kMostSelectedRows) {
    selected_ = eligible_;
    _count_selected_rows();
  }
}

void KRotorInsecticideCalibrationScreen::_count_selected_rows() {
  // Counted afresh from selected_, so the number cannot drift from the array. Code that changes
  // selected_ has to call this afterwards.
  selected_count_ = 0;
  for (bool selected : selected_) selected_count_ += selected ? 1 : 0;
}

// The count must match exactly; too many rows fail just as too few do. The count is an argument
// because the row list checks its marks before they become the selection.
bool KRotorInsecticideCalibrationScreen::_check_selected_row_count(int count, bool message) const {
  const int required = required_count();
  if (count == required) return true;
  if (message) {
    static const char kWrongCount[] = "%d kRotor Insecticide rows should be selected.";
    Popup popup;
    popup.set_text_printf(TextSpec{required, kWrongCount, kWrongCount}, required);
    popup.post();
  }
  return false;
}

void KRotorInsecticideCalibrationScreen::open_row_list() {
  SelectionWindow& editor = selection_window();
  const std::string title =
      format_with_number(TextSpec{0, "Select %d rows to dispense from:", nullptr}, kMostSelectedRows);
  // The list is opened before the rows are scanned and added, since add_item() and
  // set_check_mark() work on the open list.
  editor.open(kSelectingRows, selection_mode::kGridTinyMultiple, title.c_str(), -1, -1);
  _scan_insecticide_rows();
  list_lines_ = 0;
  for (int r = 0; r < kRows; ++r) {
    const auto i = static_cast<std::size_t>(r);
    if (!eligible_[i]) {
      // A row that lost its meter must not stay selected out of sight, as it has no line where the
      // operator could clear it.
      selected_[i] = false;
      continue;
    }
    const std::string text = std::to_string(r + 1);
    editor.add_item(text.c_str());
    // list_lines_ is still the index of the line just added here, so the increment has to stay
    // last.
    editor.set_check_mark(list_lines_, selected_[i] ? 1 : 0);
    list_rows_[static_cast<std::size_t>(list_lines_)] = r;
    ++list_lines_;
  }
  // The loop may have cleared some rows, so the count is taken again.
  _count_selected_rows();
}

bool KRotorInsecticideCalibrationScreen::_apply_row_selection() {
  SelectionWindow& editor = selection_window();
  // The marks are gathered in a local array and replace selected_ only once the count is right. A
  // wrong count leaves the earlier selection untouched.
  std::array<bool, kRows> marked{};
  int count = 0;
  for (int line = 0; line < list_lines_; ++line) {
    const int row = list_rows_[static_cast<std::size_t>(line)];
    // Lines are turned back into rows through list_rows_, and a row outside the planter's range is
    // skipped before it is used as an index.
    if (!editor.has_check_mark(line) || row < 0 || row >= kRows) continue;
    marked[static_cast<std::size_t>(row)] = true;
    ++count;
  }
  if (!_check_selected_row_count(count, true)) return false;
  selected_ = marked;
  _count_selected_rows();
  return true;
}

void KRotorInsecticideCalibrationScreen::send_start() {
  auto* packet = new_data_proc_command_packet<DataProcRowFlagsPacket>();
  packet->type = PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION_TEST;
  std::string rows;
  for (int r = 0; r < kRows; ++r) {
    const bool selected = selected_[static_cast<std::size_t>(r)];
    // Every entry is written, unselected rows as 0, so the packet gives the full set. The log text
    // counts from 1: rows 0 and 4 appear as "1,5".
    packet->rows[r] = selected ? 1 : 0;
    if (!selected) continue;
    if (!rows.empty()) rows += ',';
    rows += std::to_string(r + 1);
  }
  if (calibration_logging() || opt::d_detailed_log != 0) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideCalibrationScreen _send_start_packet PROC_CMD_START_KROTOR_INSECTICIDE_CALIBRATION "
                 "rows=%s\n",
                 get_current_time_us(), rows.c_str());
  }
  // The packet is complete by now and is not touched again, since the data processing thread may
  // already be reading it.
  ThreadComm::data_proc_in_post(packet);
}

void KRotorInsecticideCalibrationScreen::send_stop() {
  if (calibration_logging()) {
    debug_printf(DLOG_TS
                 "KRotorInsecticideCalibrationScreen _send_stop_packet PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION to "
                 "data_proc\n",
                 get_current_time_us());
  }
  // A stop needs no values, so the packet carries only its type.
  auto* packet = new_data_proc_command_packet<DataProcValuesPacket<0>>();
  packet->type = PROC_CMD_STOP_KROTOR_INSECTICIDE_CALIBRATION_TEST;
  ThreadComm::data_proc_in_post(packet);
}

void KRotorInsecticideCalibrationScreen::abort_test_if_running() {
  const int current = page();
  if (calibration_logging()) {
    debug_printf(DLOG_TS "KRotorInsecticideCalibrationScreen _abort_test_if_running active_setting=%s\n",
                 get_current_time_us(), calibration_page_name(current));
  }
  // The page decides whether a test is running, not the record. On other pages this sends nothing,
  // so callers need not check first.
  if (current != kWaitingForMasterPlant && current != kCalibrationInProgress) return;
  send_stop();
  // Leaves the two test pages, so a second call sends no second stop. Callers that want another
  // page select it after this call.
  open_editor(kSelectingRows, -1);
}

// Goes back to the start page of this screen, not to another window.
void KRotorInsecticideCalibrationScreen::leave() { select_item(kStartPage, -1, 0); }

void KRotorInsecticideCalibrationScreen::update(GuiData data, int first) {
  if (!data) return;
  const KRotorInsecticideCalibrationRecord& test = data->tests().krotor_insecticide_calibration;
  GtkWidget* widget = drawing_area();
  if (test.state == kTestActive) {
    // The remaining microseconds are rounded to the nearest second: 44,600,000 gives 45 and
    // 44,400,000 gives 44.
    const auto seconds = static_cast<unsigned>(static_cast<double>(test.remaining) / 1e6 + 0.5);
    std::string text;
    static const char kRemaining[] = "%u seconds remaining";
    const char* format = translate(kRemaining);
    // A translation replaces the format string, so it is checked to take one unsigned number
    // before it reaches the formatter. If it does not, the English text is used.
    if (!check_printf_args(nullptr, {{"u"}}, TextArg(format))) format = kRemaining;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // The format is not a literal here, which is why the compiler warning is turned off around
    // this one call; the check above takes its place.
    string_printf(&text, format, seconds);
#pragma GCC diagnostic pop
    text_boxes_[kStatusBox].set_text(widget, TextArg(text.c_str()));
  }
  const bool changed = static_cast<int64_t>(test.state) != last_state_;
  if (changed) {
    const int64_t previous = last_state_;
    // Saved before the state is acted on, so an update that ran during the page change would not
    // handle the same change twice.
    last_state_ = test.state;
    if (calibration_logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationScreen update_screen results test_state changed from %s to %s\n",
                   get_current_time_us(), calibration_state_name(previous), calibration_state_name(test.state));
    }
    act_on_test_state(test.state);
    if (calibration_logging()) {
      debug_printf(DLOG_TS
                   "KRotorInsecticideCalibrationScreen update_screen processed results change from %s to %s "
                   "active_setting=%s\n",
                   get_current_time_us(), calibration_state_name(previous), calibration_state_name(test.state),
                   calibration_page_name(page()));
    }
  }
  // Repeated on each update, because all_passed can change after the result page has opened.
  if (page() == kCalibrationComplete) set_result_title();
  // State changes are already handled by now; only the redraw needs a widget.
  if (widget == nullptr) return;
  const int64_t now = clock_->monotonic_us();
  // A clock that went back waits, as one that moved too little.
  const bool due = now - last_redraw_us_ > kCalibrationRedrawGapUs;
  // A change, a first update and a run in progress redraw at once. Other pages redraw only when
  // more than 250,000 microseconds have passed since the last time, which limits the drawing when
  // updates come quickly.
  if (changed || first != 0 || page() == kCalibrationInProgress || due) {
    gtk_widget_queue_draw(widget);
    last_redraw_us_ = now;
  }
}

void KRotorInsecticideCalibrationScreen::act_on_test_state(uint32_t state) {
  // Each state moves the screen only from the pages where it is expected. An operator who is
  // choosing rows is not pulled away by a change in the record.
  const int current = page();
  const auto finish = [this](int next) {
    if (calibration_logging()) {
      debug_printf(DLOG_TS "KRotorInsecticideCalibrationScreen update_screen new active_setting _%s\n",
                   get_current_time_us(), calibration_page_name(next));
    }
    select_item(next, -1, 0);
  };
  switch (state) {
    case kTestWaiting:
      if (current == kStartPage) finish(kWaitingForMasterPlant);
      return;
    case kTestActive:
      if (current == kStartPage || current == kWaitingForMasterPlant) finish(kCalibrationInProgress);
      return;
    case kTestComplete:
    case kTestMasterPlantOff:
      // Switching Master Plant off is an ordinary end of the run: it opens the result page without
      // a popup, and all_passed decides whether that page says completed or failed.
      if (current == kCalibrationInProgress) finish(kCalibrationComplete);
      return;
    case kTestStoppedUser:
      // Both tests use the page read on entry, so at most one of them applies: a stop before
      // dispensing returns to the start page, a stop during it shows the result.
      if (current == kWaitingForMasterPlant) finish(kStartPage);
      if (current == kCalibrationInProgress) finish(kCalibrationComplete);
      return;
    case kTestStoppedError:
    case kTestStoppedUnknown:
      if (current != kCalibrationInProgress) return;
      finish(kCalibrationComplete);
      // Posted after the result page is open, so the popup appears over that page.
      post_failure_of(state);
      return;
    default:
      return;
  }
}

void KRotorInsecticideCalibrationScreen::post_failure_of(uint32_t state) {
  // Only the two error states give a popup; other states pass through silently, so callers may
  // hand over any end state.
  if (state == kTestStoppedUnknown) {
    post_calibration_failure("Calibration Test Failed to Complete due to an unspecified error.");
  } else if (state == kTestStoppedError) {
    // Meters that answered mean the test stopped on its own error.
    post_calibration_failure(gui_data()->tests().krotor_insecticide_calibration.rows_reporting != 0
                                 ? "Calibration Test Failed to Complete due to a test error."
                                 : "Calibration Test Failed to Complete - no kRotor Insecticides responded.");
  }
}

void KRotorInsecticideCalibrationScreen::set_result_title() {
  const GuiData data = gui_data();
  // Without data the result counts as failed. open_editor() uses the same test to pick the boxes,
  // so title and text agree.
  const bool passed = data && data->tests().krotor_insecticide_calibration.all_passed != 0;
  set_title(passed ? TextSpec{0, "kRotor Insecticide Calibration Test - Completed", nullptr}
                   : TextSpec{0, "kRotor Insecticide Calibration Test - Failed", nullptr});
}

void KRotorInsecticideCalibrationScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  GtkWidget* widget = drawing_area();
  // Everything is hidden first, and each page then shows only what it needs. A new page therefore
  // cannot inherit boxes or the start button from the one before.
  for (TextBox& box : text_boxes_) box.set_hidden(true);
  button_.set_style(widget, kHiddenButtonStyle, 0);
  // The result page is left out because set_result_title() gives it a title of its own.
  if (item != kCalibrationComplete) set_title(kCalibrationTitle);
  const auto show = [this](std::initializer_list<int> boxes) {
    for (int box : boxes) text_boxes_[static_cast<std::size_t>(box)].set_hidden(false);
  };
  switch (item) {
    case kStartPage:
      editor.open(kStartPage, selection_mode::kClosed, nullptr, -1, -1);
      button_.set_style(widget, kCalibrationPressStyle, 0);
      show({kPrepareBox, kConditionsBox, kNoteBox});
      break;
    case kSelectingRows:
      // Opens the selection window itself, with the list mode, so there is no editor.open() here.
      open_row_list();
      break;
    case kWaitingForMasterPlant:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      show({kWaitingBox, kWarningBox, kFlipUpBox});
      break;
    case kCalibrationInProgress:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      show({kInProgressBox, kWarningBox, kLeaveUpBox, kStatusBox});
      break;
    case kCalibrationComplete: {
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      const GuiData data = gui_data();
      const bool passed = data && data->tests().krotor_insecticide_calibration.all_passed != 0;
      if (passed) {
        show({kCompleteBox, kStepsBox});
      } else {
        show({kFailedBox, kFailureTextBox});
      }
      set_result_title();
      break;
    }
    default:
      editor.open(item, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Has to follow the switch, as the labels are chosen by page(), which editor.open() has just
  // changed.
  update_enter_label();
}

void KRotorInsecticideCalibrationScreen::update_enter_label() {
  GtkWidget* widget = drawing_area();
  const TextSpec enter_text{0, "Enter", nullptr};
  const TextSpec cancel_text{0, "Cancel", nullptr};
  // Labels left empty by the switch mean that the key has no use on that page. While waiting or
  // during a run this is so for Enter.
  TextArg enter;
  TextArg up;
  switch (page()) {
    case kSelectingRows:
      enter = enter_text;
      up = cancel_text;
      break;
    case kWaitingForMasterPlant:
      up = cancel_text;
      break;
    case kCalibrationInProgress:
      up = TextSpec{0, "Finish\nTest", nullptr};
      break;
    case kCalibrationComplete:
      enter = enter_text;
      break;
    default:
      enter = TextArg("Select\nRows");
      break;
  }
  // An empty label is also written to the box directly, so that the previous page's text does not
  // stay on the button.
  if (enter.text() == nullptr) enter_box().set_text(widget, TextArg(""));
  set_enter_button(kCalibrationTextColour, kCalibrationPlainState, enter);
  set_up_button(up, kCalibrationTextColour, kCalibrationPlainState);
  set_down_button(TextArg(), kCalibrationTextColour, kCalibrationPlainState);
  SelectionWindow& editor = selection_window();
  // Enter, Up and Down are directed to this screen, whose browse handlers treat them differently
  // on each page, the row list included.
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

int KRotorInsecticideCalibrationScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                     EditResult*) {
  if (item != kStartPage || button_index != kStartButton) return item;
  // A wrong count shows the popup and stays on the start page, and no packet is sent.
  if (!_check_selected_row_count(selected_count_, true)) return item;
  send_start();
  // The page moves on without waiting for the record. When the record later reports the waiting
  // state, act_on_test_state() finds the start page already left and does nothing.
  return kWaitingForMasterPlant;
}

int KRotorInsecticideCalibrationScreen::apply_value(int item, const char*, int, double, EditResult*) {
  if (item != kSelectingRows) return item;
  // A wrong number of marks keeps the list open, so the operator can correct it.
  return _apply_row_selection() ? kStartPage : item;
}

void KRotorInsecticideCalibrationScreen::browse_enter() {
  switch (page()) {
    case kStartPage:
      select_item(kSelectingRows, -1, 0);
      return;
    case kSelectingRows:
      if (_apply_row_selection()) leave();
      return;
    case kWaitingForMasterPlant:
      // Must come before leave(): it sends the stop only while the waiting page is still active.
      abort_test_if_running();
      leave();
      return;
    case kCalibrationInProgress:
      abort_test_if_running();
      // The abort has put the row list up, so the result page has to be selected after it.
      select_item(kCalibrationComplete, -1, 0);
      return;
    case kCalibrationComplete:
      leave();
      return;
    default:
      return;
  }
}

void KRotorInsecticideCalibrationScreen::browse_up() {
  switch (page()) {
    case kSelectingRows:
      leave();
      return;
    // Cancelling before the meters turn leads back to the start page, as there is no result to
    // show.
    case kWaitingForMasterPlant:
      abort_test_if_running();
      leave();
      return;
    // Finishing early also ends on the result page, with the stop sent first.
    case kCalibrationInProgress:
      abort_test_if_running();
      select_item(kCalibrationComplete, -1, 0);
      return;
    default:
      return;
  }
}

void KRotorInsecticideCalibrationScreen::back() {
  switch (page()) {
    case kStartPage:
      // Only the start page leaves the window; from any other page Back returns to the start page
      // first.
      show_previous_window(1);
      return;
    case kWaitingForMasterPlant:
    case kCalibrationInProgress:
      // Unlike Up, Back skips the result page even when a run was in progress.
      abort_test_if_running();
      leave();
      return;
    default:
      // Leaving the row list this way does not apply its marks, so the earlier selection stays.
      leave();
      return;
  }
}

void KRotorInsecticideCalibrationScreen::home() {
  // Stops a run before the window changes, because the meters would otherwise go on without this
  // screen in view.
  abort_test_if_running();
  show_window(0, 0, 0, 1, -1);
}

void KRotorInsecticideCalibrationScreen::on_popup_answer(int tag, int) {
  if (tag != 0) return;
  // Sent directly and not through abort_test_if_running(): the result page is normally open by
  // now, and from there that method would send nothing.
  send_stop();
  show_window(kCalibrationHubWindow, -1, -1, 1, -1);
}

int KRotorInsecticideCalibrationScreen::scroll(int, int) { return 0; }

cairo_surface_t* KRotorInsecticideCalibrationScreen::drive_motor_picture() {
  if (!picture_tried_) {
    // Set before loading, so a missing or broken file is tried once and not again at each redraw.
    picture_tried_ = true;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(kCalibrationPicturePath);
    // On failure cairo returns a surface in an error state, not null, so the status has to be
    // checked. That surface is destroyed as well, and picture_ stays null.
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
      picture_ = surface;
    } else {
      cairo_surface_destroy(surface);
    }
  }
  return picture_;
}

void KRotorInsecticideCalibrationScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kConfigContent, kCalibrationPanelStyle, 0);
  const int current = page();
  if (current == kSelectingRows) {
    // The list covers the content, so the boxes, button and picture are skipped. The labels are
    // renewed when its draw() reports true.
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  if (current == kWaitingForMasterPlant || current == kCalibrationInProgress) {
    // Loaded on the first draw of one of these two pages. If it is not available, the page is
    // complete without it.
    if (cairo_surface_t* picture = drive_motor_picture()) {
      cairo_set_source_surface(cr, picture, kCalibrationPictureAt.x, kCalibrationPictureAt.y);
      cairo_paint(cr);
      // The picture is painted over what was drawn above, so the button and texts are drawn once
      // more to lie on top of it.
      draw_setting_buttons(cr);
      draw_text_boxes(cr);
    }
  }
}

}  // namespace Gui
