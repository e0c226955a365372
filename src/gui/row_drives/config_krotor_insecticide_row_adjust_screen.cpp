/*
 * Edits either the insecticide set points on a number pad or a paged list of per-row percentages,
 * as show_screen() decides from the side parameter. A set point is written to the configuration as
 * soon as the pad's value is applied, while row changes gather in working_ and are stored only by
 * browse_enter(). apply_choice() changes the state, update() rebuilds texts and visibility from
 * it, and draw() paints the result. show_screen() has to run first, because it fills working_ and
 * the page count. Rates are held in pounds per acre and converted only when shown or entered.
 */
#include "gui/row_drives/config_krotor_insecticide_row_adjust_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Adjust = ConfigKRotorInsecticideRowAdjustScreen;

constexpr uint32_t kRowAdjustMask = 0x408;
constexpr int kRowAdjustBackground = 10;
constexpr int kRowAdjustSetPointStyle = 10;
constexpr int kRowAdjustButtonStyle = 11;
constexpr int kRowAdjustSystemsTab = 1;
constexpr int kSetPointModeParam = 2;
constexpr int kRowAdjustLit = 8;
constexpr float kRowAdjustLimit = 15.0f;
// Pounds per acre to kilograms per hectare, for display. The constant below is its reciprocal, for
// entry: 10 lb/ac shows as 11.21 kg/ha, and 11.21 typed in is stored as about 10.00 lb/ac. Change
// both together, or values shift between showing and saving.
constexpr double kRowAdjustKgPerHa = 1.1208699941635132;
constexpr double kRowAdjustLbPerAc = 0.8921641271575689;
constexpr int32_t kSetPointX[] = {1, 136, 271, 406};

// Screen coordinates less the content origin.
Rect content_rect(int32_t x, int32_t y, int32_t w, int32_t h) { return {x - 1, y - 51, w, h}; }

SettingButtonDescriptor adjust_button(int32_t index, Rect rect, const char* label, int32_t style, int32_t layout,
                                      TextBoxFormat format = {}) {
  return {index, style, rect, TextSpec{0, label, nullptr}, TextArg(), layout, format, -1, -1, -1, nullptr, 0};
}

// Puts each descriptor in the slot equal to its own index: set points 0 to 7, minus 8 to 13, plus
// 14 to 19, reset 20. apply_choice() decodes button_index by these ranges, so the table and its
// tests must change together.
std::array<SettingButtonDescriptor, Adjust::kButtons> adjust_buttons() {
  static const char* const kLabels[Adjust::kSetPoints] = {"Set Point 1", "Set Point 2", "Set Point 3", "Set Point 4",
                                                          "Set Point 5", "Set Point 6", "Set Point 7", "Set Point 8"};
  std::array<SettingButtonDescriptor, Adjust::kButtons> rows{};
  const TextBoxFormat value{TextArg("%s"), {}, 0.0f, 1.0f, {}, {}, {}};
  for (int i = 0; i < Adjust::kSetPoints; ++i) {
    // Four to a line: i = 5 takes x 136 and the lower line at y 193, which content_rect() turns
    // into 135 and 142.
    rows[static_cast<std::size_t>(i)] = adjust_button(
        i, content_rect(kSetPointX[i % 4], i < 4 ? 97 : 193, 133, 94), kLabels[i], kRowAdjustSetPointStyle, 1, value);
  }
  for (int k = 0; k < Adjust::kRowsPerPage; ++k) {
    // The minus and plus buttons and both columns of text boxes use the same 136 + 55 * k, which
    // keeps a row's four parts level. A new pitch has to go into adjust_boxes() as well.
    rows[static_cast<std::size_t>(Adjust::kFirstMinus + k)] = adjust_button(
        Adjust::kFirstMinus + k, content_rect(237, 136 + 55 * k, 72, 45), "-", kRowAdjustButtonStyle, kLabelOnlyLayout);
    rows[static_cast<std::size_t>(Adjust::kFirstPlus + k)] = adjust_button(
        Adjust::kFirstPlus + k, content_rect(401, 136 + 55 * k, 72, 45), "+", kRowAdjustButtonStyle, kLabelOnlyLayout);
  }
  rows[Adjust::kResetButton] = adjust_button(Adjust::kResetButton, content_rect(11, 236, 90, 90),
                                             "Reset all\nrows to 0", kRowAdjustButtonStyle, kLabelOnlyLayout);
  return rows;
}

// Filled during static initialisation, so no other file's static initialiser may construct this
// screen, as the table might not be built yet.
const std::array<SettingButtonDescriptor, Adjust::kButtons> kRowAdjustButtons = adjust_buttons();

TextBoxDescriptor adjust_box(int32_t id, const char* text, Rect rect) {
  return {id, text == nullptr ? TextArg() : TextArg(TextSpec{0, text, nullptr}), rect, kAlignCentre, 20, 14, 0, 0,
          kBlack, kWhite, TextBoxFormat{}};
}

// Boxes 0 to 5 hold the row names, 6 to 11 their percentages and 12 the heading. The first twelve
// start without text because update() writes them for the current page.
std::array<TextBoxDescriptor, Adjust::kBoxes> adjust_boxes() {
  std::array<TextBoxDescriptor, Adjust::kBoxes> rows{};
  for (int k = 0; k < Adjust::kRowsPerPage; ++k) {
    rows[static_cast<std::size_t>(k)] = adjust_box(k, nullptr, content_rect(149, 136 + 55 * k, 72, 45));
    rows[static_cast<std::size_t>(6 + k)] = adjust_box(6 + k, nullptr, content_rect(319, 136 + 55 * k, 72, 45));
  }
  rows[12] = adjust_box(12, "Increase or decrease flow of individual rows", content_rect(144, 101, 334, 30));
  return rows;
}

std::array<TextBoxDescriptor, Adjust::kBoxes> kRowAdjustBoxes = adjust_boxes();

}  // namespace

ConfigKRotorInsecticideRowAdjustScreen::ConfigKRotorInsecticideRowAdjustScreen(int32_t window_id)
    : ConfigScreen(window_id) {
  set_setting_buttons(kRowAdjustButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(kRowAdjustBoxes.data(), boxes_.data(), kBoxes);
}

// Ends the subscription made in show_screen(), so that the data object is not left with a
// destroyed subscriber.
ConfigKRotorInsecticideRowAdjustScreen::~ConfigKRotorInsecticideRowAdjustScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data this yields the empty default message, so callers can read lists and sizes with no
// null check of their own.
const PlanterConfig& Adjust::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// The factory configuration holds no row_adjustment entries: every row of
// the planter is adjusted, a missing entry counting as 0.
int Adjust::shown_rows() const { return std::clamp(static_cast<int>(config().planter().num_rows()), 0, kRows); }

double Adjust::shown_rate(double pounds_per_acre) const {
  return units_ == 1 ? pounds_per_acre * kRowAdjustKgPerHa : pounds_per_acre;
}

// Starts each visit afresh: the mode, page and working list are set again, so row edits left
// unsaved by an earlier visit are gone. The final update() depends on all of them.
void Adjust::show_screen(GuiData data, GtkWidget* widget) {
  const int32_t param1_aside = 1;
  show_with_params(data, widget, 0, &param1_aside);
  // The item the window was opened on, a negative one counting as 0. back() compares with it to
  // tell leaving the window from closing the number pad.
  entry_item_ = std::max(open_item(), 0);
  set_point_mode_ = side_param1() == kSetPointModeParam;
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, set_point_mode_ ? "kRotor Insecticide Set Points" : "kRotor Insecticide Row by Row Adjustments",
                     nullptr});
  set_tab_bar(1, kRowAdjustSystemsTab);
  if (data) data->register_subscriber(this, window_id(), kRowAdjustMask, 0, 0, 0);
  page_ = 0;
  changed_ = false;
  edited_set_point_ = -1;
  const auto& held = config().insecticide().row_adjustment();
  // Rows beyond the end of the stored list start at 0, so working_ has a value for each of its
  // slots whatever the list's length.
  for (int r = 0; r < kRows; ++r) working_[static_cast<std::size_t>(r)] = r < held.size() ? held.Get(r) : 0.0f;
  // Rounds up, so 16 rows give (16 + 5) / 6 = 3 pages. A planter with no rows still has one page,
  // which keeps the paging tests valid.
  page_count_ = std::max(1, (shown_rows() + kRowsPerPage - 1) / kRowsPerPage);
  update(data, 1);
}

// Set points are read from the configuration at each call, but row percentages come from working_,
// so a refresh does not overwrite edits still waiting for Enter. The value 1 in first asks for a
// redraw.
void Adjust::update(GuiData data, int first) {
  units_ = data ? data->display_config().display_units : 0;
  const bool main_view = !selection_window().is_open();
  for (int i = 0; i < kSetPoints; ++i) {
    SettingButton& set_point = buttons_[static_cast<std::size_t>(i)];
    set_point.set_style(drawing_area(), set_point_mode_ && main_view ? kRowAdjustSetPointStyle : kHiddenButtonStyle, 0);
    const auto& points = config().insecticide().set_point();
    const double value = i < points.size() ? points.Get(i) : 0.0;
    const std::string text = format_with_number(TextArg("%.2lf "), shown_rate(value)) + (units_ == 1 ? "kg/ha" : "lb/ac");
    set_point.value_box().set_text(drawing_area(), TextArg(text.c_str()));
  }
  const bool rows_shown = !set_point_mode_ && main_view;
  buttons_[kResetButton].set_style(drawing_area(), rows_shown ? kRowAdjustButtonStyle : kHiddenButtonStyle, 0);
  boxes_[12].set_hidden(!rows_shown);
  for (int k = 0; k < kRowsPerPage; ++k) {
    // On page 2, k = 3 is row 15, labelled "Row 16". With 16 rows, k = 4 and 5 fall past the end
    // there, and their boxes and buttons are hidden.
    const int row = page_ * kRowsPerPage + k;
    const bool shown = rows_shown && row < shown_rows();
    boxes_[static_cast<std::size_t>(k)].set_hidden(!shown);
    boxes_[static_cast<std::size_t>(6 + k)].set_hidden(!shown);
    buttons_[static_cast<std::size_t>(kFirstMinus + k)].set_style(drawing_area(),
                                                                  shown ? kRowAdjustButtonStyle : kHiddenButtonStyle, 0);
    buttons_[static_cast<std::size_t>(kFirstPlus + k)].set_style(drawing_area(),
                                                                 shown ? kRowAdjustButtonStyle : kHiddenButtonStyle, 0);
    if (!shown) continue;
    const std::string label = format_with_number(TextArg(TextSpec{0, "Row %2d", nullptr}), row + 1);
    boxes_[static_cast<std::size_t>(k)].set_text(drawing_area(), TextArg(label.c_str()));
    const std::string value =
        format_with_number(TextArg("%.0f"), static_cast<double>(working_[static_cast<std::size_t>(row)])) + " %";
    boxes_[static_cast<std::size_t>(6 + k)].set_text(drawing_area(), TextArg(value.c_str()));
  }
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// In set point mode, or with an editor open, the buttons stay as update_nav_buttons() left them.
// On the row page Enter lights once something has changed, and Up and Down light only when there
// is a page to go to.
void Adjust::update_enter_label() {
  update_nav_buttons();
  if (set_point_mode_ || selection_window().is_open()) return;
  SelectionWindow& editor = selection_window();
  set_enter_button(1, changed_ ? kRowAdjustLit : 0, TextSpec{0, "Enter", nullptr});
  set_up_button(TextArg(), 0, page_ > 0 ? kRowAdjustLit : 0);
  set_down_button(TextArg(), 0, page_ + 1 < page_count_ ? kRowAdjustLit : 0);
  editor.set_enter_to_screen(1);
  editor.set_up_to_screen(1);
  editor.set_down_to_screen(1);
}

// Stores the working list if it was changed, then leaves. All 54 values are sent, including rows
// the planter does not have; those keep what show_screen() loaded, since the buttons act on shown
// rows only.
void Adjust::browse_enter() {
  if (!set_point_mode_ && changed_) {
    veltrin::config::InsecticideRowAdjustments values{};
    for (int r = 0; r < kRows; ++r) values[static_cast<std::size_t>(r)] = working_[static_cast<std::size_t>(r)];
    const ChangeSet<CTPlanterConfig> handle;
    handle.on_commit(show_refused_commit());
    const ValidationResult verdict = veltrin::config::set_insecticide_row_adjustments(handle, values);
    // Tests the message and not ok, so a text that comes with an accepted edit is shown too.
    if (!verdict.message.empty()) {
      Popup popup;
      popup.set_text(TextArg(verdict.message.c_str()));
      popup.post();
    }
  }
  show_previous_window(1);
}

void Adjust::browse_up() {
  if (page_ == 0) return;
  --page_;
  update(data(), 1);
}

void Adjust::browse_down() {
  if (page_ + 1 >= page_count_) return;
  ++page_;
  update(data(), 1);
}

int Adjust::scroll(int, int) { return 0; }

// On the item the window was opened on, this leaves the window and drops unsaved row edits, since
// only browse_enter() stores them. On another item it returns to the main view.
void Adjust::back() {
  if (selection_window().active_item() == entry_item_) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

void Adjust::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  if (item != kSetPointEntry) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update(data(), 1);
    return;
  }
  // A negative sub keeps the set point that apply_choice() recorded just before it asked for the
  // pad. If none was ever chosen, the line below falls back to the first.
  if (sub >= 0 && sub < kSetPoints) edited_set_point_ = sub;
  const int index = std::max(edited_set_point_, 0);
  const std::string title =
      format_with_number(TextArg(TextSpec{0, "kRotor Insecticide Set Point %d", nullptr}), index + 1);
  set_title(TextArg(title.c_str()));
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, units_ == 1 ? "kg/ha" : "lbs/acre", nullptr}.translated(),
              -1, -1);
  const auto& points = config().insecticide().set_point();
  const double value = index < points.size() ? points.Get(index) : 0.0;
  editor.set_edit_text(10, format_with_number(TextArg("%.2lf"), shown_rate(value)).c_str());
  update(data(), 1);
}

// Returns the item to go to next: the number pad for a set point, or the same item after a row
// button, whose effect stays in working_.
int Adjust::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (item != 0 || button_index < 0) return item;
  if (set_point_mode_) {
    if (button_index >= kSetPoints) return item;
    edited_set_point_ = button_index;
    return kSetPointEntry;
  }
  const int rows = shown_rows();
  if (button_index == kResetButton) {
    // Only rows that differ from 0 count as a change, so a reset of an all-zero list leaves
    // changed_ as it was.
    for (int r = 0; r < rows; ++r) {
      float& value = working_[static_cast<std::size_t>(r)];
      if (value != 0.0f) {
        value = 0.0f;
        changed_ = true;
      }
    }
  } else if (button_index >= kFirstMinus && button_index < kFirstPlus + kRowsPerPage) {
    // Button 16 is a plus button with k = 16 - 14 = 2, so on page 1 it acts on row 1 * 6 + 2 = 8,
    // shown as "Row 9".
    const bool minus = button_index < kFirstPlus;
    const int row = page_ * kRowsPerPage + (button_index - (minus ? kFirstMinus : kFirstPlus));
    if (row < rows) {
      float& value = working_[static_cast<std::size_t>(row)];
      // The limit is tested before the step: from 14 a press on plus gives 15, and the next one
      // does nothing and leaves changed_ alone.
      if (minus && value > -kRowAdjustLimit) {
        value -= 1.0f;
        changed_ = true;
      } else if (!minus && value < kRowAdjustLimit) {
        value += 1.0f;
        changed_ = true;
      }
    }
  }
  update(data(), 1);
  return item;
}

// Converts the typed rate back to pounds per acre before storing it. Success returns to the main
// view; a refusal hands the message to the caller and stays on the pad.
int Adjust::apply_value(int item, const char*, int, double double_value, EditResult* result) {
  if (item != kSetPointEntry) return item;
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  const ValidationResult verdict = veltrin::config::set_insecticide_set_point(
      handle, std::max(edited_set_point_, 0), units_ == 1 ? double_value * kRowAdjustLbPerAc : double_value);
  if (verdict.ok) {
    set_title(TextSpec{0, "kRotor Insecticide Set Points", nullptr});
    return 0;
  }
  result->ok = false;
  result->message = verdict.message;
  return item;
}

// The background is painted first because everything after it is drawn on top. Only set point mode
// draws the selection window, as row adjustments are made with buttons alone.
void Adjust::draw(cairo_t* cr) {
  if (set_point_mode_) {
    draw_button(cr, kConfigContent, kRowAdjustBackground, 0);
    if (selection_window().is_open() && selection_window().draw(cr)) update_enter_label();
    if (!selection_window().is_open()) draw_setting_buttons(cr);
    draw_frame(cr);
    return;
  }
  draw_tab_bar(cr);
  draw_button(cr, Rect{1, 97, 538, 382}, kRowAdjustBackground, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
