// Making a configuration current, saving it and distributing what changed.
//
// Whether a save writes the working set in "./config":
//   demo mode without save_demo_config, or with a demo's data file -> no
//   the configuration came from the demo or simulation files      -> no
//   no load has succeeded yet while working files exist            -> no
//   the data drive is more than 98 % full (unless x86)             -> no, failure
// Every save distributes the change all the same.
#include <glib.h>

#include <atomic>
#include <mutex>
#include <string>
#include <utility>

#include "config_manager/change_classes.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/companion_comm.h"
#include "config_manager/config_alerts.h"
#include "config_manager/config_data.h"
#include "config_manager/config_distribution.h"
#include "config_manager/config_manager.h"
#include "config_manager/config_paths.h"
#include "config_manager/config_writer.h"
#include "config_manager/load_row_events.h"
#include "config_manager/system_info.h"
#include "debuglog/debug_log.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/mapping_io_packets.h"
#include "platform/clock.h"

namespace ThreadComm {
namespace {

using veltrin::config::ValidationResult;

constexpr float kMaxDriveUsePercent = 98.0f;
constexpr int64_t kDriveSpaceLogIntervalUs = 600'000'000;
constexpr int kFolderMode = 0777;

const char kDriveFullMessage[] =
    "Error saving configuration changes due to insufficient drive space.  Go to the Setup | Data | Export | "
    "FieldMap page to export field map data to a USB drive and then delete the data to free up space.";
const char kSaveFailedMessage[] = "Error saving the updated configuration data.";

// Monotonic time of the last drive-space line, for all saves of the process.
std::atomic<int64_t> last_drive_space_log_us{-1};

void log_drive_space(float used_percent) {
  const int64_t now = get_monotonic_time_us();
  const int64_t last = last_drive_space_log_us.load();
  if (last >= 0 && now - last <= kDriveSpaceLogIntervalUs) return;
  last_drive_space_log_us.store(now);
  debug_printf(DLOG_TS "CONFIG: Insufficient drive space on %s for config file (%.0f%% used).\n", get_current_time_us(),
               ".", static_cast<double>(used_percent));
}

bool any_working_file_exists() {
  for (const char* path : {kWorkingTextPath, kWorkingPlanterPath, kWorkingCffPath}) {
    if (g_file_test(path, G_FILE_TEST_EXISTS)) return true;
  }
  return false;
}

// Makes sure "./config" is a folder; false (logged) when it cannot be.
bool ensure_config_folder() {
  if (g_file_test(kConfigFolder, G_FILE_TEST_IS_DIR)) return true;
  if (!g_file_test(".", G_FILE_TEST_IS_DIR)) {
    debug_printf(DLOG_TS "CONFIG: Configuration data drive (%s) does not exist.\n", get_current_time_us(), ".");
    return false;
  }
  if (g_mkdir_with_parents(kConfigFolder, kFolderMode) != 0 || !g_file_test(kConfigFolder, G_FILE_TEST_IS_DIR)) {
    debug_printf(DLOG_TS "CONFIG: Error creating configuration data directory (%s).\n", get_current_time_us(),
                 kConfigFolder);
    return false;
  }
  return true;
}

ValidationResult write_working_set() {
  if (!ensure_config_folder()) return ValidationResult::failure(translate(kSaveFailedMessage));
  ConfigWriteRequest request;
  request.mode = CONFIG_WRITE_FULL;
  request.text_path = kWorkingTextPath;
  request.planter_path = kWorkingPlanterPath;
  request.cff_path = kWorkingCffPath;
  request.manifest_path = kWorkingManifestPath;
  // A backup or an export in progress is waited for: a committed change must reach the disk.
  request.wait_for_lock = true;
  if (write_config_set(request, nullptr) == 1) return ValidationResult::success();
  return ValidationResult::failure(translate(kSaveFailedMessage));
}

}  // namespace

bool DUConfigManagerImpl::may_write_working_set(std::string* reason) const {
  const SystemInfo info = system_info();
  if (info.demo && (opt::save_demo_config == 0 || loaded_from_data_file_)) {
    *reason = "demo mode";
    return false;
  }
  if (from_demo_files_) {
    *reason = "the configuration in use came from the demo files";
    return false;
  }
  if (!has_loaded_ && any_working_file_exists()) {
    *reason = "the configuration files in ./config were never loaded";
    return false;
  }
  return true;
}

veltrin::config::ConfigRef DUConfigManagerImpl::numbered(const ConfigRef& config) {
  const bool unchanged = distributed_bytes_ != nullptr && config.config().SerializeAsString() == *distributed_bytes_;
  if (!unchanged) ++applied_sequence_;
  return ConfigRef(config.shared_config(), config.dependencies(), applied_sequence_);
}

void DUConfigManagerImpl::set_config(ConfigRef given) {
  ConfigRef config = numbered(given);
  set_thread_config(config);
  {
    std::lock_guard<std::mutex> lock(in_force_mutex_);
    in_force_ = config;
  }
  if (!just_loaded_) post_load_row_events(load_row_events(distributed_.config(), config.config()));
  applied_save_ = save(std::move(config));
}

void DUConfigManagerImpl::report_save_failure(const ValidationResult& saved) {
  if (saved.ok) return;
  report_config_failure(saved.message);
  // One popup of its own key: failures that follow while it shows add no other.
  static Gui::Popup popup;
  popup.set_text(saved.message.c_str());
  popup.post();
}

veltrin::config::ValidationResult DUConfigManagerImpl::save(ConfigRef config) {
  ValidationResult result;
  const SystemInfo info = system_info();
  std::string reason;
  if (!may_write_working_set(&reason)) {
    if (!info.demo) {
      debug_printf(DLOG_TS "CONFIG: Configuration not written: %s\n", get_current_time_us(), reason.c_str());
      if (!from_demo_files_) result = ValidationResult::failure(translate(kSaveFailedMessage));
    }
  } else if (opt::x86 == 0 && info.data_drive_used_percent > kMaxDriveUsePercent) {
    log_drive_space(info.data_drive_used_percent);
    result = ValidationResult::failure(translate(kDriveFullMessage));
  } else {
    result = write_working_set();
  }
  if (opt::d_config_changes) {
    debug_printf(DLOG_TS "CONFIG: Sending config %p\n", get_current_time_us(),
                 static_cast<const void*>(config.shared_config().get()));
  }

  bool snapshot_changed = false;
  bool field_changed = false;
  fill_config_data(&current_, &snapshot_changed, &field_changed);
  current_.config = config;

  auto bytes = std::make_unique<std::string>();
  config.config().SerializeToString(bytes.get());
  const bool config_changed = distributed_bytes_ == nullptr || *distributed_bytes_ != *bytes;
  ChangeClasses classes;
  if (config_changed || snapshot_changed) {
    if (config_changed) {
      if (opt::d_config_changes) debug_printf(DLOG_TS "CONFIG: Planter config changed\n", get_current_time_us());
      classes = classify_change(distributed_.config(), config.config(), info.demo);
    }
    if (opt::d_config_changes) debug_printf(DLOG_TS "CONFIG: Config changed\n", get_current_time_us());
    if (config_changed) distribute(config);
    ClientFarmFieldFiles* store = client_farm_field_files();
    if (field_changed && store != nullptr) {
      store->send_selected_to_planter_control();
      post_mapping_field_config(current_.selected_field);
    }
    post_data_proc_config(data_proc_command_for(classes), config);
    post_config_data_to_gui(current_);
  }
  // A connected companion hears of every save.
  if (companion_comm_active()) publish_config_data_event(current_);
  hand_on_display_settings();
  if (classes.product_drives_changed) post_mapping_load_prescription();
  if (!result.ok && result.message.empty()) result.message = translate(kSaveFailedMessage);
  post_gui_schedule_screenshots(kScreenshotDelayUs);

  distributed_bytes_ = std::move(bytes);
  distributed_ = std::move(config);
  just_loaded_ = false;
  return result;
}

void DUConfigManagerImpl::distribute(const ConfigRef& config) { distribute_config(config); }

void DUConfigManagerImpl::hand_on_display_settings() {
  bool changed = false;
  get_display_config(&display_settings_, &changed);
  if (!changed && display_settings_handed_on_) return;
  display_settings_handed_on_ = true;
  post_data_proc_command(PROC_CMD_DISPLAY_CONFIG_CHANGED);
  post_display_config(display_settings_);
  mapping_io_in_post(new mapping_io_in_streaming_coverage_state(display_settings_.streaming_coverage_mode == 1));
  if (companion_comm_active()) publish_display_config_event(display_settings_);
}

}  // namespace ThreadComm
