// The field setup screen's editors: the field list, the tillage list, the
// text and number entries, what a choice or an entered value changes in
// the store, and Back with the check before leaving.
#include <gtk/gtk.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/cff/operations/cff_field_ops.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/crops/active_crop.h"
#include "config/crops/hybrid_labels.h"
#include "debuglog/debug_log.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/data_management/field/config_field_tank_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "util/string_printf.h"

namespace Gui {

namespace {

// The three lengths are the limits open_text hands to the keyboard entry. The number pad gets -1
// instead, so the number entries pass no limit of their own.
constexpr int kFieldNameLength = 30;
constexpr int kFieldNumberLength = 9;
constexpr int kTillageLength = 20;
// Index of "Other" in kTillageNames. The rows before it are stored by their name, while this row
// leads to the free text entry, so a tillage name added to the array belongs before "Other" and
// this index must move with it.
constexpr int kOtherTillageRow = 4;
// Turns the stored field size into the figure shown in metric mode: 80 * 0.404685642 = 32.37,
// which the entry shows as "32.4".
constexpr double kHectaresPerAcre = 0.404685642;
// apply_value turns this exact text into an empty string, so the row's label never reaches the
// store as a value.
constexpr char kNoneRow[] = "** None **";
// The field list leaves the top row to the "Client" and "Farm" buttons.
constexpr Rect kFieldListRect{1, 51 + 96, 538, 428 - 96};
// The prescription lists leave the bottom row to the attribute buttons.
constexpr Rect kPrescriptionListRect{1, 51, 538, 428 - 64};
constexpr int kTwoTankHybridsWindow = 18;
constexpr std::array<const char*, 5> kTillageNames = {"Conventional", "No-Till", "Strip-Till", "Vertical", "Other"};

const char* name_required() { return TextSpec{0, "A unique field name is required.", nullptr}.translated(); }

// The value is what item_value() gives back for the row later. The field list relies on this, as
// its values are indexes into listed_uuids_.
void add_row(SelectionWindow& editor, int value, const char* text) {
  editor.add_item(value, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

}  // namespace

// The item is the number under which apply_value handles the entered text, so it must be the one
// whose stored value is passed as the starting text.
void ConfigFieldScreen::open_text(int item, const char* title, int max_length, const std::string& text) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kKeyboard, TextSpec{0, title, nullptr}.translated(), -1, -1);
  editor.set_edit_text(max_length, text.c_str());
}

void ConfigFieldScreen::open_number(int item, const char* title, const std::string& text) {
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kNumberPad, TextSpec{0, title, nullptr}.translated(), -1, -1);
  editor.set_edit_text(-1, text.c_str());
}

// Lists the fields of the selected client and farm, and opens window 51, the one behind the
// "Client" button, when there is no farm to list. Each row's value is its index in listed_uuids_,
// which is how apply_choice gets from a tapped row to a field.
void ConfigFieldScreen::fill_field_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kSelectField, selection_mode::kGrid, TextSpec{0, "Select Field", nullptr}.translated(), -1, -1);
  // Cleared before the early returns, so that a list left empty holds no uuids of a farm shown
  // earlier.
  listed_uuids_.clear();
  const std::string client = selection().client().name();
  const std::string farm = selection().farm().name();
  if (client.empty() || farm.empty()) {
    show_window(51, 0, 0, 1, -1);
    return;
  }
  const veltrin::protobuf::ClientFarmFieldConfig view = FieldConfig::farm_fields_view(&client, &farm);
  // The loop below reads client(0) and farm(0), which may be indexed only when the view holds at
  // least one of each.
  if (view.client_size() == 0 || view.client(0).farm_size() == 0) {
    show_window(51, 0, 0, 1, -1);
    return;
  }
  bool chosen = false;
  int active_row = -1;
  for (const veltrin::protobuf::FieldConfig& field : view.client(0).farm(0).field()) {
    if (field.name().empty()) continue;
    // The index counts the listed fields, not the fields of the farm, because nameless ones are
    // skipped. With the names "", "North" and "South", North gets 0 and South 1, matching their
    // places in listed_uuids_.
    const int row = static_cast<int>(listed_uuids_.size());
    add_row(editor, row, field.name().c_str());
    listed_uuids_.push_back(field.uuid());
    // The field this screen shows takes the mark. The field flagged as selected in the store is
    // remembered only as a fallback.
    if (field.uuid() == field_uuid()) {
      editor.select_last();
      chosen = true;
    }
    if (field.selected()) active_row = row;
  }
  // Reached without a mark when the screen's field is not among the listed ones, for instance
  // because it belongs to another farm.
  if (!chosen && active_row >= 0) editor.select_row(active_row);
}

// Marks the row whose translated name equals the stored tillage. apply_choice stores that same
// translated name, so a text saved under a language with other wording counts as "Other" here.
void ConfigFieldScreen::open_tillage_list() {
  SelectionWindow& editor = selection_window();
  editor.open(kTillageList, selection_mode::kGrid, TextSpec{0, "Field Tillage", nullptr}.translated(), -1, -1);
  const std::string& current = selection().field().tillage();
  // Starting at "Other" covers each tillage that matches none of the fixed names, the empty one
  // included.
  int chosen = kOtherTillageRow;
  for (int row = 0; row < static_cast<int>(kTillageNames.size()); ++row) {
    const char* name = TextSpec{0, kTillageNames[static_cast<std::size_t>(row)], nullptr}.translated();
    add_row(editor, row, name);
    if (row < kOtherTillageRow && current == name) chosen = row;
  }
  editor.select_row(chosen);
}

// Sets up the selection window for an item, with its starting value taken from the selected field.
// The window gets its rectangle from init() first; the case then opens it in the mode the item
// needs. The sub number matters only to the file and attribute lists, which take from it what to
// mark or which motor and tank to edit.
void ConfigFieldScreen::open_editor(int item, int sub) {
  SelectionWindow& editor = selection_window();
  // The test relies on the order of the item numbers: everything from kPrescriptionFiles to
  // kInsecticideAttribute gets the smaller rectangle. apply_choice uses the same range, so an item
  // placed between them is treated as a prescription list in both places.
  const bool prescription = item >= kPrescriptionFiles && item <= kInsecticideAttribute;
  editor.init(window_id(), drawing_area(),
              item == kSelectField ? kFieldListRect : (prescription ? kPrescriptionListRect : kEditorRect));
  const veltrin::protobuf::FieldConfig& field = selection().field();
  std::string value;
  switch (item) {
    case kSelectField:
      fill_field_list();
      break;
    case kNewFieldName:
      open_text(item, "New Field Name", kFieldNameLength, "");
      break;
    case kFieldName:
      open_text(item, "Field Name", kFieldNameLength, field.name());
      break;
    case kFieldSize:
      string_printf(&value, "%.1lf", metric_ ? field.size() * kHectaresPerAcre : field.size());
      open_number(item, "Field Size", value);
      break;
    case kTillageList:
      open_tillage_list();
      break;
    case kTillageText:
      open_text(item, "Field Tillage", kTillageLength, field.tillage());
      break;
    case kFieldNumber:
      open_text(item, "Field Number", kFieldNumberLength, field.number());
      break;
    case kEntranceLongitude:
      // Five decimals are steps of about 1.1 m in latitude. A stored -93.123456 comes up as
      // "-93.12346".
      string_printf(&value, "%.5lf", field.entrance_longitude());
      open_number(item, "Field Entrance Longitude", value);
      break;
    case kEntranceLatitude:
      string_printf(&value, "%.5lf", field.entrance_latitude());
      open_number(item, "Field Entrance Latitude", value);
      break;
    case kPrescriptionFiles:
      open_file_list(item, sub);
      break;
    case kBoundaryFiles:
    case kKDoseFiles:
    case kInsecticideFiles:
      open_file_list(item, sub);
      break;
    case kBoundaryAttribute:
    case kKDoseAttribute:
    case kInsecticideAttribute:
      open_product_attribute_list(item, sub);
      break;
    case kSeedAttributeAll:
    case kSeedAttributeMotor:
    case kLiquidAttributeAll:
    case kLiquidAttributeMotor:
      open_attribute_list(item, sub);
      break;
    case kTankSummary:
      // The summary has nothing to pick or type, so the selection window is opened in closed mode
      // under this item.
      editor.open(kTankSummary, selection_mode::kClosed, nullptr, -1, -1);
      fill_tank_summary();
      break;
    default:
      // Items without an editor end up as the main view. Reloading the attributes here overwrites
      // motor_attributes_ with the stored field's, so choices from a walk through the lists that
      // were not submitted are dropped.
      editor.open(kMainView, selection_mode::kClosed, nullptr, -1, -1);
      reload_motor_attributes();
      reload_product_attributes();
      fill_seeding_panel();
      fill_product_panels();
      break;
  }
  apply_visibility();
  update_enter_label();
}

// Handles a tapped list row when row is 0 or more, and otherwise a button. The result is the item
// to go on with: the same item to stay, or another one. Branches whose helper may call select_item
// itself return current_item(), so that the result agrees with the switch already made.
int ConfigFieldScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index, EditResult*) {
  if (row >= 0) {
    if (item == kSelectField) {
      const int index = selection_window().item_value(row);
      // Guards the lookup below against a row whose value is no index into the current list.
      if (index < 0 || index >= static_cast<int>(listed_uuids_.size())) return item;
      const std::string uuid = listed_uuids_[static_cast<std::size_t>(index)];
      // The current field is set by a direct call, not by a submitted operation, so its failure is
      // known at once and keeps the field list open.
      if (!FieldConfig::set_current_field_locked(&uuid)) return kSelectField;
      activate_after_pick_ = false;
      // A pick replaces any earlier request for a new field, so the refusal flag of that creation
      // is let go.
      creation_refused_.reset();
      if (uuid == field_uuid()) {
        // Picking the field already on the screen changes nothing, so no earlier uuid is kept. For
        // another field, shown_at_pick_ holds the uuid the screen showed at the moment of the
        // pick.
        shown_at_pick_.reset();
      } else {
        shown_at_pick_ = field_uuid();
      }
      return kMainView;
    }
    if (item >= kPrescriptionFiles && item <= kInsecticideAttribute) {
      // A tap only marks the row in these lists. The marked file or attribute takes effect when
      // apply_value passes it to accept_prescription_value or accept_product_value.
      selection_window().select_row(row);
      return item;
    }
    if (item == kTillageList) {
      // Row 4, "Other", stores nothing yet and goes on to the keyboard entry, whose text
      // apply_value stores.
      if (row >= kOtherTillageRow) return kTillageText;
      const std::string uuid = field_uuid();
      const std::string name = TextSpec{0, kTillageNames[static_cast<std::size_t>(row)], nullptr}.translated();
      // The operation holds its own copies of the uuid and the name, so it writes to the field
      // shown at the tap even if the selection changes before it runs.
      submit_field_store_operation(
          [uuid, name](std::string* error) { return FieldConfig::set_field_tillage(uuid, name.c_str(), error); });
      return kMainView;
    }
    return item;
  }
  switch (button_index) {
    case kClientButton:
      show_window(51, 0, 0, 1, -1);
      return item;
    case kFarmButton:
      show_window(50, 0, 0, 1, -1);
      return item;
    case kClientFarmButton:
      post_question(kMoveTag,
                    "You are about to MOVE the stored data for this field to another client or farm.  Would you "
                    "like to proceed with moving this farm?");
      break;
    case kFieldNameButton:
      post_question(kNameTag, "Do you want to EDIT this field name?  Select No to select another field.");
      break;
    case kNumberButton:
      post_question(kNumberTag, "Do you want to CHANGE the field number for this field?");
      break;
    case kPrescriptionButton:
      press_prescription();
      return current_item();
    case kSeedingPanel:
      press_seeding_panel();
      return current_item();
    case kInsecticideButton:
    case kInsecticidePanel:
      press_insecticide(button_index == kInsecticidePanel);
      return current_item();
    case kKDoseButton:
    case kKDosePanel:
      press_kdose(button_index == kKDosePanel);
      return current_item();
    case kBoundaryButton:
      press_boundary();
      return current_item();
    case kTank1Button:
    case kTank0Button:
      // In two-tank mode open_attribute_list turns -1 into tank 1 and -2 into tank 0, which is why
      // the Tank 1 button sends the -1.
      if (item != kSeedAttributeAll) select_item(kSeedAttributeAll, button_index == kTank1Button ? -1 : -2, 1);
      return current_item();
    case kStandardPolygonButton:
    case kExteriorPolygonButton:
      set_polygon_mode(item, button_index == kExteriorPolygonButton ? 1 : 0);
      return current_item();
    case kSingleAttributeButton:
    case kPerMotorButton:
      // Must be set before begin_attribute_editing, which reads it to choose between one list for
      // all motors and the walk motor by motor.
      per_motor_ = button_index == kPerMotorButton;
      begin_attribute_editing();
      return current_item();
    default:
      break;
  }
  // Reached by the buttons that post a question and by those without a case of their own. A
  // negative index means neither a row nor a button, so nothing is redrawn.
  if (button_index >= 0) {
    if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
    update_enter_label();
  }
  return item;
}

// Takes an entered value, submits the store operation for it and returns the item to show next. A
// refused value sets result->ok to false with a message and returns the same item, which leaves
// the entry open. The text must not be null, since a std::string is built from it straight away.
int ConfigFieldScreen::apply_value(int item, const char* text, int, double double_value, EditResult* result) {
  const std::string entered = std::string(text) == kNoneRow ? std::string() : std::string(text);
  const std::string uuid = field_uuid();
  switch (item) {
    case kSelectField:
      // Entering from the field list, instead of tapping a row, asks for the name of a new field.
      return kNewFieldName;
    case kNewFieldName: {
      // Both name entries refuse an empty name here, before anything is submitted. Whether the
      // name is unique is not checked at this point.
      if (entered.empty()) {
        result->ok = false;
        result->message = name_required();
        return item;
      }
      const std::string client = selection().client().name();
      const std::string farm = selection().farm().name();
      // The new field shows once the store's record of it comes.
      auto refused = std::make_shared<std::atomic<bool>>(false);
      // The creation's outcome comes after this method has returned, so the callback and the
      // screen share one flag. It is atomic because the callback need not run on the thread that
      // reads it, and the shared pointer keeps it alive for whichever side is last.
      submit_field_store_operation(
          [client, farm, entered](std::string* error) {
            return FieldConfig::create_field(client.c_str(), farm.c_str(), entered.c_str(), error);
          },
          [refused](int32_t created) {
            if (created != 1) refused->store(true);
          });
      // As after a pick, the uuid shown until now is kept, because the new field's uuid is not
      // known yet.
      shown_at_pick_ = uuid;
      activate_after_pick_ = false;
      creation_refused_ = std::move(refused);
      return kMainView;
    }
    case kFieldName:
      if (entered.empty()) {
        result->ok = false;
        result->message = name_required();
        return item;
      }
      submit_field_store_operation(
          [uuid, entered](std::string* error) { return FieldConfig::set_field_name(uuid, entered.c_str(), error); });
      return kMainView;
    case kFieldSize:
      submit_field_store_operation(
          [uuid, entered](std::string* error) { return FieldConfig::set_field_size(uuid, entered.c_str(), error); });
      return kMainView;
    case kTillageText:
      submit_field_store_operation(
          [uuid, entered](std::string* error) { return FieldConfig::set_field_tillage(uuid, entered.c_str(), error); });
      return kMainView;
    case kFieldNumber:
      submit_field_store_operation(
          [uuid, entered](std::string* error) { return FieldConfig::set_field_number(uuid, entered.c_str(), error); });
      return kMainView;
    case kEntranceLongitude:
      submit_field_store_operation([uuid, double_value](std::string* error) {
        return FieldConfig::set_field_entrance_longitude(uuid, double_value, error);
      });
      return kMainView;
    case kEntranceLatitude:
      submit_field_store_operation([uuid, double_value](std::string* error) {
        return FieldConfig::set_field_entrance_latitude(uuid, double_value, error);
      });
      // The entrance is entered in two steps, latitude first and then longitude. Each is stored by
      // its own operation, so going Back from the longitude keeps the latitude already submitted.
      return kEntranceLongitude;
    case kPrescriptionFiles:
    case kSeedAttributeAll:
    case kSeedAttributeMotor:
    case kLiquidAttributeAll:
    case kLiquidAttributeMotor:
      // The raw text is passed on, since accept_prescription_value does its own change from the
      // "** None **" row to an empty attribute.
      return accept_prescription_value(item, text, result);
    case kBoundaryFiles:
    case kBoundaryAttribute:
    case kKDoseFiles:
    case kKDoseAttribute:
    case kInsecticideFiles:
    case kInsecticideAttribute:
      return accept_product_value(item, text);
    default:
      return item;
  }
}

void ConfigFieldScreen::back() {
  // Each of the two returns true once it has made the move itself. Only items that neither of them
  // handles reach the switch.
  if (back_from_prescription() || back_from_products()) return;
  switch (current_item()) {
    case kMainView:
      confirm_leave([](int answer) {
        if (answer == 1) show_previous_window(1);
      });
      return;
    case kSelectField:
      show_previous_window(1);
      return;
    case kTillageText:
      select_item(kTillageList, -1, 0);
      return;
    case kEntranceLongitude:
      select_item(kEntranceLatitude, -1, 0);
      return;
    default:
      // The remaining entries return to the main view, and what was typed in them is not
      // submitted.
      select_item(kMainView, -1, 0);
      return;
  }
}

// Calls proceed with 1 when the screen may be left, at once or from a popup's answer. The unsaved
// warning hands proceed over as the popup's callback, so it also gets the answer for "Cancel"; a
// caller must therefore test for 1, as back() does.
void ConfigFieldScreen::confirm_leave(std::function<void(int)> proceed) {
  if (!two_tank()) {
    proceed(1);
    return;
  }
  const bool changed = tank_attributes_changed();
  if (opt::d_window != 0)
    debug_printf(DLOG_TS "CFS: Checking for changes (changed=%d, saved=%d)\n", get_current_time_us(), changed ? 1 : 0,
                 saved_ ? 1 : 0);
  // Unsaved changes come first. If the user proceeds from this warning, the check for tanks
  // without a hybrid below is not made.
  if (changed && !saved_) {
    Popup popup;
    popup.set_text(
        TextSpec{0, "Warning: The prescription has not been saved. Are you sure you wish to continue?", nullptr});
    popup.set_buttons(TextSpec{0, "Proceed", nullptr}, TextSpec{0, "Cancel", nullptr}, TextArg());
    popup.callback = std::move(proceed);
    popup.post();
    return;
  }
  const veltrin::config::PlanterConfig& config =
      data() ? data()->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config);
  const bool corn = crop.has_ryzel() && veltrin::config::is_corn_crop_type(crop.ryzel().type());
  // Asks about the first tank that some motor has an attribute for while the tank has no hybrid.
  // Tank 1 is looked at only when tank 0 raises no question, so one call posts at most one popup.
  for (int tank : {0, 1}) {
    bool has_attribute = false;
    for (const auto& [motor, tanks] : motor_attributes_)
      has_attribute = has_attribute || !tanks[static_cast<std::size_t>(tank)].empty();
    if (!has_attribute || !tank_hybrids(config, tank).empty()) continue;
    Popup popup;
    popup.set_text(TextArg(with_texts("Warning: The %s tank does not have a %s assigned. Would you like to assign "
                                      "one now?",
                                      veltrin::config::tank_name(tank),
                                      TextSpec{0, corn ? "hybrid" : "variety", nullptr}.translated())
                               .c_str()));
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    // "Yes" opens the hybrids window and does not call proceed, so the leave is given up. Other
    // answers count as consent, and proceed gets 1 whatever their number is.
    popup.callback = [proceed = std::move(proceed)](int answer) {
      if (answer == 1) {
        show_window(kTwoTankHybridsWindow, -1, -1, 1, -1);
      } else {
        proceed(1);
      }
    };
    popup.post();
    // The loop must end here, because proceed has been moved into the popup and calling the
    // emptied function later would throw.
    return;
  }
  proceed(1);
}

}  // namespace Gui
