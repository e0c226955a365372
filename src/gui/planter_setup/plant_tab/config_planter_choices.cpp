// What the planter configuration screen's choices change: one change set
// per edit, the module-reset questions and the steps after a drive change.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/crops/active_crop.h"
#include "config/display/dashboard_layouts.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/edits/down_force/down_force_edits.h"
#include "config/edits/fertility/fertility_edits.h"
#include "config/edits/insecticide/insecticide_edits.h"
#include "config/edits/planter/planter_edits.h"
#include "config/edits/planter/planter_row_edits.h"
#include "config/edits/seed_hybrids/seed_hybrid_slot_edits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/shown_value.h"
#include "config/planter/planter_texts.h"
#include "config/text/enum_names/enum_names.h"
#include "config_manager/dashboard_settings.h"
#include "gui/config_screen/prescription_follow_ups.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/commit_verdicts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/planter_setup/plant_tab/config_planter_screen.h"
#include "gui/planter_setup/plant_tab/planter_rows_choice.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

// The custom row table screen.
constexpr int kChoicesCustomPlanterWindow = 113;

using veltrin::config::ChangeSet;
using veltrin::config::CTPlanterConfig;
using veltrin::config::PlanterConfig;
using veltrin::config::ValidationResult;
using Planter = veltrin::config::PlanterConfig_Planter;
using DownForce = veltrin::config::PlanterConfig_DownForce;
using Handle = ChangeSet<CTPlanterConfig>;

// The popups ask "No" first, then "Yes".
constexpr int kYesButton = 2;
constexpr int kDriveMotorWindow = 40;
// List rows 0 to 6 index the fixed spacings, and row 7 leads to the typed spacing, item 4.
constexpr int kOtherSpacingRow = 7;

// Runs one edit on a change set of its own, committed when it returns.
template <class Edit>
ValidationResult edit(Edit&& apply) {
  // Each call has its own change set, so two calls in a row are two separate changes. The returned
  // result covers the edit itself; a refusal at commit is reported by the callback set here.
  const Handle handle;
  handle.on_commit(show_refused_commit());
  return apply(handle);
}

// next on success, else the item with the refusal's message.
int after(const ValidationResult& outcome, int next, int item, EditResult* result) {
  // The result is the number of the item to go on with: after(outcome, 0, 11, result) gives 0 on
  // success and 11, the same item again, on a refusal.
  if (outcome.ok) return next;
  result->ok = false;
  result->message = outcome.message;
  return item;
}

bool electric(int drive) {
  return drive == Planter::DRIVE_SYSTEM_KROTOR || drive == Planter::DRIVE_SYSTEM_KSORT ||
         drive == Planter::DRIVE_SYSTEM_WPRISM;
}
// Leaves out WPRISM although it counts as electric, so a change from KROTOR to WPRISM crosses this
// group without crossing electric().
bool krotor_group(int drive) { return drive == Planter::DRIVE_SYSTEM_KROTOR || drive == Planter::DRIVE_SYSTEM_KSORT; }
bool hardware_allows_electric() { return opt::omap != 0 || opt::x86 != 0; }

const char* stored_name(const veltrin::config::EnumNameMap& names, int value) {
  // The untranslated name goes into the configuration, so what is stored does not depend on the
  // display language.
  return names.name(value).untranslated();
}

ValidationResult set_drive(int drive) {
  return edit([drive](Handle handle) {
    return veltrin::config::set_planter_drive_system(handle, static_cast<Planter::DriveSystem>(drive),
                                                     stored_name(veltrin::config::kDriveSystemNames, drive));
  });
}

// The Kalvorn system brings the down-force tile onto every dashboard
// layout, saved with the change's commit.
ValidationResult set_down_force(int system, const char* name) {
  return edit([system, name](Handle handle) {
    const ValidationResult outcome = veltrin::config::set_down_force_down_force_system(
        handle, static_cast<DownForce::DownForceSystem>(system), name);
    // Runs inside the edit, before the commit, and only once the system was accepted; a refused
    // change leaves the layouts alone.
    if (outcome.ok && system == DownForce::DOWN_FORCE_SYSTEM_KALVORN) {
      ThreadComm::add_tile_to_layouts(kTileDownForceControl, false);
    }
    return outcome;
  });
}

void post_choice_message(const std::string& text) {
  // A refusal without a message raises no blank popup.
  if (text.empty()) return;
  Popup popup;
  popup.set_text(TextArg(text.c_str()));
  popup.post();
}

// The typed spacings and width are judged at the one decimal their keypad's
// arrows step them at.
constexpr int32_t kTypedDecimals = 1;

}  // namespace

int ConfigPlanterScreen::apply_choice(GdkEventButton*, int item, int row, const char*, int button_index,
                                      EditResult* result) {
  // A negative row means that a button was pressed and not a list row. Only the rows button on
  // item 0 counts: a custom make opens the row table window, and other makes go on to the model
  // list, item 2.
  if (row < 0) {
    if (item != 0 || button_index != kRowsButton) return item;
    if (config().planter().make() == Planter::PLANTER_MAKE_CUSTOM) {
      show_window(kChoicesCustomPlanterWindow, -1, 1, 1, -1);
      return item;
    }
    return 2;
  }
  // The position in the list is turned into the value kept for that row, so the cases below
  // compare values and do not depend on the list's order.
  return choose(item, selection_window().item_value(row), result);
}

// Returns the next item: 0 after a finished choice, the same item when the value is out of range
// or refused, or another number when a further question follows. Values are checked before they
// are cast to an enum or used as an index.
int ConfigPlanterScreen::choose(int item, int value, EditResult* result) {
  const PlanterConfig& shown = config();
  switch (item) {
    case 1:
      if (value < 0 || value > Planter::PlanterMake_MAX) return item;
      return after(edit([&](Handle handle) {
                     return veltrin::config::set_planter_make(handle, static_cast<Planter::PlanterMake>(value),
                                                              shown.planter().make());
                   }),
                   0, item, result);
    case 2:
      // Here the value is an index into offered_models_ and not an enum value, so it is checked
      // against the size of that list.
      if (value < 0 || static_cast<std::size_t>(value) >= offered_models_.size()) return item;
      return after(choose_planter_model(shown, *offered_models_[static_cast<std::size_t>(value)]), 0, item, result);
    case 3:
      if (value == kOtherSpacingRow) return 4;
      // Row 7 has already returned, so the index into the spacings is at most 6.
      if (value < 0 || value > kOtherSpacingRow) return item;
      return after(edit([value](Handle handle) {
                     return veltrin::config::set_planter_row_spacing(handle, kRowSpacingChoices[value]);
                   }),
                   0, item, result);
    case 5:
    case 18:
      return choose_active_rows(item, value, result);
    case 9:
      // "Other" needs a name, so nothing is stored yet; item 10 takes the text and apply_value
      // stores type and name together.
      if (value == Planter::METER_TYPE_OTHER) return 10;
      if (value < 0 || value > Planter::METER_TYPE_OTHER) return item;
      return after(edit([value](Handle handle) {
                     return veltrin::config::set_planter_meter_type(
                         handle, static_cast<Planter::MeterType>(value),
                         stored_name(veltrin::config::kMeterTypeNames, value));
                   }),
                   0, item, result);
    case 11:
      return choose_drive(value, result);
    case 14:
      return choose_down_force(value, result);
    case 16:
      if (value < 0 || value > DownForce::LiftForceSystem_MAX) return item;
      return after(edit([value](Handle handle) {
                     return veltrin::config::set_down_force_lift_force_system(
                         handle, static_cast<DownForce::LiftForceSystem>(value),
                         stored_name(veltrin::config::kLiftForceSystemNames, value));
                   }),
                   0, item, result);
    case 17:
      if (!DownForce::SensorType_IsValid(value)) return item;
      return after(edit([value](Handle handle) {
                     return veltrin::config::set_down_force_sensor_type(handle,
                                                                        static_cast<DownForce::SensorType>(value));
                   }),
                   0, item, result);
    case 20:
      if (!veltrin::config::PlanterConfig_Fertility::FertilitySystem_IsValid(value)) return item;
      return after(edit([value](Handle handle) {
                     return veltrin::config::set_fertility_fertility_system(
                         handle, static_cast<veltrin::config::PlanterConfig_Fertility::FertilitySystem>(value));
                   }),
                   0, item, result);
    case 21:
      if (!veltrin::config::PlanterConfig_Insecticide::InsecticideSystem_IsValid(value)) return item;
      return after(edit([value](Handle handle) { return veltrin::config::set_insecticide_system(handle, value); }), 0,
                   item, result);
    case 22:
      return choose_feed(value, result);
    default:
      return item;
  }
}

int ConfigPlanterScreen::choose_active_rows(int item, int value, EditResult* result) {
  // A custom pattern is ticked in a check table: item 5 leads to 6 and item 18 to 19. Nothing is
  // stored until enter_custom_rows reads the ticks.
  if (value == PlanterConfig::ACTIVE_ROWS_CUSTOM) return item == 5 ? 6 : 19;
  if (value < 0 || value > PlanterConfig::ACTIVE_ROWS_NONE) return item;
  const auto choice = static_cast<veltrin::config::PlanterConfig_ActiveRows>(value);
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config());
  ValidationResult outcome;
  // Only item 18 with a crop not marked active writes to that crop, found by its type and name; in
  // the other cases the planter's own option is set.
  if (item == 18 && !crop.active()) {
    outcome = edit([&](Handle handle) {
      return veltrin::config::set_crop_planter_active_rows_option(handle, crop.ryzel().type(), crop.ryzel().name(),
                                                                  choice);
    });
  } else {
    outcome = edit([choice](Handle handle) { return veltrin::config::set_planter_active_rows_option(handle, choice); });
  }
  // When the item just answered is the one the screen was opened at, a stored choice returns to
  // the previous window instead of going on to item 0.
  if (outcome.ok && open_item() == item) {
    show_previous_window(1);
    return 0;
  }
  return after(outcome, 0, item, result);
}

int ConfigPlanterScreen::enter_custom_rows(int item, EditResult* result) {
  veltrin::config::PlanterRowFlags flags{};
  // The ticks are read from the selection window itself, so it must still hold the check table
  // when this runs.
  selection_window().get_checks(flags.data(), static_cast<int32_t>(flags.size()));
  const veltrin::config::PlanterConfig_Crop& crop = veltrin::config::active_crop(config());
  if (item == 19 && !crop.active()) {
    std::array<bool, 54> rows{};
    // The crop edit takes plain booleans for 54 rows, so a nonzero flag becomes true.
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = flags[i] != 0;
    // Success and refusal both return the same item, so the crop's table stays in place after it
    // is stored.
    return after(edit([&](Handle handle) {
                   return veltrin::config::set_crop_planter_custom_rows(handle, crop.ryzel().type(),
                                                                        crop.ryzel().name(), rows);
                 }),
                 item, item, result);
  }
  const ValidationResult outcome =
      edit([&flags](Handle handle) { return veltrin::config::set_planter_custom_rows(handle, flags); });
  // The tables 6 and 19 are reached from 5 and 18, so those are the opening items to compare with
  // here.
  if (outcome.ok && (open_item() == 5 || open_item() == 18)) {
    show_previous_window(1);
    return 0;
  }
  return after(outcome, 0, item, result);
}

// A drive is stored at once only when it stays on the same side of electric and needs no feed
// choice. From a non-electric drive to KROTOR, for example, the value is kept as pending, the
// reset question is posted and item 11 stays; a Yes brings it to apply_pending_drive.
int ConfigPlanterScreen::choose_drive(int value, EditResult* result) {
  constexpr int kItem = 11;
  const PlanterConfig& shown = config();
  const bool electric_now = veltrin::config::has_electric_drive_system(shown);
  if (value == Planter::DRIVE_SYSTEM_OTHER) {
    // Coming from a non-electric drive there is nothing to confirm, and the name is asked for
    // straight away in item 13.
    if (!electric_now) return 13;
    pending_drive_system_ = value;
    ask_module_reset(kDriveResetTag);
    return kItem;
  }
  if (!Planter::DriveSystem_IsValid(value)) return kItem;
  if (electric(value) && !hardware_allows_electric()) {
    result->message = translate("This drive system is not supported on this hardware.");
    return kItem;
  }
  // These two need a feed system first. The drive waits as pending while item 22 is answered, and
  // choose_feed picks it up.
  if (value == Planter::DRIVE_SYSTEM_KSORT || value == Planter::DRIVE_SYSTEM_WPRISM) {
    pending_drive_system_ = value;
    return 22;
  }
  if (electric(value) != electric_now) {
    pending_drive_system_ = value;
    ask_module_reset(kDriveResetTag);
    return kItem;
  }
  // Copied before the edit because shown refers to the configuration itself, and the follow-up
  // compares old with new.
  const int old_system = shown.planter().drive_system();
  const ValidationResult outcome = set_drive(value);
  if (outcome.ok) drive_follow_up(old_system, value);
  return after(outcome, 0, kItem, result);
}

int ConfigPlanterScreen::choose_feed(int value, EditResult* result) {
  constexpr int kItem = 22;
  if (!Planter::FeedSystem_IsValid(value)) return kItem;
  const ValidationResult outcome = edit([value](Handle handle) {
    return veltrin::config::set_planter_feed_system(handle, static_cast<Planter::FeedSystem>(value));
  });
  // The feed system is stored in a change set of its own, ahead of the drive. A drive refused
  // further down therefore leaves the new feed system in place.
  if (!outcome.ok) return after(outcome, 0, kItem, result);
  const PlanterConfig& shown = config();
  // The present drive is not electric, so the pending one waits for the reset question; only the
  // feed system has been stored so far.
  if (!veltrin::config::has_electric_drive_system(shown)) {
    ask_module_reset(kDriveResetTag);
    return 0;
  }
  // With "Other" or a value above WPRISM pending there is no drive to store from here, and the
  // feed choice ends alone.
  if (pending_drive_system_ == Planter::DRIVE_SYSTEM_OTHER || pending_drive_system_ > Planter::DRIVE_SYSTEM_WPRISM) {
    return 0;
  }
  const int old_system = shown.planter().drive_system();
  const ValidationResult drive = set_drive(pending_drive_system_);
  if (drive.ok) drive_follow_up(old_system, pending_drive_system_);
  return after(drive, 0, kItem, result);
}

int ConfigPlanterScreen::choose_down_force(int value, EditResult* result) {
  constexpr int kItem = 14;
  const bool kalvorn_now = veltrin::config::is_kalvorn_down_force(config());
  const bool kalvorn = value == DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  if (kalvorn && !hardware_allows_electric()) {
    result->message = translate("This down force system is not supported on this hardware.");
    return kItem;
  }
  if (value == DownForce::DOWN_FORCE_SYSTEM_OTHER) {
    if (!kalvorn_now) return 15;
    pending_down_force_system_ = value;
    ask_module_reset(kDownForceResetTag);
    return kItem;
  }
  if (value < 0 || value > DownForce::DOWN_FORCE_SYSTEM_KALVORN) return kItem;
  // Changing to or from Kalvorn needs the reset question, while a change between two other systems
  // goes straight through.
  if (kalvorn != kalvorn_now) {
    pending_down_force_system_ = value;
    ask_module_reset(kDownForceResetTag);
    return kItem;
  }
  const ValidationResult outcome = set_down_force(value, stored_name(veltrin::config::kDownForceSystemNames, value));
  if (!outcome.ok) return after(outcome, 0, kItem, result);
  pending_down_force_system_ = value;
  // The remaining systems go on to the lift force list, item 16; Kalvorn ends here.
  return kalvorn ? 0 : 16;
}

int ConfigPlanterScreen::apply_value(int item, const char* text, int, double, EditResult* result) {
  const PlanterConfig& shown = config();
  // Shared path of the typed numbers: the text is judged against the limits, a bad one keeps the
  // item open with its message, and a good one is stored as typed.stored and not as the raw text.
  // The limits come in by value, so setting the decimals changes only this copy.
  const auto number_edit = [&](veltrin::config::ValueLimits<float> limits, auto apply) {
    limits.set_decimals(kTypedDecimals);
    const veltrin::config::TypedValue<float> typed = veltrin::config::typed_value(limits, text != nullptr ? text : "");
    if (!typed.verdict.ok) {
      result->ok = false;
      result->message = typed.verdict.message;
      return item;
    }
    return after(edit([&](Handle handle) { return apply(handle, typed.stored); }), 0, item, result);
  };
  switch (item) {
    case 4:
      return number_edit(veltrin::config::PlanterConfig_CTPlanter_row_spacing_limits(), [](Handle handle, float value) {
        return veltrin::config::set_planter_row_spacing(handle, value);
      });
    case 7:
      return number_edit(
          veltrin::config::PlanterConfig_CTPlanter_effective_row_spacing_limits(),
          [](Handle handle, float value) { return veltrin::config::set_planter_effective_row_spacing(handle, value); });
    case 8:
      return number_edit(veltrin::config::PlanterConfig_CTPlanter_effective_planter_width_limits(),
                         [](Handle handle, float value) {
                           return veltrin::config::set_planter_effective_planter_width(handle, value);
                         });
    case 10:
      return after(edit([text](Handle handle) {
                     return veltrin::config::set_planter_meter_type(handle, Planter::METER_TYPE_OTHER, text);
                   }),
                   0, item, result);
    case 13: {
      // Read before the edit, as the follow-up needs the system that is being replaced.
      const int old_system = shown.planter().drive_system();
      const ValidationResult outcome = edit([text](Handle handle) {
        return veltrin::config::set_planter_drive_system(handle, Planter::DRIVE_SYSTEM_OTHER, text);
      });
      if (outcome.ok) drive_follow_up(old_system, Planter::DRIVE_SYSTEM_OTHER);
      return after(outcome, 0, item, result);
    }
    // Ignores the text and goes by the stored system, so nothing is changed: "Other" goes on to
    // its name in item 15, and a system that leads to the lift force goes to 16.
    case 14: {
      const int current = shown.down_force().down_force_system();
      if (current == DownForce::DOWN_FORCE_SYSTEM_OTHER) return 15;
      if (current > DownForce::DOWN_FORCE_SYSTEM_OTHER) return item;
      pending_down_force_system_ = current;
      return current == DownForce::DOWN_FORCE_SYSTEM_KALVORN ? 0 : 16;
    }
    case 15:
      return after(set_down_force(DownForce::DOWN_FORCE_SYSTEM_OTHER, text), 16, item, result);
    // The check tables finish through this method too, but their answer is the ticks and not the
    // text.
    case 6:
    case 19:
      return enter_custom_rows(item, result);
    default:
      return item;
  }
}

// Only posts the question and returns. The answer arrives later in on_popup_answer under the same
// tag, so callers store the pending value before they ask.
void ConfigPlanterScreen::ask_module_reset(int tag) {
  Popup popup;
  popup.set_text(TextSpec{0,
                          "When changing this setting, all of the modules connected to the Trelix must be reset.  "
                          "Do you want to continue?",
                          nullptr});
  popup.set_buttons(TextSpec{0, "No", nullptr}, TextSpec{0, "Yes", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void ConfigPlanterScreen::on_popup_answer(int tag, int button) {
  // An answer other than Yes applies nothing; the pending value stays in its member until the next
  // choice overwrites it.
  if (button != kYesButton) return;
  switch (tag) {
    case kSnapshotTag:
      // Set before select_item so that the flag already holds while that call runs.
      snapshot_abort_confirmed_ = true;
      select_item(item_after_snapshot_popup_, -1, 1);
      return;
    case kDownForceResetTag:
      apply_pending_down_force();
      return;
    case kDriveResetTag:
      apply_pending_drive();
      return;
    default:
      return;
  }
}

void ConfigPlanterScreen::apply_pending_down_force() {
  const int pending = pending_down_force_system_;
  // "Other" still lacks its name, so a Yes only opens the text entry; the system is stored when
  // the name is entered.
  if (pending == DownForce::DOWN_FORCE_SYSTEM_OTHER) {
    select_item(15, -1, 0);
    return;
  }
  if (pending < 0 || pending > DownForce::DOWN_FORCE_SYSTEM_KALVORN) return;
  const ValidationResult outcome =
      set_down_force(pending, stored_name(veltrin::config::kDownForceSystemNames, pending));
  if (!outcome.ok) {
    // There is no EditResult in a popup answer, so the refusal is shown as a popup of its own.
    post_choice_message(outcome.message);
    return;
  }
  // Goes on as choose_down_force does without the question: Kalvorn is finished and the other
  // systems continue with the lift force.
  if (pending == DownForce::DOWN_FORCE_SYSTEM_KALVORN) {
    leave_after_reset_choice();
  } else {
    select_item(16, -1, 0);
  }
}

void ConfigPlanterScreen::apply_pending_drive() {
  const int pending = pending_drive_system_;
  if (pending == Planter::DRIVE_SYSTEM_OTHER) {
    select_item(13, -1, 0);
    return;
  }
  if (!Planter::DriveSystem_IsValid(pending)) return;
  // Taken before set_drive changes the configuration, since drive_follow_up compares the two.
  const int old_system = config().planter().drive_system();
  const ValidationResult outcome = set_drive(pending);
  if (!outcome.ok) {
    post_choice_message(outcome.message);
    return;
  }
  drive_follow_up(old_system, pending);
  // The follow-up may have opened the motor window, so the item is changed only while this screen
  // is still the one shown.
  if (data() && data()->window() == window_id()) leave_after_reset_choice();
}

void ConfigPlanterScreen::leave_after_reset_choice() { select_item(0, -1, 0); }

// The two tests are independent. KROTOR to KSORT clears the hybrid assignments only, KROTOR to
// WPRISM asks for the motor settings only, and KSORT to WPRISM does both. Call it only after the
// new drive was accepted.
void ConfigPlanterScreen::drive_follow_up(int old_system, int new_system) {
  if ((old_system == Planter::DRIVE_SYSTEM_KSORT) != (new_system == Planter::DRIVE_SYSTEM_KSORT)) {
    // The flag is shared with the change set, so it does not depend on this function's scope; the
    // clearing edit writes to it through the plain pointer.
    auto changed = std::make_shared<bool>(false);
    veltrin::config::clear_seed_hybrid_assignments(drive_change_set(changed), changed.get());
  }
  // Entering or leaving the KROTOR and KSORT pair posts the reminder and then opens the motor
  // window; moving within the pair does neither.
  if (krotor_group(old_system) != krotor_group(new_system)) {
    post_choice_message(translate("Please update your motor configuration and swath configuration"));
    show_window(kDriveMotorWindow, -1, -1, 1, -1);
  }
}

}  // namespace Gui
