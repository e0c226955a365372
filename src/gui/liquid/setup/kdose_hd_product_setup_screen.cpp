/*
 * Shows the main settings of one fertility product as a grid of cells and edits them in a
 * selection window or in further windows. fill_values() writes the product into the cells after
 * each refresh. open_editor() opens a list or an entry for an item; choose() handles a picked row
 * and apply_value() typed text or row checks. Both return the item to show next, which is how one
 * editor leads to another, such as pump style to maximum pressure. chosen_pump_style_ carries the
 * picked pump between these steps.
 */
#include "gui/liquid/setup/kdose_hd_product_setup_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "LiquidConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/fertility/fertility_row_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_editors.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ValidationResult;
using HDProduct = veltrin::config::PlanterConfig_Fertility_Product;
using Screen186 = KDoseHDProductSetupScreen;

// Configuration, display settings and units; the fourth word's 0x2.
constexpr uint32_t kHDSetupMask0 = 0x400 | 0x800 | 0x1000;
constexpr uint32_t kHDSetupMask3 = 0x2;
constexpr int kHDSetupBackground = 10;
// Recommended maximum pressures in psi. In metric they are shown as 345 and 552 kPa.
constexpr float kElectricDiaphragmPressure = 50.0f;
constexpr float kOtherPumpPressure = 80.0f;
constexpr int kPositionWindow = 191;
constexpr int kSwathWindow = 192;
constexpr int kTankMixWindow = 182;
constexpr int kFlowAdjustmentWindow = 199;
constexpr int kCalibrationsWindow = 197;
constexpr int kHDAdvancedWindow = 187;
constexpr int kMeridoxSetupWindow = 189;
constexpr const char* kNoProductValue = "---";

// The text here is only a starting value: fill_values() replaces it with "Current" or "Default",
// and update_enter_label() decides when the box is visible.
const std::array<TextBoxDescriptor, 1> kOutOfRxBoxes = {{
    {0, TextSpec{0, "Default", nullptr}, {550, 194, 80, 32}, kAlignCentre, 16, 14, 0, 1, kBoxGrey, kBlack, {}},
}};

// Returns the text by value, so a c_str() taken from the result is valid only until the end of
// that statement unless the string is stored first.
std::string translated_name(const veltrin::config::EnumNameMap& names, int value) {
  return names.name(value).translated();
}

// The last test takes in every item from the minimum target rate upwards, so a new item with a
// higher number would count as a number entry too.
bool is_number_entry(int item) {
  return item == Screen186::kTankVolumeEntry || item == Screen186::kPressureMaxEntry ||
         item == Screen186::kConstantPwmEntry || item >= Screen186::kTargetRateMinimumEntry;
}

// The row checks count as a list for opening, but apply_choice() keeps them apart because several
// rows can be ticked before anything is stored.
bool is_list(int item) {
  return item == Screen186::kControlStyleList || item == Screen186::kNicknameList ||
         item == Screen186::kActiveRowsList || item == Screen186::kActiveRowsChecks ||
         item == Screen186::kPumpStyleList || item == Screen186::kPlacementList;
}

// The stored unsigned percent of a typed number; a negative or oversized
// number becomes one the limits refuse with their range sentence.
unsigned typed_percent(double value) {
  // The negated comparison also catches NaN, which a plain "value < 0" would let through to the
  // cast. Fractions are dropped, so 55.9 becomes 55.
  if (!(value >= 0.0) || value > 4294967295.0) return UINT32_MAX;
  return static_cast<unsigned>(value);
}

// Gives the refusal sentence from the limits of the field being typed. Tank volume does not get
// here, since apply_value() hands its text to store_tank_volume() before any parsing. The default
// case is the maximum target rate.
std::string not_a_number_text(int item) {
  switch (item) {
    case Screen186::kPressureMaxEntry:
      return veltrin::config::PlanterConfig_Fertility_CTProduct_system_pressure_auto_maximum_limits()
          .not_a_number_text();
    case Screen186::kConstantPwmEntry:
      return veltrin::config::PlanterConfig_Fertility_CTProduct_manual_pwm_percent_limits().not_a_number_text();
    case Screen186::kTargetRateMinimumEntry:
      return veltrin::config::PlanterConfig_Fertility_CTProduct_target_rate_minimum_limits().not_a_number_text();
    case Screen186::kDefaultRateEntry:
      return veltrin::config::PlanterConfig_Fertility_CTProduct_default_rate_limits().not_a_number_text();
    default:
      return veltrin::config::PlanterConfig_Fertility_CTProduct_target_rate_maximum_limits().not_a_number_text();
  }
}

}  // namespace

// The descriptors are copied into the screen's own text_box_rows_ before they are handed on. The
// box starts hidden because the page is shown first.
KDoseHDProductSetupScreen::KDoseHDProductSetupScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst), text_box_rows_(kOutOfRxBoxes) {
  set_setting_buttons(kKDoseHDProductSetupButtons.data(), buttons_.data(), kKDoseHDProductSetupButtonCount);
  set_text_boxes(text_box_rows_.data(), text_boxes_.data(), static_cast<int>(text_boxes_.size()));
  out_of_rx_box().set_hidden(true);
}

// Without this the data object would go on notifying a destroyed screen.
KDoseHDProductSetupScreen::~KDoseHDProductSetupScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int KDoseHDProductSetupScreen::item() const { return selection_window().active_item(); }

// Goes by the pump style last chosen here, not by the stored product, so that the recommendation
// fits the new pump as soon as choose() has accepted it.
int KDoseHDProductSetupScreen::recommended_pressure() const {
  return static_cast<int>(chosen_pump_style_ == HDProduct::PUMP_STYLE_ELECTRIC_DIAPHRAGM ? kElectricDiaphragmPressure
                                                                                         : kOtherPumpPressure);
}

// show_product_screen() must run first, since the drawing area, product and configuration used
// below depend on it. The chosen pump style starts as the stored one, so the recommendation is
// right even if no pump is picked during this visit.
void KDoseHDProductSetupScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_product_screen(data, widget);
  for (TextBox& box : text_boxes_) box.set_widget(drawing_area());
  chosen_pump_style_ = product().pump_style();
  set_title(TextArg(kdose_product_title(config(), product_index()).c_str()));
  if (data) data->register_subscriber(this, window_id(), kHDSetupMask0, 0, 0, kHDSetupMask3);
}

// The title is built again on each update because the configuration it is made from may have
// changed.
void KDoseHDProductSetupScreen::update(GuiData data, int first) {
  refresh(data);
  set_title(TextArg(kdose_product_title(config(), product_index()).c_str()));
  fill_values();
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseHDProductSetupScreen::fill_values() {
  GtkWidget* widget = drawing_area();
  if (!product_exists()) {
    // The cells after the flow rate adjustment have no label or value and are left alone. The
    // units are cleared as well, or a cell would read "---" followed by a unit.
    for (int i = 0; i <= kFlowAdjustmentButton; ++i) {
      button(i).value_box().set_text(widget, TextArg(kNoProductValue));
      button(i).units_box().set_text(widget, TextArg(""));
    }
    return;
  }
  const HDProduct& p = product();
  // 1 selects the metric unit and factor of the cell's format, 0 the imperial ones. A tank of 500
  // gal then shows as 1893 liters.
  const int units = metric() ? 1 : 0;
  using namespace veltrin::config;
  button(0).value_box().set_text(widget,
                                 TextArg(translated_name(product_control_style_names, p.control_style()).c_str()));
  button(1).value_box().set_text(widget, TextArg(p.blend_name().c_str()));
  button(2).value_box().set_text(widget, TextArg(translated_name(kActiveRowsNames, p.enabled_rows()).c_str()));
  const std::string position = kdose_application_position_text(p, metric());
  button(kPositionButton).value_box().set_text(widget, TextArg(position.c_str()));
  // The position is set as finished text from the helper, so the units box is emptied to keep the
  // table's unit from following it.
  button(kPositionButton).units_box().set_text(widget, TextArg(""));
  button(kSwathButton)
      .value_box()
      .set_text(widget,
                TextArg(translated_name(kProductSwathControlStyleScreenNames, p.swath_control_style()).c_str()));
  button(5).value_box().set_float_value(widget, units, 1, p.tank_volume());
  // A constant PWM pump shows its percent along with the style, for example "Constant PWM - 40%".
  // Other styles show just their name.
  const std::string pump = p.pump_style() == HDProduct::PUMP_STYLE_CONSTANT_PWM
                               ? format_with_number(TextSpec{0, "Constant\nPWM - %.0f%%", nullptr},
                                                    static_cast<double>(p.manual_pwm_percent()))
                               : translated_name(kPumpStyleButtonNames, p.pump_style());
  button(6).value_box().set_text(widget, TextArg(pump.c_str()));
  button(7).value_box().set_text(widget, TextArg(kdose_placement_text(p).c_str()));
  button(8).value_box().set_float_value(widget, units, 1, p.target_rate_minimum());
  button(9).value_box().set_float_value(widget, units, 1, p.default_rate());
  button(10).value_box().set_float_value(widget, units, 1, p.target_rate_maximum());
  const auto& blends = config().fertility().liquid_blend_list();
  // The blend list is separate from the products and can be shorter, and protobuf's Get() must not
  // be called with an index past the end.
  if (product_index() < blends.size()) {
    button(kTankMixButton).value_box().set_text(widget, TextArg(blends.Get(product_index()).blend_name().c_str()));
  }
  button(kFlowAdjustmentButton).value_box().set_int_value(widget, units, 1, p.flow_rate_adjustment_pct());
  out_of_rx_box().set_text(widget, TextSpec{0, p.use_current_rate() ? "Current" : "Default", nullptr});
}

// The open selection window takes the place of the cells. The frame and text boxes come after
// either one, so that the Out of Rx box lies on top of the number pad.
void KDoseHDProductSetupScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kHDSetupBackground, 0);
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
  } else {
    draw_setting_buttons(cr);
  }
  draw_frame(cr);
  draw_text_boxes(cr);
}

// Sets what Up and Down offer for the item now shown, so it must run after every change of item.
// The labels have to agree with browse_up() and browse_down(), which act on the same items.
void KDoseHDProductSetupScreen::update_enter_label() {
  update_nav_buttons();
  const int shown_item = item();
  out_of_rx_box().set_hidden(shown_item != kDefaultRateEntry);
  if (shown_item == kPage) {
    set_up_button(TextSpec{0, "Calibrations", nullptr}, 1, 0);
    set_down_button(TextSpec{0, "Advanced\nSetup", nullptr}, 1, 0);
  } else if (shown_item == kDefaultRateEntry) {
    set_up_button(TextSpec{0, "Out of\nRx\n\n", nullptr}, 1, 0);
    set_down_button(TextArg(), 1, 0);
  } else {
    set_up_button(TextArg(), 1, 0);
    set_down_button(TextArg(), 1, 0);
  }
  // Up and Down presses are passed to the screen while an editor is open. The Out of Rx switch in
  // browse_up() and the press count in browse_down() depend on it.
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseHDProductSetupScreen::open_editor(int opened, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  // The first press on a missing product just creates it and stays on the page, so that no editor
  // opens on values that do not exist yet.
  if (!product_exists()) {
    create_missing_fertility_product(config(), product_index());
    opened = kPage;
  }
  if (is_list(opened)) {
    open_list(opened);
  } else if (is_number_entry(opened) || opened == kCustomNickname || opened == kCustomPlacement) {
    open_entry(opened);
  } else {
    // Items with no editor here end up closing the window, among them the page and the cells that
    // lead to other windows.
    editor.open(kPage, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

void KDoseHDProductSetupScreen::open_list(int opened) {
  SelectionWindow& editor = selection_window();
  const HDProduct& p = product();
  switch (opened) {
    case kControlStyleList:
      open_control_style_list(editor, opened, p);
      break;
    case kNicknameList:
      open_nickname_list(editor, opened, p);
      break;
    case kActiveRowsList:
      open_active_rows_list(editor, opened, p);
      break;
    case kActiveRowsChecks:
      // The check list also needs the planter's row count, which the product does not hold.
      open_active_rows_checks(editor, opened, p, config().planter().num_rows());
      break;
    case kPumpStyleList: {
      editor.open(opened, selection_mode::kGrid,
                  TextSpec{0, "Pump Style\n\nSelect the type of pump that you are controlling", nullptr}.translated(),
                  -1, -1);
      // Walks the whole numeric range of the enum, so each value between the lowest and highest
      // gets a row. The enum number is kept as the item value and read back by row_value().
      for (int v = HDProduct::PumpStyle_MIN; v <= HDProduct::PumpStyle_MAX; ++v) {
        const std::string name = translated_name(veltrin::config::kPumpStyleButtonNames, v);
        editor.add_item(v, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
        if (v == p.pump_style()) editor.select_row(editor.row_count() - 1);
      }
      break;
    }
    default:
      open_placement_list(editor, kPlacementList, p);
      break;
  }
}

// The two names and the tank volume have their own opening helpers and return at once. The other
// items only build a title and a starting value, and share the number pad at the end.
void KDoseHDProductSetupScreen::open_entry(int opened) {
  SelectionWindow& editor = selection_window();
  const HDProduct& p = product();
  std::string title;
  std::string value;
  switch (opened) {
    case kCustomNickname:
      open_name_keyboard(editor, opened, TextSpec{0, "Custom Application Nickname", nullptr}.translated(),
                         p.blend_name());
      return;
    case kCustomPlacement:
      open_name_keyboard(editor, opened, TextSpec{0, "Custom Placement Hardware", nullptr}.translated(),
                         p.placement_hardware_name());
      return;
    case kTankVolumeEntry:
      open_tank_volume_keypad(editor, opened, p, metric());
      return;
    case kPressureMaxEntry: {
      // Converted to the shown units before it goes into the title: an electric diaphragm pump in
      // metric gives "Pressure Max (Recommended is 345 kPa)".
      const double recommended = shown(recommended_pressure(), kKDoseKilopascalsPerPsi);
      const char* unit = metric() ? TextSpec{0, "kPa", nullptr}.translated() : TextSpec{0, "PSI", nullptr}.translated();
      title = std::string(TextSpec{0, "Pressure Max (Recommended is", nullptr}.translated()) + " " +
              format_with_number(TextArg("%.0f"), recommended) + " " + unit + ")";
      // Presence is tested, not the value, so a stored 0 is kept as 0 and only an unset field
      // starts from the recommendation.
      const double start =
          p.has_system_pressure_auto_maximum() ? p.system_pressure_auto_maximum() : recommended_pressure();
      value = format_with_number_and_text(TextSpec{0, "%.0f %s", nullptr}, shown(start, kKDoseKilopascalsPerPsi), unit);
      break;
    }
    case kConstantPwmEntry:
      title = TextSpec{0, "Constant PWM % Setting", nullptr}.translated();
      value = format_with_number(TextSpec{0, "%.0f %%", nullptr}, static_cast<double>(p.manual_pwm_percent()));
      break;
    default: {
      // Both arrays are indexed by the distance from the minimum rate item, so the three rate
      // items must stay consecutive and in this order. Item 14 gives index 1, the default rate.
      const char* titles[] = {"Target Rate Minimum", "Default Rate", "Target Rate Maximum"};
      const float rates[] = {p.target_rate_minimum(), p.default_rate(), p.target_rate_maximum()};
      const auto i = static_cast<std::size_t>(opened - kTargetRateMinimumEntry);
      title = TextSpec{0, titles[i], nullptr}.translated();
      value = kdose_value_with_unit("%.2f %s", shown(rates[i], kKDoseLitresHectarePerGallonAcre),
                                    veltrin::config::PlanterConfig_Fertility_CTProduct_default_rate_limits(), metric());
      break;
    }
  }
  editor.open(opened, selection_mode::kNumberPad, title.c_str(), -1, -1);
  editor.set_edit_text(-1, value.c_str());
}

// Returns -1 when no row is picked, so that item_value() is not asked for a negative row.
int KDoseHDProductSetupScreen::row_value(int row) { return row >= 0 ? selection_window().item_value(row) : -1; }

int KDoseHDProductSetupScreen::apply_choice(GdkEventButton*, int shown_item, int row, const char*, int button_index,
                                            EditResult* result) {
  // On the page a press comes with a button index, and four of the cells open a window of their
  // own with the product index as its first parameter.
  if (shown_item == kPage) {
    const int index = product_index();
    if (button_index == kPositionButton) show_window(kPositionWindow, index, 0, 1, -1);
    if (button_index == kSwathButton) show_window(kSwathWindow, index, 0, 1, -1);
    if (button_index == kTankMixButton) show_window(kTankMixWindow, index, -1, 1, -1);
    if (button_index == kFlowAdjustmentButton) show_window(kFlowAdjustmentWindow, index, 0, 1, -1);
    return kPage;
  }
  // Ticking a row in the check list stores nothing yet. The whole set is stored by apply_value().
  if (row < 0 || shown_item == kActiveRowsChecks || !is_list(shown_item)) return shown_item;
  return choose(shown_item, row_value(row), result);
}

// Stores the picked value and returns the item to show next: the result of kdose_edit_outcome(), a
// follow-up editor, or the page.
int KDoseHDProductSetupScreen::choose(int shown_item, int value, EditResult* result) {
  using namespace veltrin::config;
  const auto index = static_cast<unsigned>(product_index());
  switch (shown_item) {
    case kControlStyleList: {
      const ValidationResult verdict =
          set_fertility_product_control_style(kdose_change_set(), index, static_cast<HDProduct::ControlStyle>(value));
      // The Meridox window opens only once the style has been accepted. A refusal falls through to
      // the normal outcome, so its message is still reported.
      if (verdict.ok && value == HDProduct::CONTROL_STYLE_MERIDOX) {
        show_window(kMeridoxSetupWindow, product_index(), 0, 0, -1);
        return kPage;
      }
      return kdose_edit_outcome(verdict, shown_item, result);
    }
    case kNicknameList:
      // The custom row is not a name in itself. Nothing is stored until apply_value() gets the
      // typed text.
      if (value == kKDoseCustomNicknameRow) return kCustomNickname;
      return kdose_edit_outcome(store_nickname_row(kdose_change_set(), product_index(), value), shown_item, result);
    case kActiveRowsList: {
      const ValidationResult verdict = set_fertility_product_enabled_rows_option(
          kdose_change_set(), index, static_cast<PlanterConfig_ActiveRows>(value));
      // The outcome is taken first so that result is filled in either way. An accepted custom
      // choice then leads to the check list in place of the usual next item.
      const int next = kdose_edit_outcome(verdict, shown_item, result);
      return verdict.ok && value == PlanterConfig_ActiveRows_ACTIVE_ROWS_CUSTOM ? kActiveRowsChecks : next;
    }
    case kPumpStyleList: {
      // The style and, for a pressure-controlled pump, the Pressure Max
      // editor's starting value, stored at once in one change set.
      const auto handle = kdose_change_set();
      const ValidationResult verdict =
          set_fertility_product_pump_style(handle, index, static_cast<HDProduct::PumpStyle>(value));
      if (!verdict.ok) {
        // Called here only to fill in result. The next item is decided below: a refused style that
        // is already the stored one closes the editor, another keeps the list open.
        kdose_edit_outcome(verdict, shown_item, result);
        return value == product().pump_style() ? kPage : shown_item;
      }
      // Must be set before recommended_pressure() is called below. Picking an electric diaphragm
      // pump with no stored maximum then starts from 50 psi, not from the figure for the previous
      // pump.
      chosen_pump_style_ = value;
      // A constant PWM pump goes straight to its percent entry, and its maximum pressure is left
      // untouched.
      if (value == HDProduct::PUMP_STYLE_CONSTANT_PWM) return kConstantPwmEntry;
      const HDProduct& p = product();
      const float start = p.has_system_pressure_auto_maximum() ? p.system_pressure_auto_maximum()
                                                               : static_cast<float>(recommended_pressure());
      set_fertility_product_system_pressure_auto_maximum(handle, index, start);
      return kPressureMaxEntry;
    }
    default:
      // "Other" needs a name, so it is stored together with the typed text in apply_value().
      if (value == HDProduct::PLACEMENT_HARDWARE_OTHER) return kCustomPlacement;
      return kdose_edit_outcome(store_placement(kdose_change_set(), product_index(), value), shown_item, result);
  }
}

// Works in two stages. Names, row checks and tank volume go to their own store calls; the
// remaining number entries are parsed here, converted to stored units and checked by the edit
// functions.
int KDoseHDProductSetupScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  using namespace veltrin::config;
  const auto index = static_cast<unsigned>(product_index());
  switch (shown_item) {
    case kCustomNickname:
      return kdose_edit_outcome(set_fertility_product_blend_name(kdose_change_set(), index, text), shown_item, result);
    case kCustomPlacement:
      return kdose_edit_outcome(set_fertility_product_placement_hardware(kdose_change_set(), index,
                                                                         HDProduct::PLACEMENT_HARDWARE_OTHER, text),
                                shown_item, result);
    case kActiveRowsChecks:
      return kdose_edit_outcome(store_active_rows_checks(kdose_change_set(), product_index(), selection_window()),
                                shown_item, result);
    case kTankVolumeEntry:
      return kdose_edit_outcome(store_tank_volume(kdose_change_set(), product_index(), text, metric()), shown_item,
                                result);
    default:
      break;
  }
  if (!is_number_entry(shown_item)) return shown_item;
  bool ok = false;
  // The text is parsed again, ignoring the double passed in, because only the parse tells whether
  // it was a number at all. Null text counts as empty.
  const double typed = parse_double(text != nullptr ? text : "", &ok);
  if (!ok) {
    // Refused before any change set is made. The same item is returned, so the user can correct
    // the entry.
    result->ok = false;
    result->message = not_a_number_text(shown_item);
    return shown_item;
  }
  ValidationResult verdict;
  switch (shown_item) {
    case kPressureMaxEntry:
      verdict = set_fertility_product_system_pressure_auto_maximum(
          kdose_change_set(), index, static_cast<float>(stored(typed, kKDoseKilopascalsPerPsi)));
      break;
    case kConstantPwmEntry:
      verdict = set_fertility_product_manual_pwm_percent(kdose_change_set(), index, typed_percent(typed));
      break;
    case kTargetRateMinimumEntry:
      // Rates are stored in gal/acre: a typed 187 liters/hectare becomes about 19.99.
      verdict = set_fertility_product_target_rate_minimum(
          kdose_change_set(), index, static_cast<float>(stored(typed, kKDoseLitresHectarePerGallonAcre)));
      break;
    case kDefaultRateEntry:
      verdict = set_fertility_product_default_rate(kdose_change_set(), index,
                                                   static_cast<float>(stored(typed, kKDoseLitresHectarePerGallonAcre)));
      break;
    // Only the maximum target rate is left here, since tank volume has returned above and items
    // that are not numbers were turned away before parsing.
    default:
      verdict = set_fertility_product_target_rate_maximum(
          kdose_change_set(), index, static_cast<float>(stored(typed, kKDoseLitresHectarePerGallonAcre)));
      break;
  }
  return kdose_edit_outcome(verdict, shown_item, result);
}

void KDoseHDProductSetupScreen::browse_enter() {
  // With an editor open, Enter does not leave the screen.
  if (item() == kPage) show_previous_window(1);
}

void KDoseHDProductSetupScreen::browse_up() {
  const int shown_item = item();
  if (shown_item == kPage) {
    show_window(kCalibrationsWindow, -1, -1, 1, -1);
    return;
  }
  // Apart from the page, Up acts only in the default rate entry, where it switches between the
  // current and the default rate for running without a prescription.
  if (shown_item != kDefaultRateEntry) return;
  // Flips the stored flag at once, without waiting for the rate to be confirmed. The box changes
  // its text when fill_values() next runs.
  const ValidationResult verdict = veltrin::config::set_fertility_product_use_current_rate(
      kdose_change_set(), static_cast<unsigned>(product_index()), !product().use_current_rate());
  // There is no EditResult to carry a refusal from a button press, so the message goes into a
  // popup. A refusal without text stays silent.
  if (!verdict.ok && !verdict.message.empty()) {
    Popup popup;
    popup.set_text(TextArg(verdict.message.c_str()));
    popup.post();
  }
}

void KDoseHDProductSetupScreen::browse_down() {
  const int shown_item = item();
  if (shown_item == kPage) {
    // The product index goes in the last argument here, whereas the windows opened from
    // apply_choice() get it in the first.
    show_window(kHDAdvancedWindow, -1, -1, 1, product_index());
    return;
  }
  // Reaching the exact number of Down releases in the control style list adds one more row for the
  // kDose style. The test is for equality, so further presses do not add the row again.
  if (shown_item != kControlStyleList || down_release_count() != kServiceChainDownReleases) return;
  // Nothing is added when this style is already the stored one.
  if (product().control_style() == HDProduct::CONTROL_STYLE_KDOSE) return;
  SelectionWindow& editor = selection_window();
  editor.add_item(HDProduct::CONTROL_STYLE_KDOSE,
                  translated_name(veltrin::config::product_control_style_names, HDProduct::CONTROL_STYLE_KDOSE).c_str(),
                  nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  editor.redraw();
}

// Goes back one step at a time. An editor reached from a list returns to that list, and what was
// already stored stays stored: leaving the pressure entry does not undo the pump style.
void KDoseHDProductSetupScreen::back() {
  const int shown_item = item();
  int parent = -1;
  if (shown_item == kCustomNickname) parent = kNicknameList;
  if (shown_item == kActiveRowsChecks) parent = kActiveRowsList;
  if (shown_item == kPressureMaxEntry || shown_item == kConstantPwmEntry) parent = kPumpStyleList;
  if (shown_item == kCustomPlacement) parent = kPlacementList;
  if (parent >= 0) {
    select_item(parent, -1, 0);
    return;
  }
  if (shown_item == kPage) {
    show_previous_window(1);
    return;
  }
  // The wizard is asked first; if it has moved on, nothing more is done here. Otherwise a screen
  // whose return_after_edit() is 1 goes back to the previous window, and in other cases the editor
  // closes to the page.
  if (kdose_wizard_moved_on(*this)) return;
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(kPage, -1, 0);
}

int KDoseHDProductSetupScreen::scroll(int, int) { return 0; }

}  // namespace Gui
