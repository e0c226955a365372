// Filling the configuration data snapshot, and the packets and events that
// carry it and the display settings.
#include "config_manager/config_data.h"

#include <memory>
#include <mutex>
#include <new>

#include "PlanterConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config/change_set/config_events.h"
#include "config/display/display_config.h"
#include "config/planter/planter_config_init.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_file_lock.h"
#include "config_manager/config_loading.h"
#include "config_manager/dashboard_settings.h"
#include "config_manager/test_stand_ops.h"
#include "event/event_bus.h"
#include "packets/gui_config_packets.h"
#include "packets/planter_control_packets.h"
#include "thread_comm/thread_inboxes.h"

namespace ThreadComm {
namespace {

bool publish(const veltrin::event::EventPtr& event) {
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  if (!bus.isEnabled()) return false;
  bus.publish(event);
  return true;
}

const veltrin::config::ConfigRef& default_config_ref() {
  static const veltrin::config::ConfigRef ref = [] {
    auto config = std::make_shared<veltrin::config::PlanterConfig>();
    veltrin::config::initialise_planter_config(config.get(), display_units_metric());
    return veltrin::config::ConfigRef(std::move(config), std::make_shared<const veltrin::config::CTDependencyList>());
  }();
  return ref;
}

}  // namespace

void fill_config_data(ConfigData* target, bool* changed, bool* field_changed) {
  prepare_config_stores();
  std::lock_guard<std::mutex> write_lock(config_write_mutex());
  veltrin::protobuf::ClientFarmFieldSingleConfig selected;
  if (ClientFarmFieldFiles* store = client_farm_field_files()) store->selected_field(&selected);
  if (selected.SerializeAsString() != target->selected_field.SerializeAsString()) {
    if (field_changed != nullptr) *field_changed = true;
    if (changed != nullptr) *changed = true;
  }
  target->selected_field = std::move(selected);
  target->config = veltrin::config::ConfigRef::current();
  calvex_ultra_settings(&target->test_stand, changed);
}

void default_config_data(ConfigData* target) {
  target->config = default_config_ref();
  FieldConfig::default_single(&target->selected_field);
  calvex_ultra_default_settings(&target->test_stand);
}

void post_config_data_to_gui(const ConfigData& data) {
  auto* packet = new (gui_in_alloc(sizeof(GuiConfigDataPacket))) GuiConfigDataPacket();
  packet->type = GUI_DATA_IN_CONFIG;
  packet->data = data;
  gui_in_post(packet);
}

void post_config_data_to_gui() {
  ConfigData data;
  fill_config_data(&data);
  post_config_data_to_gui(data);
}

bool publish_config_data_event(const ConfigData& data) {
  return publish(std::make_shared<veltrin::event::ConfigDataEvent>(data));
}

bool publish_config_data_event() {
  ConfigData data;
  fill_config_data(&data);
  return publish_config_data_event(data);
}

void post_display_config(const DisplayConfig& config) {
  auto* gui = new (gui_in_alloc(sizeof(GuiDisplayConfigPacket))) GuiDisplayConfigPacket();
  gui->type = GUI_DATA_IN_DISPLAY_CONFIG;
  gui->config = config;
  gui_in_post(gui);

  auto* control =
      new (planter_control_in_alloc(sizeof(PlanterControlDisplayConfigPacket))) PlanterControlDisplayConfigPacket();
  control->type = PLANTER_CONTROL_IN_PLANTER_MODEL_SETTING;
  control->display_units = config.display_units;
  control->use_new_pivot_modeling = config.use_new_pivot_modeling;
  control->tank_swap_interval = config.tank_swap_interval;
  planter_control_in_post(control);

  update_demo_data_logging(config);
}

void post_display_config() {
  DisplayConfig copy;
  get_display_config(&copy);
  post_display_config(copy);
}

bool publish_display_config_event(const DisplayConfig& config) {
  return publish(std::make_shared<veltrin::event::DisplayConfigEvent>(config));
}

bool publish_display_config_event() {
  DisplayConfig copy;
  get_display_config(&copy);
  return publish_display_config_event(copy);
}

}  // namespace ThreadComm
