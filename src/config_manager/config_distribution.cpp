// The packets and the event of a distribution, in their fixed order.
#include "config_manager/config_distribution.h"

#include <memory>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_events.h"
#include "event/event_bus.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace ThreadComm {
namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

comm_in_tk_downforce_config_cmd* load_rows_command(const PlanterConfig& config) {
  auto* command = new comm_in_tk_downforce_config_cmd();
  const auto& rows = config.sensors().load().row();
  for (int i = 0; i < kCommInLoadRows && i < rows.size(); ++i) {
    command->gain[i] = rows.Get(i).gain();
    command->zero_offset[i] = rows.Get(i).zero_offset();
  }
  return command;
}

}  // namespace

void distribute_config(const ConfigRef& config) {
  const PlanterConfig& planter = config.config();

  auto* control = new (planter_control_in_alloc(sizeof(PlanterControlConfigPacket))) PlanterControlConfigPacket();
  control->type = PLANTER_CONTROL_IN_CONFIG;
  control->config = config;
  planter_control_in_post(control);

  auto* mapping = new (mapping_control_in_alloc(sizeof(MappingControlPlanterConfigPacket))) MappingControlPlanterConfigPacket();
  mapping->type = MAPPING_CONTROL_IN_PLANTER_CONFIG;
  mapping->config = config;
  mapping_control_in_post(mapping);

  const auto& radar = planter.sensors().radar();
  post_comm_in(new comm_in_sv_set_config(config));
  post_comm_in(new comm_in_incab_radar_cal(radar.pulses_per_foot(), radar.min_speed()));
  post_comm_in(new comm_in_kv_planter_config_data_cmd(config));
  post_comm_in(load_rows_command(planter));
  post_comm_in(new comm_in_tk_advanced_config(planter.sensors().seed().glimora_updates_enabled() ? 1 : 0));
  post_comm_in(new comm_in_advanced_config(static_cast<uint8_t>(planter.gps().primary_packet())));
  post_comm_in(new comm_in_cpm_planter_config(config));
  post_comm_in(new comm_in_srm_planter_config(config));

  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  if (bus.isEnabled()) bus.publish(std::make_shared<veltrin::event::PlanterCfgEvent>(config));
}

int32_t data_proc_command_for(const ChangeClasses& classes) {
  if (classes.needs_reset) return PROC_CMD_CHANGE_CONFIG_WITH_USER_RESET;
  if (classes.layout_changed) return PROC_CMD_CHANGE_CONFIG_WITH_TESTS;
  if (classes.crop_changed) return PROC_CMD_CHANGE_CONFIG_WITH_TK_RESET;
  return PROC_CMD_CHANGE_CONFIG;
}

void post_data_proc_config(int32_t command, const ConfigRef& config) {
  auto* packet = new (data_proc_in_alloc(sizeof(DataProcConfigPacket))) DataProcConfigPacket();
  packet->type = command;
  packet->config = config;
  data_proc_in_post(packet);
}

void post_data_proc_command(int32_t command) {
  auto* packet = static_cast<int32_t*>(data_proc_in_alloc(sizeof(int32_t)));
  *packet = command;
  data_proc_in_post(packet);
}

namespace {

void post_mapping_field(MappingControlInType type, const veltrin::protobuf::ClientFarmFieldSingleConfig& field) {
  auto* packet = new (mapping_control_in_alloc(sizeof(MappingControlFieldPacket))) MappingControlFieldPacket();
  packet->type = type;
  packet->selected_field = field;
  mapping_control_in_post(packet);
}

}  // namespace

void post_mapping_field_changed(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) {
  post_mapping_field(MAPPING_CONTROL_IN_FIELD_CHANGED, selected);
}

void post_mapping_field_config(const veltrin::protobuf::ClientFarmFieldSingleConfig& selected) {
  post_mapping_field(MAPPING_CONTROL_IN_FIELD_CONFIG, selected);
}

void post_planter_control_field_change(const veltrin::protobuf::ClientFarmFieldSingleConfig* selected) {
  auto* packet = new (planter_control_in_alloc(sizeof(PlanterControlFieldChangePacket)))
      PlanterControlFieldChangePacket();
  packet->type = PLANTER_CONTROL_IN_FIELD_CHANGE;
  if (selected != nullptr) {
    packet->field = std::make_unique<veltrin::protobuf::ClientFarmFieldSingleConfig>(*selected);
  }
  planter_control_in_post(packet);
}

void post_gui_client_farm_field(const veltrin::protobuf::ClientFarmFieldSingleConfig& current) {
  auto* packet = new (gui_in_alloc(sizeof(GuiClientFarmFieldPacket))) GuiClientFarmFieldPacket();
  packet->type = GUI_DATA_IN_CLIENT_FARM_FIELD;
  packet->current = current;
  gui_in_post(packet);
}

void post_mapping_load_prescription() {
  auto* packet = static_cast<int32_t*>(mapping_control_in_alloc(sizeof(int32_t)));
  *packet = MAPPING_CONTROL_IN_LOAD_PRESCRIPTION;
  mapping_control_in_post(packet);
}

void post_gui_schedule_screenshots(int64_t delay_us) {
  auto* packet = static_cast<GuiScheduleScreenshotsPacket*>(gui_in_alloc(sizeof(GuiScheduleScreenshotsPacket)));
  packet->type = GUI_DATA_IN_SCHEDULE_SCREENSHOTS;
  packet->delay_us = delay_us;
  gui_in_post(packet);
}

}  // namespace ThreadComm
