/*
 * Shows the configuration's selected seed hybrid, edits its fields, assigns it to rows and a tank
 * for slot_, and deletes it. open_editor shows the editor for an item number; apply_choice and
 * apply_value take its outcome and return the next item, where the same number keeps the editor
 * open, 0 means the main page and another number is a follow-up step. The Enter, Up and Down
 * buttons come in through the browse methods. Row assignment can span several editors, so
 * custom_rows_, remembered_rows_ and remembered_origin_ carry the state between them and must be
 * set before assign runs. update re-reads units and system mode before it rebuilds the texts.
 */
#include "gui/crops/config_edit_hybrid_screen.h"

#include <glib.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>

#include "RyzelConfig.pb.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "config/drives/two_tank_drive.h"
#include "config/edits/seed_hybrids/seed_hybrid_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "config/text/enum_names/enum_names.h"
#include "gui/config_screen/prescription_follow_ups.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_VariableRate;
using EditHybrid = ConfigEditHybridScreen;
using SeedHybrid = veltrin::config::PlanterConfig_Crop_SeedHybrid;

constexpr uint32_t kEditHybridMask = 0x400;
constexpr int kEditHybridStyle = 10;
constexpr int kEditHybridCropsTab = 2;
constexpr int kEditHybridTestStandMode = 4;
// Number of row check marks copied from the custom rows list into custom_rows_, which must have at
// least this many elements.
constexpr int kEditHybridRowFlags = 54;
// Value of the "Other" row, one past the six named shapes 0 to 5. It is also the upper bound for
// indexing kEditHybridShapes, so it has to grow with that table.
constexpr int kEditHybridOtherShape = 6;
constexpr double kEditHybridKilogramsPerPound = 0.4536;
// The rounded inverse of the constant above: 1 / 0.4536 = 2.204586. The page multiplies by this
// one and the editor divides by the other, so the two must stay in step for both to show the same
// number.
constexpr double kEditHybridPoundsPerKilogram = 2.20459;
constexpr Rect kEditHybridBackground{1, 51, 538, 428};
constexpr RgbColor kEditHybridGrey{0.5, 0.5, 0.5};

// An Enter cell with no text (an empty one keeps the cell's text).
constexpr const char* kEditHybridBlank = " ";

// Stored in the configuration in English, exactly as written here; just the list rows are
// translated. Changing a spelling would make hybrids saved with the old one show up as "Other".
const char* const kEditHybridShapes[] = {"Lg Round", "Med Round", "Sm Round", "Lg Flat", "Med Flat", "Sm Flat"};

// The item argument is the editor that the button opens, and -1 means none. A press on Name is
// decided in apply_choice, which first checks whether a rename is allowed.
SettingButtonDescriptor edit_hybrid_button(int index, Rect rect, const char* label, int item) {
  return {index, kEditHybridStyle, rect, TextSpec{0, label, nullptr}, TextArg(), 1, {}, -1, item, -1, nullptr, 0};
}

// The order fixes the button indices, and show_values fills values_ in the same order. The two
// weight labels here are the pound versions; show_values replaces them according to the display
// units.
const std::array<SettingButtonDescriptor, EditHybrid::kButtons> kEditHybridButtons = {{
    edit_hybrid_button(0, {0, 46, 268, 94}, "Name", -1),
    edit_hybrid_button(1, {270, 46, 268, 94}, "Lot Number", EditHybrid::kLotEntry),
    edit_hybrid_button(2, {0, 142, 133, 94}, "Shape", EditHybrid::kShapeList),
    edit_hybrid_button(3, {135, 142, 133, 94}, "Seeds\nPer Unit", EditHybrid::kSeedsPerUnitEntry),
    edit_hybrid_button(4, {270, 142, 133, 94}, "Seeds Per\nPound", EditHybrid::kSeedsPerPoundEntry),
    edit_hybrid_button(5, {405, 142, 133, 94}, "Pounds\nPer Unit", EditHybrid::kPoundsPerUnitEntry),
    edit_hybrid_button(6, {0, 238, 268, 94}, "Seed Company", -1),
}};

const char* edit_hybrid_text(const char* english) { return TextSpec{0, english, nullptr}.translated(); }

// The format must take exactly one double. With "%.0f" the value is rounded, so 2499.79 becomes
// "2500"; text beyond 47 characters would be cut.
std::string edit_hybrid_number(const char* format, double value) {
  char text[48];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  std::snprintf(text, sizeof text, format, value);
#pragma GCC diagnostic pop
  return text;
}

}  // namespace

// A negative tag gives a plain message. A tag of 0 or more adds Yes and No buttons, and the answer
// arrives in on_popup_answer with that tag.
void ConfigEditHybridScreen::post_popup(const char* english, int tag) {
  Popup popup;
  popup.set_text(TextSpec{0, english, nullptr});
  if (tag >= 0) {
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    popup.set_screen_callback(tag);
  }
  popup.post();
}

ConfigEditHybridScreen::ConfigEditHybridScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kEditHybridButtons.data(), buttons_.data(), kButtons);
}

// Undoes the registration from show_screen, so that the data object doesn't keep a pointer to a
// destroyed screen.
ConfigEditHybridScreen::~ConfigEditHybridScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

// Falls back to the default configuration while there is no data, so callers can read fields
// without a null check.
const PlanterConfig& ConfigEditHybridScreen::config() const {
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

// A reference into the current configuration. Methods that go on to change the configuration take
// a copy instead.
const SeedHybrid& ConfigEditHybridScreen::hybrid() const { return veltrin::config::selected_seed_hybrid(config()); }

bool ConfigEditHybridScreen::multi_hybrid() const { return veltrin::config::is_kprism_or_wprism_drive(config()); }

// In this mode the tank is picked separately from the slot, which adds the tank list after the
// rows list. Otherwise a multi-hybrid drive uses the slot number as the tank.
bool ConfigEditHybridScreen::advanced_mode() const {
  return config().variable_rate().ksort_hybrid_mode() == PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_ADVANCED;
}

// Chooses between the "hybrid" and the "variety" wording of labels and messages.
bool ConfigEditHybridScreen::hybrid_word() const { return veltrin::config::crop_seed_is_hybrid(config()); }

// The label is copied into a std::string before the GString is freed, so the caller has nothing to
// release.
std::string ConfigEditHybridScreen::slot_title() const {
  GString* text = g_string_new(nullptr);
  veltrin::config::hybrid_slot_label(text, config(), slot_);
  std::string title = text->str;
  g_string_free(text, TRUE);
  return title;
}

// Opens the page for the slot passed in the side parameter. A slot outside 0 to kHybridLabelSlots
// - 1 is ignored and the previous slot_ stays in use.
void ConfigEditHybridScreen::show_screen(GuiData data, GtkWidget* widget) {
  // param1 is the slot, not the return flag.
  const int32_t slot_aside = 1;
  show_with_params(data, widget, 0, &slot_aside);
  if (side_param1() >= 0 && side_param1() < veltrin::config::kHybridLabelSlots) slot_ = side_param1();
  set_tab_bar(1, kEditHybridCropsTab);
  update(data, 0);
  // Registered only when there is data; the destructor takes the registration back.
  if (data) data->register_subscriber(this, window_id(), kEditHybridMask, 0, 0, 0);
}

// Refreshes the page from data() and ignores both arguments. metric_ has to be set before
// show_values, which picks labels and conversions by it.
void ConfigEditHybridScreen::update(GuiData, int) {
  if (data()) {
    metric_ = data()->display_config().display_units == 1;
    system_mode_ = data()->live().system_info.system_mode;
  }
  GString* text = g_string_new(nullptr);
  veltrin::config::crop_hybrid_slot_label(text, config(), slot_);
  // Held in a member so that the characters handed to set_title outlive this call.
  title_ = text->str;
  g_string_free(text, TRUE);
  set_title(TextArg(title_.c_str()));
  show_values();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// Fills the seven value boxes from the selected hybrid. The configuration holds weights in pounds,
// and the conversion to kilograms happens here for display. The texts live in values_ because the
// boxes are given pointers into them.
void ConfigEditHybridScreen::show_values() {
  GtkWidget* widget = drawing_area();
  const SeedHybrid& edited = hybrid();
  button(kSeedsPerPoundButton)
      .label_box()
      .set_text(widget, metric_ ? TextSpec{0, "Seeds\nPer kg", nullptr} : TextSpec{0, "Seeds Per\nPound", nullptr});
  button(kPoundsPerUnitButton)
      .label_box()
      .set_text(widget, metric_ ? TextSpec{0, "kg Per\nUnit", nullptr} : TextSpec{0, "Pounds\nPer Unit", nullptr});
  values_[0] = edited.ryzel().name();
  values_[1] = edited.lot_number();
  values_[2] = edited.shape();
  values_[3] = edit_hybrid_number("%.0f", static_cast<double>(edited.seeds_per_unit()));
  // A count per weight grows with the larger unit: 2500 seeds per pound show as 2500 * 2.20459 =
  // 5511 per kg.
  values_[4] = edit_hybrid_number("%.0f", edited.seeds_per_pound() * (metric_ ? kEditHybridPoundsPerKilogram : 1.0));
  // A weight per unit shrinks in number: 50 pounds show as 50 * 0.4536 = 22.68, rounded to 23 kg.
  values_[5] = edit_hybrid_number("%.0f", edited.pounds_per_unit() * (metric_ ? kEditHybridKilogramsPerPound : 1.0));
  values_[6] = edited.ryzel().company().name();
  for (int i = 0; i < kButtons; ++i) {
    button(i).value_box().set_text(widget, TextArg(values_[static_cast<std::size_t>(i)].c_str()));
  }
  // The company has no editor on this page, and the grey sets its box apart from the values that
  // can be changed.
  button(kCompanyButton).value_box().set_colors(kEditHybridGrey, kBlack);
}

// Sets the labels of the navigation buttons for the open item and sends their presses to the
// browse methods. update_nav_buttons comes first because the cases override what it sets; items
// without a case keep its result.
void ConfigEditHybridScreen::update_enter_label() {
  update_nav_buttons();
  SelectionWindow& editor = selection_window();
  switch (editor.active_item()) {
    case 0:
      set_enter_button(1, 0, TextSpec{0, "Enter", nullptr});
      set_up_button(TextSpec{0, "Delete", nullptr}, 1, 0);
      editor.set_enter_to_screen(1);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    case kChoiceList:
      set_enter_button(1, 0, TextSpec{0, hybrid_word() ? "Add\nHybrid" : "Add\nVariety", nullptr});
      editor.set_enter_to_screen(1);
      break;
    // Picking a row is what completes these lists. Enter is blanked and sent to browse_enter,
    // which does nothing for these two items.
    case kTankList:
    case kCompanyList:
      set_enter_button(1, 0, TextArg(kEditHybridBlank));
      editor.set_enter_to_screen(1);
      break;
    // Label and arrows depend on the search results and the page shown, so this has to run again
    // after a search, a page change or a clamped page.
    case kCatalogueSearch: {
      const std::string label = search_.enter_label();
      set_enter_button(1, 0, TextArg(label.empty() ? kEditHybridBlank : label.c_str()));
      set_up_button(TextArg(), 0, search_.up_enabled() ? 8 : 0);
      set_down_button(TextArg(), 0, search_.down_enabled() ? 8 : 0);
      editor.set_enter_to_screen(1);
      editor.set_up_to_screen(1);
      editor.set_down_to_screen(1);
      break;
    }
    default:
      break;
  }
}

// Marks the row whose English text equals the stored shape. A typed or empty shape matches none
// and marks "Other".
void ConfigEditHybridScreen::fill_shape_rows() {
  SelectionWindow& editor = selection_window();
  int selected = -1;
  for (int row = 0; row < static_cast<int>(std::size(kEditHybridShapes)); ++row) {
    editor.add_item(row, edit_hybrid_text(kEditHybridShapes[row]), nullptr, 0, kSelectionTextColour,
                    kSelectionButtonColour, nullptr, 0);
    if (hybrid().shape() == kEditHybridShapes[row]) selected = row;
  }
  editor.add_item(kEditHybridOtherShape, edit_hybrid_text("Other"), nullptr, 0, kSelectionTextColour,
                  kSelectionButtonColour, nullptr, 0);
  editor.select_row(selected >= 0 ? selected : kEditHybridOtherShape);
}

// Offers the values of the AssignedRows enum, with the enum number as the row's value so that
// apply_choice can cast it back.
void ConfigEditHybridScreen::fill_rows_rows() {
  SelectionWindow& editor = selection_window();
  for (int value = SeedHybrid::AssignedRows_MIN; value <= SeedHybrid::AssignedRows_MAX; ++value) {
    const std::string name = veltrin::config::lookup_enum_name(value).translated();
    editor.add_item(value, name.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
  }
  const SeedHybrid& edited = hybrid();
  // The stored assignment counts only if the hybrid is active in this slot. A hybrid active in
  // slot 1 but opened for slot 0 starts at row 0 of the list.
  editor.select_row(edited.active() == slot_ ? static_cast<int>(edited.rows()) : 0);
}

// Labels count from 1 and values from 0, so a 16-row planter shows 1 to 16 for flags 0 to 15. Rows
// start checked only if the hybrid is active in this slot.
void ConfigEditHybridScreen::fill_custom_rows() {
  SelectionWindow& editor = selection_window();
  const SeedHybrid& edited = hybrid();
  const int rows = static_cast<int>(config().planter().num_rows());
  for (int row = 0; row < rows; ++row) {
    const std::string text = std::to_string(row + 1);
    editor.add_item(row, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    // row_active can be shorter than the planter's row count, so the size is tested before the
    // element is read; rows past its end stay unchecked.
    if (edited.active() == slot_ && row < edited.row_active_size() && edited.row_active(row)) {
      editor.set_check_mark(row, 1);
    }
  }
}

void ConfigEditHybridScreen::fill_tank_rows() {
  SelectionWindow& editor = selection_window();
  for (int tank : {0, 1}) {
    const auto colors = veltrin::config::tank_colors(tank);
    editor.add_item(tank, veltrin::config::tank_name(tank), nullptr, 0, colors.text, colors.background, nullptr, 0);
  }
  const SeedHybrid& edited = hybrid();
  // Tank 1 is marked only when it is set explicitly; a hybrid without a tank falls back to tank 0.
  editor.select_row(edited.has_active_tank() && edited.active_tank() == 1 ? 1 : 0);
}

// Opens the editor for an item and loads it with the hybrid's present value. The window is set up
// and opened before rows or text go in. Weights are converted to the display units here, and
// apply_value converts them back, so the two must use matching factors.
void ConfigEditHybridScreen::open_editor(int item, int) {
  SelectionWindow& editor = selection_window();
  editor.init(window_id(), drawing_area(), kEditorRect);
  const SeedHybrid& edited = hybrid();
  const std::string slot_name = slot_title();
  std::string text;
  switch (item) {
    case kChoiceList:
      text = format_message_with_string(TextSpec{0, "Select %s", nullptr}, slot_name.c_str());
      editor.open(item, selection_mode::kGrid, text.c_str(), -1, -1);
      fill_choice_rows();
      break;
    case kNewNameEntry:
      editor.open(item, selection_mode::kKeyboard,
                  edit_hybrid_text(hybrid_word() ? "New Seed Hybrid Name" : "New Seed Variety Name"), -1, -1);
      editor.set_edit_text(static_cast<int32_t>(kHybridNameCharacters), "");
      break;
    case kCompanyList:
      editor.open(item, selection_mode::kGrid, edit_hybrid_text("Seed Company"), -1, -1);
      fill_company_rows();
      break;
    case kCatalogueSearch:
      open_catalogue_search();
      break;
    case kNameEntry:
      editor.open(item, selection_mode::kKeyboard, edit_hybrid_text("Name"), -1, -1);
      editor.set_edit_text(30, edited.ryzel().name().c_str());
      break;
    case kLotEntry:
      editor.open(item, selection_mode::kKeyboard, edit_hybrid_text("Lot Number"), -1, -1);
      editor.set_edit_text(15, edited.lot_number().c_str());
      break;
    case kShapeList:
      editor.open(item, selection_mode::kGrid, edit_hybrid_text("Shape"), -1, -1);
      fill_shape_rows();
      break;
    case kShapeEntry:
      editor.open(item, selection_mode::kKeyboard, edit_hybrid_text("Shape"), -1, -1);
      editor.set_edit_text(10, edited.shape().c_str());
      break;
    case kSeedsPerUnitEntry:
      editor.open(item, selection_mode::kNumberPad, edit_hybrid_text("Seeds per Unit"), -1, -1);
      editor.set_edit_text(7, std::to_string(edited.seeds_per_unit()).c_str());
      break;
    case kSeedsPerPoundEntry:
      editor.open(item, selection_mode::kNumberPad,
                  edit_hybrid_text(metric_ ? "Seeds per Kilogram" : "Seeds per Pound"), -1, -1);
      // Dividing turns a count per pound into one per kilogram: 2500 / 0.4536 = 5511. apply_value
      // multiplies by the same constant.
      text = edit_hybrid_number("%.0lf", edited.seeds_per_pound() / (metric_ ? kEditHybridKilogramsPerPound : 1.0));
      editor.set_edit_text(6, text.c_str());
      break;
    case kPoundsPerUnitEntry:
      editor.open(item, selection_mode::kNumberPad,
                  edit_hybrid_text(metric_ ? "Kilograms per Unit" : "Pounds per Unit"), -1, -1);
      text = edit_hybrid_number("%.0lf", edited.pounds_per_unit() * (metric_ ? kEditHybridKilogramsPerPound : 1.0));
      editor.set_edit_text(3, text.c_str());
      break;
    // The two lists share a title but not a mode: the first takes one choice, the second lets
    // several rows be checked and is read as a whole in apply_value.
    case kRowsList:
    case kCustomRowsList:
      text = slot_name + edit_hybrid_text(" Rows");
      editor.open(item, item == kRowsList ? selection_mode::kGrid : selection_mode::kGridTinyMultiple, text.c_str(), -1,
                  -1);
      if (item == kRowsList) {
        fill_rows_rows();
      } else {
        fill_custom_rows();
      }
      break;
    case kTankList:
      text = slot_name + edit_hybrid_text(" Tank");
      editor.open(item, selection_mode::kGrid, text.c_str(), -1, -1);
      fill_tank_rows();
      break;
    // Item 0 and unknown items close the window, which brings back the main page.
    default:
      editor.open(0, selection_mode::kClosed, nullptr, -1, -1);
      break;
  }
}

// Changes one field of the hybrid per call: callers pass a value for that field and nullptr or -1
// for the rest. The present name and lot identify the entry, which is why they are given next to
// the new ones. Returns 0 on success, or item to keep the editor open with the error in result.
int ConfigEditHybridScreen::edit_fields(const char* name, const char* lot, const char* shape, int seeds_per_unit,
                                        double seeds_per_pound, double pounds_per_unit, int item, EditResult* result) {
  // A copy, since the edit receives pointers to its name and lot while the configuration is being
  // changed.
  const SeedHybrid edited = hybrid();
  const auto verdict = veltrin::config::edit_seed_hybrid(
      setup_change_set(), veltrin::config::active_crop(config()).ryzel(), edited.ryzel().name().c_str(),
      edited.lot_number().c_str(), name, lot, shape, seeds_per_unit, seeds_per_pound, pounds_per_unit);
  if (!verdict.ok) {
    *result = {false, verdict.message};
    return item;
  }
  return 0;
}

// Makes the hybrid active in slot_ for the given tank and rows, then leaves the screen.
// custom_rows_ is passed whatever rows says, so callers must fill or clear it first. Success and
// failure both return item; a failure is told apart by the message in result.
int ConfigEditHybridScreen::assign(unsigned tank, AssignedRows rows, int item, EditResult* result) {
  const SeedHybrid edited = hybrid();
  auto changed = std::make_shared<bool>(false);
  const auto verdict = veltrin::config::set_crop_active_seed_hybrid(
      hybrid_change_set(changed), veltrin::config::active_crop(config()).ryzel(), static_cast<unsigned>(slot_), tank,
      edited.ryzel().name().c_str(), edited.lot_number().c_str(), rows, custom_rows_, changed.get(), false);
  if (!verdict.ok) {
    *result = {false, verdict.message};
    return item;
  }
  show_previous_window(1);
  return item;
}

int ConfigEditHybridScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int button_index,
                                         EditResult* result) {
  SelectionWindow& editor = selection_window();
  // The row's value, not its position, is what the cases work with; -1 stands for a press that hit
  // no row.
  const int value = row >= 0 ? editor.item_value(row) : -1;
  switch (item) {
    case 0:
      if (button_index != kNameButton) return 0;
      // A hybrid with an id of 0 or more can't be renamed. Names typed by the user are added with
      // -1 and pass on to the name keyboard.
      if (hybrid().ryzel().id() >= 0) {
        post_popup(hybrid_word() ? "This hybrid cannot be renamed." : "This variety cannot be renamed.", -1);
        return 0;
      }
      return kNameEntry;
    case kChoiceList:
      return row >= 0 ? choose_hybrid(value, item, result) : item;
    case kCatalogueSearch:
      return choose_search_result(event, item, result);
    case kCompanyList:
      if (row < 0 || value < 0) return item;
      return add_catalogue_hybrid(static_cast<uint32_t>(value), item, result);
    case kShapeList:
      if (row < 0) return item;
      // "Other" must be caught before the range check below, since 6 is no index into the shape
      // table.
      if (value == kEditHybridOtherShape) return kShapeEntry;
      if (value < 0 || value >= kEditHybridOtherShape) return item;
      return edit_fields(nullptr, nullptr, kEditHybridShapes[value], -1, -1.0, -1.0, item, result);
    case kRowsList: {
      if (row < 0) return item;
      // Nothing is assigned yet: the check marks come back through apply_value, which goes on from
      // there.
      if (value == SeedHybrid::ASSIGNED_ROWS_CUSTOM) return kCustomRowsList;
      if (!SeedHybrid::AssignedRows_IsValid(value)) return item;
      const auto rows = static_cast<AssignedRows>(value);
      // Drops flags left from an earlier custom choice, as assign passes the array even for a
      // named assignment.
      custom_rows_.fill(false);
      // In advanced mode the choice is kept until the tank is known. Clearing the rows needs no
      // question and uses the tank the slot already has.
      if (multi_hybrid() && advanced_mode()) {
        if (rows != SeedHybrid::ASSIGNED_ROWS_NONE) {
          remembered_rows_ = rows;
          remembered_origin_ = kRowsList;
          return kTankList;
        }
        return assign(cleared_slot_tank(), rows, item, result);
      }
      // browse_enter handles a multi-hybrid drive outside advanced mode without opening this list,
      // so tank 0 agrees with what cleared_slot_tank gives for the other drives.
      return assign(0, rows, item, result);
    }
    case kTankList: {
      if (row < 0 || (value != 0 && value != 1)) return item;
      // The tank list is reached from two places, and remembered_origin_ tells which. After the
      // custom list the rows are in custom_rows_; after the plain list they are in
      // remembered_rows_.
      if (remembered_origin_ == kCustomRowsList) {
        return assign(static_cast<unsigned>(value), SeedHybrid::ASSIGNED_ROWS_CUSTOM, item, result);
      }
      if (remembered_origin_ == kRowsList) return assign(static_cast<unsigned>(value), remembered_rows_, item, result);
      // With neither list remembered there is no row choice to assign, so the screen closes
      // without an edit.
      show_previous_window(1);
      return item;
    }
    default:
      return item;
  }
}

// Takes typed values and the custom check marks. Weights arrive in display units and are turned
// back into pounds before they are saved. The return value follows the same rule as in
// apply_choice.
int ConfigEditHybridScreen::apply_value(int item, const char* text, int int_value, double double_value,
                                        EditResult* result) {
  switch (item) {
    case kNewNameEntry:
      return add_hybrid(-1, text, -1, "", result) ? 0 : item;
    case kNameEntry:
      return edit_fields(text, nullptr, nullptr, -1, -1.0, -1.0, item, result);
    case kLotEntry:
      return edit_fields(nullptr, text, nullptr, -1, -1.0, -1.0, item, result);
    case kShapeEntry:
      return edit_fields(nullptr, nullptr, text, -1, -1.0, -1.0, item, result);
    case kSeedsPerUnitEntry:
      return edit_fields(nullptr, nullptr, nullptr, int_value, -1.0, -1.0, item, result);
    case kSeedsPerPoundEntry:
      // Inverse of the conversion in open_editor: 5511 per kg * 0.4536 = 2499.8 per pound, which
      // the page shows as 5511 again.
      return edit_fields(nullptr, nullptr, nullptr, -1, double_value * (metric_ ? kEditHybridKilogramsPerPound : 1.0),
                         -1.0, item, result);
    // Kilograms are divided to get pounds: 23 / 0.4536 = 50.7.
    case kPoundsPerUnitEntry:
      return edit_fields(nullptr, nullptr, nullptr, -1, -1.0,
                         double_value / (metric_ ? kEditHybridKilogramsPerPound : 1.0), item, result);
    case kShapeList:
      return 0;
    case kRowsList:
      show_previous_window(1);
      return item;
    case kCustomRowsList: {
      // get_checks is given no size, so this array has to hold as many flags as it writes.
      bool checks[kEditHybridRowFlags] = {};
      selection_window().get_checks(checks);
      for (int i = 0; i < kEditHybridRowFlags; ++i) custom_rows_[static_cast<std::size_t>(i)] = checks[i];
      // The flags stay in custom_rows_ while the tank list is open, and the remembered origin
      // tells that list to use them.
      if (multi_hybrid() && advanced_mode()) {
        remembered_origin_ = kCustomRowsList;
        return kTankList;
      }
      const unsigned tank = multi_hybrid() ? static_cast<unsigned>(slot_) : 0;
      return assign(tank, SeedHybrid::ASSIGNED_ROWS_CUSTOM, item, result);
    }
    default:
      return item;
  }
}

// Enter means something different per item: it opens the catalogue from the choice list, adds the
// typed name from the search, and on the main page starts the assignment to the slot.
void ConfigEditHybridScreen::browse_enter() {
  const int item = selection_window().active_item();
  if (item == kChoiceList) {
    select_item(kCatalogueSearch, -1, 0);
    return;
  }
  if (item == kCatalogueSearch) {
    add_custom_from_search();
    return;
  }
  if (item != 0) return;
  EditResult result;
  custom_rows_.fill(false);
  const bool two_tank = multi_hybrid() && !advanced_mode();
  // In these two cases there is nothing to ask, so the hybrid gets all rows at once. Test stand
  // mode wins over the drive type: slot 1 then uses tank 0, whereas a two-tank drive uses tank 1.
  if (system_mode_ == kEditHybridTestStandMode || two_tank) {
    const unsigned tank = system_mode_ == kEditHybridTestStandMode ? 0 : static_cast<unsigned>(slot_);
    assign(tank, SeedHybrid::ASSIGNED_ROWS_ALL, 0, &result);
    // No editor is open to show the error, and assign returns the same number either way, so the
    // message decides.
    if (!result.message.empty()) post_popup(result.message.c_str(), -1);
    return;
  }
  select_item(kRowsList, -1, 0);
}

// Turns the page back in the search and asks about deletion on the main page. The hybrid is
// removed in on_popup_answer, once the question is confirmed.
void ConfigEditHybridScreen::browse_up() {
  if (selection_window().active_item() == kCatalogueSearch) {
    search_.page_up();
    update_enter_label();
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    return;
  }
  if (selection_window().active_item() != 0) return;
  post_popup(hybrid_word() ? "Are you sure that you want to delete the selected seed hybrid?"
                           : "Are you sure that you want to delete the selected seed variety?",
             kDeleteQuestion);
}

// Deletes the hybrid after an answer of 1; other answers and tags are ignored. The hybrid is read
// when the answer comes, not when the question was posted, and is copied because the removal
// changes the configuration it lives in.
void ConfigEditHybridScreen::on_popup_answer(int tag, int answer) {
  if (tag != kDeleteQuestion || answer != 1) return;
  const SeedHybrid edited = hybrid();
  auto planted = std::make_shared<bool>(false);
  const auto verdict =
      veltrin::config::remove_seed_hybrid(hybrid_change_set(planted), veltrin::config::active_crop(config()).ryzel(),
                                          edited.ryzel().name().c_str(), edited.lot_number().c_str(), planted.get());
  if (!verdict.ok) {
    post_popup(hybrid_word() ? "Error deleting seed hybrid." : "Error deleting seed variety.", -1);
    return;
  }
  // The page has lost the hybrid it was showing, so it closes.
  show_previous_window(1);
}

void ConfigEditHybridScreen::browse_down() {
  if (selection_window().active_item() != kCatalogueSearch) return;
  search_.page_down();
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The base class handles the key first, so the search sees the entry with that key already
// applied.
int ConfigEditHybridScreen::key_release(GtkWidget* widget, GdkEventKey* event) {
  const int handled = ConfigScreen::key_release(widget, event);
  if (selection_window().active_item() == kCatalogueSearch) run_search();
  return handled;
}

int ConfigEditHybridScreen::scroll(int, int) { return 0; }

// Goes back to the main page, unless a wizard is running whose current step doesn't match this
// window; then the wizard moves to its next step instead.
void ConfigEditHybridScreen::close_editor() {
  WizardHook* wizard = current_wizard();
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
  } else {
    select_item(0, -1, 1);
  }
}

// Steps back one editor where there is a parent list: the typed shape to the shapes, custom rows
// to the rows, companies to the search, the search to the choices. The main page, the choice list
// and the new-name keyboard leave the screen, and the rest return through close_editor.
void ConfigEditHybridScreen::back() {
  switch (selection_window().active_item()) {
    case kShapeEntry:
      select_item(kShapeList, -1, 1);
      break;
    case kCustomRowsList:
      select_item(kRowsList, -1, 1);
      break;
    case kCatalogueSearch:
      select_item(kChoiceList, -1, 1);
      break;
    case kCompanyList:
      select_item(kCatalogueSearch, -1, 1);
      break;
    case 0:
    case kChoiceList:
    case kNewNameEntry:
      show_previous_window(1);
      break;
    default:
      close_editor();
      break;
  }
}

// Draws the tabs and setting buttons on the main page, or the open editor in their place, with the
// frame on top in both cases.
void ConfigEditHybridScreen::draw(cairo_t* cr) {
  draw_button(cr, kEditHybridBackground, kEditHybridStyle, 0);
  SelectionWindow& editor = selection_window();
  if (!editor.is_open() || editor.active_item() == 0) {
    draw_tab_bar(cr);
    draw_setting_buttons(cr);
  } else {
    const bool search = editor.active_item() == kCatalogueSearch;
    // Done before drawing, since a search with fewer results can leave the page number past the
    // end.
    const bool clamped = search && search_.clamp_page();
    // editor.draw has to stand first: with the operands swapped, a clamped page would skip drawing
    // the editor.
    if (editor.draw(cr) || clamped) update_enter_label();
    if (search) search_.draw(cr, hybrid_word());
  }
  draw_frame(cr);
}

}  // namespace Gui
