#include "app/area_links.h"

#include <memory>
#include <string>

#include "app/companion_gateway_program_links.h"
#include "app/worker_threads.h"
#include "comm/link/comm_ui_link.h"
#include "companion/display_sharing/data_comm_route.h"
#include "config/cff/store/cff_links.h"
#include "config_manager/cff_default_links.h"
#include "config_manager/cff_manager_files.h"
#include "config_manager/down_force_rates.h"
#include "config_manager/planter_control_notify.h"
#include "config_manager/system_info.h"
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"
#include "dataproc/down_force/nimbrel/water_separator_service.h"
#include "dataproc/software_update/software_update_link.h"
#include "dataproc/system_info/system_info_source.h"
#include "dataproc/system_status/field_prompts/storage_full_popup.h"
#include "dataproc/thread/program_links/mapping_thread_link.h"
#include "debuglog/debug_log_writer.h"
#include "geo/storage/tile_file_links.h"
#include "gui/screen_set/screen_set.h"
#include "gui/shared/service/test_stand_seed_sensor_counts.h"
#include "gui/window/window_manager_links.h"
#include "io/storage_full.h"
#include "mapping/control/damaged_map_file_report.h"
#include "mapping/control/program_mapping_thread.h"
#include "mapping/import/mapping_archive_reader.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "packets/gui_links.h"
#include "packets/gui_popup.h"

namespace {

// The software update's worker is joined on a joiner thread while the GTK
// thread goes on serving its main context.
class JoinerThreadUpdateLink : public SoftwareUpdateLink {
 public:
  void join_worker(GThread* thread) override { create_joiner_thread(thread); }
};

// The data communication thread's answers to a screen's command: the
// sender's popup (numbered as Popup::post numbers them) taken down, shown
// or still queued, the result shown.
class PopupCommUiLink final : public Comm::CommUiLink {
 public:
  void withdraw_popup(int popup_id) override {
    Gui::Popup popup;
    popup.group = 1;
    popup.number = popup_id;
    popup.withdraw();
  }
  void show_message(const std::string& text) override {
    Gui::Popup popup;
    popup.set_text(TextArg(text.c_str()));
    popup.post();
  }
};

}  // namespace

void install_area_links() {
  // The client/farm/field store tells the threads and serves the
  // configuration manager's files.
  set_cff_links(&default_cff_links());
  install_cff_manager_files();
  set_detailed_log_listener(&announce_detailed_log_change);
  // Popups and screen switches reach the GUI thread.
  set_gui_links(&Gui::window_manager_links());
  // The window manager and the GUI data model reach the screens.
  Gui::install_screen_set();
  // The seed-count requests of the Glimora screen and the test-stand diagram
  // reach the data processing thread's test stand.
  Gui::set_seed_sensor_count_publisher(&Gui::post_test_stand_publish);
  // The configuration files read the data processing thread's record as
  // last published.
  ThreadComm::set_system_info_source(&system_info_source);
  // The data-file configuration prints the Nimbrel module's valve rates.
  ThreadComm::set_down_force_rates_source(&nimbrel_rates);
  // The water-separator popup reads the Nimbrel hours and asks the data
  // processing thread to reset their service counter.
  set_water_separator_links(&water_separator_service());
  // The data processing thread starts and joins the mapping control thread.
  set_mapping_thread_link(&veltrin::mapping::program_mapping_thread_link());
  // A damaged map file kept aside becomes a system event.
  veltrin::mapping::set_tile_file_links(&veltrin::mapping::damaged_map_file_report());
  // A write that finds the data storage full shows the storage popup.
  veltrin::io::set_storage_full_notice(&storage_full_popup_notice());
  // The companion gateway reaches the configuration manager, the planter
  // model and the clock service.
  veltrin::companion::set_companion_gateway_links(&companion_gateway_program_links());
  // DC packets follow the display-sharing role: a viewer drops its own, a
  // sharer copies the shared ones to its viewers.
  ThreadComm::set_data_comm_sharing(&display_sharing_data_comm());
  // The companion's packages and swath coverage archives are read by the
  // mapping import classes.
  veltrin::fieldmap::set_companion_archive_reader(&veltrin::mapping::mapping_archive_reader());
  // Cancelling a software update waits for its worker on a joiner thread.
  static JoinerThreadUpdateLink update_link;
  set_software_update_link(&update_link);
  // The field-map writer's thread runs the transfer jobs of the data screens.
  static FieldMapTransferJobs transfer_jobs(program_field_map_transfer_links());
  install_field_map_transfer_driver(&transfer_jobs);
  // The data communication thread's messages for the operator are popups.
  Comm::set_comm_ui_link(std::make_unique<PopupCommUiLink>());
}
