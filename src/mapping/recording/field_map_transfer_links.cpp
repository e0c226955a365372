// The transfer jobs' links to the running program: the GUI's state packet
// and popups, the data processing thread's counters, the exports of a
// listing and of a copy's start, the field store and the field summaries.
#include <cstdio>
#include <new>
#include <vector>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "SummaryData.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_ref.h"
#include "config_manager/config_backup.h"
#include "config_manager/config_writer.h"
#include "dataproc/field_summary/counters.h"
#include "dataproc/field_summary/field_summary.h"
#include "dataproc/health_checks/lintrel/lintrel_test_log.h"
#include "dataproc/monitors/calibrations/clutch_cal_export.h"
#include "dataproc/monitors/calibrations/clutch_cal_file.h"
#include "dataproc/test_stand/test_stand.h"
#include "debuglog/debug_log.h"
#include "fieldmap/usb_export.h"
#include "mapping/recording/field_map_transfer_jobs.h"
#include "mapping/recording/planting_summary_fields.h"
#include "mapping/recording/planting_summary_report.h"
#include "network/network_state.h"
#include "network/network_thread.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_popup.h"
#include "packets/gui_result_packets.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"
#include "thread_comm/thread_inboxes.h"

namespace {

void post_transfer_state(const FieldMapTransferState& state) {
  void* memory = ThreadComm::gui_in_alloc(sizeof(GuiTransferStatePacket));
  ThreadComm::gui_in_post(new (memory) GuiTransferStatePacket{GUI_DATA_IN_TRANSFER_STATE, state});
}

void post_transfer_popup(const std::string& text) {
  Gui::Popup popup;
  popup.set_text(text.c_str());
  popup.post();
}

void post_restart_popup(const std::string& text) {
  Gui::Popup popup;
  popup.set_text(text.c_str());
  popup.set_restart_callback();
  popup.post();
}

void post_clear_unarchived_counter() {
  auto* packet = new_data_proc_command_packet<SystemCommandPacket>();
  packet->command.add_reset_counter(veltrin::protobuf::SystemCommand::UNARCHIVED_DATA_COUNTER);
  ThreadComm::data_proc_in_post(packet);
}

// Failures are logged; they never stop the copy.
void export_copy_display_files(uint32_t serial, int32_t item_year, int32_t command_year) {
  transfer_detail("FieldMap: Exporting system event log");
  std::string error;
  const bool exported = syslog_request_export();
  if (exported) transfer_detail("FieldMap: Copying system event log");
  if (!exported || syslog_copy_export_to_usb(serial, &error) == 0) {
    debug_printf(DLOG_TS "FieldMap: system event log not exported %s\n", get_current_time_us(), error.c_str());
  }
  transfer_detail("FieldMap: Copying health check log");
  if (!LintrelTestLog().export_csv(serial)) {
    debug_printf(DLOG_TS "FieldMap: health check log not copied\n", get_current_time_us());
  }
  transfer_detail("FieldMap: Copying counter data");
  std::string counters_error;
  if (!Counters::export_to_usb(serial, &counters_error)) {
    debug_printf(DLOG_TS "FieldMap: counter data not copied %s\n", get_current_time_us(), counters_error.c_str());
  }
  transfer_detail("FieldMap: Creating summary report");
  std::string report_error;
  const bool created = createSummaryReport(item_year, planting_summary_fields(command_year), &report_error);
  if (created) transfer_detail("FieldMap: Copying summary report");
  if (!created || !copySummaryReportToUsb(serial, item_year, &report_error)) {
    debug_printf(DLOG_TS "FieldMap: summary report not copied %s\n", get_current_time_us(), report_error.c_str());
  }
  transfer_detail("FieldMap: Copying clutch cal");
  std::string clutch_error;
  if (!archive_to_usb(kClutchCalFile, serial, &clutch_error)) {
    debug_printf(DLOG_TS "FieldMap: clutch cal not copied %s\n", get_current_time_us(), clutch_error.c_str());
  }
  transfer_detail("FieldMap: Exporting configuration");
  char folder[32];
  std::snprintf(folder, sizeof folder, "%s_%07u", "DisplayUnit", serial);
  std::string message;
  if (ThreadComm::export_config_files(ThreadComm::CONFIG_WRITE_FULL, folder, "Current_Config.cfg",
                                      "Current_PlanterConfig.cfg", "Current_CFFConfig.cfg", &message) != 1) {
    debug_printf(DLOG_TS "FieldMap: configuration not exported %s\n", get_current_time_us(), message.c_str());
  }
}

bool transfer_field_of_folder(const std::string& folder, FieldTransferItem* item) {
  FieldConfig::FieldSummary summary;
  if (!FieldConfig::field_summary(folder, &summary)) return false;
  item->uuid = summary.uuid;
  item->number = summary.number;
  item->fieldName = summary.name;
  item->clientName = summary.client_name;
  item->farmName = summary.farm_name;
  item->uniqueName = summary.unique_name;
  return true;
}

bool transfer_field_acres(const std::string& uuid, int32_t year, float* acres) {
  veltrin::protobuf::SummaryData summary;
  if (FieldSummary::read_file(uuid, year, false, &summary, nullptr) != 1) return false;
  *acres = static_cast<float>(summary.field().acres());
  return true;
}

}  // namespace

FieldMapTransferLinks program_field_map_transfer_links() {
  FieldMapTransferLinks links;
  links.send_state = &post_transfer_state;
  links.popup = &post_transfer_popup;
  links.restart_popup = &post_restart_popup;
  links.clear_unarchived_counter = &post_clear_unarchived_counter;
  links.export_display_files = &export_copy_display_files;
  links.export_test_stand_log = [](int32_t year) { calvex_ultra_export_log(year, year); };
  links.field_of_folder = &transfer_field_of_folder;
  links.field_acres = &transfer_field_acres;
  links.season_start_month = [] {
    return veltrin::config::ConfigRef::current().config().advanced().planting_season_start_month();
  };
  links.network_usable = &network_available;
  links.stop_upload = [] { abortNetworkTransfer(); };
  links.lock_network = &lockNetwork;
  links.start_upload = &startNetworkUpload;
  links.upload_status = [](int* percent, std::string* text) {
    const NetworkStatus status = getNetworkStatus();
    *percent = status.progress;
    *text = status.status_text;
    if (status.state == NETWORK_STATE_UPLOADED) return 1;
    return status.state == NETWORK_STATE_ERROR_TRANSFER ? -1 : 0;
  };
  links.export_system_log = [] { syslog_request_export(); };
  return links;
}
