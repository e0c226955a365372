/*
 * Formats the firmer page's headers and cells from the live row records, and switches what its
 * columns display. Two view indexes hold the state: one shared by the four optical columns, one
 * for the soil column. apply_choice() changes them on a header press and queues a redraw, and
 * get_column_header() and get_value_text() both read them, so heading and figures change together.
 * Rows, colours and other presses are left to the base page.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessikfirmer_screen.h"

#include <gtk/gtk.h>

#include <cstddef>

#include "gui/gui_data/gui_display_data.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "i18n/text_spec.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

constexpr int kFirmerSupplyColumn = 0;
constexpr int kFirmerFirstChannelColumn = 1;
constexpr int kFirmerLastChannelColumn = 4;
constexpr int kFirmerTemperatureColumn = 5;
constexpr int kFirmerSoilColumn = 6;
// An index into the record's data array, not a column; the soil column's views use entries 0 to 5
// of the same array.
constexpr int kFirmerTemperatureField = 6;
constexpr double kFirmerFahrenheitOffset = 32.0;
constexpr double kFirmerFahrenheitPerCelsius = 1.8;

// The optical channels' percent fields and volts fields, yellow first; the
// volts skip the second IR B field.
constexpr int kFirmerChannelVoltsFields[] = {0, 1, 2, 4};
constexpr int kFirmerAuxVoltsField = 5;

// The first index is the channel view, so percent must stay 0 and volts 1; the second is the
// channel, counted from yellow.
constexpr const char* kFirmerChannelHeaders[2][4] = {{"Yellow\n%", "IR A\n%", "IR B\n%", "IR C\n%"},
                                                    {"Yellow\nV", "IR A\nV", "IR B\nV", "IR C\nV"}};

// One choice of the soil column: its heading, where its value comes from and how many decimals it
// is printed with.
struct FirmerSoilView {
  const char* header;
  int data_field;  // -1: the auxiliary volts
  int decimals;
};
// The order here is the order in which presses step through the views. The array size is fixed by
// kFirmerSoilViews, so an entry removed without lowering that constant would leave a null header.
constexpr FirmerSoilView kFirmerSoilViewTable[kFirmerSoilViews] = {
    {"OM\n%", 0, 1},        {"Moisture\n%", 1, 1}, {"Uni Moist\n%", 2, 1}, {"Sgnl Qual\n%", 3, 1},
    {"Cln Furr\n%", 4, 1}, {"CEC\n%", 5, 1},      {"Aux\nV", -1, 2}};

std::string firmer_tr(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

bool firmer_channel_column(int column) {
  return column >= kFirmerFirstChannelColumn && column <= kFirmerLastChannelColumn;
}

}  // namespace

int ConfigDiagnosticLevelTwoTessikFirmerScreen::get_system_type() const {
  return diag_type_index(DiagSystemType::TESSIKFIRMER);
}

bool ConfigDiagnosticLevelTwoTessikFirmerScreen::get_column_header(int column, std::string& text) {
  if (column == kFirmerSupplyColumn) {
    text = firmer_tr("Supply\nVolts");
  } else if (firmer_channel_column(column)) {
    // Column 3 in the volts view gives kFirmerChannelHeaders[1][2], "IR B\nV".
    text = firmer_tr(kFirmerChannelHeaders[firmer_channel_view_][column - kFirmerFirstChannelColumn]);
  } else if (column == kFirmerTemperatureColumn) {
    text = firmer_tr(units() == 1 ? "Temp\ndeg C" : "Temp\ndeg F");
  } else if (column == kFirmerSoilColumn) {
    text = firmer_tr(kFirmerSoilViewTable[firmer_soil_view_].header);
  } else {
    text = "?";
  }
  return true;
}

bool ConfigDiagnosticLevelTwoTessikFirmerScreen::get_value_text(int displayable, int sub_line, int column,
                                                                std::string* text, DiagState* state) {
  // A negative row means the cell has no value; testing it first also protects the array indexes
  // below.
  const int row = value_row(displayable, sub_line, column);
  if (row < 0 || live() == nullptr) return false;
  if (state != nullptr) *state = cell_colour(displayable, column);
  // A caller may ask for the colour alone by passing no text.
  if (text == nullptr) return true;
  const TessikFirmerRow& record = live()->row_module_data.rows[static_cast<std::size_t>(row)];
  // Emptied once for all branches, so nothing from the caller's earlier cell can remain.
  text->clear();
  if (column == kFirmerSupplyColumn) {
    string_printf(text, "%.2f",
                  static_cast<double>(live()->diagnostics.tessikfirmer_volts[static_cast<std::size_t>(row)].a));
  } else if (firmer_channel_column(column)) {
    const int channel = column - kFirmerFirstChannelColumn;
    // Volts go through the field table because their positions have a gap: IR C is channel 3 but
    // volts field 4. The percentages lie in channel order and are printed without scaling.
    if (firmer_channel_view_ == kFirmerChannelVolts) {
      string_printf(text, "%.2f", static_cast<double>(record.volts[kFirmerChannelVoltsFields[channel]]));
    } else {
      string_printf(text, "%.1f", static_cast<double>(record.normalized[channel]));
    }
  } else if (column == kFirmerTemperatureColumn) {
    double temperature = record.data[kFirmerTemperatureField];
    // The record holds Fahrenheit, converted only when units() is 1: 68 becomes (68 - 32) / 1.8 =
    // 20.
    if (units() == 1) temperature = (temperature - kFirmerFahrenheitOffset) / kFirmerFahrenheitPerCelsius;
    string_printf(text, "%.0f", temperature);
  } else {
    const FirmerSoilView& view = kFirmerSoilViewTable[firmer_soil_view_];
    // A data_field of -1 must be caught before it is used as an index; it stands for the auxiliary
    // voltage, which lives in the volts array.
    const float value = view.data_field < 0 ? record.volts[kFirmerAuxVoltsField] : record.data[view.data_field];
    // The star takes the precision from the view, so 3.24 reads "3.2" as a soil figure and "3.24"
    // as auxiliary volts.
    string_printf(text, "%.*f", view.decimals, static_cast<double>(value));
  }
  return true;
}

int ConfigDiagnosticLevelTwoTessikFirmerScreen::apply_choice(GdkEventButton* event, int item, int row,
                                                             const char* row_text, int button_index,
                                                             EditResult* result) {
  if (item == 0 && event != nullptr) {
    const int x = static_cast<int>(event->x);
    const int y = static_cast<int>(event->y);
    // Bounded by the layout's own column count as well, so only headers that are laid out are
    // tested.
    for (int c = 0; c < kRowModuleColumns && c < layout().columns; ++c) {
      if (!point_in_rect(x, y, layout().header_rects[static_cast<std::size_t>(c)])) continue;
      if (c == kFirmerSoilColumn) {
        // Wraps after the last view: from 6, (6 + 1) % 7 is 0 again.
        firmer_soil_view_ = (firmer_soil_view_ + 1) % kFirmerSoilViews;
      } else if (firmer_channel_column(c)) {
        // Any of the four optical headers switches all four columns, as they share one index.
        firmer_channel_view_ = firmer_channel_view_ == kFirmerChannelPercent ? kFirmerChannelVolts
                                                                             : kFirmerChannelPercent;
      } else {
        // The supply and temperature headers have no views; leaving the loop passes the press on
        // to the base page.
        break;
      }
      // The new view is only an index until the page is painted again, so a redraw is requested at
      // once.
      if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
      return item;
    }
  }
  return ConfigDiagnosticLevelTwoRowModuleScreen::apply_choice(event, item, row, row_text, button_index, result);
}

}  // namespace Gui
