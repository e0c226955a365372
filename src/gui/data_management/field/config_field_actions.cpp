// The field setup screen's actions: making the field the active one,
// deleting it or its coverage, storing the GPS position as its entrance,
// moving it to another client or farm, and the popups that ask first.
// The store's operations run on the configuration manager's thread; what
// follows a success (the next window) comes back as a jump request.
#include <glib.h>

#include <string>
#include <utility>

#include "PlanterConfig.pb.h"
#include "config/cff/field_setters/cff_field_setters.h"
#include "config/cff/operations/cff_activation_warnings.h"
#include "config/cff/operations/cff_field_ops.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_manager_impl.h"
#include "config/field_data/field_map_folder.h"
#include "config_manager/swath_deletion.h"
#include "gui/data_management/field/config_field_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/setup_data/field_store_edits.h"
#include "gui/window/window_manager.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

constexpr int kPlantTabWindow = 11;
constexpr int kHybridsWindow = 18;
constexpr int kClientMoveWindow = 55;
constexpr int kFarmMoveWindow = 54;
constexpr int kFieldYes = 1;

constexpr char kFirmwareQuestion[] =
    "A firmware update is in progress.  Would you like to abort the update and proceed with the configuration "
    "change?";
constexpr char kSnapshotQuestion[] =
    "One or more snapshots are in progress.  Would you like to abort the snapshots and proceed with the "
    "configuration change?";

void post_translated_notice(const char* text) { post_field_notice(TextSpec{0, text, nullptr}.translated()); }

}  // namespace

void ConfigFieldScreen::post_question(int tag, const char* text) {
  Popup popup;
  popup.set_text(TextSpec{0, text, nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
}

void ConfigFieldScreen::leave_to_return_window() {
  const int target = return_window_;
  confirm_leave([target](int answer) {
    if (answer == 1) show_window(target, 0, 0, 1, -1);
  });
}

void ConfigFieldScreen::make_active() {
  // Until the picked field shows, the selection is the one before it.
  drop_refused_creation();
  if (pick_on_its_way()) {
    activate_after_pick_ = true;
    return;
  }
  if (field_is_active()) {
    leave_to_return_window();
    return;
  }
  if (boundary_recording_) {
    post_translated_notice("The field cannot be changed while a boundary is being recorded.");
    return;
  }
  if (firmware_updating()) {
    post_question(kActivateTag, kFirmwareQuestion);
    return;
  }
  if (snapshots_running_ > 0) {
    post_question(kActivateTag, kSnapshotQuestion);
    return;
  }
  activate();
}

void ConfigFieldScreen::drop_refused_creation() {
  if (!creation_refused_ || !creation_refused_->load() || !pick_on_its_way()) return;
  shown_at_pick_.reset();
  creation_refused_.reset();
  activate_after_pick_ = false;
}

void ConfigFieldScreen::finish_pick() {
  drop_refused_creation();
  if (!shown_at_pick_ || pick_on_its_way()) return;
  shown_at_pick_.reset();
  creation_refused_.reset();
  if (std::exchange(activate_after_pick_, false) && current_item() == kMainView) make_active();
}

void ConfigFieldScreen::activate() {
  std::string warnings;
  if (const GuiData model = data()) {
    GString* text = g_string_new(nullptr);
    FieldConfig::cff_activation_warnings(text, model->config().config.config());
    warnings = text->str;
    g_string_free(text, TRUE);
  }
  // A declined activation leaves the return window as it was.
  const std::string uuid = field_uuid();
  const int target = warnings.empty() ? return_window_ : kHybridsWindow;
  confirm_leave([this, uuid, target, warnings](int answer) {
    if (answer != 1) return;
    return_window_ = target;
    submit_field_store_operation([uuid](std::string*) { return FieldConfig::select_field_by_uuid(uuid); },
                                 [target, warnings](int32_t result) {
                                   if (result != 1) {
                                     post_translated_notice("Error selecting field.");
                                     return;
                                   }
                                   // The switch goes first: a shown notice would refuse it.
                                   post_jump_to_window(target, 0, 0);
                                   if (!warnings.empty())
                                     post_field_notice(TextSpec{0, "Warning:  ", nullptr}.translated() + warnings);
                                 });
  });
}

void ConfigFieldScreen::ask_delete() {
  if (field_is_active() && firmware_updating()) {
    post_question(kDeleteTag, kFirmwareQuestion);
  } else if (field_is_active() && snapshots_running_ > 0) {
    post_question(kDeleteTag, kSnapshotQuestion);
  } else {
    post_question(kDeleteTag,
                  "Are you sure that you want to delete the selected field?\n\nIf you want to delete field map data "
                  "only, go to the Data tab and select Delete -> Field Map Data.");
  }
}

void ConfigFieldScreen::delete_field() {
  const std::string uuid = field_uuid();
  submit_field_store_operation([uuid](std::string*) { return FieldConfig::delete_field_by_uuid(uuid); },
                               [](int32_t result) {
                                 if (result == 1) {
                                   post_jump_to_window(kPlantTabWindow, -1, -1);
                                 } else {
                                   post_translated_notice("Error deleting field.");
                                 }
                               });
}

void ConfigFieldScreen::delete_coverage() {
  if (field_is_active()) {
    delete_selected_swath();
  } else {
    const veltrin::protobuf::FieldConfig field = selection().field();
    veltrin::config::submit_store_edit([field] { FieldConfig::delete_field_coverage_files(field); });
  }
  post_translated_notice("Coverage data for this field has been deleted.");
}

void ConfigFieldScreen::use_current_gps() {
  const std::string uuid = field_uuid();
  const double latitude = gps_latitude_;
  const double longitude = gps_longitude_;
  submit_field_store_operation([uuid, latitude, longitude](std::string* error) {
    const int32_t stored = FieldConfig::set_field_entrance_longitude(uuid, longitude, error);
    return stored == 1 ? FieldConfig::set_field_entrance_latitude(uuid, latitude, error) : stored;
  });
  select_item(kMainView, -1, 0);
}

void ConfigFieldScreen::complete_move() {
  const std::string uuid = move_copy_.field().uuid();
  if (uuid.empty() || prev_window() != kFarmMoveWindow) return;
  const std::string client = selection().client().name();
  const std::string farm = selection().farm().name();
  submit_field_store_operation([uuid, client, farm](std::string* error) {
    const int32_t moved = FieldConfig::set_field_farm(uuid.c_str(), client.c_str(), farm.c_str(), error);
    FieldConfig::set_current_field_locked(&uuid);
    return moved;
  });
}

void ConfigFieldScreen::browse_enter() {
  if (current_item() == kTankSummary) {
    save_tank_summary();
    return;
  }
  if (current_item() == kSelectField) {
    select_item(kNewFieldName, -1, 0);
    return;
  }
  if (current_item() == kMainView) make_active();
}

void ConfigFieldScreen::browse_up() {
  const int item = current_item();
  if (item == kMainView) ask_delete();
  if (item == kEntranceLongitude || item == kEntranceLatitude) use_current_gps();
}

void ConfigFieldScreen::browse_down() {
  if (current_item() == kMainView)
    post_question(kCoverageTag,
                  "Do you really want to DELETE coverage data for this field? All existing coverage data will be "
                  "lost.");
}

void ConfigFieldScreen::on_popup_answer(int tag, int button) {
  const bool yes = button == kFieldYes;
  switch (tag) {
    case kActivateTag:
      if (yes) activate();
      return;
    case kMoveTag:
      if (!yes) return;
      move_copy_ = selection();
      move_copy_.set_file_format(1);
      move_copy_.set_file_revision(1);
      show_window(kClientMoveWindow, 0, 0, 1, -1);
      return;
    case kNameTag:
      select_item(yes ? kFieldName : kSelectField, -1, 0);
      return;
    case kNumberTag:
      if (yes) select_item(kFieldNumber, -1, 0);
      return;
    case kFendrixTag:
      if (yes && current_item() != kPrescriptionFiles) select_item(kPrescriptionFiles, -1, 1);
      return;
    case kDeleteTag:
      if (yes)
        post_question(kDeleteConfirmTag,
                      "Deleting a field is an irreversible operation, and will also delete this field and its data "
                      "in Cultora, and Cultora Web, and Brevanta.\n\nAre you sure that you want to continue?");
      return;
    case kDeleteConfirmTag:
      if (yes) delete_field();
      return;
    case kCoverageTag:
      if (yes) delete_coverage();
      return;
    default:
      return;
  }
}

}  // namespace Gui
