#include "gui/home/display/config_dashboard_left_buttons_screen.h"

#include "config/display/dashboard_layouts.h"
#include "config_manager/dashboard_settings.h"
#include "gui/config_screen/setup_screen_tables.h"
#include "gui/selection_window/selection_window.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr Point kLeftPreviewOrigin{1, 96};
constexpr int kLeftSixTileOffset = 4;
constexpr int kLeftLastAcceptedTile = 86;
constexpr std::array<int, 3> kLeftTiles = {5, 28, 29};
constexpr const char* kNotConfigurable = "The selected location is not configurable.";

const std::array<SettingButtonDescriptor, kLeftButtonCount> kLeftButtons = {{
    label_button(0, kPreviewButtonStyle, {0, 45, 392, 380}, nullptr),
    label_button(1, kPanelButtonStyle, {392, 46, 146, 380}, nullptr),
    label_button(2, kPressButtonStyle, {405, 210, 120, 60}, "6 Buttons"),
    label_button(3, kPressButtonStyle, {405, 280, 120, 60}, "4 buttons"),
    label_button(4, kPressButtonStyle, {405, 350, 120, 60}, "Apply Default\nLayout"),
}};

const std::array<TextBoxDescriptor, kLeftTextBoxCount> kLeftTextBoxes = {{
    white_text_box(0,
                   "Select an option\nbelow to display\n4 or 6 buttons on\nthe dashboard\nand then select\na button on "
                   "the\nleft to change\nits contents",
                   {400, 50, 132, 150}, 18, 16),
}};

// The places of slots 0 and 1 always, 2 in the four-tile layouts and 4 and
// 5 in the six-tile layouts stay as they are.
bool configurable_slot(int layout, int slot) { return slot == 3 || (slot == 2 && is_six_tile_layout(layout)); }

void veil(cairo_t* cr, const Rect& rect) {
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
}

}  // namespace

ConfigDashboardLeftButtonsScreen::ConfigDashboardLeftButtonsScreen(int32_t window_id)
    : DashboardLayoutScreen(window_id, kLeftPreviewOrigin), text_box_rows_(kLeftTextBoxes) {
  install(kLeftButtons, buttons_.data(), text_box_rows_, text_boxes_.data());
}

int ConfigDashboardLeftButtonsScreen::chooser_mode() const {
  return is_six_tile_layout(layout()) ? selection_mode::kTilesWide : selection_mode::kTilesLarge;
}

void ConfigDashboardLeftButtonsScreen::add_chooser_tiles(SelectionWindow& chooser) const {
  for (const int tile : kLeftTiles) add_tile_row(chooser, tile);
}

bool ConfigDashboardLeftButtonsScreen::accepts_tile(int tile) const {
  return tile >= 0 && tile <= kLeftLastAcceptedTile;
}

void ConfigDashboardLeftButtonsScreen::apply_button(int index, GdkEventButton* event, EditResult* result) {
  const int current = layout();
  switch (index) {
    case kLeftPreviewButton: {
      const int slot = preview_slot(event);
      if (slot < 0 || slot > 5) return;
      if (!configurable_slot(current, slot)) {
        result->message = translate(kNotConfigurable);
        return;
      }
      choose_tile_for(slot);
      return;
    }
    case kSixButtonsButton:
    case kFourButtonsButton: {
      const bool to_six = index == kSixButtonsButton;
      if (to_six ? !is_quad_layout(current) : !is_six_tile_layout(current)) return;
      if (!ThreadComm::set_dashboard_layout(current + (to_six ? kLeftSixTileOffset : -kLeftSixTileOffset), true)) {
        result->message = translate(kErrorSettingLayout);
      }
      return;
    }
    case kLeftDefaultsButton:
      if (!ThreadComm::restore_dashboard_tiles(current, true, false))
        result->message = translate(kErrorApplyingDefaults);
      return;
    default:
      return;
  }
}

void ConfigDashboardLeftButtonsScreen::draw_over_preview(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0.5, 0.5, 0.5, 0.5);
  cairo_set_operator(cr, CAIRO_OPERATOR_XOR);
  if (is_six_tile_layout(layout())) {
    veil(cr, {1, 96, 392, 126});
    veil(cr, {1, 350, 392, 126});
  } else {
    veil(cr, {1, 96, 392, 190});
    veil(cr, {1, 286, 194, 190});
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_restore(cr);
}

}  // namespace Gui
