/*
 * Fills a fixed grid of 20 buttons, four headers above four rows of four cells, from the planter
 * configuration. The constructor attaches the rows, show_screen subscribes to the data and runs
 * the first update, and each update blanks the grid before it fills the columns of active
 * products. A cell becomes valid only when its product is kDose HD, and apply_choice relies on
 * that flag before it opens the pump calibration.
 */
#include "gui/liquid/checks/kdose_calibrations_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using CalibrationsProduct = veltrin::config::PlanterConfig_Fertility_Product;

constexpr uint32_t kCalibrationsMask0 = 0x410;
constexpr int kCalibrationsStyle = 10;
constexpr int kCalibrationsValueLayout = 1;
constexpr int kCalibrationsPumpWindow = 148;
constexpr int kCalibrationsFirstCell = KDoseCalibrationsScreen::kHeaders;
constexpr Rect kCalibrationsPanel{1, 97, 538, 382};
constexpr RgbColor kCalibrationsYellow{1, 1, 0};
constexpr RgbColor kCalibrationsGreen{0, 1, 0};

// Buttons 0 to 3 are the headers and 4 to 19 the cells, numbered row by row. Columns are 135 apart
// and 133 wide, so the fourth ends at 538. Button 9, for example, is cell 5, which is column 1 of
// row 1, at x 135 and y 46 + 96 = 142.
std::array<SettingButtonDescriptor, KDoseCalibrationsScreen::kButtons> calibrations_buttons() {
  std::array<SettingButtonDescriptor, KDoseCalibrationsScreen::kButtons> rows{};
  for (int i = 0; i < KDoseCalibrationsScreen::kButtons; ++i) {
    const bool header = i < kCalibrationsFirstCell;
    const int cell = i - kCalibrationsFirstCell;
    const Rect rect = header ? Rect{135 * i, 0, 133, 44} : Rect{135 * (cell % 4), 46 + 96 * (cell / 4), 133, 94};
    rows[static_cast<std::size_t>(i)] = {i,  kCalibrationsStyle, rect, TextArg(), TextArg(), header ? kLabelOnlyLayout : kCalibrationsValueLayout,
                                         {}, -1, -1, -1, nullptr, 0};
  }
  return rows;
}

}  // namespace

KDoseCalibrationsScreen::KDoseCalibrationsScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = calibrations_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
}

// The subscription was made with a plain pointer to this object, so it must end before the object
// does.
KDoseCalibrationsScreen::~KDoseCalibrationsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseCalibrationsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "kDose Calibrations", nullptr});
  if (data) data->register_subscriber(this, window_id(), kCalibrationsMask0, 0, 0, 0);
  update(data, 1);
}

void KDoseCalibrationsScreen::update(GuiData data, int first) {
  if (!data) return;
  const veltrin::config::PlanterConfig& config = data->config().config.config();
  // Every button is cleared first, so a product that went out of use, or is no longer kDose HD,
  // leaves no old text and no valid cell behind.
  for (int i = 0; i < kButtons; ++i) {
    SettingButton& b = button(i);
    b.label_box().set_text(drawing_area(), TextArg(""));
    b.value_box().set_text(drawing_area(), TextArg(""));
    b.value_box().set_hidden(true);
    b.set_validity(false);
  }
  // The clamp keeps the loop within both the products that exist and the columns this screen
  // serves.
  const int columns = std::clamp(config.fertility().product_size(), 0, kKDoseProductCount);
  for (int p = 0; p < columns; ++p) {
    // An inactive product leaves its column blank; the others do not move up, because the column
    // number is also the product index that apply_choice passes on.
    if (!fertility_product_is_active(config, p)) continue;
    const CalibrationsProduct& product = config.fertility().product(p);
    const std::string name = kdose_product_name(config, p);
    button(p).label_box().set_text(drawing_area(), TextArg(name.c_str()));
    // The name is already set here, so an active product of another control style still gets its
    // header but no cell to press.
    if (product.control_style() != CalibrationsProduct::CONTROL_STYLE_KDOSE_HD) continue;
    SettingButton& cell = button(kCalibrationsFirstCell + p);
    cell.label_box().set_text(drawing_area(), TextSpec{0, "Pump\nCalibration", nullptr});
    const int status = static_cast<int>(product.pump_cal_status());
    cell.value_box().set_hidden(false);
    cell.value_box().set_text(drawing_area(), calibration_status_display_text(status));
    cell.value_box().set_style_colors(1, status == 0 ? kCalibrationsYellow : kCalibrationsGreen, kBlack);
    cell.set_validity(true);
  }
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseCalibrationsScreen::draw(cairo_t* cr) {
  draw_button(cr, kCalibrationsPanel, kCalibrationsStyle, 0);
  draw_setting_buttons(cr);
  draw_frame(cr);
}

void KDoseCalibrationsScreen::update_enter_label() {
  update_nav_buttons();
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseCalibrationsScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

// The cell's column is the product index: button 5 gives row 0, column 1, and opens the
// calibration of product 1. Headers, lower rows and cells that the last update left invalid do
// nothing. The item is returned unchanged in each case.
int KDoseCalibrationsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index < kCalibrationsFirstCell || button_index >= kButtons) return item;
  const int column = (button_index - kCalibrationsFirstCell) % 4;
  const int row = (button_index - kCalibrationsFirstCell) / 4;
  if (row == 0 && column < kKDoseProductCount && button(button_index).is_valid()) {
    show_window(kCalibrationsPumpWindow, -1, -1, 1, column);
  }
  return item;
}

int KDoseCalibrationsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

// When kdose_wizard_moved_on returns true, the dashboard must not be opened on top of it.
void KDoseCalibrationsScreen::home() {
  if (kdose_wizard_moved_on(*this)) return;
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void KDoseCalibrationsScreen::back() { show_previous_window(1); }

void KDoseCalibrationsScreen::browse_enter() { back(); }

int KDoseCalibrationsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
