/*
 * Shows the prescription attributes of the shared field as pages of kRows rows, each with a name,
 * a type and an average. Touching a name makes it the parameter in the shared state; touching a
 * type flips it between liquid and seeding in the field model itself. Both take effect at once, so
 * leaving the screen has nothing to save. Data updates, choices and paging all end in refresh(),
 * which reads the model afresh and sets the rows and arrows.
 */
#include "gui/terravo/terravo_parameter_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/terravo/terravo_express_state.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "mapping/terravo/model/rx.h"
#include "mapping/terravo/model/rx_attribute.h"
#include "mapping/terravo/model/terravo_field.h"

namespace Gui {

namespace {

constexpr uint32_t kParameterMask0 = 0x1400;  // configuration, display units
constexpr int kParameterBackground = 10;
constexpr Rect kParameterContent{1, 51, 538, 428};
constexpr int kParameterWhite = 1;
constexpr int kParameterYellow = 8;
constexpr int kParameterArrowActive = 8;
constexpr int32_t kLiquidType = 1;
constexpr int32_t kSeedingType = 0;
// Gallons per acre to litres per hectare, and seeds per acre to seeds per hectare.
constexpr double kLiquidMetricFactor = 9.353957176208496;
// This is the number of hectares in an acre, so a per-acre count is divided by it.
constexpr double kAcresPerHectareFactor = 0.404685642;

// The pointers lead to the model's own attributes, so a change through them changes the field. An
// empty list stands for no field, no prescription or no attributes; a filled one lets refresh()
// use express_field without another check.
std::vector<terravo::model::RxAttribute*> express_attributes() {
  const TerravoExpressState& state = terravo_express_state();
  if (!state.express_field || state.express_field->get_rx() == nullptr) return {};
  return state.express_field->get_rx()->get_attributes();
}

}  // namespace

TerravoParameterScreen::TerravoParameterScreen(int32_t window_id)
    : ConfigScreen(window_id), button_rows_(kTerravoParameterPanels), title_row_(kTerravoParameterTitle) {
  set_setting_buttons(button_rows_.data(), buttons_.data(), kTerravoParameterPanelCount);
  set_text_boxes(&title_row_, &title_box_, 1);
}

TerravoParameterScreen::~TerravoParameterScreen() {
  // The subscription holds this screen's pointer, so it must end before the object does.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void TerravoParameterScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  title_box_.set_widget(drawing_area());
  set_title(TextSpec{0, "Terravo Express", nullptr});
  // Must come before update(), which fills the rows starting from top_row_.
  top_row_ = 0;
  if (data) data->register_subscriber(this, window_id(), kParameterMask0, 0, 0, 0);
  update(data, 1);
}

void TerravoParameterScreen::update(GuiData data, int first) {
  // Without data the last known unit stays in force.
  if (data) metric_ = data->display_config().display_units == 1;
  refresh();
  if (first == 1) queue_redraw(kFramedContent);
}

// Row r uses buttons r, kRows + r and 2 * kRows + r for name, type and average.
void TerravoParameterScreen::refresh() {
  const std::vector<terravo::model::RxAttribute*> attributes = express_attributes();
  const TerravoExpressState& state = terravo_express_state();
  GtkWidget* widget = drawing_area();
  for (int r = 0; r < kRows; ++r) {
    SettingButton& name = button(r);
    SettingButton& kind = button(kRows + r);
    SettingButton& tile = button(2 * kRows + r);
    const std::size_t a = static_cast<std::size_t>(top_row_ + r);
    if (a >= attributes.size()) {
      for (SettingButton* each : {&name, &kind, &tile}) {
        each->set_style(widget, kHiddenButtonStyle, 0);
        each->set_invalid();
      }
      continue;
    }
    const terravo::model::RxAttribute& attribute = *attributes[a];
    // The style is taken from the table again because an earlier page may have hidden this button.
    name.set_style(widget, kTerravoParameterPanels[static_cast<std::size_t>(r)].style, 0);
    name.set_valid();
    name.label_box().set_text(widget, TextArg(attribute.get_name().c_str()));
    name.set_label_colour(widget, attribute.get_name() == state.express_parameter ? kParameterYellow : kParameterWhite);
    const bool liquid = attribute.get_type() == kLiquidType;
    kind.set_style(widget, kTerravoParameterPanels[static_cast<std::size_t>(kRows + r)].style, 0);
    kind.set_valid();
    kind.label_box().set_text(widget, TextSpec{0, liquid ? "Liquid" : "Seeding", nullptr});
    double average = state.express_field->get_rx()->average_zone_value(attribute.get_name());
    // The model's average is per acre. In metric, 10 liquid becomes 93.5 and 32000 seeds become
    // 79074.
    if (metric_) average = liquid ? average * kLiquidMetricFactor : average / kAcresPerHectareFactor;
    tile.set_style(widget, kTerravoParameterPanels[static_cast<std::size_t>(2 * kRows + r)].style, 0);
    tile.set_valid();
    tile.label_box().set_text(widget, TextSpec{0, liquid ? "Avg. Rate" : "Avg. Pop.", nullptr});
    char text[48];
    // The limit applies after conversion: 11 liquid in metric is 102.9 and shows as 103.
    std::snprintf(text, sizeof text, average < 100.0 ? "%.1f" : "%.0f", average);
    tile.value_box().set_text(widget, TextArg(text));
  }
  // A list that ends exactly with this page has nothing below.
  more_below_ = static_cast<std::size_t>(top_row_ + kRows) < attributes.size();
  update_enter_label();
}

// Relies on more_below_, so refresh() calls it last.
void TerravoParameterScreen::update_enter_label() {
  update_nav_buttons();
  // The arrows with the active marker while there is a page that way.
  set_up_button(TextArg(), kParameterWhite, top_row_ > 0 ? kParameterArrowActive : 0);
  set_down_button(TextArg(), kParameterWhite, more_below_ ? kParameterArrowActive : 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void TerravoParameterScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

int TerravoParameterScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  const std::vector<terravo::model::RxAttribute*> attributes = express_attributes();
  const int row = button_index % kRows;
  const std::size_t a = static_cast<std::size_t>(top_row_ + row);
  // Refuses the average column and rows past the end of the list. The row and list index worked
  // out above mean nothing for a negative button_index, so it is tested before either is used.
  if (button_index < 0 || button_index >= 2 * kRows || a >= attributes.size()) return item;
  if (button_index < kRows) {
    terravo_express_state().express_parameter = attributes[a]->get_name();
  } else {
    // Any type other than liquid turns to liquid. The refresh below then changes the label and the
    // metric conversion with it.
    attributes[a]->set_type(attributes[a]->get_type() == kLiquidType ? kSeedingType : kLiquidType);
  }
  refresh();
  return item;
}

int TerravoParameterScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void TerravoParameterScreen::browse_enter() { show_previous_window(1); }

// top_row_ moves only in steps of kRows from 0, so this cannot take it below zero.
void TerravoParameterScreen::browse_up() {
  if (top_row_ <= 0) return;
  top_row_ -= kRows;
  refresh();
}

void TerravoParameterScreen::browse_down() {
  // Without this check, paging could run past the list and show only hidden rows.
  if (!more_below_) return;
  top_row_ += kRows;
  refresh();
}

int TerravoParameterScreen::scroll(int, int) { return 0; }

void TerravoParameterScreen::back() { show_previous_window(1); }

void TerravoParameterScreen::draw(cairo_t* cr) {
  // The background goes first, as it would paint over the buttons and text.
  draw_button(cr, kParameterContent, kParameterBackground, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_frame(cr);
}

}  // namespace Gui
