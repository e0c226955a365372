/*
 * Lets the user set the number of planter rows and, for each row, the connector and pin of its
 * output. A press on a listed row travels through the section list to edit_row_output, which opens
 * the connector entry; an accepted connector leads to the pin entry, and an accepted pin back to
 * the list. The edited row and the chosen connector are kept between these steps, and the
 * configuration changes only when a row count or a pin is accepted. Back walks the same steps in
 * reverse.
 */
#include "gui/planter_setup/systems/config_custom_outputs_screen.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/planter/planter_texts.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using Outputs = ConfigCustomOutputsScreen;

constexpr uint32_t kCustomOutputsMask = 0x400;
constexpr int kCustomOutputsBackground = 10;
constexpr int kCustomOutputsArrowColour = 1;
constexpr const char* kCustomOutputsNoArrow = " ";
// Outputs are numbered from 0 across both connectors, 32 to each, and each connector is two banks
// of 16. Output 51 is thus connector 2, pin 20, or bank 3, position 3.
constexpr int32_t kOutputPinsPerConnector = 32;
constexpr int32_t kConnectorPinsPerBank = 16;
constexpr Rect kCustomOutputsListArea{4, 54, 532, 422};
constexpr const char* kRepeatSeedNote =
    "NOTE:  This screen is ONLY for defining the pinout when repeating seeds.  It does not affect kRotor row "
    "mapping.";
constexpr const char* kConnectorRefusal =
    "Please enter a value of 1 or 2 to specify the first or second Tessik Connector.";

// The message is written only on a refusal; on success the result keeps whatever message it had.
void report_outputs_verdict(EditResult* result, const ValidationResult& verdict) {
  result->ok = verdict.ok;
  if (!verdict.ok) result->message = verdict.message;
}

bool has_active_crop_planter(const PlanterConfig& config) {
  return static_cast<int64_t>(config.crop_active_index()) < config.crop_size();
}

}  // namespace

ConfigCustomOutputsScreen::ConfigCustomOutputsScreen(int32_t window_id) : ConfigScreen(window_id) {
  auto provider = std::make_unique<CustomOutputProvider>(*this);
  // The plain pointer is taken before the provider moves into the section list, which owns it from
  // then on. It must not be deleted here.
  provider_ = provider.get();
  sections_.add_producer(std::move(provider));
}

ConfigCustomOutputsScreen::~ConfigCustomOutputsScreen() {
  // The subscription holds a pointer to this screen, so it is withdrawn before the screen goes,
  // provided there is GUI data to withdraw it from.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

const PlanterConfig& ConfigCustomOutputsScreen::config() const {
  // Without data the empty default message stands in, so callers can read fields without a check
  // and find no rows.
  return data() ? data()->config().config.config() : PlanterConfig::default_instance();
}

int32_t ConfigCustomOutputsScreen::stored_output(int row) const {
  const Planter& planter = config().planter();
  // A row without a stored output reads as 0, which the entries show as connector 1, pin 1.
  return row >= 0 && row < planter.row_tk_output_size() ? planter.row_tk_output(row) : 0;
}

void ConfigCustomOutputsScreen::show_repeat_seed_note() const {
  if (!veltrin::config::has_electric_drive_system(config())) return;
  Popup popup;
  popup.set_text(TextSpec{0, kRepeatSeedNote, nullptr});
  popup.post();
}

void ConfigCustomOutputsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Planter Setup", nullptr});
  sections_.set_area(drawing_area(), kCustomOutputsListArea);
  if (data) data->register_subscriber(this, window_id(), kCustomOutputsMask, 0, 0, 0);
  // The note is skipped when an editor is already open, so it does not come up over an entry in
  // progress.
  if (!selection_window().is_open()) show_repeat_seed_note();
  update(data, 0);
}

void ConfigCustomOutputsScreen::update(GuiData data, int first) {
  sections_.update(data);
  update_enter_label();
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigCustomOutputsScreen::update_enter_label() {
  update_nav_buttons();
  // While an editor is open the up and down labels are left alone; the arrows below describe the
  // row list only.
  if (selection_window().is_open()) return;
  // An empty text shows the arrow; a blank hides it.
  set_up_button(sections_.can_scroll_up() ? TextArg() : TextArg(kCustomOutputsNoArrow), kCustomOutputsArrowColour, 0);
  set_down_button(sections_.is_overflowing() ? TextArg() : TextArg(kCustomOutputsNoArrow), kCustomOutputsArrowColour,
                  0);
}

void ConfigCustomOutputsScreen::browse_up() {
  sections_.scroll_up();
  update_enter_label();
}

void ConfigCustomOutputsScreen::browse_down() {
  // Stops once the last row is the first one shown: with 8 rows, scrolling ends at first row 7.
  if (sections_.first_row() + 1 >= sections_.row_count()) return;
  sections_.scroll_down();
  update_enter_label();
}

void ConfigCustomOutputsScreen::browse_enter() { show_previous_window(1); }

int ConfigCustomOutputsScreen::scroll(int, int) { return 0; }

void ConfigCustomOutputsScreen::back() {
  switch (selection_window().active_item()) {
    case kRowsList:
      select_item(kRowCountEntry, -1, 0);
      return;
    case kConnectorEntry:
      select_item(kRowsList, -1, 0);
      return;
    case kPinEntry:
      // Passes the row along so that the connector entry opens again for the row being edited.
      select_item(kConnectorEntry, edited_row_, 0);
      return;
    default:
      show_previous_window(1);
  }
}

void ConfigCustomOutputsScreen::edit_row_output(int32_t row) {
  // A press that arrives while the connector entry is open does not switch rows, so the number
  // being typed stays with the row it was opened for.
  if (selection_window().active_item() != kConnectorEntry) {
    edited_row_ = row;
    select_item(kConnectorEntry, row, 0);
  }
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
  update_enter_label();
}

// Opens the number pad for one of the three entries, filled with the value now in the
// configuration. Any other item closes the editor, which brings the row list back.
void ConfigCustomOutputsScreen::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  char text[16];
  if (item == kRowCountEntry) {
    editor.open(kRowCountEntry, selection_mode::kNumberPad,
                TextSpec{0, "Number of Planter Rows", nullptr}.translated(), -1, -1);
    std::snprintf(text, sizeof text, "%d", static_cast<int>(config().planter().num_rows()));
  } else if (item == kConnectorEntry) {
    // A negative sub keeps the row chosen earlier.
    if (sub >= 0) edited_row_ = sub;
    editor.open(kConnectorEntry, selection_mode::kNumberPad,
                TextSpec{0, "Tessik Connector (1 or 2)", nullptr}.translated(), -1, -1);
    std::snprintf(text, sizeof text, "%d", stored_output(edited_row_) / kOutputPinsPerConnector + 1);
  } else if (item == kPinEntry) {
    editor.open(kPinEntry, selection_mode::kNumberPad,
                TextSpec{0, "Tessik Connector Pin (1 - 32)", nullptr}.translated(), -1, -1);
    // The pin offered comes from the stored output, whatever connector was just entered: for a
    // stored output of 19 it is 20, even after connector 2 was chosen.
    std::snprintf(text, sizeof text, "%d", stored_output(edited_row_) % kOutputPinsPerConnector + 1);
  } else {
    editor.open(kRowsList, selection_mode::kClosed, nullptr, -1, -1);
    update_enter_label();
    return;
  }
  editor.set_edit_text(-1, text);
  update_enter_label();
}

int ConfigCustomOutputsScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int,
                                            EditResult*) {
  if (item != kRowsList || event == nullptr) return item;
  sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  // The press may have opened the connector entry through edit_row_output, so the item active now
  // is returned and not the one passed in.
  return selection_window().active_item();
}

// Returns the item that follows: the next step when the value is accepted, the same item when it
// is refused, with the reason in the result.
int ConfigCustomOutputsScreen::apply_value(int item, const char*, int int_value, double, EditResult* result) {
  switch (item) {
    case kRowCountEntry: {
      // One change set for both planters: the crop planter's count is
      // judged by the main planter's new type.
      const ChangeSet<CTPlanterConfig> handle = setup_change_set();
      const auto custom = Planter::PLANTER_TYPE_CUSTOM;
      // A negative entry wraps to a count the operations refuse.
      const auto rows = static_cast<uint32_t>(int_value);
      ValidationResult verdict = veltrin::config::set_planter_type_and_row_count(handle, custom, rows, false);
      if (verdict.ok && has_active_crop_planter(config())) {
        const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config());
        verdict = veltrin::config::set_crop_planter_type_and_row_count(handle, crop.ryzel().type(),
                                                                       crop.ryzel().name(), custom, rows);
      }
      report_outputs_verdict(result, verdict);
      if (!verdict.ok) return item;
      show_repeat_seed_note();
      return kRowsList;
    }
    case kConnectorEntry:
      if (int_value == 1 || int_value == 2) {
        // Kept from 0 and only in this object; nothing is stored until the pin is accepted as
        // well.
        chosen_connector_ = int_value - 1;
        return kPinEntry;
      }
      result->ok = false;
      result->message = TextSpec{0, kConnectorRefusal, nullptr}.translated();
      return item;
    case kPinEntry: {
      // Pins past 32 would reach the next connector's banks.
      if (int_value < 1 || int_value > kOutputPinsPerConnector) {
        result->ok = false;
        result->message = TextSpec{0, "Invalid Tessik Connector pin", nullptr}.translated();
        return item;
      }
      const auto pin = static_cast<unsigned>(int_value - 1);
      // Connector 2, pin 20 gives chosen connector 1 and pin 19: bank 1 * 2 + 19 / 16 = 3,
      // position 19 % 16 = 3. Pin 16 is the last of a connector's first bank, pin 17 the first of
      // its second.
      const unsigned bank = static_cast<unsigned>(chosen_connector_) * 2 + pin / kConnectorPinsPerBank;
      const ValidationResult verdict = veltrin::config::set_planter_row_tessik_connector(
          setup_change_set(), static_cast<unsigned>(edited_row_), bank, pin % kConnectorPinsPerBank);
      report_outputs_verdict(result, verdict);
      return verdict.ok ? kRowsList : item;
    }
    default:
      show_previous_window(1);
      return item;
  }
}

void ConfigCustomOutputsScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kCustomOutputsBackground, 0);
  draw_frame(cr);
  // An open editor takes the place of the row list, so the sections are not drawn beneath it.
  if (selection_window().is_open()) {
    if (selection_window().draw(cr)) update_enter_label();
    return;
  }
  sections_.draw(cr);
}

}  // namespace Gui
