#include "app/area_links.h"

#include "config/cff/cff_links.h"
#include "config_manager/cff_default_links.h"
#include "config_manager/cff_manager_files.h"
#include "config_manager/planter_control_notify.h"
#include "config_manager/system_info.h"
#include "dataproc/system_info/system_info_shared.h"
#include "debuglog/debug_log_writer.h"
#include "gui/gui_popups.h"
#include "packets/gui_links.h"

namespace {

// The configuration files' view of the data processing thread's record as
// last published.
ThreadComm::SystemInfo published_system_info() {
  const system_info_data record = system_info_shared_copy();
  ThreadComm::SystemInfo info;
  info.application_mode = record.system_mode;
  info.hardware_version = static_cast<int32_t>(record.hardware_version);
  info.serial_number = static_cast<int32_t>(record.serial_number);
  info.demo = record.demo_mode();
  info.data_drive_used_percent = record.storage_used_percent;
  return info;
}

}  // namespace

void install_area_links() {
  // The client/farm/field store tells the threads and serves the
  // configuration manager's files.
  set_cff_links(&default_cff_links());
  install_cff_manager_files();
  set_detailed_log_listener(&announce_detailed_log_change);
  // Popups and screen switches reach the GUI thread.
  set_gui_links(&gui_popups());
  ThreadComm::set_system_info_source(&published_system_info);
}
