/*
 * Shows a product's test settings as a grid of four by four cells and edits them one at a time on
 * a number pad. Each setting is a table entry holding its texts, its unit factor and the functions
 * that read and store it, so the screen code knows no setting by name. The constructor numbers the
 * filled cells, and cell_of() leads from such an item number back to the entry. Values travel from
 * the product through the entry's read function to the cell or editor, and from the typed text
 * through apply_value() into the change set. The two concrete screens differ in cell table and
 * title.
 */
#include "gui/liquid/checks/kdose_test_settings_screen.h"

#include <glib-object.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/limits/limit_tables.h"
#include "config/text/values/number_parse.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using SettingsProduct = veltrin::config::PlanterConfig_Fertility_Product;
using SettingsHandle = veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>;
using veltrin::config::ValidationResult;
using Entry = KDoseTestSetting::Entry;

constexpr uint32_t kSettingsMask0 = 0x1C00;
constexpr uint32_t kSettingsMask3 = 2;
constexpr int kSettingsStyle = 10;
constexpr int kSettingsValueLayout = 1;
constexpr double kSettingsKphPerMph = 1.609344;
// Both panels end at y = 479; the editor's starts at 51 instead of 97 and is therefore 46 taller.
constexpr Rect kSettingsPanel{1, 97, 538, 382};
constexpr Rect kSettingsEditorPanel{1, 51, 538, 428};

// The field's store and its limits' sentence for text that is no number.
#define KDOSE_SETTING_OPS(field, type)                                                                  \
  [](const SettingsHandle& handle, unsigned product, double value) -> ValidationResult {                \
    return veltrin::config::set_fertility_product_##field(handle, product, static_cast<type>(value));    \
  },                                                                                                    \
      [] { return veltrin::config::PlanterConfig_Fertility_CTProduct_##field##_limits().not_a_number_text(); }

// An entry's number format serves the cell, while the separate decimals count serves the editor.
// The factor leads from the stored US unit to the metric one, and the %s in the title receives the
// unit's name.
const KDoseTestSetting kMinRateFlow{
    "Min Rate\nFlow", "%.2f", " gal/acre", " ltr/hec", kKDoseLitresHectarePerGallonAcre, "Minimum Flow Rate in %s",
    "gallons/acre", "liters/hectare", 2, Entry::kNumber,
    [](const SettingsProduct& p) { return p.target_rate_minimum(); },
    KDOSE_SETTING_OPS(target_rate_minimum, float)};
// A stored 5 mph is 8.04672 km/h: the cell shows 8.0 and the editor starts with 8.05.
const KDoseTestSetting kMinRateSpeed{
    "Min Rate\nSpeed", "%.1f", " mph", " km/h", kSettingsKphPerMph, "Minimum Speed in %s", "mph", "km/h", 2,
    Entry::kNumber, [](const SettingsProduct& p) { return p.target_speed_minimum(); },
    KDOSE_SETTING_OPS(target_speed_minimum, float)};
const KDoseTestSetting kMaxRateFlow{
    "Max Rate\nFlow", "%.2f", " gal/acre", " ltr/hec", kKDoseLitresHectarePerGallonAcre, "Maximum Flow Rate in %s",
    "gallons/acre", "liters/hectare", 2, Entry::kNumber,
    [](const SettingsProduct& p) { return p.target_rate_maximum(); },
    KDOSE_SETTING_OPS(target_rate_maximum, float)};
const KDoseTestSetting kMaxRateSpeed{
    "Max Rate\nSpeed", "%.1f", " mph", " km/h", kSettingsKphPerMph, "Maximum Speed in %s", "mph", "km/h", 2,
    Entry::kNumber, [](const SettingsProduct& p) { return p.target_speed_maximum(); },
    KDOSE_SETTING_OPS(target_speed_maximum, float)};
// The two null unit names mark a title without %s, which open_editor() then uses as it is. With a
// factor of 1 the number is the same in both unit systems.
const KDoseTestSetting kBallUpperLimit{
    "Ball Position\nUpper Limit", "%.0f", " %", " %", 1, "Ball Position limit in degrees", nullptr, nullptr, 0,
    Entry::kWholePart, [](const SettingsProduct& p) { return p.ball_position_maximum(); },
    KDOSE_SETTING_OPS(ball_position_maximum, float)};
const KDoseTestSetting kPwmBeginning{
    "Pump PWM Steps\nBeginning Value", "%.0f", " %", " %", 1, "Duty Cycle Beginning Value in %", nullptr, nullptr,
    0, Entry::kWholePart, [](const SettingsProduct& p) { return p.pump_pwm_minimum(); },
    KDOSE_SETTING_OPS(pump_pwm_minimum, float)};
// The product keeps this value as an unsigned number, so it is read through a cast to float and
// has an entry kind of its own, for which apply_value() refuses negative input.
const KDoseTestSetting kPwmIncrement{
    "Pump PWM Steps\nIncrement", "%.0f", " %", " %", 1, "Duty Cycle Increment Value in %", nullptr, nullptr, 0,
    Entry::kUnsigned, [](const SettingsProduct& p) { return static_cast<float>(p.target_pwm_bump()); },
    KDOSE_SETTING_OPS(target_pwm_bump, unsigned)};
const KDoseTestSetting kPwmLimit{
    "Pump PWM Steps\nLimit Value", "%.0f", " %", " %", 1, "Duty Cycle Limit Value in %", nullptr, nullptr, 0,
    Entry::kNumber, [](const SettingsProduct& p) { return p.pump_pwm_maximum(); },
    KDOSE_SETTING_OPS(pump_pwm_maximum, float)};
const KDoseTestSetting kMinAllowedError{
    "Min Rate\nAllowed Error", "%.0f", " %", " %", 1, "Allowed Error for Minimum Flow Rate in %", nullptr, nullptr,
    0, Entry::kWholePart, [](const SettingsProduct& p) { return p.min_rate_target_allowed_error(); },
    KDOSE_SETTING_OPS(min_rate_target_allowed_error, float)};
const KDoseTestSetting kMaxAllowedError{
    "Max Rate\nAllowed Error", "%.0f", " %", " %", 1, "Allowed Error for Maximum Flow Rate in %", nullptr, nullptr,
    0, Entry::kWholePart, [](const SettingsProduct& p) { return p.max_rate_target_allowed_error(); },
    KDOSE_SETTING_OPS(max_rate_target_allowed_error, float)};
const KDoseTestSetting kPressureLower{
    "HD Pressure\nLower Limit", "%.0f", " psi", " kPa", kKDoseKilopascalsPerPsi, "Minimum kDose HD Pressure in %s",
    "PSI", "kPa", 0, Entry::kNumber, [](const SettingsProduct& p) { return p.system_pressure_auto_minimum(); },
    KDOSE_SETTING_OPS(system_pressure_auto_minimum, float)};
const KDoseTestSetting kPressureUpper{
    "Pump Pressure\nUpper Limit", "%.0f", " psi", " kPa", kKDoseKilopascalsPerPsi, "Maximum Pump Pressure in %s",
    "PSI", "kPa", 0, Entry::kNumber, [](const SettingsProduct& p) { return p.system_pressure_auto_maximum(); },
    KDOSE_SETTING_OPS(system_pressure_auto_maximum, float)};
const KDoseTestSetting kSteppedToOff{
    "Time For\nStepped To Off", "%.0f", " Sec", " Sec", 1, "Duty Cycle of Zero Settling Time in seconds", nullptr,
    nullptr, 0, Entry::kNumber, [](const SettingsProduct& p) { return p.pump_cal_stepped_to_off_time(); },
    KDOSE_SETTING_OPS(pump_cal_stepped_to_off_time, float)};
const KDoseTestSetting kSettling{
    "Time At Rate\nSettling", "%.0f", " Sec", " Sec", 1, "Stepped to Step Duty Cycle PWM Settling Time in seconds",
    nullptr, nullptr, 0, Entry::kNumber, [](const SettingsProduct& p) { return p.pump_cal_at_rate_settling_time(); },
    KDOSE_SETTING_OPS(pump_cal_at_rate_settling_time, float)};
const KDoseTestSetting kRecording{
    "Time At Rate\nRecording", "%.0f", " Sec", " Sec", 1, "Stepped to Step Duty Cycle PWM Recording Time in seconds",
    nullptr, nullptr, 0, Entry::kNumber,
    [](const SettingsProduct& p) { return p.pump_cal_at_rate_recording_time(); },
    KDOSE_SETTING_OPS(pump_cal_at_rate_recording_time, float)};

#undef KDOSE_SETTING_OPS

// The position in the array is the position on the screen, four to a row, and nullptr leaves a
// place blank. kPwmBeginning at index 5 thus stands second in the second row.
const std::array<const KDoseTestSetting*, KDoseTestSettingsScreen::kCells> kPumpCalibrationCells = {
    &kMinRateFlow,     &kMinRateSpeed,    &kMaxRateFlow,   &kMaxRateSpeed,  &kBallUpperLimit, &kPwmBeginning,
    &kPwmIncrement,    &kPwmLimit,        &kMinAllowedError, &kMaxAllowedError, &kPressureLower, &kPressureUpper,
    &kSteppedToOff,    &kSettling,        &kRecording,     nullptr};
// Shared settings keep the places they have on the calibration screen, hence the gaps. Their item
// numbers differ, though: kMinAllowedError is item 5 here and item 9 there, so an item number has
// a meaning only together with its screen.
const std::array<const KDoseTestSetting*, KDoseTestSettingsScreen::kCells> kQuickTestCells = {
    &kMinRateFlow,     &kMinRateSpeed,    &kMaxRateFlow, &kMaxRateSpeed, nullptr,    nullptr, nullptr, nullptr,
    &kMinAllowedError, &kMaxAllowedError, nullptr,       nullptr,        &kSteppedToOff, &kSettling, &kRecording, nullptr};

}  // namespace

KDoseTestSettingsScreen::KDoseTestSettingsScreen(int32_t window_id,
                                                 const std::array<const KDoseTestSetting*, kCells>& cells,
                                                 const char* title_suffix)
    : KDoseProductScreen(window_id, ProductParam::kThird), cells_(cells), title_suffix_(title_suffix) {
  // Items count from 1 over the filled cells; 0 is left free to mean that no editor is open.
  int item = 0;
  for (int i = 0; i < kCells; ++i) {
    const KDoseTestSetting* s = cells_[static_cast<std::size_t>(i)];
    // Cell 6 lies in column 2 of row 1, at x = 270 and y = 107. The size is slightly below the
    // step of 135 by 107, which leaves a narrow gap between cells.
    const Rect rect{(i % 4) * 135, (i / 4) * 107, 133, 106};
    if (s == nullptr) {
      // A blank cell gets the target item -1, which cell_of() does not accept as an item.
      rows_[static_cast<std::size_t>(i)] = {i,  kSettingsStyle, rect, TextArg(), TextArg(), kLabelOnlyLayout, {}, -1,
                                            -1, -1,             nullptr, 0};
      continue;
    }
    // Both unit texts and the factor go into the format, so a change of units needs no new rows;
    // update() passes the choice with the value.
    const TextBoxFormat format{TextArg(s->format), {}, 0.0f, static_cast<float>(s->factor),
                               TextSpec{0, s->units, nullptr}, TextSpec{0, s->metric_units, nullptr}, {}};
    rows_[static_cast<std::size_t>(i)] = {
        i, kSettingsStyle, rect, TextSpec{0, s->label, nullptr}, TextArg(), kSettingsValueLayout, format, -1, ++item, -1,
        nullptr, 0};
  }
  // Comes after the loop because the buttons are made from the finished rows.
  set_setting_buttons(rows_.data(), buttons_.data(), kCells);
}

KDoseTestSettingsScreen::~KDoseTestSettingsScreen() {
  // Ends the registration made in show_screen(), so that the data does not keep a pointer to a
  // destroyed screen. The data itself may already be gone.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

int KDoseTestSettingsScreen::cell_of(int item) const {
  // Without this test, item -1 would match the first blank cell, whose target item is also -1.
  if (item <= 0) return -1;
  for (int i = 0; i < kCells; ++i) {
    if (rows_[static_cast<std::size_t>(i)].target_item == item) return i;
  }
  return -1;
}

void KDoseTestSettingsScreen::show_screen(GuiData data, GtkWidget* widget) {
  const int param2 = widget != nullptr ? GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param2")) : 0;
  // Remembers where the screen was entered: an item when the caller names one that exists here,
  // otherwise 0 for the grid. back() compares against it.
  item_on_show_ = cell_of(param2) >= 0 ? param2 : 0;
  show_product_screen(data, widget, true, true);
  // Has to come before the title, which takes the product's name from the configuration.
  refresh(data);
  const std::string title =
      kdose_product_name(config(), product_index()) + TextSpec{0, title_suffix_, nullptr}.translated();
  set_title(TextArg(title.c_str()));
  if (data) data->register_subscriber(this, window_id(), kSettingsMask0, 0, 0, kSettingsMask3);
}

void KDoseTestSettingsScreen::update(GuiData data, int first) {
  // Brings the product and the unit choice up to date before the loop reads them; otherwise the
  // cells could show old values.
  refresh(data);
  const int units = metric() ? 1 : 0;
  for (int i = 0; i < kCells; ++i) {
    const KDoseTestSetting* s = cells_[static_cast<std::size_t>(i)];
    if (s != nullptr) button(i).value_box().set_float_value(drawing_area(), units, 1, s->read(product()));
  }
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseTestSettingsScreen::draw(cairo_t* cr) {
  // The panel is painted first because the base class draws the buttons or the editor over it.
  const bool editing = selection_window().active_item() != 0;
  draw_button(cr, editing ? kSettingsEditorPanel : kSettingsPanel, kSettingsStyle, 0);
  ConfigScreen::draw(cr);
}

void KDoseTestSettingsScreen::update_enter_label() {
  update_nav_buttons();
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// An item without a cell, 0 included, closes the editor and returns to the grid. Both ways out
// refresh the navigation buttons, since these depend on whether an editor is open.
void KDoseTestSettingsScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  const int cell = cell_of(item);
  if (cell < 0) {
    editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  const KDoseTestSetting& s = *cells_[static_cast<std::size_t>(cell)];
  const std::string title = s.unit_name != nullptr
                                ? format_message_with_string(TextSpec{0, s.editor_title, nullptr},
                                                             metric() ? s.metric_unit_name : s.unit_name)
                                : std::string(TextSpec{0, s.editor_title, nullptr}.translated());
  editor.open(item, selection_mode::kNumberPad, title.c_str(), -1, -1);
  char text[32];
  // The text is in the displayed unit, as apply_value() expects it back; snprintf cuts a text that
  // would not fit the buffer.
  std::snprintf(text, sizeof text, "%.*f", s.editor_decimals, shown(s.read(product()), s.factor));
  // Follows open(), as the text belongs to the editor just opened.
  editor.set_edit_text(-1, text);
  update_enter_label();
}

int KDoseTestSettingsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int, EditResult*) { return item; }

// Turns the typed text back into the stored unit and hands it to the entry's store function. Text
// that is no number, an infinite value or a negative increment is refused with the setting's own
// sentence, and nothing is stored. A null text is read as an empty one.
int KDoseTestSettingsScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const int cell = cell_of(item);
  if (cell < 0) return item;
  const KDoseTestSetting& s = *cells_[static_cast<std::size_t>(cell)];
  bool ok = false;
  const double typed = veltrin::config::parse_double(text != nullptr ? text : "", &ok);
  double value = ok ? stored(typed, s.factor) : 0;
  // Cuts toward zero after the conversion, so it is the stored value that becomes whole: 12.9
  // turns into 12. An increment of -0.5 becomes zero and passes the check below, while -1 does
  // not.
  if (s.entry != Entry::kNumber) value = std::trunc(value);
  // A negative increment would wrap as unsigned; text that is no number.
  if (!ok || !std::isfinite(value) || (s.entry == Entry::kUnsigned && value < 0)) {
    result->ok = false;
    result->message = s.not_a_number();
    return item;
  }
  // Range limits are not tested here; the store function's validation result decides, and
  // kdose_edit_outcome() turns it into the message and the item to show next.
  return kdose_edit_outcome(s.store(kdose_change_set(), static_cast<unsigned>(product_index()), value), item, result);
}

void KDoseTestSettingsScreen::browse_enter() { show_previous_window(1); }

// The order of the tests matters. Back at the point of entry leaves the window, so a screen opened
// directly on an item does not fall back to a grid the user never saw. Next the wizard may take
// over, then a caller that wants control after an edit gets it; failing these, the editor closes
// and the grid appears.
void KDoseTestSettingsScreen::back() {
  if (selection_window().active_item() == item_on_show_) {
    show_previous_window(1);
    return;
  }
  if (kdose_wizard_moved_on(*this)) return;
  if (return_after_edit() == 1) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

// Nothing to scroll: four rows of 107 take 428 pixels and fit on one page.
int KDoseTestSettingsScreen::scroll(int, int) { return 0; }

// The title suffix begins with a space because show_screen() appends it directly to the product's
// name. The base class keeps the pointer, so a string literal is passed.
KDoseQuickTestSettingsScreen::KDoseQuickTestSettingsScreen(int32_t window_id)
    : KDoseTestSettingsScreen(window_id, kQuickTestCells, " Quick Test Settings") {}

KDosePumpCalibrationSettingsScreen::KDosePumpCalibrationSettingsScreen(int32_t window_id)
    : KDoseTestSettingsScreen(window_id, kPumpCalibrationCells, " Pump Calibration Settings") {}

}  // namespace Gui
