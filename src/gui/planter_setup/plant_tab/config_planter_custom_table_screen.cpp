/*
 * Shows each planter row's centreline offset and seed exit in a fixed set of cells that are
 * refilled as the page moves. update() takes the units and keeps the page in range, refresh()
 * copies stored values into the cells, and draw() paints either the cells or the open keypad. A
 * press reaches apply_choice(), which records selected_row_ and then either asks for the keypad or
 * swaps the exit at once. open_editor() and apply_value() work on that recorded row, so it has to
 * be set before they run. Edits go out through setup_change_set(), and the cells are filled from
 * the config, not from the typed text.
 */
#include "gui/planter_setup/plant_tab/config_planter_custom_table_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cmath>
#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/offset_limits.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using Table = ConfigPlanterCustomTableScreen;

constexpr uint32_t kCustomTableMask = 0x400;
constexpr int kCustomTableBackground = 10;
constexpr int kCustomTableButtonStyle = 12;
// The value fills the button.
constexpr int kCustomTableValueLayout = 7;
constexpr int kCustomTableUnitsStep = 3;
constexpr int kCustomTableLit = 8;
constexpr int kCustomTableUnlit = 0;
constexpr uint32_t kFrontExit = 1;
constexpr uint32_t kBackExit = 2;
constexpr RgbColor kSingleFrameExitBackground{0.5, 0.5, 0.5};
constexpr RgbColor kSingleFrameExitText{0.25, 0.25, 0.25};

SettingButtonDescriptor offset_row(int32_t line) {
  return {2 * line,
          kCustomTableButtonStyle,
          {180, 108 + 54 * line, 120, 40},
          TextArg(),
          TextArg(),
          kCustomTableValueLayout,
          {TextArg("%.1f"), TextArg(), 0.0f, static_cast<float>(kCentimetresPerInch), TextSpec{0, " in", nullptr},
           TextSpec{0, " cm", nullptr}, TextArg()},
          -1,
          -1,
          0,
          nullptr,
          0};
}

SettingButtonDescriptor exit_row(int32_t line) {
  return {2 * line + 1,
          kCustomTableButtonStyle,
          {380, 108 + 54 * line, 140, 40},
          TextArg(),
          TextArg(),
          kCustomTableValueLayout,
          {},
          -1,
          -1,
          0,
          nullptr,
          0};
}

// Array position has to equal the index inside each descriptor: offsets at even positions, exits
// at odd ones. refresh(), the constructor and apply_choice() all rely on that pairing.
const std::array<SettingButtonDescriptor, Table::kButtons> kCustomTableButtons = {{
    offset_row(0),
    exit_row(0),
    offset_row(1),
    exit_row(1),
    offset_row(2),
    exit_row(2),
    offset_row(3),
    exit_row(3),
    offset_row(4),
    exit_row(4),
}};

TextBoxDescriptor white_text(int32_t id, TextArg text, Rect rect) {
  return {id, text, rect, kAlignCentre, 16, 14, kCustomTableUnitsStep, 0, kBoxGrey, kWhite, {}};
}

constexpr const char* kInchesHeader = "Distance from Centerline (in)\n(+) to the right, facing forward";
constexpr const char* kCentimetresHeader = "Distance from Centerline (cm)\n(+) to the right, facing forward";

// Boxes 0 to 2 are the column headers; 3 to 7 are the row numbers, which refresh() reaches as 3 +
// k and rewrites for the page shown. Box 1 starts in inches and update() sets it again for the
// units in use.
const std::array<TextBoxDescriptor, Table::kTextBoxes> kCustomTableBoxes = {{
    white_text(0, TextSpec{0, "Row Number", nullptr}, {10, 54, 100, 40}),
    white_text(1, TextSpec{0, kInchesHeader, nullptr}, {130, 54, 230, 40}),
    white_text(2, TextSpec{0, "Fore - Aft Location", nullptr}, {380, 54, 140, 40}),
    white_text(3, TextArg("1"), {20, 108, 80, 40}),
    white_text(4, TextArg("2"), {20, 162, 80, 40}),
    white_text(5, TextArg("3"), {20, 216, 80, 40}),
    white_text(6, TextArg("4"), {20, 270, 80, 40}),
    white_text(7, TextArg("5"), {20, 324, 80, 40}),
}};

// The repeated field may hold fewer entries than num_rows, and protobuf does not permit reading
// past its end, so a row without an entry counts as 0.
float stored_offset(const Planter& planter, int row) {
  return row >= 0 && row < planter.row_y_offset_size() ? planter.row_y_offset(row) : 0.0f;
}

// A row without an entry gives 0, which exit_name() shows as Unknown and the first press in
// apply_choice() turns into front.
uint32_t stored_exit(const Planter& planter, int row) {
  return row >= 0 && row < planter.row_exit_location_size() ? planter.row_exit_location(row) : 0;
}

TextSpec exit_name(uint32_t location) {
  if (location == kFrontExit) return {0, "Front", nullptr};
  if (location == kBackExit) return {0, "Back", nullptr};
  return {0, "Unknown", nullptr};
}

// The message is written only on failure, so on success the caller's text stays as it was.
void report_verdict(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

}  // namespace

ConfigPlanterCustomTableScreen::ConfigPlanterCustomTableScreen(int32_t window_id)
    : ConfigScreen(window_id), text_box_rows_(kCustomTableBoxes) {
  set_setting_buttons(kCustomTableButtons.data(), buttons_.data(), kButtons);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), kTextBoxes);
  // The grey pair goes to the exit cells alone; refresh() marks them invalid on a single frame,
  // where apply_choice() refuses to swap the exit.
  for (int k = 0; k < kLines; ++k) {
    button(2 * k + 1).value_box().set_alternate_colors(kSingleFrameExitBackground, kSingleFrameExitText);
  }
}

ConfigPlanterCustomTableScreen::~ConfigPlanterCustomTableScreen() {
  // show_screen() registers this object by pointer, so it has to be withdrawn before the object
  // goes away.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Without data the default message stands in; its row count is 0, so refresh() hides all five
// lines and needs no null check.
const PlanterConfig& ConfigPlanterCustomTableScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

uint32_t ConfigPlanterCustomTableScreen::row_count() const { return config().planter().num_rows(); }

void ConfigPlanterCustomTableScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kCustomTableMask, 0, 0, 0);
  set_title(TextSpec{0, "Custom Table Setup", nullptr});
}

void ConfigPlanterCustomTableScreen::update(GuiData data, int first) {
  if (data) metric_ = data->display_config().display_units == 1;
  // The row count can shrink while a later page is up. At first_row_ 10 a change to 8 rows would
  // leave the page with nothing to show, so it returns to the first one.
  if (static_cast<uint32_t>(first_row_) >= row_count()) first_row_ = 0;
  refresh();
  text_box(1).set_text(drawing_area(), TextSpec{0, metric_ ? kCentimetresHeader : kInchesHeader, nullptr});
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigPlanterCustomTableScreen::refresh() {
  const Planter& planter = config().planter();
  const bool single = planter.frame_type() == Planter::FRAME_TYPE_SINGLE;
  GtkWidget* widget = drawing_area();
  for (int k = 0; k < kLines; ++k) {
    const int row = first_row_ + k;
    TextBox& number = text_box(3 + k);
    SettingButton& offset = button(2 * k);
    SettingButton& exit = button(2 * k + 1);
    if (static_cast<uint32_t>(row) >= planter.num_rows()) {
      number.set_hidden(true);
      offset.set_style(widget, kHiddenButtonStyle, 0);
      exit.set_style(widget, kHiddenButtonStyle, 0);
      continue;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%d", row + 1);
    number.set_text(widget, TextArg(text));
    number.set_hidden(false);
    offset.set_style(widget, kCustomTableButtonStyle, 0);
    exit.set_style(widget, kCustomTableButtonStyle, 0);
    // Offsets are stored in feet and handed over in inches, so 1.25 becomes 15.0; the units index
    // selects the inch or centimetre side of the cell's format.
    offset.value_box().set_float_value(
        widget, metric_ ? 1 : 0, 1,
        static_cast<float>(static_cast<double>(stored_offset(planter, row)) * kOffsetInchesPerFoot));
    exit.value_box().set_text(widget, TextArg(exit_name(stored_exit(planter, row))));
    if (single) {
      exit.value_box().set_invalid();
    } else {
      exit.value_box().set_valid();
    }
  }
  update_enter_label();
}

void ConfigPlanterCustomTableScreen::update_enter_label() {
  update_nav_buttons();
  // While the keypad is open the labels from update_nav_buttons() stand; the paging arrows below
  // belong to the page alone.
  if (selection_window().is_open()) return;
  const bool more = static_cast<uint32_t>(first_row_ + kLines) < row_count();
  set_up_button(TextArg(), 0, first_row_ > 0 ? kCustomTableLit : kCustomTableUnlit);
  set_down_button(TextArg(), 0, more ? kCustomTableLit : kCustomTableUnlit);
}

void ConfigPlanterCustomTableScreen::browse_up() {
  if (first_row_ < kLines) return;
  first_row_ -= kLines;
  refresh();
}

void ConfigPlanterCustomTableScreen::browse_down() {
  // The start moves in whole pages and never past the last row. With 10 rows it goes from 0 to 5
  // and stops, because 5 + 5 is not below 10, so no empty page appears.
  if (static_cast<uint32_t>(first_row_ + kLines) >= row_count()) return;
  first_row_ += kLines;
  refresh();
}

void ConfigPlanterCustomTableScreen::browse_enter() { show_previous_window(1); }

int ConfigPlanterCustomTableScreen::scroll(int, int) { return 0; }

void ConfigPlanterCustomTableScreen::back() {
  if (selection_window().is_open()) {
    select_item(kPage, -1, 0);
    return;
  }
  show_previous_window(1);
}

void ConfigPlanterCustomTableScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  // Any item other than the keypad means the page: the window is opened in closed mode and the
  // cells are read again, which shows an edit just made.
  if (item != kOffsetKeypad) {
    editor.open(kPage, selection_mode::kClosed, nullptr, -1, -1);
    refresh();
    return;
  }
  editor.open(kOffsetKeypad, selection_mode::kNumberPad, TextSpec{0, "Row Centerline Offset", nullptr}.translated(), -1,
              -1);
  const Planter& planter = config().planter();
  char text[32] = "0.0";
  // A row without a stored offset keeps the "0.0" above, in line with stored_offset().
  if (selected_row_ < planter.row_y_offset_size()) {
    const double inches = shown_offset(static_cast<double>(planter.row_y_offset(selected_row_)), metric_);
    std::snprintf(text, sizeof text, "%.1f", inches);
  }
  editor.set_edit_text(-1, text);
  refresh();
}

int ConfigPlanterCustomTableScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                 EditResult* result) {
  if (item != kPage || button_index < 0 || button_index >= kButtons) return item;
  // Two buttons share a line, so halving the index gives the line: with first_row_ 5, button 7
  // gives 5 + 3 = 8, the ninth row, and being odd it is the exit.
  selected_row_ = first_row_ + button_index / 2;
  if (button_index % 2 == 0) return kOffsetKeypad;
  const Planter& planter = config().planter();
  if (planter.frame_type() == Planter::FRAME_TYPE_SINGLE) return item;
  // Front becomes back; any other value, including a missing one, becomes front.
  const uint32_t location = stored_exit(planter, selected_row_) == kFrontExit ? kBackExit : kFrontExit;
  report_verdict(result, veltrin::config::set_planter_row_exit_location(
                             setup_change_set(), static_cast<unsigned>(selected_row_), location));
  return item;
}

int ConfigPlanterCustomTableScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item != kOffsetKeypad) return item;
  const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(
      veltrin::config::offset_limits_in_inches(veltrin::config::PlanterConfig_CTPlanter_row_y_offset_limits()),
      text != nullptr ? text : "");
  // Rejected text never reaches the change set; returning the same item keeps the keypad up with
  // the message.
  if (!typed.verdict.ok) {
    report_verdict(result, typed.verdict);
    return item;
  }
  const ValidationResult verdict =
      veltrin::config::set_planter_row_y_offset(setup_change_set(), static_cast<unsigned>(selected_row_), typed.stored);
  report_verdict(result, verdict);
  return verdict.ok ? kPage : item;
}

void ConfigPlanterCustomTableScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCustomTableBackground, 0);
  draw_frame(cr);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

}  // namespace Gui
