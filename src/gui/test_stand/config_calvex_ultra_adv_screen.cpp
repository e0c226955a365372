/*
 * Shows the test stand's advanced settings on buttons and edits them through lists, a number pad
 * and a keyboard. open_editor fills the selection window from the current settings; the answer
 * comes back through apply_choice for a list row or apply_value for typed text. Both pass it to a
 * ThreadComm setter, whose verdict either moves on or keeps the editor open with an error. The
 * screen holds no copy of the settings: it reads them from the GUI data each time, and update
 * shows them again. Deleting the test log takes a separate path, through a question popup and a
 * command packet.
 */
#include "gui/test_stand/config_calvex_ultra_adv_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "config/limits/shown_value.h"
#include "config_manager/test_stand_ops.h"
#include "gui/config_screen/setting_button.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/text_box.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using AdvScreen = ConfigCalvexUltraAdvScreen;
using veltrin::config::CalvexUltraSettings;

constexpr uint32_t kCxAdvMask0 = 0x400 | 0x1000;  // configuration and unit changes
// The calibration is kept in inch-pounds and converted only for show: 10 in-lb appears as 1.1 N-m.
constexpr double kCxAdvNewtonMetresPerInchPound = 0.113;
constexpr int32_t kCxAdvTorqueEntryLength = 10;
// These replace the usual mode names in the list, broken into lines for its grid. Their order must
// follow the mode values, because the chosen row number is stored as the mode.
constexpr const char* kCxAdvMotorRows[] = {"Continuous\nRun", "Meter\nAuto Off", "Meter and\nBlower\nAuto Off"};

// A null label gives an empty text. An item of -1 marks a panel that has no list or entry of its
// own.
SettingButtonDescriptor cx_adv_row(int32_t index, int32_t x, int32_t y, int32_t w, int32_t h, const char* label,
                                   int32_t item, int32_t layout) {
  return {index,
          10,
          {x, y, w, h},
          label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg(),
          TextArg(),
          layout,
          {TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()},
          -1,
          item,
          0,
          nullptr,
          0};
}

// The header box's six typed lines wrap at their words, and the font
// shrinks from 18 until every character shows.
constexpr int kCxAdvHeaderFontSize = 18;
constexpr int kCxAdvHeaderMinFontSize = 7;
constexpr int kCxAdvHeaderWrapLines = 24;

constexpr int32_t kCxAdvValueLayout = 1;
constexpr int32_t kCxAdvTallLayout = 4;

// The header panel names just the first header line as its item; the later lines are reached from
// there, one after another. The clear log panel has no item, so apply_choice knows it by its
// button index.
const std::array<SettingButtonDescriptor, AdvScreen::kButtonCount> kCxAdvButtonRows = {{
    cx_adv_row(AdvScreen::kMotorButton, 0, 46, 268, 94, "Motor Control", AdvScreen::kMotorList, kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kBlowerButton, 270, 46, 268, 94, "Blower Control", AdvScreen::kBlowerList, kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kHeaderButton, 0, 142, 268, 190, "Header Information", AdvScreen::kFirstHeaderLine,
               kCxAdvTallLayout),
    cx_adv_row(AdvScreen::kSpacingButton, 270, 142, 268, 94, "Spacing Parameter", AdvScreen::kSpacingList,
               kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kPrintButton, 270, 238, 133, 94, "Print Layout", AdvScreen::kPrintList, kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kCompletionButton, 405, 238, 133, 94, "Show on\nCompletion", AdvScreen::kCompletionList,
               kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kTorqueButton, 0, 334, 133, 94, "Torque\nCalibration", AdvScreen::kTorqueEntry,
               kCxAdvValueLayout),
    cx_adv_row(AdvScreen::kLeftBlank, 135, 334, 133, 94, nullptr, -1, kLabelOnlyLayout),
    cx_adv_row(AdvScreen::kMiddleBlank, 270, 334, 133, 94, nullptr, -1, kLabelOnlyLayout),
    cx_adv_row(AdvScreen::kClearLogButton, 405, 334, 133, 94, "Clear\nTest\nLog", -1, kLabelOnlyLayout),
}};

// The bounds test keeps a stored value beyond the known names from reading past the span; such a
// value shows as "None".
const char* cx_adv_name(std::span<const char* const> names, uint8_t value) {
  return value < names.size() ? translate(names[value]) : translate("None");
}

// Setters return 1 when the value was stored. Anything else returns the same item, so the editor
// stays on it, and hands the setter's error text to the caller through result.
int cx_adv_verdict(int32_t stored, const std::string& error, int item, int next, EditResult* result) {
  if (stored == 1) return next;
  result->ok = false;
  result->message = error;
  return item;
}

}  // namespace

ConfigCalvexUltraAdvScreen::ConfigCalvexUltraAdvScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kCxAdvButtonRows.data(), buttons_.data(), kButtonCount);
  TextBox& header = button(kHeaderButton).value_box();
  header.set_fonts(kCxAdvHeaderFontSize, kCxAdvHeaderMinFontSize, 4);
  header.set_wrap_lines(kCxAdvHeaderWrapLines, WrapMode::kRunning);
}

ConfigCalvexUltraAdvScreen::~ConfigCalvexUltraAdvScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// The static defaults give the returned reference something lasting to point at while there is no
// GUI data, so callers need no null test.
const CalvexUltraSettings& ConfigCalvexUltraAdvScreen::settings() const {
  static const CalvexUltraSettings defaults{};
  return data() ? data()->config().test_stand : defaults;
}

void ConfigCalvexUltraAdvScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Calvex Ultra Advanced", nullptr});
  set_tab_bar(1, 0);
  // Only as window 61 does the screen subscribe, and then just to the changes in kCxAdvMask0.
  if (data && window_id() == 61) data->register_subscriber(this, window_id(), kCxAdvMask0, 0, 0, 0);
}

// The values are set again on each update, whatever changed, while the whole area is queued for
// drawing only on the first one.
void ConfigCalvexUltraAdvScreen::update(GuiData, int first) {
  show_values();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCalvexUltraAdvScreen::show_values() {
  using namespace veltrin::config;
  const CalvexUltraSettings& s = settings();
  GtkWidget* widget = drawing_area();
  auto show = [&](int index, const std::string& text) {
    button(index).value_box().set_text(widget, TextArg(text.c_str()));
  };
  show(kMotorButton, cx_adv_name(test_stand_motor_control_modes(), s.motor_control_mode));
  show(kBlowerButton, cx_adv_name(test_stand_blower_control_modes(), s.blower_control_mode));
  show(kSpacingButton, cx_adv_name(test_stand_spacing_metrics(), s.spacing_metric));
  show(kPrintButton, cx_adv_name(test_stand_print_formats(), s.print_format));
  show(kCompletionButton, cx_adv_name(test_stand_completion_duvs(), s.completion_duv));
  std::string header;
  for (int line = 0; line < kTestStandHeaderLines; ++line) {
    if (line > 0) header += '\n';
    const auto& text = s.header_information[static_cast<std::size_t>(line)];
    // A line that fills its array has no terminating zero, so the length is bounded by the array
    // size.
    header.append(text.data(), strnlen(text.data(), text.size()));
  }
  show(kHeaderButton, header);
  const double calibration = torque_adjustment(s);
  const bool metric = data() && data()->display_config().display_units == 1;
  show(kTorqueButton, metric ? format_with_number(TextArg("%.01f N-m"), calibration * kCxAdvNewtonMetresPerInchPound)
                             : format_with_number(TextArg("%.01f in-lb"), calibration));
}

void ConfigCalvexUltraAdvScreen::update_enter_label() { update_nav_buttons(); }

// Rows are added in the order of the setting's values, so row number and stored value are the
// same. This is what lets apply_choice store the row directly; sorting or skipping names here
// would store wrong modes. A current value beyond the names leaves the list without a selection.
void ConfigCalvexUltraAdvScreen::open_list(int item, const char* title, std::span<const char* const> names,
                                           uint8_t current) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kGrid, translate(title), -1, -1);
  for (const char* name : names) editor.add_item(translate(name));
  if (current < names.size()) editor.select_row(current);
}

void ConfigCalvexUltraAdvScreen::open_editor(int item, int) {
  using namespace veltrin::config;
  const CalvexUltraSettings& s = settings();
  SelectionWindow& editor = selection_window();
  switch (item) {
    case kMotorList:
      open_list(item, "Motor Control Mode", kCxAdvMotorRows, s.motor_control_mode);
      break;
    case kBlowerList:
      open_list(item, "Blower Control Mode", test_stand_blower_control_modes(), s.blower_control_mode);
      break;
    case kSpacingList:
      open_list(item, "Spacing Parameter", test_stand_spacing_metrics(), s.spacing_metric);
      break;
    case kPrintList:
      open_list(item, "Print Format", test_stand_print_formats(), s.print_format);
      break;
    case kCompletionList:
      open_list(item, "Chart Shown After Test", test_stand_completion_duvs(), s.completion_duv);
      break;
    case kTorqueEntry:
      editor.open(item, selection_mode::kNumberPad, translate("Motor Torque Calibration"), -1, -1);
      // The pad starts from the stored value rounded to one decimal, so 12.34 opens as 12.3.
      editor.set_edit_text(kCxAdvTorqueEntryLength,
                           format_with_number(TextArg("%.01f"), static_cast<double>(torque_adjustment(s))).c_str());
      break;
    default:
      if (item >= kFirstHeaderLine && item <= kLastHeaderLine) {
        const int line = item - kFirstHeaderLine;
        editor.open(item, selection_mode::kKeyboard,
                    format_with_number(TextSpec{0, "Header Line %d", nullptr}, line + 1).c_str(), -1, -1);
        const auto& text = s.header_information[static_cast<std::size_t>(line)];
        editor.set_edit_text(static_cast<int32_t>(kTestStandHeaderLength),
                             std::string(text.data(), strnlen(text.data(), text.size())).c_str());
        break;
      }
      // An item this screen does not know closes the editor rather than leaving an earlier one
      // open.
      editor.open(kNoEditor, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  update_enter_label();
}

int ConfigCalvexUltraAdvScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                             EditResult* result) {
  // A negative row means that no list row was chosen. For the clear log button this only asks the
  // question; the deletion waits for on_popup_answer, which recognises it by kClearLogTag.
  if (row < 0) {
    if (button_index == kClearLogButton) {
      Popup popup;
      popup.set_text(TextSpec{0, "Are you sure that you want to delete the data for ALL prior test runs?", nullptr});
      popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
      popup.set_screen_callback(kClearLogTag);
      popup.post();
    }
    return item;
  }
  // A row past the end of the list stores nothing and ends the editing. It also keeps the cast
  // below to rows that were really added.
  if (row >= selection_window().row_count()) return kNoEditor;
  const auto value = static_cast<uint8_t>(row);
  std::string error;
  switch (item) {
    case kMotorList:
      return cx_adv_verdict(ThreadComm::calvex_ultra_set_motor_control_mode(value, &error), error, item, kNoEditor,
                            result);
    case kBlowerList:
      return cx_adv_verdict(ThreadComm::calvex_ultra_set_blower_control_mode(value, &error), error, item, kNoEditor,
                            result);
    case kSpacingList:
      return cx_adv_verdict(ThreadComm::calvex_ultra_set_spacing_metric(value, &error), error, item, kNoEditor, result);
    case kPrintList:
      return cx_adv_verdict(ThreadComm::calvex_ultra_set_print_format(value, &error), error, item, kNoEditor, result);
    case kCompletionList:
      return cx_adv_verdict(ThreadComm::calvex_ultra_set_completion_duv(value, &error), error, item, kNoEditor, result);
    default:
      return item;
  }
}

int ConfigCalvexUltraAdvScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  std::string error;
  if (item == kTorqueEntry) {
    double calibration = 0.0;
    // Missing or unreadable text is refused before the setter is called, so the stored calibration
    // stays as it was and the number pad remains open.
    if (text == nullptr || !veltrin::config::read_typed_number(text, &calibration)) {
      result->ok = false;
      result->message = translate("Please enter a number.");
      return item;
    }
    return cx_adv_verdict(ThreadComm::calvex_ultra_set_torque_adjustment(static_cast<float>(calibration), &error),
                          error, item, kNoEditor, result);
  }
  if (item < kFirstHeaderLine || item > kLastHeaderLine) return item;
  // Accepting a header line leads to the next one, and the last line ends the editing, so the
  // whole header can be typed in one go. If the setter refuses a line, the verdict stays on it
  // instead of moving on.
  const int next = item == kLastHeaderLine ? kNoEditor : item + 1;
  // Null text is stored as an empty line.
  return cx_adv_verdict(
      ThreadComm::calvex_ultra_set_header_information(item - kFirstHeaderLine, text != nullptr ? text : "", &error),
      error, item, next, result);
}

void ConfigCalvexUltraAdvScreen::browse_enter() {
  // Enter leaves the screen only while no editor is open, so it cannot drop an entry in progress.
  if (!selection_window().is_open()) show_previous_window(1);
}

int ConfigCalvexUltraAdvScreen::scroll(int, int) { return 0; }

// The waiting popup has no buttons, so the user cannot answer it. Its group and number travel in
// the command packet, which lets the receiver tell which popup belongs to the deletion.
void ConfigCalvexUltraAdvScreen::clear_test_log() {
  Popup waiting;
  waiting.set_text(TextSpec{0, "Deleting test log data...", nullptr});
  waiting.set_buttons(TextArg(), TextArg(), TextArg());
  waiting.post();
  if (const GuiData model = data()) model->process_messages(false, false);
  auto* packet = new_data_proc_command_packet<DataProcClearTestLogPacket>();
  // Without GUI data the packet is filled from a default system_info_data, so the command is still
  // posted.
  const system_info_data info = data() ? data()->live().system_info : system_info_data{};
  *packet = {PROC_CMD_CLEAR_TEST_LOG, static_cast<int32_t>(info.serial_number),
             static_cast<int32_t>(info.hardware_version), waiting.group, waiting.number};
  ThreadComm::data_proc_in_post(packet);
}

void ConfigCalvexUltraAdvScreen::on_popup_answer(int tag, int button) {
  // The tag must be this screen's own and the answer must be button 1; other answers leave the log
  // alone.
  if (tag == kClearLogTag && button == 1) clear_test_log();
}

void ConfigCalvexUltraAdvScreen::back() {
  const int item = selection_window().is_open() ? selection_window().active_item() : kNoEditor;
  // The first header line is left out because no line comes before it. From the second line on,
  // Back goes to the line before, the reverse of the chain in apply_value; the first line and
  // other editors take the general way back.
  if (item > kFirstHeaderLine && item <= kLastHeaderLine) {
    select_item(item - 1, -1, 0);
    return;
  }
  back_from_setup_editor(*this);
}

}  // namespace Gui
