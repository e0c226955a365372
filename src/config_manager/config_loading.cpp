// Loading entry points and the conversion of the older client/farm/field
// file.
#include "config_manager/config_loading.h"

#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_data.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/old_cff_conversion.h"
#include "config_manager/usb_names.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"

namespace ThreadComm {

void announce_selected_field() {
  // The flag true forces the announcement. Without a store nothing is announced.
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->publish_selected_field(true);
}

void prepare_config_stores() {
  // The store is initialised before the old file is converted, and the conversion is called even
  // without a store.
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->initialize();
  convert_old_cff_file();
}

// Both requests block on the manager thread, so a call from that thread is refused and comes back
// as not loaded. A failed save does not change loaded; callers find it in saved and save_message.
SetLoad load_and_save_config_set(const ConfigLoadSpec& load_request, std::string* message, int notify) {
  SetLoad result;
  const veltrin::config::ValidationResult loaded = config_request_load(load_request);
  result.loaded = loaded.ok;
  if (loaded.ok) {
    const veltrin::config::ValidationResult saved = config_request_save();
    result.saved = saved.ok;
    result.save_message = saved.message;
  } else {
    post_config_data_to_gui();
  }
  // Announced after a failed load too, since only notify decides.
  if (notify != 0) announce_selected_field();
  if (message != nullptr) {
    *message = loaded.ok && loaded.message.empty() ? translate("Successfully loaded the configuration file.")
                                                   : loaded.message;
  }
  return result;
}

bool load_config_files(const char* text_path, const char* planter_path, const char* cff_path, int primary, int full,
                       std::string* message, int with_client_farm_field, int notify) {
  ConfigLoadSpec load_request;
  load_request.text_path = text_path != nullptr ? text_path : "";
  load_request.planter_path = planter_path != nullptr ? planter_path : "";
  load_request.client_farm_field_path = cff_path != nullptr ? cff_path : "";
  load_request.primary = primary;
  load_request.full = full;
  load_request.with_client_farm_field = with_client_farm_field;
  // Only the load's success is returned. A caller that must know about the save uses
  // load_and_save_config_set.
  return load_and_save_config_set(load_request, message, notify).loaded;
}

bool load_config_from_usb(const std::string& relative_path, int full, std::string* message) {
  // Returns before the path is built; nothing was mounted, so there is nothing to unmount.
  if (mount_usb(message) != 1) return false;
  const std::string path = usb_path(relative_path);
  bool loaded = false;
  // An empty path means the name was not accepted. The drive is still unmounted below, as it is
  // after a failed load.
  if (path.empty()) {
    refuse_usb_name(relative_path, message);
  } else {
    // A null planter path and a null client/farm/field path mean no data files, so everything
    // comes from the text.
    loaded = load_config_files(path.c_str(), nullptr, nullptr, 0, full, message, 1, 1);
  }
  unmount_usb();
  return loaded;
}

}  // namespace ThreadComm
