// The field setup screen's seeding prescription: the prescription file
// list, the attribute lists for all seed or liquid motors or motor by
// motor, the walk through the motors, the liquid prescription scale and the
// store operation that saves the motors' attributes and then tells how many
// zones of them hold no number.
#include <gtk/gtk.h>

#include <memory>
#include <set>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_prescription_setters.h"
#include "config/cff/prescriptions/cff_attributes.h"
#include "config/cff/prescriptions/cff_fendrix_script.h"
#include "config/change_set/change_set.h"
#include "config/drives/drive_sections.h"
#include "config/edits/rates/variable_rate_edits.h"
#include "config/field_data/fendrix_map_path.h"
#include "config/field_data/field_map_folder.h"
#include "config/planter/row_rules.h"
#include "debuglog/debug_log.h"
#include "geo/prescription/input_map.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "mapping/maps/fendrix_map.h"
#include "options/options.h"
#include "platform/clock.h"
#include "util/format_check.h"

namespace Gui {

namespace {

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;

// Slots from here on are counted from 1 again in the titles, and liquid_motor never accepts them.
constexpr int kSerialMotorFirst = 6;
// Row text for no attribute; accept_prescription_value compares with it and stores an empty string
// instead.
constexpr char kAttributeNoneRow[] = "** None **";

void add_list_row(SelectionWindow& editor, int value, const char* text) {
  editor.add_item(value, text, nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
}

// The part of a source reference after its last "/".
std::string shown_source(const std::string& reference) {
  // A reference such as "a/b/north.shp" is shown as "north.shp", and one without a slash as it
  // stands. Only the shown text is shortened: the full reference stays in file_list_.
  const std::size_t slash = reference.rfind('/');
  return slash == std::string::npos ? reference : reference.substr(slash + 1);
}

// The translated title with the motor's number in place of its "%d".
std::string motor_title(const char* seeding_format, const char* serial_format, int motor) {
  // Slot 2 gives "Motor 3" by the seeding format, and slot 7 gives "Motor S2" by the serial one,
  // as 7 - 6 + 1 = 2. The number is put in by search and replace, so a translation without "%d" is
  // shown unchanged.
  const bool serial = motor >= kSerialMotorFirst;
  std::string title = TextSpec{0, serial ? serial_format : seeding_format, nullptr}.translated();
  const std::size_t at = title.find("%d");
  if (at != std::string::npos) title.replace(at, 2, std::to_string(serial ? motor - kSerialMotorFirst + 1 : motor + 1));
  return title;
}

// After a saved assignment, on the manager's thread: how many zones of each
// attribute followed hold no number, each read as 0.
void tell_zones_without_number(const std::string& file, bool metric, const std::string& folder,
                               const std::set<std::string>& attributes) {
  veltrin::mapping::FendrixMap map;
  // The map is loaded again from the file, apart from the screen's own lists. If that fails
  // nothing is told, since the assignment itself has already been saved.
  if (attributes.empty() || !map.load(file, metric, folder, nullptr)) return;
  for (const std::string& attribute : attributes) {
    const int32_t zones = map.input_map()->zones_without_number(attribute);
    if (zones == 0) continue;
    post_field_notice(format_with_text_and_number(
        TextSpec{0, "The attribute %s holds no number in %d zones of the prescription; they are read as 0.", nullptr},
        attribute.c_str(), zones));
  }
}

// The attributes the motors follow, each once.
std::set<std::string> followed_attributes(const FieldConfig::MotorAttributes& motors) {
  // Empty attributes are left out and the set drops repeats, so motors with {"Rate", ""} and
  // {"Rate", "Pop"} give "Pop" and "Rate", with at most one notice for each.
  std::set<std::string> followed;
  for (const auto& [motor, tanks] : motors) {
    for (const std::string& attribute : tanks) {
      if (!attribute.empty()) followed.insert(attribute);
    }
  }
  return followed;
}

// The refusal handler is set before the edit is made, so that a refused commit is shown as well.
// The returned verdict covers the edit itself, and finish_liquid acts on it.
veltrin::config::ValidationResult reset_liquid_scale() {
  const ChangeSet<CTPlanterConfig> handle;
  handle.on_commit(show_refused_commit());
  return veltrin::config::set_variable_rate_liquid_prescription_scale(handle);
}

}  // namespace

// False while there is no GUI data, as are the motor tests below.
bool ConfigFieldScreen::sidedress() const { return data() && data()->system_mode_is_2(); }

bool ConfigFieldScreen::motor_exists(int slot) const {
  return data() && veltrin::config::is_drive_enabled(data()->config().config, slot);
}

// No slot counts as a seeding motor in sidedress mode, so the walks that look for one find -1
// there and turn to the liquid motors.
bool ConfigFieldScreen::seed_motor(int slot) const {
  return data() && !sidedress() && veltrin::config::is_seeding_drive(data()->config().config, slot);
}

// A slot from kSerialMotorFirst on is refused before the drive is looked at, whatever its kind.
bool ConfigFieldScreen::liquid_motor(int slot) const {
  return data() && slot < kSerialMotorFirst &&
         veltrin::config::is_liquid_or_granular_drive(data()->config().config, slot);
}

// Finds the next motor of the kind after slot, or -1. Starting from -1 includes slot 0: with
// liquid motors in slots 2 and 4, the calls from -1, 2 and 4 give 2, 4 and -1.
int ConfigFieldScreen::next_motor(int slot, bool liquid) const {
  for (int m = slot + 1; m < kMotorSlots; ++m) {
    if (liquid ? liquid_motor(m) : seed_motor(m)) return m;
  }
  return -1;
}

// The mirror of next_motor for going Back. Starting from kMotorSlots gives the last motor of the
// kind.
int ConfigFieldScreen::previous_motor(int slot, bool liquid) const {
  for (int m = slot - 1; m >= 0; --m) {
    if (liquid ? liquid_motor(m) : seed_motor(m)) return m;
  }
  return -1;
}

std::string ConfigFieldScreen::field_folder() const {
  std::string folder;
  // On failure the folder is emptied, so callers get either a complete path or an empty string,
  // not a half-filled one.
  if (!FieldConfig::field_map_directory(selection().field(), &folder, nullptr)) folder.clear();
  return folder;
}

// Fills motor_attributes_ from the stored field, with tank 0 and tank 1 as entries 0 and 1 of each
// slot. Choices made in the lists but not submitted are overwritten.
void ConfigFieldScreen::reload_motor_attributes() {
  const veltrin::protobuf::FieldConfig& field = selection().field();
  for (uint32_t motor = 0; motor < kMotorSlots; ++motor) {
    motor_attributes_[motor] = {FieldConfig::prescription_attribute_for_tank(field, motor, 0),
                                FieldConfig::prescription_attribute_for_tank(field, motor, 1)};
  }
}

void ConfigFieldScreen::press_prescription() {
  // An assigned Fendrix has to be removed first, so the file list does not open while the question
  // is unanswered.
  if (FieldConfig::cff_field_has_fendrix_script(selection().field())) {
    post_question(kFendrixTag, "A Fendrix is assigned to this field. Are you sure you wish to remove it?");
    return;
  }
  select_item(kPrescriptionFiles, -1, 1);
}

// Goes straight to the attributes of the file already stored, without the file list. It has to set
// selected_file_ itself, because the attribute lists load whatever file is named there.
void ConfigFieldScreen::press_seeding_panel() {
  selected_file_ = selection().field().prescription_name();
  if (selected_file_.empty()) {
    post_field_notice(
        TextSpec{0, "A prescription must be loaded before attributes can be assigned.", nullptr}.translated());
    return;
  }
  // 0 records that the walk did not start in the file list, so Back from the first list or the
  // tank summary returns to the main view.
  list_origin_ = 0;
  if (two_tank()) {
    select_item(kTankSummary, -1, 1);
  } else {
    select_item(sidedress() ? kLiquidAttributeAll : kSeedAttributeAll, -1, 1);
  }
}

// One method serves the four kinds of file, which differ in title, "None" row and stored name.
// Each row's value is its index in file_list_, so the member must stay unchanged until the choice
// has been accepted.
void ConfigFieldScreen::open_file_list(int item, int sub) {
  const veltrin::protobuf::FieldConfig& field = selection().field();
  const char* title = "Select Prescription File";
  const char* none_row = "** None ** (No Prescription Map)";
  std::string stored = sidedress() ? field.sidedress_prescription_name() : field.prescription_name();
  if (item == kBoundaryFiles) {
    title = "Select Boundary File";
    none_row = "** None ** (No Boundary File)";
    stored = sidedress() ? field.sidedress_boundary_name() : field.boundary_name();
  } else if (item == kKDoseFiles) {
    title = "Select kDose HD Prescription File";
    none_row = "** None ** (No kDose HD Prescription Map)";
    stored = field.kdose_prescription_name();
  } else if (item == kInsecticideFiles) {
    title = "Select kRotor Insecticide Prescription File";
    none_row = "** None ** (No kRotor Insecticide Prescription Map)";
    stored = field.insecticide_prescription_name();
  }
  SelectionWindow& editor = selection_window();
  editor.open(item, selection_mode::kList, TextSpec{0, title, nullptr}.translated(), -1, -1);
  // Sub 1 is used when coming back from a later step and marks the file chosen in this walk, which
  // may not be stored yet. Other values mark the file stored for the field.
  const std::string current = sub == 1 ? selected_file_ : stored;
  file_list_ = FieldConfig::list_fendrix_maps(field_folder());
  const std::string none = TextSpec{0, "None", nullptr}.translated();
  for (int row = 0; row < static_cast<int>(file_list_.size()); ++row) {
    const std::string& entry = file_list_[static_cast<std::size_t>(row)];
    // accept_prescription_value takes index 0 as "no file", so it counts on the translated "None"
    // being the first entry of the list.
    const bool is_none = entry == none;
    // Skipped entries keep their index. From "None", "a.xml" and "b.shp" the boundary list shows
    // two rows with the values 0 and 2, which still point to the right entries.
    if (item == kBoundaryFiles && entry.size() >= 4 && entry.compare(entry.size() - 4, 4, ".xml") == 0) continue;
    const std::string text = is_none ? TextSpec{0, none_row, nullptr}.translated() : shown_source(entry);
    add_list_row(editor, row, text.c_str());
    // An empty current name means that no file is assigned, which is what the "None" row stands
    // for.
    if (is_none ? current.empty() : entry == current) editor.select_last();
  }
}

// Adds a "None" row and one row for each attribute of the selected file. The result counts the
// attributes alone: a file with two gives three rows and the result 2. It is 0, with no rows
// added, when the file fails to load or has no attributes.
int ConfigFieldScreen::add_attribute_rows(const std::string& current) {
  veltrin::mapping::FendrixMap map;
  std::string error;
  if (!map.load(selected_file_, metric_, field_folder(), &error)) {
    if (!error.empty()) post_field_notice(error);
    debug_printf(DLOG_TS "error parsing prescription file %s\n", get_current_time_us(), selected_file_.c_str());
    return 0;
  }
  if (map.attributes().empty()) return 0;
  SelectionWindow& editor = selection_window();
  add_list_row(editor, 0, kAttributeNoneRow);
  if (current.empty()) editor.select_last();
  // Value 0 belongs to the "None" row, so the attributes start at 1.
  int row = 1;
  for (const std::string& name : map.attributes()) {
    add_list_row(editor, row++, name.c_str());
    if (!current.empty() && name == current) editor.select_last();
  }
  return static_cast<int>(map.attributes().size());
}

// Opens the attribute list for all motors of a kind or for one motor, and sets current_motor_ and
// current_tank_, which accept_prescription_value then writes to. If the file offers no attributes,
// it falls back to the file list.
void ConfigFieldScreen::open_attribute_list(int item, int sub) {
  const bool liquid = item == kLiquidAttributeAll || item == kLiquidAttributeMotor;
  const bool one_motor = item == kSeedAttributeMotor || item == kLiquidAttributeMotor;
  // For one motor, sub packs slot and tank as 2 * slot + tank: 7 is slot 3, tank 1. A sub outside
  // that range leaves the current motor and tank as they were.
  if (one_motor && sub >= 0 && sub <= 2 * kMotorSlots - 1) {
    current_motor_ = sub / 2;
    current_tank_ = sub % 2;
  } else if (!one_motor) {
    // Sub -1 edits tank 0 (tank 1 in two-tank mode), -2 the other tank.
    current_motor_ = -1;
    // The remainder keeps the sign of a negative number in C++, so 2 is added before the second
    // remainder: sub 0 would otherwise give -1 and not 1. Sub -1 gives (0 + 2) % 2 = 0 and sub -2
    // gives (1 + 2) % 2 = 1.
    const int tank = ((-1 - sub) % 2 + 2) % 2;
    current_tank_ = two_tank() ? 1 - tank : tank;
  }
  const veltrin::protobuf::FieldConfig& field = selection().field();
  std::string title;
  if (item == kSeedAttributeAll) {
    title = TextSpec{0, "Select Seeding Prescription Attribute", nullptr}.translated();
  } else if (item == kLiquidAttributeAll) {
    title = TextSpec{0, "Select Liquid Prescription Attribute", nullptr}.translated();
  } else if (liquid) {
    title = motor_title("Select Liquid Prescription Attribute - Motor %d",
                        "Select Liquid Prescription Attribute - Motor %d", current_motor_);
  } else {
    title = motor_title("Select Seeding Prescription Attribute - Motor %d",
                        "Select Seeding Prescription Attribute - Motor S%d", current_motor_);
  }
  std::string current;
  if (item == kLiquidAttributeAll && sidedress()) {
    // The stored attribute is marked only when the open file is the stored one, as it belongs to
    // that file. For another file current stays empty and "None" is marked.
    if (field.sidedress_prescription_name() == selected_file_) current = field.sidedress_prescription_attribute();
  } else if (field.prescription_name() == selected_file_) {
    // In a list for all motors the first motor of the kind speaks for the rest. With no such motor
    // the result is -1, which must not reach the unsigned cast below.
    const int motor = one_motor ? current_motor_ : next_motor(-1, liquid);
    if (motor >= 0)
      current = FieldConfig::prescription_attribute_for_tank(field, static_cast<unsigned>(motor),
                                                             static_cast<unsigned>(current_tank_));
  }
  selection_window().open(item, selection_mode::kList, title.c_str(), -1, -1);
  if (add_attribute_rows(current) == 0) {
    post_field_notice(TextSpec{0,
                               "Error, no attributes to map. At least one attribute is required for prescription "
                               "files.",
                               nullptr}
                          .translated());
    debug_printf(DLOG_TS "no attributes found for prescription file, %s\n", get_current_time_us(),
                 field.prescription_name().c_str());
    // Sub 1 marks the file that was just tried, so the user can choose another from there.
    open_file_list(kPrescriptionFiles, 1);
  }
}

// Starts the walk after a file was chosen or the single or per-motor button was pressed. Sidedress
// mode always uses the one liquid list, even when per_motor_ is set.
void ConfigFieldScreen::begin_attribute_editing() {
  if (sidedress() || !per_motor_) {
    select_item(sidedress() ? kLiquidAttributeAll : kSeedAttributeAll, -1, 1);
    return;
  }
  // Seeding motors come before liquid ones. Sub 2 * slot opens a motor at tank 0. With neither
  // kind present no item is selected and the current one stays.
  const int seed = next_motor(-1, false);
  if (seed >= 0) {
    if (opt::d_window != 0)
      debug_printf(DLOG_TS "CFS: Begin edit seeding motor %d tank 0\n", get_current_time_us(), seed);
    select_item(kSeedAttributeMotor, 2 * seed, 1);
    return;
  }
  const int liquid = next_motor(-1, true);
  if (liquid >= 0) {
    if (opt::d_window != 0) debug_printf(DLOG_TS "CFS: Begin edit liquid motor %d\n", get_current_time_us(), liquid);
    select_item(kLiquidAttributeMotor, 2 * liquid, 1);
  }
}

// Ends a walk that included liquid motors. The prescription scale is reset before the save, and a
// refusal stops the save: the callers then return the same item, so the list stays open with the
// message.
bool ConfigFieldScreen::finish_liquid(EditResult* result) {
  const veltrin::config::ValidationResult verdict = reset_liquid_scale();
  if (!verdict.ok) {
    result->ok = false;
    result->message = verdict.message;
    return false;
  }
  save_motor_attributes();
  return true;
}

// Submits the attributes gathered in motor_attributes_ together with the selected file. Everything
// the operation and its callback need is copied first, so both work on the field and file of this
// moment even if the screen moves on meanwhile.
void ConfigFieldScreen::save_motor_attributes() {
  if (opt::d_window != 0) debug_printf(DLOG_TS "CFS: Saving motor attributes\n", get_current_time_us());
  const std::string uuid = field_uuid();
  const std::string file = selected_file_;
  const bool metric = metric_;
  const std::string folder = field_folder();
  if (sidedress()) {
    // The attribute of the first liquid motor: the motor slot 1 need not be one.
    const int liquid = next_motor(-1, true);
    const std::string attribute = liquid >= 0 ? motor_attributes_[static_cast<uint32_t>(liquid)][0] : std::string();
    const std::set<std::string> followed = attribute.empty() ? std::set<std::string>{} : std::set{attribute};
    submit_field_store_operation(
        [uuid, file, attribute](std::string* error) {
          return FieldConfig::set_field_sidedress_prescription(uuid, file, attribute, error);
        },
        [file, metric, folder, followed](int32_t result) {
          // A result of 1 means that the assignment was saved. Zones are counted only then,
          // because a notice about an assignment that failed would mislead.
          if (result == 1) tell_zones_without_number(file, metric, folder, followed);
        });
    return;
  }
  const FieldConfig::MotorAttributes attributes = motor_attributes_;
  // The operation reports through this pair which other prescriptions it cleared, first for kDose
  // HD and second for insecticide, and the callback reads it afterwards. Both lambdas share
  // ownership, since this method's locals are gone by then.
  auto dropped = std::make_shared<std::pair<bool, bool>>(false, false);
  submit_field_store_operation(
      [uuid, file, attributes, dropped](std::string* error) {
        return FieldConfig::set_field_prescription(uuid, file, std::string(), attributes, nullptr, error,
                                                   &dropped->first, &dropped->second);
      },
      [dropped, file, metric, folder, followed = followed_attributes(attributes)](int32_t result) {
        if (result == 1) tell_zones_without_number(file, metric, folder, followed);
        const char* text = nullptr;
        // The case of both is tested first, so the user gets one notice that names the two rather
        // than one of them.
        if (dropped->first && dropped->second) {
          text =
              "Since the system currently only supports one unique prescription name, the kDose HD and kRotor "
              "Insecticide prescriptions have been cleared.";
        } else if (dropped->first) {
          text =
              "Since the system currently only supports one unique prescription name, the kDose HD prescription "
              "has been cleared.";
        } else if (dropped->second) {
          text =
              "Since the system currently only supports one unique prescription name, the kRotor Insecticide "
              "prescription has been cleared.";
        }
        if (text != nullptr) post_field_notice(TextSpec{0, text, nullptr}.translated());
      });
}

// Takes the chosen file or attribute and moves the walk one step on. Attributes are collected in
// motor_attributes_, and the store is written only at the end of the walk, by
// save_motor_attributes. Steps that switch items themselves return current_item(), while kMainView
// ends the walk.
int ConfigFieldScreen::accept_prescription_value(int item, const std::string& text, EditResult* result) {
  const std::string attribute = text == kAttributeNoneRow ? std::string() : text;
  const auto tank = static_cast<std::size_t>(current_tank_);
  switch (item) {
    case kPrescriptionFiles: {
      // Any value but 0 makes Back return through the file list, as this walk began there.
      list_origin_ = kPrescriptionFiles;
      // The row's value is used and not its text, because the shown text has lost the path and may
      // carry the long "None" wording.
      const int row = selection_window().selected_value();
      if (row < 0 || row >= static_cast<int>(file_list_.size())) return kMainView;
      // Index 0 is the "None" entry: the stored prescription is removed and no attributes are
      // asked for.
      if (row == 0) {
        const std::string uuid = field_uuid();
        const bool side = sidedress();
        submit_field_store_operation([uuid, side](std::string* error) {
          return side ? FieldConfig::set_field_sidedress_prescription(uuid, "", "", error)
                      : FieldConfig::clear_field_prescription(uuid, error);
        });
        return kMainView;
      }
      selected_file_ = file_list_[static_cast<std::size_t>(row)];
      if (two_tank()) {
        const veltrin::protobuf::FieldConfig& field = selection().field();
        // Choosing the stored file again keeps its tank attributes. Another file starts with empty
        // ones, as the old names need not exist in it. Each slot gets the same pair, and nothing
        // is submitted yet.
        const bool same = field.prescription_name() == selected_file_;
        for (uint32_t m = 0; m < kMotorSlots; ++m)
          motor_attributes_[m] = {same ? FieldConfig::tank_attribute(field, 0) : std::string(),
                                  same ? FieldConfig::tank_attribute(field, 1) : std::string()};
        select_item(kTankSummary, -1, 1);
        return current_item();
      }
      begin_attribute_editing();
      return current_item();
    }
    case kSeedAttributeAll:
      for (int m = 0; m < kMotorSlots; ++m) {
        // Every slot that is not a liquid motor gets the attribute, slots without a motor
        // included. The liquid slots keep theirs for the list that follows.
        if (!liquid_motor(m)) motor_attributes_[static_cast<uint32_t>(m)][tank] = attribute;
      }
      if (two_tank()) {
        if (opt::d_window != 0)
          debug_printf(DLOG_TS "CFS: Returning to kPrism Select krotors screen\n", get_current_time_us());
        // In two-tank mode the choice returns to the summary, so that the other tank can be set
        // too. Nothing is saved at this step, which is why confirm_leave may warn later.
        select_item(kTankSummary, -2, 1);
        return current_item();
      }
      if (next_motor(-1, true) >= 0) {
        select_item(kLiquidAttributeAll, -1, 1);
        return current_item();
      }
      save_motor_attributes();
      return kMainView;
    case kSeedAttributeMotor: {
      if (current_motor_ >= 0) motor_attributes_[static_cast<uint32_t>(current_motor_)][tank] = attribute;
      // In two-tank mode each seeding motor is asked twice, tank 0 and then tank 1. With seeding
      // motors in slots 0 and 2 the sub numbers run 0, 1, 4, 5; with one tank they are 0 and 4.
      if (two_tank() && current_tank_ == 0 && current_motor_ >= 0) {
        if (opt::d_window != 0)
          debug_printf(DLOG_TS "CFS: Edit seeding motor %d tank 1\n", get_current_time_us(), current_motor_);
        select_item(kSeedAttributeMotor, 2 * current_motor_ + 1, 1);
        return current_item();
      }
      const int seed = next_motor(current_motor_, false);
      if (seed >= 0) {
        if (opt::d_window != 0)
          debug_printf(DLOG_TS "CFS: Edit seeding motor %d tank 0\n", get_current_time_us(), seed);
        select_item(kSeedAttributeMotor, 2 * seed, 1);
        return current_item();
      }
      if (opt::d_window != 0) debug_printf(DLOG_TS "CFS: No more seeding motors\n", get_current_time_us());
      // After the last seeding motor the search starts over at slot 0 for liquid motors, whose
      // slots may lie before or between the seeding ones.
      const int liquid = next_motor(-1, true);
      if (liquid < 0) {
        save_motor_attributes();
        return kMainView;
      }
      if (opt::d_window != 0)
        debug_printf(DLOG_TS "CFS: Fall through to edit liquid motor %d\n", get_current_time_us(), liquid);
      select_item(kLiquidAttributeMotor, 2 * liquid, 1);
      return current_item();
    }
    case kLiquidAttributeAll:
      for (int m = 0; m < kMotorSlots; ++m) {
        if (liquid_motor(m)) motor_attributes_[static_cast<uint32_t>(m)][tank] = attribute;
      }
      // If the scale reset is refused, the list stays open and the attributes remain in
      // motor_attributes_, so the choice can be entered again.
      return finish_liquid(result) ? kMainView : item;
    case kLiquidAttributeMotor: {
      if (current_motor_ >= 0) motor_attributes_[static_cast<uint32_t>(current_motor_)][tank] = attribute;
      // Liquid motors are stepped through at tank 0 alone, since each step opens sub 2 * slot.
      const int liquid = next_motor(current_motor_, true);
      if (liquid >= 0) {
        if (opt::d_window != 0) debug_printf(DLOG_TS "CFS: Edit liquid motor %d\n", get_current_time_us(), liquid);
        select_item(kLiquidAttributeMotor, 2 * liquid, 1);
        return current_item();
      }
      if (opt::d_window != 0) debug_printf(DLOG_TS "CFS: No more liquid motors\n", get_current_time_us());
      return finish_liquid(result) ? kMainView : item;
    }
    default:
      return item;
  }
}

// Undoes one step of the walk and returns true, or returns false for an item that is not part of
// it, so that back() can try the others. Stepping back leaves motor_attributes_ as it is; a return
// to the main view reloads it from the store.
bool ConfigFieldScreen::back_from_prescription() {
  switch (current_item()) {
    case kPrescriptionFiles:
      select_item(kMainView, -1, 0);
      return true;
    case kSeedAttributeAll:
      if (list_origin_ != 0) {
        select_item(two_tank() ? kTankSummary : kPrescriptionFiles, 1, 1);
      } else {
        select_item(kMainView, -1, 0);
      }
      return true;
    case kSeedAttributeMotor: {
      // Tank 1 steps back to tank 0 of the same motor before the previous motor is considered.
      if (two_tank() && current_tank_ == 1) {
        select_item(kSeedAttributeMotor, 2 * current_motor_, 1);
        return true;
      }
      // The previous motor opens at tank 0, in two-tank mode as well. Before the first motor comes
      // the file list, with the chosen file marked by sub 1.
      const int seed = previous_motor(current_motor_, false);
      if (seed >= 0) {
        select_item(kSeedAttributeMotor, 2 * seed, 1);
      } else {
        select_item(kPrescriptionFiles, 1, 1);
      }
      return true;
    }
    case kLiquidAttributeAll:
      // Sidedress mode has no seeding list before this one, so Back goes to the file list there.
      select_item(sidedress() ? kPrescriptionFiles : kSeedAttributeAll, sidedress() ? 1 : -1, 1);
      return true;
    case kLiquidAttributeMotor: {
      const int liquid = previous_motor(current_motor_, true);
      // Searching down from kMotorSlots finds the last seeding motor, the step that came before
      // the first liquid one. It is used only when no earlier liquid motor is left.
      const int seed = previous_motor(kMotorSlots, false);
      if (liquid >= 0) {
        select_item(kLiquidAttributeMotor, 2 * liquid, 1);
      } else if (seed >= 0) {
        select_item(kSeedAttributeMotor, 2 * seed, 1);
      } else {
        select_item(kPrescriptionFiles, 1, 1);
      }
      return true;
    }
    case kTankSummary:
      // The summary follows the file list when a file was just chosen, and the main view when it
      // was opened from the seeding panel.
      if (list_origin_ != 0) {
        select_item(kPrescriptionFiles, 1, 1);
      } else {
        select_item(kMainView, -1, 0);
      }
      return true;
    default:
      return false;
  }
}

}  // namespace Gui
