/*
 * Shows one product's custom pressure sensor as two cells, voltage range and full-scale pressure,
 * and edits each in a selection window. update() copies the stored product into the cells, and
 * open_editor() fills the window with the range grid or the number pad. A picked range comes back
 * through apply_choice() and a typed pressure through apply_value(). Both store it in a change set
 * and let kdose_edit_outcome() give the next item to show, where item 0 is the plain page.
 * Pressures are kept in psi and converted only on the way to and from the screen.
 */
#include "gui/liquid/setup/kdose_hd_product_pressure_sensor_setup_screen.h"

#include <gtk/gtk.h>

#include <cstdio>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using Sensor188 = KDoseHDProductPressureSensorSetupScreen;
using SensorProduct = veltrin::config::PlanterConfig_Fertility_Product;

// The three bits 0x400, 0x800 and 0x1000 in one number, the same subscription as the product setup
// screen: configuration, display settings and units. Without the units bit the psi or kPa text
// would not follow a change of units.
constexpr uint32_t kSensor188Mask0 = 0x1C00;
constexpr uint32_t kSensor188Mask3 = 0x2;
constexpr int kSensor188Style = 10;
constexpr int kSensor188ValueLayout = 1;

// The order must match the button() indexes that update() uses. Each cell is 133 wide and the
// second starts at x 135, which leaves a gap of 2.
const std::array<SettingButtonDescriptor, Sensor188::kButtons> kSensor188Buttons = {{
    {0,
     kSensor188Style,
     {0, 0, 133, 106},
     TextSpec{0, "Voltage Range", nullptr},
     TextArg(),
     kSensor188ValueLayout,
     {},
     -1,
     Sensor188::kRangeList,
     -1,
     nullptr,
     0},
    {1,
     kSensor188Style,
     {135, 0, 133, 106},
     TextSpec{0, "Maximum\nPressure", nullptr},
     TextArg(),
     kSensor188ValueLayout,
     {},
     -1,
     Sensor188::kMaximumEntry,
     -1,
     nullptr,
     0},
}};

}  // namespace

// The product index is taken from the third window parameter, not the first as on the product
// setup screen, so a caller must pass it there.
KDoseHDProductPressureSensorSetupScreen::KDoseHDProductPressureSensorSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kThird) {
  set_setting_buttons(kSensor188Buttons.data(), buttons_.data(), kButtons);
}

// Unregisters so that the data object does not keep a pointer to a destroyed screen. The data
// pointer can be null, hence the test.
KDoseHDProductPressureSensorSetupScreen::~KDoseHDProductPressureSensorSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// show_product_screen() comes first because the title needs the configuration and product index.
// With null data the screen is still set up but gets no subscription.
void KDoseHDProductPressureSensorSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget, true);
  set_title(TextArg(kdose_product_title(config(), product_index(), " Pressure Sensor Setup (").c_str()));
  if (data) data->register_subscriber(this, window_id(), kSensor188Mask0, 0, 0, kSensor188Mask3);
}

// refresh() runs before product() is read, so that the cells show the current configuration. If
// the product does not exist, both cells show "---".
void KDoseHDProductPressureSensorSetupScreen::update(GuiData data, int first) {
  refresh(data);
  GtkWidget* widget = drawing_area();
  const SensorProduct& p = product();
  const bool exists = product_exists();
  const std::string range =
      exists ? veltrin::config::product_pressure_sensor_voltage_range_names.name(p.pressure_sensor_voltage_range())
                   .translated()
             : "---";
  button(0).value_box().set_text(widget, TextArg(range.c_str()));
  // A float printed with no decimals takes at most 40 digits even after conversion to kPa, so
  // number and unit fit. A longer translated unit would be cut by snprintf, not overrun the
  // buffer. A stored 100 psi shows as "689 kPa" in metric.
  char maximum[48];
  std::snprintf(maximum, sizeof maximum, "%.0f%s", shown(p.pressure_sensor_max_psi(), kKDoseKilopascalsPerPsi),
                TextSpec{0, metric() ? " kPa" : " psi", nullptr}.translated());
  button(1).value_box().set_text(widget, TextArg(exists ? maximum : "---"));
  if (first != 0 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void KDoseHDProductPressureSensorSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kSensor188Style, 0);
  draw_frame(cr);
  if (selection_window().is_open()) {
    // A true result from the window's draw means the button labels must be set again for the item
    // now shown.
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_text_boxes(cr);
}

// Up and Down have no use on this screen, so their labels are blanked for every item.
void KDoseHDProductPressureSensorSetupScreen::update_enter_label() {
  update_nav_buttons();
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseHDProductPressureSensorSetupScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  const SensorProduct& p = product();
  if (opened == kRangeList) {
    editor.open(kRangeList, selection_mode::kGrid,
                TextSpec{0,
                         "Pressure Sensor Voltage Range\n\nSelect the voltage range of the pressure sensor type you "
                         "are using",
                         nullptr}
                    .translated(),
                -1, -1);
    for (const veltrin::config::EnumName& entry :
         veltrin::config::product_pressure_sensor_voltage_range_names.entries()) {
      // "No sensor" is left out of the grid. If it is the stored value, no row is preselected.
      if (entry.value == SensorProduct::PRESSURE_SENSOR_VOLTAGE_RANGE_NO_SENSOR) continue;
      editor.add_item(entry.value, TextSpec{0, entry.text, nullptr}.translated(), nullptr, 0, kSelectionTextColour,
                      kSelectionButtonColour, nullptr, 0);
      // The row just added is the last one. Its number can differ from the enum value because of
      // the skipped entry, so the row count is used here and item_value() turns a row back into
      // its enum value in apply_choice().
      if (entry.value == p.pressure_sensor_voltage_range()) editor.select_row(editor.row_count() - 1);
    }
  } else if (opened == kMaximumEntry) {
    editor.open(kMaximumEntry, selection_mode::kNumberPad,
                TextSpec{0, "Pressure Sensor Maximum Pressure", nullptr}.translated(), -1, -1);
    const std::string text = format_with_number_and_text(TextSpec{0, "%.0f %s", nullptr},
                                                         shown(p.pressure_sensor_max_psi(), kKDoseKilopascalsPerPsi),
                                                         TextSpec{0, metric() ? "kPa" : "PSI", nullptr}.translated());
    editor.set_edit_text(-1, text.c_str());
  } else {
    // Any other item, the page included, closes the window.
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int KDoseHDProductPressureSensorSetupScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*, int,
                                                          EditResult* result) {
  // A negative row means nothing was picked, so the same item stays open.
  if (shown_item != kRangeList || row < 0) return shown_item;
  const auto range = static_cast<SensorProduct::PressureSensorVoltageRange>(selection_window().item_value(row));
  return kdose_edit_outcome(veltrin::config::set_fertility_product_pressure_sensor_voltage_range(
                                kdose_change_set(), static_cast<unsigned>(product_index()), range),
                            shown_item, result);
}

// stored() undoes the conversion of shown(). Because the pad starts from a rounded number,
// confirming "689 kPa" unchanged stores about 99.93 psi where 100 was stored before.
int KDoseHDProductPressureSensorSetupScreen::apply_value(int shown_item, const char*, int, double double_value,
                                                         EditResult* result) {
  if (shown_item != kMaximumEntry) return 0;
  return kdose_edit_outcome(veltrin::config::set_fertility_product_pressure_sensor_max_psi(
                                kdose_change_set(), static_cast<unsigned>(product_index()),
                                static_cast<float>(stored(double_value, kKDoseKilopascalsPerPsi))),
                            shown_item, result);
}

void KDoseHDProductPressureSensorSetupScreen::browse_enter() {
  // Enter leaves the screen only from the plain page, not while an editor is open.
  if (selection_window().active_item() == 0) show_previous_window(1);
}

int KDoseHDProductPressureSensorSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
