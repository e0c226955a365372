/*
 * Shows the test stand's settings on a grid of buttons and edits them one at a time in a selection
 * window. open_editor fills a list, keyboard or number pad for an item; the answer comes back
 * through apply_choice or apply_value, which pass it to a ThreadComm setter and return the item to
 * open next: the same one after a refusal, a follow-up editor, or kNoEditor to close. update reads
 * the stored settings back and refreshes metric_, customer_ and planter_, which the editors and
 * setters rely on. Deleting and clearing wait for a Yes in a popup, which arrives later in
 * on_popup_answer.
 */
#include "gui/test_stand/config_calvex_ultra_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "config/test_stand/test_stand_speed_limit.h"
#include "config/values/value_range_text.h"
#include "config_manager/test_stand_ops.h"
#include "gui/config_screen/setting_button.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/test_stand/calvex_ultra_choices.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using Screen = ConfigCalvexUltraScreen;
using veltrin::config::CalvexUltraSettings;
using veltrin::config::TestStandRange;

constexpr uint32_t kCxConfigMask0 = 0x400 | 0x1000;  // configuration and unit changes
constexpr uint32_t kCxConfigMask2 = 0x2;             // test-stand status
constexpr int32_t kCxCropsWindow = 32;
constexpr int32_t kCxEditHybridWindow = 19;
constexpr int32_t kCxAdvancedWindow = 61;
constexpr int32_t kCxPrintWindow = 13;
constexpr int32_t kCxDeviceStatusWindow = 15;
constexpr double kCxSpeedMetric = 1.609344;
// Hectares per acre. The stored per-acre population is divided by it for a metric editor and a
// typed one is multiplied by it again: 32000 opens as 79074, which converts back to about 32000.1.
constexpr double kCxPopulationMetric = 0.404685642;
constexpr double kCxSpacingMetric = 2.54;
// Inches. apply_choice uses the chosen row number as an index into this table, so the list must
// show the entries in this order with nothing put before them. kCxSeedsPerTest is used the same
// way.
constexpr int kCxRowSpacings[] = {15, 20, 22, 30, 36, 38, 40};
// The two cell tables can differ freely in length and order, because apply_choice reads the chosen
// number from the row's text and not from its position.
constexpr int kCxFingerMeterCells[] = {6, 12};
constexpr int kCxVacuumMeterCells[] = {24, 27, 30, 45, 48, 60, 80, 108};
constexpr int kCxSeedsPerTest[] = {100, 250, 500, 1000, 2000, 5000};

// Buttons measure 133 by 94 and the table places them on a pitch of 135 by 96, which leaves a gap
// of 2 each way. Rows that lead to another window name it; the others pass -1 and the item to edit
// on this screen.
SettingButtonDescriptor cx_button_row(int32_t index, int32_t x, int32_t y, const char* label, int32_t window,
                                      int32_t item, int32_t param, int32_t layout = 1) {
  return {index, 10,        {x, y, 133, 94}, TextSpec{0, label, nullptr},
          TextArg(), layout, {TextArg(), TextArg(), 0.0f, 1.0f, TextArg(), TextArg(), TextArg()},
          window, item,     param,           nullptr,
          0};
}

// Rows 13 to 15 share one position and rows 16 to 20 another; show_by_meter leaves exactly one of
// each group visible. The row order has to match the positional array there, so a button added
// here needs an entry there too.
const std::array<SettingButtonDescriptor, Screen::kButtonCount> kCxButtonRows = {{
    cx_button_row(0, 0, 46, "Customer", -1, Screen::kCustomerList, 0),
    cx_button_row(1, 135, 46, "Planter", -1, Screen::kPlanterList, 0),
    cx_button_row(2, 270, 46, "Memo", -1, Screen::kMemoList, 0),
    cx_button_row(3, 405, 46, "Row\nNumber", -1, Screen::kRowList, 0),
    cx_button_row(4, 0, 142, "Crop", kCxCropsWindow, 0, -1),
    cx_button_row(5, 135, 142, "Seed", kCxEditHybridWindow, 1, -1),
    cx_button_row(6, 270, 142, "Population", -1, Screen::kPopulationEntry, 0),
    cx_button_row(7, 405, 142, "Row\nSpacing", -1, Screen::kRowSpacingList, 0),
    cx_button_row(8, 0, 238, "Meter Type", -1, Screen::kMeterTypeList, 0),
    cx_button_row(9, 135, 238, "Cells/Rev", -1, Screen::kCellsList, 0),
    cx_button_row(10, 270, 238, "Seeds\nper Drop", -1, Screen::kSeedsPerDropEntry, 0),
    cx_button_row(11, 405, 238, "Test\nLength", -1, Screen::kSeedsPerTestList, 0),
    cx_button_row(12, 0, 334, "Target\nSpeed", -1, Screen::kTargetSpeedEntry, 0),
    cx_button_row(13, 135, 334, "Target\nVacuum", -1, Screen::kVacuumEntry, 0),
    cx_button_row(14, 135, 334, "Target\nPressure", -1, Screen::kVacuumEntry, 0),
    cx_button_row(15, 135, 334, "Target\nBlower", -1, Screen::kBlowerEntry, 0),
    cx_button_row(16, 270, 334, "Brush\nSetting", -1, Screen::kBrushList, 0),
    cx_button_row(17, 270, 334, "Singulator\nSetting", -1, Screen::kSingulatorText, 0),
    cx_button_row(18, 270, 334, "Active Meter", -1, -1, 0),
    cx_button_row(19, 270, 334, "Disk", -1, Screen::kDiskList, 0),
    cx_button_row(20, 270, 334, "Plate", -1, Screen::kPlateText, 0),
    cx_button_row(21, 405, 334, "Advanced", kCxAdvancedWindow, -1, -1, kLabelOnlyLayout),
}};

std::string cx_printf(const char* format, double value) { return format_with_number(TextArg(format), value); }

std::string cx_int_text(int value) { return std::to_string(value); }

double cx_clamp(double value, const TestStandRange& range) { return std::clamp(value, range.minimum, range.maximum); }

// Reads a whole number or decimal; false for anything else.
bool cx_read_number(const char* text, double* value) {
  // On failure *value is left as it was, so callers must look at the result before using it.
  if (text == nullptr || *text == '\0') return false;
  char* end = nullptr;
  // g_strtod takes the decimal point of the C locale as well as that of the user's locale, so
  // "2.5" is read whatever the language.
  const double parsed = g_strtod(text, &end);
  // The whole text has to be consumed, so "12a" is refused instead of being read as 12. The parser
  // also accepts words such as "nan" and "inf", which the finite test turns away before they reach
  // a comparison or an integer cast.
  if (end == text || *end != '\0' || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

void cx_popup(const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.post();
}

// The setter's verdict as an edit result: success closes the editor (or
// opens next), a refusal keeps item open with the setter's message.
int cx_verdict(int32_t stored, const std::string& error, int item, int next, EditResult* result) {
  // Only 1 counts as stored; any other code is a refusal. A caller that already knows the call
  // failed can pass 0 to get the refusal branch.
  if (stored == 1) return next;
  result->ok = false;
  result->message = error;
  return item;
}

// "Error setting the target speed due to ... Please enter a value between
// 0.5 and <limit> mph." (km/h on a metric display).
std::string speed_limit_message(float limit) {
  // The reason is worked into the quantity's name, since the range message is built around a name.
  // The RPM figure therefore has to be filled in before the message is put together.
  const std::string name = format_with_number(
      TextSpec{0, "target speed due to a maximum rotational speed of %.0f RPM", nullptr}, kMeterMaximumRpm);
  std::string message;
  // The limits go in as mph, together with the factor and both unit names needed for a metric
  // text.
  value_range_error_text(&message, 1, veltrin::config::kTestStandGroundSpeedRange.minimum, name.c_str(), limit,
                         1.609344, "mph", "km/h");
  return message;
}

}  // namespace

ConfigCalvexUltraScreen::ConfigCalvexUltraScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kCxButtonRows.data(), buttons_.data(), kButtonCount);
}

ConfigCalvexUltraScreen::~ConfigCalvexUltraScreen() {
  // The registration was made with this pointer, so it has to be withdrawn before the object is
  // gone. This runs for any window id, including those show_screen did not register.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to default settings while there is no data, so callers can read fields without a null
// check. The fallback is static because a reference to it is returned.
const CalvexUltraSettings& ConfigCalvexUltraScreen::settings() const {
  static const CalvexUltraSettings defaults{};
  return data() ? data()->config().test_stand : defaults;
}

void ConfigCalvexUltraScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Set before the screen is shown, so that a refresh during showing already finds the flag set
  // when tell_speed_limit consults it.
  speed_notice_given_ = true;
  show_with_params(data, widget);
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  set_tab_bar(1, 0);
  // Only window 59 subscribes here; an instance created with another id gets no registration from
  // this call.
  if (data && window_id() == 59) data->register_subscriber(this, window_id(), kCxConfigMask0, 0, kCxConfigMask2, 0);
}

void ConfigCalvexUltraScreen::update(GuiData data, int first) {
  // The unit has to be known before show_values formats anything. Without data the previous choice
  // stays.
  if (data) metric_ = data->display_config().display_units == 1;
  const CalvexUltraSettings& current = settings();
  // These copies are more than display text: the rename, delete and select calls use them to say
  // which entry is meant. They are refreshed before show_values, which puts them on the buttons.
  customer_ = cx_fixed_text(current.customer_name);
  planter_ = cx_fixed_text(current.planter_name);
  show_values();
  const int motor_type = data ? data->live().cx_test_state.motor_type : 0;
  // Motor types 1 and 2 bring up the active-meter button in place of the brush, singulator, disk
  // or plate setting.
  show_by_meter(motor_type == 1 || motor_type == 2);
  tell_speed_limit();
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCalvexUltraScreen::show_values() {
  const CalvexUltraSettings& s = settings();
  GtkWidget* widget = drawing_area();
  auto show = [&](int index, const std::string& text) {
    button(index).value_box().set_text(widget, TextArg(text.c_str()));
  };
  show(kCustomerButton, customer_);
  show(kPlanterButton, planter_);
  show(kMemoButton, cx_fixed_text(s.memo));
  show(kRowButton, cx_fixed_text(s.row));
  // Without data the empty default message stands in, so the crop and seed lookups below still
  // have an object to read.
  const veltrin::config::PlanterConfig& planter =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  show(kCropButton, veltrin::config::active_crop(planter).ryzel().name());
  show(kSeedButton, veltrin::config::active_seed_hybrid(planter, 0).ryzel().name());
  // Stored per acre and shown per hectare on a metric display: 32000 times 2.47105 is 79073.6,
  // shown as 79074.
  show(kPopulationButton, cx_printf("%.0f", metric_ ? s.population_set_point * 2.47105 : s.population_set_point));
  // Stored in inches: 30 reads "30 in", or 76.2 rounded to "76 cm".
  show(kRowSpacingButton, metric_ ? cx_printf("%.0f cm", s.row_spacing * kCxSpacingMetric)
                                  : cx_printf("%.0f in", s.row_spacing));
  const auto meters = veltrin::config::test_stand_meter_types();
  // The meter type indexes the name list, so a value beyond its end gives a blank button instead
  // of a read past the list.
  show(kMeterTypeButton, s.meter_type < meters.size() ? translate(meters[s.meter_type]) : "");
  show(kCellsButton, cx_int_text(static_cast<int>(s.cells_per_revolution)));
  show(kSeedsPerDropButton, cx_int_text(static_cast<int>(s.seeds_per_drop)));
  show(kTestLengthButton, cx_int_text(static_cast<int>(s.seeds_per_test)));
  show(kTargetSpeedButton, cx_printf("%.1f", metric_ ? s.ground_speed_target * 1.60934 : s.ground_speed_target));
  // Vacuum and pressure are one stored value under two labels. Both buttons are filled and
  // show_by_meter decides which is seen.
  show(kTargetVacuumButton, cx_printf("%.1f", s.vacuum_target));
  show(kTargetPressureButton, cx_printf("%.1f", s.vacuum_target));
  show(kTargetBlowerButton, cx_int_text(s.blower_manual_target) + "%");
  show(kBrushButton, cx_fixed_text(s.brush_setting));
  show(kSingulatorButton, cx_fixed_text(s.singulator_setting));
  show(kDiskButton, cx_fixed_text(s.disk_setting));
  show(kPlateButton, cx_fixed_text(s.plate_setting));
  const int tank = static_cast<int>(s.kprism_select_tank);
  // This button takes the selected tank's colours as well as its name, so both change when
  // apply_choice switches the tank.
  TextBox& tank_box = button(kActiveMeterButton).value_box();
  tank_box.set_text(widget, TextArg(veltrin::config::tank_name(tank)));
  const veltrin::config::LabelColors colours = veltrin::config::tank_colors(tank);
  tank_box.set_colors(colours.background, colours.text);
}

void ConfigCalvexUltraScreen::show_by_meter(bool two_meters) {
  const CalvexUltraSettings& s = settings();
  const bool blower = s.blower_control_mode == 1;
  const uint32_t meter = s.meter_type;
  // One entry per button, in the order of kCxButtonRows. For example, meter type 2 without blower
  // control and without two meters shows Target Pressure and Disk, while type 0 shows Target
  // Vacuum and Brush Setting. Blower control replaces vacuum or pressure for any type, and two
  // meters replace the per-type setting.
  const bool shown[kButtonCount] = {
      true, true, true, true, true, true, true, true, true, true, true, true, true,
      !blower && meter != 2,
      !blower && meter == 2,
      blower,
      !two_meters && meter != 1 && meter != 2 && meter != 4,
      !two_meters && meter == 1,
      two_meters,
      !two_meters && meter == 2,
      !two_meters && meter == 4,
      true,
  };
  // Each button is styled on each call, shown or not, so one hidden for the last meter type comes
  // back when the type changes.
  for (int i = 0; i < kButtonCount; ++i) button(i).set_style(drawing_area(), shown[i] ? 10 : kHiddenButtonStyle, 0);
}

float ConfigCalvexUltraScreen::speed_limit() const {
  if (!data()) return 0.0f;
  // The limit is worked out from the cells and seed spacing of the live test record, not from the
  // settings on the buttons. Without data the result is 0.
  const CalvexUltraTestRecord& record = data()->live().cx_test_data;
  return max_ground_speed_mph(record.cells_per_revolution, record.set_nominal_spacing_distance);
}

void ConfigCalvexUltraScreen::tell_speed_limit() {
  // This is reached on each update, so the flag is a member passed by pointer: it carries over
  // from one update to the next whether the notice has been given.
  if (!max_speed_notice_due(settings().ground_speed_target, speed_limit(), &speed_notice_given_)) return;
  Popup popup;
  popup.set_text(format_with_number(
      TextSpec{0, "The ground speed is being limited by a maximum rotational speed of %.0f RPM.", nullptr},
      kMeterMaximumRpm).c_str());
  popup.post();
}

void ConfigCalvexUltraScreen::update_enter_label() {
  SelectionWindow& editor = selection_window();
  // A closed window may still hold an old item, so the item counts only while the window is open.
  const int item = editor.is_open() ? editor.active_item() : kNoEditor;
  if (item == kNoEditor) {
    // With no editor open, the three labels match what browse_enter, browse_up and browse_down do
    // in that state. Key routing set for an earlier editor is dropped as well, or it would outlast
    // that editor.
    set_enter_to_version();
    set_up_button(TextSpec{0, "Clear\nAll", nullptr}, 1, 0);
    set_down_button(TextSpec{0, "Print\nPreview", nullptr}, 1, 0);
    editor.clear_routing_flags();
    return;
  }
  // Comes before the special cases, so that the labels they set replace the general ones.
  update_nav_buttons();
  if (item == kCustomerList || item == kPlanterList) {
    set_enter_button(1, 0, TextSpec{0, "Create\nNew", nullptr});
    // Enter has to reach the screen here, because browse_enter is what opens the New Customer or
    // New Planter keyboard.
    editor.set_enter_to_screen(1);
  } else if (item == kEditCustomer || item == kEditPlanter) {
    set_up_button(TextSpec{0, "Delete", nullptr}, 1, 0);
    // Down gets a blank label while a name is being edited, and browse_down ignores the press as
    // long as an editor is open.
    set_down_button(TextArg(" "), 1, 8);
    editor.set_up_to_screen(1);
    editor.set_down_to_screen(1);
  }
}

void ConfigCalvexUltraScreen::open_list(int item, const char* title) {
  selection_window().open(item, selection_mode::kGrid, translate(title), -1, -1);
}

void ConfigCalvexUltraScreen::open_text(int item, const char* title, std::size_t max_length, const char* text) {
  selection_window().open(item, selection_mode::kKeyboard, translate(title), -1, -1);
  selection_window().set_edit_text(static_cast<int32_t>(max_length), text);
}

void ConfigCalvexUltraScreen::open_number(int item, const char* title, const std::string& text) {
  selection_window().open(item, selection_mode::kNumberPad, translate(title), -1, -1);
  selection_window().set_edit_text(-1, text.c_str());
}

void ConfigCalvexUltraScreen::open_customer_list() {
  open_list(kCustomerList, "Customer");
  add_cx_customer_rows(selection_window(), ThreadComm::calvex_ultra_customers(), customer_, false);
}

void ConfigCalvexUltraScreen::open_planter_list() {
  // Planters are kept under a customer, so without one there is nothing to list. The window is
  // then closed explicitly, since another editor might still be showing.
  if (customer_.empty()) {
    cx_popup("A customer must be specified before selecting a planter.");
    selection_window().open(kNoEditor, selection_mode::kClosed, nullptr, -1, -1);
    return;
  }
  open_list(kPlanterList, "Planter");
  add_cx_planter_rows(selection_window(), ThreadComm::calvex_ultra_customers(), customer_, planter_, false);
}

void ConfigCalvexUltraScreen::open_editor(int item, int) {
  const CalvexUltraSettings& s = settings();
  SelectionWindow& editor = selection_window();
  // Adds one row per value and selects the one that equals the current setting. With other set, a
  // final "Other" row is added, and it is selected when no value matched. "Other" has to stay
  // last, because apply_choice recognises it by being the last row.
  auto add_choices = [&](auto&& values, auto&& text_of, auto&& equal, bool other) {
    int selected = -1;
    for (const auto& v : values) {
      // The count is taken before the row is added, so it is the index that row is about to get.
      // In the row spacing list, a stored 25 matches none of the seven values and "Other" at index
      // 7 is selected.
      if (equal(v)) selected = editor.row_count();
      editor.add_item(text_of(v).c_str());
    }
    if (other) {
      if (selected < 0) selected = editor.row_count();
      editor.add_item(translate("Other"));
    }
    if (selected >= 0) editor.select_row(selected);
  };
  auto int_text = [](int v) { return cx_int_text(v); };
  switch (item) {
    case kCustomerList:
      open_customer_list();
      break;
    case kNewCustomer:
      open_text(item, "New Customer", veltrin::config::kTestStandNameLength, "");
      break;
    case kEditCustomer:
      open_text(item, "Edit Customer", veltrin::config::kTestStandNameLength, customer_.c_str());
      break;
    case kPlanterList:
      open_planter_list();
      break;
    case kNewPlanter:
      open_text(item, "New Planter", veltrin::config::kTestStandNameLength, "");
      break;
    case kEditPlanter:
      open_text(item, "Edit Planter", veltrin::config::kTestStandNameLength, planter_.c_str());
      break;
    case kMemoList: {
      open_list(item, "Test Memo");
      add_cx_memo_rows(editor, cx_fixed_text(s.memo));
      break;
    }
    case kMemoText:
      open_text(item, "Test Memo", veltrin::config::kTestStandMemoLength, cx_fixed_text(s.memo).c_str());
      break;
    case kRowList: {
      editor.open(item, selection_mode::kGridTiny, translate("Row Number"), -1, -1);
      add_cx_row_number_rows(editor, cx_fixed_text(s.row));
      break;
    }
    case kPopulationEntry:
      // Divides by the same constant that apply_number multiplies by, so text accepted unchanged
      // stores the old value again to within the rounding of the display.
      open_number(item, "Test Population",
                  cx_printf("%.0lf", metric_ ? s.population_set_point / kCxPopulationMetric : s.population_set_point));
      break;
    case kRowSpacingList:
      open_list(item, "Row Spacing");
      // Only the label is converted; the match is made in inches and apply_choice goes by row
      // number. Choosing "76 cm" therefore stores exactly 30 and not 76 / 2.54.
      add_choices(
          kCxRowSpacings,
          [&](int v) { return metric_ ? cx_printf("%.0f cm", v * kCxSpacingMetric) : cx_printf("%.0f in", v); },
          [&](int v) { return static_cast<float>(v) == s.row_spacing; }, true);
      break;
    case kRowSpacingEntry:
      open_number(item, "Row Spacing", "");
      break;
    case kMeterTypeList: {
      open_list(item, "Meter Type");
      const auto meters = veltrin::config::test_stand_meter_types();
      for (const char* name : meters) editor.add_item(translate(name));
      // A stored type outside the list leaves no row selected.
      if (s.meter_type < meters.size()) editor.select_row(static_cast<int32_t>(s.meter_type));
      break;
    }
    case kCellsList: {
      open_list(item, "Cells per Revolution");
      auto equal = [&](int v) { return static_cast<uint32_t>(v) == s.cells_per_revolution; };
      // Type 0 offers the finger meter counts and the other types the vacuum counts. This is why
      // choosing a meter type leads straight on to this list.
      if (s.meter_type == 0) {
        add_choices(kCxFingerMeterCells, int_text, equal, true);
      } else {
        add_choices(kCxVacuumMeterCells, int_text, equal, true);
      }
      break;
    }
    case kCellsEntry:
      open_number(item, "Cells per Revolution", cx_int_text(static_cast<int>(s.cells_per_revolution)));
      break;
    case kSeedsPerDropEntry:
      open_number(item, "Seeds per Drop", cx_int_text(static_cast<int>(s.seeds_per_drop)));
      break;
    case kSeedsPerTestList:
      open_list(item, "Seeds per Test");
      add_choices(kCxSeedsPerTest, int_text, [&](int v) { return static_cast<uint32_t>(v) == s.seeds_per_test; },
                  true);
      break;
    case kSeedsPerTestEntry:
      open_number(item, "Seeds per Test", cx_int_text(static_cast<int>(s.seeds_per_test)));
      break;
    case kTargetSpeedEntry:
      open_number(item, "Target Ground Speed",
                  cx_printf("%.1f", metric_ ? s.ground_speed_target * kCxSpeedMetric : s.ground_speed_target));
      break;
    case kVacuumEntry:
      // Meter type 2 calls the value a pressure, as its button does; the stored field is the same.
      open_number(item, s.meter_type == 2 ? "Target Pressure" : "Target Vacuum", cx_printf("%.1f", s.vacuum_target));
      break;
    case kBlowerEntry:
      open_number(item, "Target Blower Motor Speed (%)", cx_int_text(s.blower_manual_target));
      break;
    case kBrushList: {
      open_list(item, "Brush Setting");
      add_cx_text_rows(editor, calvex_ultra_brushes(), cx_fixed_text(s.brush_setting), false);
      break;
    }
    case kSingulatorText:
      open_text(item, "Singulator Setting", veltrin::config::kTestStandMeterSettingLength,
                cx_fixed_text(s.singulator_setting).c_str());
      break;
    case kDiskList: {
      open_list(item, "Disk");
      // The last disk row leads on to the keyboard in apply_choice, whereas a brush row is always
      // taken as the setting itself.
      add_cx_text_rows(editor, calvex_ultra_disks(), cx_fixed_text(s.disk_setting), true);
      break;
    }
    case kDiskText:
      open_text(item, "Disk", veltrin::config::kTestStandMeterSettingLength, cx_fixed_text(s.disk_setting).c_str());
      break;
    case kPlateText:
      open_text(item, "Plate", veltrin::config::kTestStandMeterSettingLength, cx_fixed_text(s.plate_setting).c_str());
      break;
    default:
      // An item without an editor closes the window. kNoEditor also ends up here, which is how a
      // finished edit closes.
      editor.open(kNoEditor, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
  // Has to come last, because the key labels depend on the item that is now active.
  update_enter_label();
}

int ConfigCalvexUltraScreen::choose_planter(const std::string& name, EditResult* result) {
  std::string error;
  // An empty name means no planter. The customer stays selected with a blank planter, and the
  // customer is added with a blank planter only if that selection fails.
  if (name.empty()) {
    if (ThreadComm::calvex_ultra_select_customer(customer_.c_str(), "", &error) == 1 ||
        ThreadComm::calvex_ultra_add_customer(customer_.c_str(), "") == 1) {
      return kNoEditor;
    }
    result->ok = false;
    result->message = translate("Error de-selecting the current planter.");
    return kPlanterList;
  }
  if (ThreadComm::calvex_ultra_select_customer(customer_.c_str(), name.c_str(), &error) != 1) {
    result->ok = false;
    result->message = translate("Error selecting the specified planter.");
    return kPlanterList;
  }
  // Set at once instead of waiting for the next update, because the editor opened next starts with
  // planter_ as its text and renames or deletes by that name.
  planter_ = name;
  return kEditPlanter;
}

int ConfigCalvexUltraScreen::apply_choice(GdkEventButton*, int item, int row, const char* row_text, int button_index,
                                          EditResult* result) {
  // This button has no editor: a press switches the tank, 0 to 1 and 1 to 0, and the current item
  // stays as it is. It is tested before the row check because no list row goes with it.
  if (button_index == kActiveMeterButton) {
    std::string error;
    ThreadComm::calvex_ultra_set_kprism_select_tank((settings().kprism_select_tank + 1) % 2, &error);
    return item;
  }
  if (row < 0 || row_text == nullptr) return item;
  SelectionWindow& editor = selection_window();
  // Several lists end in a row with a meaning of its own: "Other", a blank value or no selection.
  // It is found by position, so the check does not depend on the display language.
  const bool last = row == editor.row_count() - 1;
  const std::string text = row_text;
  std::string error;
  switch (item) {
    case kCustomerList:
      if (last) {
        // The last customer row clears the selection, passing null for both names.
        ThreadComm::calvex_ultra_select_customer(nullptr, nullptr, &error);
        return kNoEditor;
      }
      if (ThreadComm::calvex_ultra_select_customer(text.c_str(), nullptr, &error) != 1) {
        return cx_verdict(0, error, item, item, result);
      }
      // Updated here because the Edit Customer keyboard opens next and starts from customer_.
      customer_ = text;
      return kEditCustomer;
    case kPlanterList:
      return choose_planter(last ? std::string() : text, result);
    case kMemoList:
      // Rows 0 and 1 are the preset memos, row 2 leads to the keyboard, and a row after that
      // stores an empty memo.
      if (row == 2) return kMemoText;
      return cx_verdict(ThreadComm::calvex_ultra_set_memo(row < 2 ? translate(calvex_ultra_memos()[static_cast<std::size_t>(row)]) : "", &error), error,
                        item, kNoEditor, result);
    case kRowList:
      return cx_verdict(ThreadComm::calvex_ultra_set_row(last ? "" : text.c_str(), &error), error, item, kNoEditor,
                        result);
    case kRowSpacingList:
      if (last) return kRowSpacingEntry;
      // The last row has already been dealt with, so the row number is within the table.
      return cx_verdict(ThreadComm::calvex_ultra_set_row_spacing(static_cast<float>(kCxRowSpacings[row]), &error),
                        error, item, kNoEditor, result);
    case kMeterTypeList:
      // On success the cells list opens next, because the counts it offers depend on the meter
      // type.
      return cx_verdict(ThreadComm::calvex_ultra_set_meter_type(static_cast<uint32_t>(row), &error), error, item,
                        kCellsList, result);
    case kCellsList:
      if (last) return kCellsEntry;
      return cx_verdict(ThreadComm::calvex_ultra_set_cells_per_revolution(
                            static_cast<uint32_t>(std::atoi(text.c_str())), &error),
                        error, item, kNoEditor, result);
    case kSeedsPerTestList:
      if (last) return kSeedsPerTestEntry;
      return cx_verdict(ThreadComm::calvex_ultra_set_seeds_per_test(static_cast<uint32_t>(kCxSeedsPerTest[row]), &error),
                        error, item, kNoEditor, result);
    case kBrushList:
      return cx_verdict(ThreadComm::calvex_ultra_set_brush_setting(text.c_str(), &error), error, item, kNoEditor,
                        result);
    case kDiskList:
      if (last) return kDiskText;
      return cx_verdict(ThreadComm::calvex_ultra_set_disk_setting(text.c_str(), &error), error, item, kNoEditor,
                        result);
    default:
      return item;
  }
}

int ConfigCalvexUltraScreen::apply_text(int item, const char* text, EditResult* result) {
  std::string error;
  switch (item) {
    case kNewCustomer:
      // A new customer starts with a blank planter; the New Planter case below fills that entry
      // in.
      if (ThreadComm::calvex_ultra_add_customer(text, "") == 1) return kNoEditor;
      result->ok = false;
      result->message = translate("Error adding the new customer.");
      return item;
    case kEditCustomer:
      return cx_verdict(ThreadComm::calvex_ultra_rename_customer(customer_.c_str(), text, &error), error, item,
                        kNoEditor, result);
    case kNewPlanter:
      // While no planter is selected, the customer's blank entry is renamed instead of a second
      // one being added. A customer A added without a planter thus becomes A with planter P, and
      // no blank entry is left beside it.
      if (planter_.empty()) {
        return cx_verdict(ThreadComm::calvex_ultra_rename_planter(customer_.c_str(), "", text, &error), error, item,
                          kNoEditor, result);
      }
      if (ThreadComm::calvex_ultra_add_customer(customer_.c_str(), text) == 1) return kNoEditor;
      result->ok = false;
      result->message = translate("Error adding the new planter.");
      return item;
    case kEditPlanter:
      return cx_verdict(ThreadComm::calvex_ultra_rename_planter(customer_.c_str(), planter_.c_str(), text, &error),
                        error, item, kNoEditor, result);
    case kMemoText:
      return cx_verdict(ThreadComm::calvex_ultra_set_memo(text, &error), error, item, kNoEditor, result);
    case kSingulatorText:
      return cx_verdict(ThreadComm::calvex_ultra_set_singulator_setting(text, &error), error, item, kNoEditor, result);
    case kDiskText:
      return cx_verdict(ThreadComm::calvex_ultra_set_disk_setting(text, &error), error, item, kNoEditor, result);
    case kPlateText:
      return cx_verdict(ThreadComm::calvex_ultra_set_plate_setting(text, &error), error, item, kNoEditor, result);
    default:
      return item;
  }
}

// value arrives in the units on the display and is converted here to the stored ones before the
// setter sees it. Range checks are left to the setters, except for the speed limit and the blower
// guard.
int ConfigCalvexUltraScreen::apply_number(int item, double value, EditResult* result) {
  std::string error;
  switch (item) {
    case kPopulationEntry:
      return cx_verdict(ThreadComm::calvex_ultra_set_population_set_point(
                            metric_ ? value * kCxPopulationMetric : value, &error),
                        error, item, kNoEditor, result);
    case kRowSpacingEntry:
      // 76 typed on a metric display becomes 76 / 2.54, or about 29.92 inches.
      return cx_verdict(ThreadComm::calvex_ultra_set_row_spacing(
                            static_cast<float>(metric_ ? value / kCxSpacingMetric : value), &error),
                        error, item, kNoEditor, result);
    case kCellsEntry:
      // The cast drops any fraction, so 24.9 is stored as 24. The same goes for the other
      // whole-number settings below.
      return cx_verdict(ThreadComm::calvex_ultra_set_cells_per_revolution(static_cast<uint32_t>(value), &error),
                        error, item, kNoEditor, result);
    case kSeedsPerDropEntry:
      return cx_verdict(ThreadComm::calvex_ultra_set_seeds_per_drop(static_cast<uint32_t>(value), &error), error,
                        item, kNoEditor, result);
    case kSeedsPerTestEntry:
      return cx_verdict(ThreadComm::calvex_ultra_set_seeds_per_test(static_cast<uint32_t>(value), &error), error,
                        item, kNoEditor, result);
    case kTargetSpeedEntry: {
      const double mph = metric_ ? value / kCxSpeedMetric : value;
      const float limit = speed_limit();
      // Refuses only speeds above the meter's limit but still inside the general range; anything
      // beyond the range goes on to the setter. With a limit of 8 mph, 16 km/h is 9.94 mph and is
      // refused here if the range reaches that far. The comparison is in mph, so it must follow
      // the conversion.
      if (ground_speed_limited(limit) && mph > limit && mph <= veltrin::config::kTestStandGroundSpeedRange.maximum) {
        result->ok = false;
        result->message = speed_limit_message(limit);
        return item;
      }
      return cx_verdict(ThreadComm::calvex_ultra_set_ground_speed_target(static_cast<float>(mph), &error), error,
                        item, kNoEditor, result);
    }
    case kVacuumEntry:
      return cx_verdict(ThreadComm::calvex_ultra_set_vacuum_target(static_cast<float>(value), &error), error, item,
                        kNoEditor, result);
    case kBlowerEntry:
      // Converting a double outside 0 to 255 to uint8_t is undefined, so a value such as 300 must
      // be replaced before the cast.
      if (value < 0.0 || value > 255.0) value = 255.0;  // the setter refuses it with its range
      return cx_verdict(ThreadComm::calvex_ultra_set_blower_manual_target(static_cast<uint8_t>(value), &error), error,
                        item, kNoEditor, result);
    default:
      return item;
  }
}

// Sends keyboard items on as text and number pad items as a parsed number. The number is read from
// the typed text here, and unreadable text keeps the editor open with a message.
int ConfigCalvexUltraScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  switch (item) {
    case kNewCustomer:
    case kEditCustomer:
    case kNewPlanter:
    case kEditPlanter:
    case kMemoText:
    case kSingulatorText:
    case kDiskText:
    case kPlateText:
      return apply_text(item, text, result);
    case kPopulationEntry:
    case kRowSpacingEntry:
    case kCellsEntry:
    case kSeedsPerDropEntry:
    case kSeedsPerTestEntry:
    case kTargetSpeedEntry:
    case kVacuumEntry:
    case kBlowerEntry: {
      double value = 0.0;
      if (!cx_read_number(text, &value)) {
        result->ok = false;
        result->message = translate("Please enter a number.");
        return item;
      }
      return apply_number(item, value, result);
    }
    default:
      return item;
  }
}

void ConfigCalvexUltraScreen::browse_enter() {
  const int item = selection_window().is_open() ? selection_window().active_item() : kNoEditor;
  if (item == kCustomerList) {
    select_item(kNewCustomer, -1, 0);
  } else if (item == kPlanterList) {
    select_item(kNewPlanter, -1, 0);
  } else {
    // Outside the two name lists, Enter opens the device status window.
    show_window(kCxDeviceStatusWindow, 0, 0, 1, -1);
  }
}

void ConfigCalvexUltraScreen::browse_up() {
  const int item = selection_window().is_open() ? selection_window().active_item() : kNoEditor;
  Popup popup;
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  if (item == kEditCustomer || item == kEditPlanter) {
    // The answer comes back later with only a tag, so the kind of entry to delete has to be
    // remembered until then.
    delete_editor_ = item;
    popup.set_text(TextSpec{0,
                            item == kEditCustomer ? "Are you sure that you want to delete this customer?"
                                                  : "Are you sure that you want to delete this planter?",
                            nullptr});
    popup.set_screen_callback(kDeleteTag);
    popup.post();
    return;
  }
  // Up means nothing to the screen in any other editor; Clear All is offered only when none is
  // open.
  if (item != kNoEditor) return;
  // The question depends on the meter type, as clear_all resets only the setting that belongs to
  // that type.
  const char* question = calvex_ultra_clear_all_question(settings().meter_type);
  popup.set_text(TextSpec{0, question, nullptr});
  popup.set_screen_callback(kClearAllTag);
  popup.post();
}

void ConfigCalvexUltraScreen::browse_down() {
  if (!selection_window().is_open()) show_window(kCxPrintWindow, 0, 0, 1, -1);
}

int ConfigCalvexUltraScreen::scroll(int direction, int accelerated) {
  SelectionWindow& editor = selection_window();
  if (!editor.is_open()) return 0;
  struct Step {
    int item;
    double step;
    double fast;
    TestStandRange range;
    const char* format;
  };
  using namespace veltrin::config;
  // For each number item: the normal step, the accelerated step, the range to stay in and the text
  // format. An item without a row, such as the blower speed, makes scroll return 0, meaning not
  // handled.
  static constexpr Step kSteps[] = {
      {kPopulationEntry, 500, 1000, kTestStandPopulationRange, "%.0lf"},
      {kRowSpacingEntry, 1, 5, kTestStandRowSpacingRange, "%.0f"},
      {kCellsEntry, 1, 5, kTestStandCellsRange, "%.0f"},
      {kSeedsPerDropEntry, 1, 1, kTestStandSeedsPerDropRange, "%.0f"},
      {kSeedsPerTestEntry, 100, 500, kTestStandSeedsPerTestRange, "%.0f"},
      {kTargetSpeedEntry, 0.1, 0.5, kTestStandGroundSpeedRange, "%.1lf"},
      {kVacuumEntry, 0.1, 0.5, kTestStandVacuumRange, "%.1f"},
  };
  const int item = editor.active_item();
  for (const Step& s : kSteps) {
    if (s.item != item) continue;
    double value = 0.0;
    // Blank or unreadable text counts as the minimum. Row spacing opens blank, so a first step up
    // gives the minimum plus 1 and a first step down the minimum itself.
    if (!cx_read_number(editor.edit_text().c_str(), &value)) value = s.range.minimum;
    // direction carries the sign: from 5.0 mph, direction -1 with acceleration gives 4.5, and the
    // result is then held inside the range.
    value = cx_clamp(value + direction * (accelerated == 1 ? s.fast : s.step), s.range);
    // The next step starts from this rounded text, so the small binary errors of repeated 0.1
    // steps do not add up.
    editor.set_edit_text(-1, cx_printf(s.format, value).c_str());
    return 1;
  }
  return 0;
}

void ConfigCalvexUltraScreen::clear_all() {
  std::string error;
  // Each step runs whatever the previous one returned, so one refusal does not stop the rest from
  // being cleared.
  ThreadComm::calvex_ultra_select_customer(nullptr, nullptr, &error);
  ThreadComm::calvex_ultra_set_memo("", &error);
  ThreadComm::calvex_ultra_set_row("", &error);
  clear_seed();
  // Clears only the setting the current meter type uses; those of the other types keep their
  // values.
  switch (cx_meter_setting(settings().meter_type)) {
    case CxMeterSetting::kSingulator:
      ThreadComm::calvex_ultra_set_singulator_setting("", &error);
      break;
    case CxMeterSetting::kDisk:
      ThreadComm::calvex_ultra_set_disk_setting("", &error);
      break;
    case CxMeterSetting::kPlate:
      ThreadComm::calvex_ultra_set_plate_setting("", &error);
      break;
    case CxMeterSetting::kBrush:
      ThreadComm::calvex_ultra_set_brush_setting("", &error);
      break;
  }
}

void ConfigCalvexUltraScreen::clear_seed() {
  if (!data()) return;
  const veltrin::config::PlanterConfig& planter = data()->config().config.config();
  const veltrin::config::PlanterConfig_Crop_SeedHybrid& seed = veltrin::config::active_seed_hybrid(planter, 0);
  // Getting the default instance back means there is no seed slot to clear. The addresses are
  // compared because a real slot with empty fields would look the same by content.
  if (&seed == &veltrin::config::PlanterConfig_Crop_SeedHybrid::default_instance()) return;
  // Unlike the other steps of clear_all, this goes into the setup change set and not through a
  // test stand setter. The crop and the seed's tank are passed on as they are, with null in place
  // of new seed details.
  veltrin::config::set_crop_active_seed_hybrid(
      setup_change_set(), veltrin::config::active_crop(planter).ryzel(), 0, seed.active_tank(), nullptr, nullptr,
      veltrin::config::PlanterConfig_Crop_SeedHybrid::ASSIGNED_ROWS_ALL, {}, nullptr, false);
}

void ConfigCalvexUltraScreen::delete_entry() {
  const int editor = delete_editor_;
  // Reset before the deletion is tried, so a second answer finds nothing pending and cannot delete
  // again.
  delete_editor_ = kNoEditor;
  const bool customer = editor == kEditCustomer;
  const int32_t done = customer ? ThreadComm::calvex_ultra_delete_customer(customer_.c_str())
                                : ThreadComm::calvex_ultra_delete_planter(customer_.c_str(), planter_.c_str());
  if (done == 1) {
    select_item(kNoEditor, -1, 0);
    return;
  }
  cx_popup(customer ? "Error deleting the selected customer." : "Error deleting the selected planter.");
  // After a failure the same editor is opened again, so the entry stays at hand for another try.
  select_item(editor, -1, 1);
}

void ConfigCalvexUltraScreen::on_popup_answer(int tag, int button) {
  // Button 1 is Yes, the first button set in browse_up; any other answer leaves the data alone.
  if (button != 1) return;
  if (tag == kClearAllTag) clear_all();
  if (tag == kDeleteTag && delete_editor_ != kNoEditor) delete_entry();
}

void ConfigCalvexUltraScreen::back() {
  const int item = selection_window().is_open() ? selection_window().active_item() : kNoEditor;
  // -1 stands for no list to return to, which relies on the list items being zero or above.
  int previous = -1;
  switch (item) {
    case kNewCustomer:
    case kEditCustomer:
      previous = kCustomerList;
      break;
    case kNewPlanter:
    case kEditPlanter:
      previous = kPlanterList;
      break;
    case kMemoText:
      previous = kMemoList;
      break;
    case kRowSpacingEntry:
      previous = kRowSpacingList;
      break;
    case kCellsEntry:
      previous = kCellsList;
      break;
    case kSeedsPerTestEntry:
      previous = kSeedsPerTestList;
      break;
    case kDiskText:
      previous = kDiskList;
      break;
    // Editors opened straight from a button, such as the population or plate entry, have no list
    // behind them and leave through the common back handling.
    default:
      break;
  }
  if (previous >= 0) {
    select_item(previous, -1, 0);
    return;
  }
  back_from_setup_editor(*this);
}

}  // namespace Gui
