#include "gui/home/display/config_dashboard_map_buttons_screen.h"

#include "config_manager/dashboard_settings.h"
#include "gui/config_screen/setup_screen_tables.h"
#include "gui/selection_window/selection_window.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr Point kMapPreviewOrigin{375, 96};
constexpr int kMapLastAcceptedTile = 86;
constexpr std::array<int, 6> kMapViewTiles = {2, 3, 5, 4, 28, 29};

const std::array<SettingButtonDescriptor, kMapButtonCount> kMapButtons = {{
    label_button(0, kPanelButtonStyle, {0, 46, 372, 380}, nullptr),
    label_button(1, kPreviewButtonStyle, {374, 45, 164, 380}, nullptr),
    label_button(2, kPressButtonStyle, {200, 320, 120, 60}, "Apply Default\nLayout"),
}};

const std::array<TextBoxDescriptor, kMapTextBoxCount> kMapTextBoxes = {{
    white_text_box(0, "Select a button on the right to change\nits contents.", {15, 10, 350, 300}, 18, 16),
}};

bool beside_the_map(int slot) { return slot == 6 || slot == 8 || slot == 10; }

}  // namespace

ConfigDashboardMapButtonsScreen::ConfigDashboardMapButtonsScreen(int32_t window_id)
    : DashboardLayoutScreen(window_id, kMapPreviewOrigin), text_box_rows_(kMapTextBoxes) {
  install(kMapButtons, buttons_.data(), text_box_rows_, text_boxes_.data());
}

int ConfigDashboardMapButtonsScreen::chooser_mode() const { return selection_mode::kTilesMedium; }

void ConfigDashboardMapButtonsScreen::add_chooser_tiles(SelectionWindow& chooser) const {
  for (const int tile : kMapViewTiles) add_tile_row(chooser, tile);
}

bool ConfigDashboardMapButtonsScreen::accepts_tile(int tile) const { return tile >= 0 && tile <= kMapLastAcceptedTile; }

void ConfigDashboardMapButtonsScreen::apply_button(int index, GdkEventButton* event, EditResult* result) {
  if (index == kMapPreviewButton) {
    const int slot = preview_slot(event);
    if (beside_the_map(slot)) choose_tile_for(slot);
    return;
  }
  if (index == kMapDefaultsButton && !ThreadComm::restore_dashboard_tiles(layout(), false, true)) {
    result->message = translate(kErrorApplyingDefaults);
  }
}

}  // namespace Gui
