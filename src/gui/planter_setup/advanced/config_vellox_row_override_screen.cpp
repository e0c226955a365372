/*
 * Sixteen setting buttons in four lines and four columns edit the row overrides: the line picks
 * the editor item, the column the override. update copies the stored overrides into the button
 * boxes. open_editor keeps the touched column in override_index_ and fills the row list or a
 * number pad; apply_choice and apply_value then write through the setup change set with that
 * index. The apply calls are given the item but no column, so they depend on open_editor having
 * run first.
 */
#include "gui/planter_setup/advanced/config_vellox_row_override_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/modules/vellox_advanced_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using RowOverride = veltrin::config::PlanterConfig_Vellox_RowOverride;
using R = ConfigRaveltRowOverrideScreen;

constexpr uint32_t kRowOverrideMask = 0x1400;
constexpr uint32_t kRowOverrideSecondMask = 0x80;
constexpr int32_t kRowOverrideStyle = 10;
constexpr int32_t kRowOverrideDecimals = 3;
// Shared by the row button and the first item of the row list, so a column without a row reads the
// same in both.
constexpr const char* kRowOverrideUnset = "--";
// A row box without a row.
constexpr RgbColor kRowOverrideDisabledBackground{0.5, 0.5, 0.5};
constexpr RgbColor kRowOverrideDisabledText{0.25, 0.25, 0.25};

// Splits the running index into line and column: index 6 gives item 6 / 4 + 1 = 2 and column 2, so
// the button starts at x 270, y 107. The same item and column go into the descriptor, which ties
// the place on the screen to the value being edited.
SettingButtonDescriptor row_override_button(int index, const char* label, const char* format, bool speed,
                                            float speed_factor) {
  const int item = index / R::kOverrides + 1;
  const int column = index % R::kOverrides;
  // Speeds alone carry a conversion factor and the mph and km/h endings. Row number and gain keep
  // a factor of 1 and no ending, so they read the same in both unit systems.
  const TextBoxFormat value_format{TextArg(format),
                                   TextArg(),
                                   0.0f,
                                   speed ? speed_factor : 1.0f,
                                   speed ? TextArg(TextSpec{0, " mph", nullptr}) : TextArg(),
                                   speed ? TextArg(TextSpec{0, " km/h", nullptr}) : TextArg(),
                                   item == R::kRowList ? TextArg(kRowOverrideUnset) : TextArg()};
  return {index,
          kRowOverrideStyle,
          {column * 135, (item - 1) * 107, 133, 106},
          TextSpec{0, label, nullptr},
          TextArg(),
          1,
          value_format,
          -1,
          item,
          column,
          nullptr,
          0};
}

std::array<SettingButtonDescriptor, R::kButtons> row_override_buttons() {
  static constexpr const char* kRowLabels[R::kOverrides] = {"Override\nRow A", "Override\nRow B", "Override\nRow C",
                                                            "Override\nRow D"};
  // The factor comes from the limits of the minimum speed and serves the speed offset as well, so
  // both speeds convert alike.
  const auto speed_factor =
      static_cast<float>(veltrin::config::PlanterConfig_Vellox_CTRowOverride_ground_speed_min_limits().factor);
  std::array<SettingButtonDescriptor, R::kButtons> rows{};
  for (int column = 0; column < R::kOverrides; ++column) {
    // The inverse of the split in row_override_button, and the same formula as button() in the
    // class: item 3 in column 1 is index 9, and 9 / 4 + 1 = 3 with remainder 1. The three have to
    // change together.
    const auto at = [column](int item) { return static_cast<std::size_t>((item - 1) * R::kOverrides + column); };
    rows[at(R::kRowList)] =
        row_override_button(static_cast<int>(at(R::kRowList)), kRowLabels[column], "%d", false, speed_factor);
    rows[at(R::kMinimumSpeedEntry)] = row_override_button(static_cast<int>(at(R::kMinimumSpeedEntry)),
                                                          "Mininum\nGround Speed", "%.3f", true, speed_factor);
    rows[at(R::kSpeedOffsetEntry)] = row_override_button(static_cast<int>(at(R::kSpeedOffsetEntry)),
                                                         "Ground\nSpeed Offset", "%.3f", true, speed_factor);
    rows[at(R::kSpeedGainEntry)] = row_override_button(static_cast<int>(at(R::kSpeedGainEntry)), "Ground\nSpeed Gain",
                                                       "%.3f", false, speed_factor);
  }
  return rows;
}

// An entry's limits at the three decimals its button and pad show.
veltrin::config::ValueLimits<float> row_override_limits(int item) {
  namespace cfg = veltrin::config;
  // An item other than the two speeds gets the gain limits, so callers have to rule out the row
  // list and unknown items first.
  cfg::ValueLimits<float> limits =
      item == R::kMinimumSpeedEntry  ? cfg::PlanterConfig_Vellox_CTRowOverride_ground_speed_min_limits()
      : item == R::kSpeedOffsetEntry ? cfg::PlanterConfig_Vellox_CTRowOverride_ground_speed_offset_limits()
                                     : cfg::PlanterConfig_Vellox_CTRowOverride_ground_speed_gain_limits();
  limits.set_decimals(kRowOverrideDecimals);
  return limits;
}

// Falls through to the gain in the same way as row_override_limits, which keeps a value and its
// limits on the same field.
float row_override_value(const RowOverride& entry, int item) {
  if (item == R::kMinimumSpeedEntry) return entry.ground_speed_min();
  if (item == R::kSpeedOffsetEntry) return entry.ground_speed_offset();
  return entry.ground_speed_gain();
}

}  // namespace

ConfigRaveltRowOverrideScreen::ConfigRaveltRowOverrideScreen(int32_t window_id) : ConfigScreen(window_id) {
  const std::array<SettingButtonDescriptor, kButtons> rows = row_override_buttons();
  set_setting_buttons(rows.data(), buttons_.data(), kButtons);
  // The row boxes alone get the second colour pair, because update reports the three number boxes
  // as filled even when the column has no row.
  for (int i = 0; i < kOverrides; ++i) {
    button(kRowList, i).value_box().set_alternate_colors(kRowOverrideDisabledBackground, kRowOverrideDisabledText);
  }
}

ConfigRaveltRowOverrideScreen::~ConfigRaveltRowOverrideScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigRaveltRowOverrideScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// The stored list may be shorter than the four columns. A column past its end reads the default
// message, so with two overrides stored, columns 2 and 3 can still be drawn and opened.
const RowOverride& ConfigRaveltRowOverrideScreen::row_override(int index) const {
  const auto& overrides = config().vellox().row_override();
  return index >= 0 && index < overrides.size() ? overrides.Get(index) : RowOverride::default_instance();
}

// The redraw flag is set before the screen is shown and registered, so an update coming out of
// either step already finds it.
void ConfigRaveltRowOverrideScreen::show_screen(GuiData data, GtkWidget* widget) {
  redraw_on_update_ = true;
  show_with_params(data, widget);
  set_title(TextSpec{0, "Vellox Advanced Setup", nullptr});
  if (data) data->register_subscriber(this, window_id(), kRowOverrideMask, kRowOverrideSecondMask, 0, 0);
}

// Without data the unit choice of the last update stays, and the boxes are filled from default
// messages through row_override.
void ConfigRaveltRowOverrideScreen::update(GuiData data, int) {
  if (data) metric_ = data->display_config().display_units == 1;
  GtkWidget* widget = drawing_area();
  const int units = metric_ ? 1 : 0;
  for (int i = 0; i < kOverrides; ++i) {
    const RowOverride& entry = row_override(i);
    // The stored row counts from 0 and a negative one means no row: 11 is shown as 12, while -1
    // passes 0 with the filled flag off. The test against INT32_MAX keeps row + 1 from
    // overflowing, which is undefined for signed integers.
    const int32_t row = entry.planter_row();
    // 1-based; a damaged largest row stays the largest number.
    const int32_t shown = row >= 0 && row < INT32_MAX ? row + 1 : std::max(row, 0);
    button(kRowList, i).value_box().set_int_value(widget, units, row >= 0 ? 1 : 0, shown);
    for (int item : {kMinimumSpeedEntry, kSpeedOffsetEntry, kSpeedGainEntry}) {
      button(item, i).value_box().set_float_value(widget, units, 1, row_override_value(entry, item));
    }
  }
  // One full repaint per show. Without a widget the flag stays set, so the repaint is left to a
  // later update.
  if (redraw_on_update_ && widget != nullptr) {
    redraw_on_update_ = false;
    gtk_widget_queue_draw(widget);
  }
}

// An open editor replaces the buttons instead of covering them, and the frame is painted last so
// that it lies over either.
void ConfigRaveltRowOverrideScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kRowOverrideStyle, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
    draw_text_boxes(cr);
  }
  draw_frame(cr);
}

void ConfigRaveltRowOverrideScreen::update_enter_label() { update_nav_buttons(); }

// Fills the list with the unset item at position 0 and the planter's rows behind it, so row r sits
// at position r + 1. The item value, not the position, is what apply_choice stores.
void ConfigRaveltRowOverrideScreen::open_row_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kRowList, selection_mode::kGridTiny, TextSpec{0, "Override Row", nullptr}.translated(), -1, -1);
  const int32_t current = row_override(override_index_).planter_row();
  // Picking this item stores -1, which takes the row away from the override.
  editor.add_item(-1, kRowOverrideUnset, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  // The rows the override may name, within the planter's.
  int32_t highest = -1;
  veltrin::config::PlanterConfig_Vellox_CTRowOverride_planter_row_limits().highest_allowed(&highest);
  // The smaller of the planter's row count and the highest allowed row plus one: 16 rows with a
  // highest of 11 offer rows 0 to 11. The addition is done in 64 bits so a highest of INT32_MAX
  // cannot overflow. If highest keeps its starting -1, no row is offered.
  const int32_t rows = std::min<int64_t>(config().planter().num_rows(), int64_t{highest} + 1);
  int selected = 0;
  for (int32_t r = 0; r < rows; ++r) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", r + 1);
    editor.add_item(r, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    // The position is read after adding, so it counts the unset item. A stored row that is
    // negative or beyond the offered ones matches nothing and leaves the unset item selected.
    if (r == current) selected = editor.row_count() - 1;
  }
  editor.select_row(selected);
}

// sub is the column. A value outside 0 to 3 leaves override_index_ alone, so the index stays
// usable for the apply calls. An unknown item closes the editor.
void ConfigRaveltRowOverrideScreen::open_editor(int item, int sub) {
  if (sub >= 0 && sub < kOverrides) override_index_ = sub;
  SelectionWindow& editor = selection_window();
  static constexpr const char* kTitles[] = {"RV Minimum Ground Speed", "RV Ground Speed Offset",
                                            "RV Ground Speed Gain"};
  if (item == kRowList) {
    open_row_list();
  } else if (item >= kMinimumSpeedEntry && item <= kSpeedGainEntry) {
    editor.open(item, selection_mode::kNumberPad, TextSpec{0, kTitles[item - kMinimumSpeedEntry], nullptr}.translated(),
                -1, -1);
    // The pad starts with the stored value as text, made with the same limits and decimals that
    // apply_value later reads the typed text with.
    const float stored = row_override_value(row_override(override_index_), item);
    editor.set_edit_text(-1, veltrin::config::shown_value(row_override_limits(item), stored).text.c_str());
  } else {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int ConfigRaveltRowOverrideScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int,
                                                EditResult* result) {
  // Another item or a negative row writes nothing and returns the item unchanged.
  if (item != kRowList || row < 0) return item;
  // Translates the list position to the stored row: the item reading "3" is at position 3 and
  // carries the value 2.
  const int32_t value = selection_window().item_value(row);
  return edit_outcome(veltrin::config::set_vellox_row_override_planter_row(
                          setup_change_set(), static_cast<unsigned>(override_index_), value),
                      item, result);
}

// Works from the typed text and ignores the numbers already parsed from it, because typed_value
// also applies the item's limits and yields the stored form the setters take.
int ConfigRaveltRowOverrideScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  if (item < kMinimumSpeedEntry || item > kSpeedGainEntry) return item;
  namespace cfg = veltrin::config;
  const cfg::TypedValue<float> typed = cfg::typed_value(row_override_limits(item), text != nullptr ? text : "");
  // A refused text ends here, before a setter is called, and is reported through the same
  // edit_outcome as a refusal by the setter.
  if (!typed.verdict.ok) return edit_outcome(typed.verdict, item, result);
  const auto index = static_cast<unsigned>(override_index_);
  ValidationResult verdict;
  if (item == kMinimumSpeedEntry) {
    verdict = cfg::set_vellox_row_override_ground_speed_min(setup_change_set(), index, typed.stored);
  } else if (item == kSpeedOffsetEntry) {
    verdict = cfg::set_vellox_row_override_ground_speed_offset(setup_change_set(), index, typed.stored);
  } else {
    verdict = cfg::set_vellox_row_override_ground_speed_gain(setup_change_set(), index, typed.stored);
  }
  return edit_outcome(verdict, item, result);
}

void ConfigRaveltRowOverrideScreen::back() { back_from_setup_editor(*this); }
void ConfigRaveltRowOverrideScreen::browse_enter() { show_previous_window(1); }
int ConfigRaveltRowOverrideScreen::scroll(int, int) { return 0; }

}  // namespace Gui
