#include "gui/home/display/config_dashboard_buttons_screen.h"

#include "config/display/dashboard_layouts.h"
#include "config_manager/dashboard_settings.h"
#include "gui/config_screen/setup_screen_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/tile_system_info.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kFirstGridSlot = 6;
constexpr int kLastGridSlot = 13;
constexpr int kFirstGridTile = 6;
constexpr int kLastGridTile = 42;
// With the control module present: the soil sensor, weight management and
// CCS pressure tiles too.
constexpr int kLastControlModuleTile = 47;
constexpr int kGridSixTileOffset = 4;
constexpr const char* kLowSpeedStartNotice =
    "Low Speed Start allows the motors to start sooner when acceleration is not detected. When this feature is "
    "active, the motors are more susceptible to false GPS and Radar signals. Ensure that you are ready to start "
    "planting before activating.";
constexpr const char* kNoConfigurableButtons = "The selected layout does not contain any configurable buttons.";

const std::array<SettingButtonDescriptor, kGridButtonCount> kGridButtons = {{
    label_button(0, kPanelButtonStyle, {0, 46, 138, 52}, nullptr),
    label_button(1, kPanelButtonStyle, {0, 100, 138, 80}, "         2 x 2"),
    label_button(2, kPanelButtonStyle, {0, 182, 138, 80}, "         2 x 4"),
    label_button(3, kPanelButtonStyle, {0, 264, 138, 80}, "         4 x 2"),
    label_button(4, kPanelButtonStyle, {0, 346, 138, 80}, "         4 x 4"),
    label_button(5, kPanelButtonStyle, {140, 46, 138, 134}, nullptr),
    label_button(6, kPanelButtonStyle, {140, 182, 138, 80}, "Apply\nDefaults"),
    label_button(7, kPanelButtonStyle, {140, 264, 138, 80}, nullptr),
    label_button(8, kPanelButtonStyle, {140, 346, 138, 80}, nullptr),
    label_button(9, kPreviewButtonStyle, {280, 46, 164, 380}, nullptr),
    label_button(10, kPanelButtonStyle, {446, 46, 92, 380}, nullptr),
}};

const std::array<TextBoxDescriptor, kGridTextBoxCount> kGridTextBoxes = {{
    white_text_box(0, "Step 1:", {0, 50, 138, 22}, 18, 16),
    white_text_box(1, "Select a layout.", {0, 74, 138, 20}, 16, 14),
    white_text_box(2, "Step 2:", {140, 50, 138, 22}, 18, 16),
    white_text_box(3, "Select a button\non the right to\nchange its\ncontents.", {145, 90, 133, 46}, 16, 16),
}};

// Choice k (1..4): two wide or four small tiles in the upper (k 3, 4) and
// lower (k 2, 4) half, at the button's table position.
void draw_grid_icon(cairo_t* cr, int choice, const Rect& table_rect) {
  const double x = table_rect.x + 25;
  const double y = table_rect.y + 58;
  cairo_save(cr);
  cairo_rectangle(cr, x, y, 28, 64);
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int line = 1; line <= 3; ++line) {
    cairo_move_to(cr, x, y + 16 * line);
    cairo_line_to(cr, x + 28, y + 16 * line);
  }
  if (choice >= 3) {
    cairo_move_to(cr, x + 14, y);
    cairo_line_to(cr, x + 14, y + 32);
  }
  if (choice == 2 || choice == 4) {
    cairo_move_to(cr, x + 14, y + 32);
    cairo_line_to(cr, x + 14, y + 64);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

ConfigDashboardButtonsScreen::ConfigDashboardButtonsScreen(int32_t window_id)
    : DashboardLayoutScreen(
          window_id, {kGridButtons[kGridPreviewButton].rect.x + 1, kGridButtons[kGridPreviewButton].rect.y + 51}),
      text_box_rows_(kGridTextBoxes) {
  install(kGridButtons, buttons_.data(), text_box_rows_, text_boxes_.data());
}

int ConfigDashboardButtonsScreen::chooser_mode() const { return selection_mode::kTilesSmall; }

void ConfigDashboardButtonsScreen::add_chooser_tiles(SelectionWindow& chooser) const {
  const GuiData data = gui_data();
  const bool control_module = data && ccs_wm_present_bits(data->live().system_info) != 0;
  const int last = control_module ? kLastControlModuleTile : kLastGridTile;
  for (int tile = kFirstGridTile; tile <= last; ++tile) add_tile_row(chooser, tile);
}

bool ConfigDashboardButtonsScreen::accepts_tile(int tile) const {
  return tile >= kFirstGridTile && tile <= kLastControlModuleTile;
}

std::string ConfigDashboardButtonsScreen::stored_notice(int tile) const {
  return tile == kQuickStartTile ? translate(kLowSpeedStartNotice) : std::string();
}

void ConfigDashboardButtonsScreen::apply_button(int index, GdkEventButton* event, EditResult* result) {
  const int current = layout();
  if (index >= kFirstGridChoice && index <= kLastGridChoice) {
    const int base = is_six_tile_layout(current) ? kGridSixTileOffset : 0;
    if (!ThreadComm::set_dashboard_layout(base + index - kFirstGridChoice, true)) {
      result->message = translate(kErrorSettingLayout);
    }
    return;
  }
  if (index == kGridDefaultsButton) {
    if (!ThreadComm::restore_dashboard_tiles(current, false, true)) result->message = translate(kErrorApplyingDefaults);
    return;
  }
  if (index != kGridPreviewButton) return;
  if (current == kLayoutMediumMap || current == kLayoutLargeMap) {
    result->message = translate(kNoConfigurableButtons);
    return;
  }
  const int slot = preview_slot(event);
  if (slot >= kFirstGridSlot && slot <= kLastGridSlot) choose_tile_for(slot);
}

void ConfigDashboardButtonsScreen::draw_under_preview(cairo_t* cr) {
  for (int choice = kFirstGridChoice; choice <= kLastGridChoice; ++choice)
    draw_grid_icon(cr, choice, kGridButtons[choice].rect);
}

}  // namespace Gui
