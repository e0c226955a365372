// The store's links as the program runs them.
#include "config_manager/cff_default_links.h"

#include "companion/protobuf_utils.h"
#include "config_manager/config_distribution.h"
#include "config_manager/config_saver.h"
#include "config_manager/field_rate_modes.h"
#include "config_manager/system_info.h"
#include "packets/comm_in_field_change.h"
#include "packets/data_proc_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

DefaultCffLinks& default_cff_links() {
  static DefaultCffLinks links;
  return links;
}

void DefaultCffLinks::current_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig& current) {
  ThreadComm::post_gui_client_farm_field(current);
}

void DefaultCffLinks::selected_field_changed() {
  auto* command = static_cast<int32_t*>(ThreadComm::data_proc_in_alloc(sizeof(int32_t)));
  *command = PROC_CMD_CHANGE_FIELD;
  ThreadComm::data_proc_in_post(command);
}

void DefaultCffLinks::mapping_field_selected(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) {
  ThreadComm::post_mapping_field_changed(selected);
}

void DefaultCffLinks::comm_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) {
  ThreadComm::post_comm_in(new ThreadComm::comm_in_field_change(selected));
}

void DefaultCffLinks::planter_control_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) {
  ThreadComm::post_planter_control_field_change(&selected);
}

void DefaultCffLinks::send_to_companion(uint32_t message_id, const veltrin::protobuf::ClientFarmFieldConfig& message) {
  veltrin::protobuf::utils::ProtobufUtils::sendMessage(message_id, message);
}

bool DefaultCffLinks::demo_mode() { return ThreadComm::system_info().demo; }

void DefaultCffLinks::apply_rate_settings(const FieldRateSettings& settings) { apply_field_rate_settings(settings); }

int DefaultCffLinks::save() {
  ThreadComm::ConfigSaver saver;
  return saver.save() ? 1 : 0;
}

bool DefaultCffLinks::defer_publish() {
  ThreadComm::ConfigSaver::request_publish();
  return true;
}

void DefaultCffLinks::post_system_event(int32_t event_id, const std::string& text) {
  syslog_post_event(event_id, -1, false, 1, text.c_str(), nullptr);
}

bool DefaultCffLinks::lintrel_liquid_coverage() {
  return ThreadComm::system_info().application_mode == ThreadComm::kLintrelLiquidApplicationMode;
}

void DefaultCffLinks::prescription_modes_changed(const FieldConfig::PrescriptionModeChange& change) {
  apply_prescription_mode_change(change);
}
