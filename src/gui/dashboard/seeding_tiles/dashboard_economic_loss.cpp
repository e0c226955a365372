// The economic loss tile's tables, its refresh and its release.
#include "gui/dashboard/seeding_tiles/dashboard_economic_loss.h"

#include <array>

#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/dashboard_base/tiles/tile_figure_rules.h"
#include "gui/dashboard_base/tiles/tile_text_box_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

// The three masks go to register_subscriber in this order, with 0 as its fourth mask.
constexpr uint32_t kEconomicLossMask0 = 0x20081000;
constexpr uint32_t kEconomicLossMask1 = 0x40000;
constexpr uint32_t kEconomicLossMask2 = 0x6;
constexpr int32_t kConfigAlertEconomicsWindow = 33;

std::array<TileTextBoxFormat, DashboardEconomicLoss::kBoxCount> loss_rows = {{
    {0, 0, kTileBoxGrey, kTileBlack, {}, {}, 0.0f, 1.0f, {}, {}, {}},
    {1, 0, kTileBoxGrey, kTileBlack, "$%.2f", "$%.0f", 99.99f, kPerAcreToPerHectare, {}, {}, "--"},
}};

// Entry 0 holds size class 1, entry 1 size class 2; the title follows the
// units.
std::array<TileTextBoxLayout, DashboardEconomicLoss::kBoxCount> loss_layouts = {{
    {0, {{{1, {}, {1, 0, 152, 38}, kTileBoxCentred, 21, 13, 6}, {2, {}, {0, 2, 70, 37}, kTileBoxCentred, 15, 10, 3}}}},
    {1,
     {{{1, {}, {1, 38, 152, 42}, kTileBoxCentred, 28, 16, 6}, {2, {}, {0, 40, 70, 38}, kTileBoxCentred, 26, 16, 6}}}},
}};

// The texts are built on the first call and live until the program ends, so update() may pass the
// address of the returned reference. The small class takes the two-line forms.
const TextArg& loss_title(bool metric, bool small) {
  static TextArg acre = tile_text("Loss/Acre");
  static TextArg hectare = tile_text("Loss/Hectare");
  static TextArg acre_small = tile_text("Loss/\nAcre");
  static TextArg hectare_small = tile_text("Loss/\nHectare");
  if (small) return metric ? hectare_small : acre_small;
  return metric ? hectare : acre;
}

}  // namespace

// Both tables have static storage and so outlive the tile, and their size is tied to kBoxCount. An
// entry left out would still compile, as a zeroed row.
DashboardEconomicLoss::DashboardEconomicLoss() : BoxedTile(11) {
  set_text_boxes(loss_rows.data(), loss_layouts.data(), boxes_, kBoxCount);
}

void DashboardEconomicLoss::subscribe(GuiData data, int32_t window) {
  if (data) data->register_subscriber(this, window, kEconomicLossMask0, kEconomicLossMask1, kEconomicLossMask2, 0);
}

// The status is stored before the figure is chosen, since the test on status() below must see the
// new value. The test stand has no status of its own here and uses 1.
void DashboardEconomicLoss::update(GuiData data, bool force) {
  if (!data) return;
  const GuiDisplayData& live = data->live();
  const bool test_stand = live.system_info.system_mode == kTestStandMode;
  const int status_now = test_stand ? 1 : live.economic_loss.status;
  bool redraw = force;
  if (status_now != status()) {
    set_status(status_now);
    redraw = true;
  }
  // Enabling follows the system mode alone, not the status or the figure.
  set_enabled(!data->system_mode_is_2());
  const int units = data->display_config().display_units;
  GtkWidget* widget = drawing_area();
  const TextArg no_suffix;
  boxes_[0].set_text(widget, &loss_title(units == 1, size_class() == kSmallTileClass), &no_suffix);

  const float loss = test_stand ? live.cx_test_data.loss_per_acre : live.economic_loss.average;
  const float good = test_stand ? live.cx_test_data.loss_good_threshold : live.economic_loss.good_threshold;
  static TextArg good_text = tile_text("Good");
  // The third argument tells the box whether there is a figure: 0 shows "--", 1 the formatted
  // loss. This test comes first, so a missing figure cannot read as "Good".
  if (!status_shows_figure(status()) || data->planting_data_record().kind == kReplayNothingRecorded) {
    // With a threshold of 5, a loss of 4.99 reads "Good" and a loss of exactly 5 shows as "$5.00"
    // per acre.
    boxes_[1].set_float_value(widget, units, 0, loss);
  } else if (loss < good) {
    boxes_[1].set_text(widget, &good_text, &no_suffix);
  } else {
    boxes_[1].set_float_value(widget, units, 1, loss);
  }
  if (redraw) queue_redraw();
}

void DashboardEconomicLoss::release(int32_t, GtkWidget*, GdkEventButton*) {
  // A tile without data of its own falls back to the shared GUI data; with neither, the release
  // does nothing.
  const GuiData model = data() ? data() : gui_data();
  if (!model) return;
  if (model->live().system_info.system_mode != kTestStandMode) {
    if (status_shows_figure(status())) open_tile_window(kLevel2EconomicLossWindow);
    return;
  }
  // The test stand refuses before the settings window opens, so the popup replaces the window.
  if (model->live().cx_test_state.completed_test_selected == 1) {
    Popup popup;
    popup.set_text(tile_text("The crop economics settings cannot be edited while a previous test run is selected."));
    popup.post();
    return;
  }
  open_tile_window(kConfigAlertEconomicsWindow);
}

}  // namespace Gui
