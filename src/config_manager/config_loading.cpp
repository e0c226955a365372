// Loading entry points and the start-up order of the sets.
#include "config_manager/config_loading.h"

#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_data.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/old_cff_conversion.h"
#include "config_manager/usb_names.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_drive.h"
#include "i18n/language.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

void announce_selected_field() {
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->publish_selected_field(true);
}

}  // namespace

void prepare_config_stores() {
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->initialize();
  convert_old_cff_file();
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
  const veltrin::config::ValidationResult loaded = config_request_load(load_request);
  if (loaded.ok) {
    config_request_save();
  } else {
    post_config_data_to_gui(current_config_data());
  }
  if (notify != 0) announce_selected_field();
  if (message != nullptr) {
    *message = loaded.ok && loaded.message.empty() ? translate("Successfully loaded the configuration file.")
                                                   : loaded.message;
  }
  return loaded.ok;
}

bool load_config_from_usb(const std::string& relative_path, int full, std::string* message) {
  if (mount_usb(message) != 1) return false;
  const std::string path = usb_path(relative_path);
  bool loaded = false;
  if (path.empty()) {
    refuse_usb_name(relative_path, message);
  } else {
    loaded = load_config_files(path.c_str(), nullptr, nullptr, 0, full, message, 1, 1);
  }
  unmount_usb();
  return loaded;
}

bool load_startup_config(int try_working_set, int try_factory_sets, std::string* message,
                         int with_client_farm_field) {
  struct Set {
    const char* text;
    const char* planter;
    const char* cff;
    bool needs_working_set;
  };
  const Set factory_sets[] = {
      {kFactoryTextPath, kWorkingPlanterPath, kWorkingCffPath, true},
      {kFactoryTextPath, kFactoryPlanterPath, kWorkingCffPath, true},
      {kFactoryTextPath, kFactoryPlanterPath, kFactoryCffPath, false},
  };
  bool loaded = false;
  if (try_working_set == 1) {
    loaded = load_config_files(kWorkingTextPath, kWorkingPlanterPath, kWorkingCffPath, 1, 1, message,
                               with_client_farm_field, 0);
  }
  for (const Set& set : factory_sets) {
    if (loaded || try_factory_sets != 1) break;
    if (set.needs_working_set && try_working_set != 1) continue;
    loaded = load_config_files(set.text, set.planter, set.cff, 0, 1, message, with_client_farm_field, 0);
  }
  announce_selected_field();
  return loaded;
}

void load_configuration_at_startup() {
  prepare_config_stores();
  if (!load_startup_config(1, 1, nullptr, 1)) {
    // Today's backup may hold the last good set: never replace it with a configuration that was not loaded.
    debug_printf(DLOG_TS "WARNING: No configuration loaded; backups left as they are\n", get_current_time_us());
    return;
  }
  if (backup_config_files() == 0) {
    debug_printf(DLOG_TS "WARNING: Failed to back up configuration\n", get_current_time_us());
  }
}

}  // namespace ThreadComm
