// The program's effects of the system information record.
#include "dataproc/system_info/system_info_effects.h"

#include <atomic>
#include <cstring>

#include "PlanterConfig.pb.h"
#include "companion/remote_display.h"
#include "config/change_set/change_set.h"
#include "config/change_set/config_ref.h"
#include "config/modules/module_expected.h"
#include "config_manager/client_farm_field_files.h"
#include "config_manager/config_loading.h"
#include "config_manager/system_mode_request.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/comm_in_packets.h"
#include "packets/gui_packets.h"
#include "packets/mapping_control_packets.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "platform/clock.h"
#include "syslog/system_event_log.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Turns the record's notices into packets and commands for the other threads, and into calls to
// the configuration, the system event log and the remote display. A packet is allocated from the
// receiving thread's inbox, filled in and posted, and is not touched again after the post.
// Commands for the data communication thread are made with new and handed over the same way. The
// record's code reaches all this through system_info_effects(), which prefers an installed
// replacement to the program's own object.
void post_planter_control_value(int32_t type, int32_t value) {
  auto* packet =
      static_cast<PlanterControlValuePacket*>(ThreadComm::planter_control_in_alloc(sizeof(PlanterControlValuePacket)));
  packet->type = type;
  packet->value = value;
  ThreadComm::planter_control_in_post(packet);
}

class ProgramEffects final : public SystemInfoEffects {
 public:
  // Monotonic, so the sidedress timer does not jump when the wall clock is set; the season needs
  // the calendar date and uses wall_us().
  int64_t now_us() override { return get_monotonic_time_us(); }
  int64_t wall_us() override { return get_current_time_us(); }
  uint32_t planting_season_start_month() override {
    return veltrin::config::ConfigRef::current().config().advanced().planting_season_start_month();
  }

  void post_gui_copy(const system_info_data& record) override {
    void* memory = ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket));
    // Gives a fixed value to whatever the two assignments below do not reach, such as padding.
    std::memset(memory, 0, sizeof(GuiSystemInfoPacket));
    auto* packet = static_cast<GuiSystemInfoPacket*>(memory);
    packet->type = GUI_DATA_IN_SYSTEM_INFO;
    // A full copy, so the receiver never reads the live record while its own thread changes it.
    packet->record = record;
    ThreadComm::gui_in_post(packet);
  }

  bool hand_display_identity(uint32_t hardware_version, uint32_t serial_number) override {
    // A false result makes publish() keep the old identity, so that it asks again later.
    return syslog_request_display_unit_info(hardware_version, serial_number);
  }
  // When this is true, publish() skips the request and still notes the identity as handed over.
  bool system_log_disabled() override { return opt::disable_system_log != 0; }

  void post_season(int32_t season) override {
    auto* packet = static_cast<MappingControlValuePacket*>(
        ThreadComm::mapping_control_in_alloc(sizeof(MappingControlValuePacket)));
    packet->type = MAPPING_CONTROL_IN_CURRENT_SEASON;
    packet->value = season;
    ThreadComm::mapping_control_in_post(packet);
  }

  // Mode 2 selects the sidedress configuration; modes 0, 1, 3 and 4 all select the planting one.
  void system_mode_changed(int mode) override {
    veltrin::config::set_variable_rate_config_mode(
        veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(),
        mode == 2 ? veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS
                  : veltrin::config::PlanterConfig_VariableRate::VR_CONFIG_PLANTING);
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SYSTEM_MODE, mode));
    post_planter_control_value(PLANTER_CONTROL_IN_SYSTEM_MODE, mode);
    ThreadComm::announce_selected_field();
    ThreadComm::config_manager_set_system_mode(mode);
  }

  // The value is not demo mode itself: set_demo_mode() also passes 1 on leaving demo mode while
  // the sim option is set.
  void post_sim_mode(int on) override {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_cmd(ThreadComm::COMM_IN_SIM_MODE, on));
  }

  void demo_mode_changed(int on) override {
    post_planter_control_value(PLANTER_CONTROL_IN_DEMO_MODE, on);
    // Demo mode shows the simulation's data, never another display's.
    if (on != 0) {
      if (remote_display_is_enabled()) remote_display_request_stop();
    } else {
      start_remote_display(0, nullptr);
    }
    // There may be no store, and then the field selection is not published.
    if (ThreadComm::ClientFarmFieldFiles* store = ThreadComm::client_farm_field_files()) {
      store->publish_selected_field(false);
    }
  }

  void post_kv_serial_number(uint32_t serial) override {
    auto* command = new ThreadComm::comm_in_kv_set_serial_number_cmd();
    // The field is signed, so the serial is converted; its 32 bits stay the same.
    command->value[0] = static_cast<int32_t>(serial);
    ThreadComm::post_comm_in(command);
  }
};

// Null stands for the program's own effects. Installed ones are not owned and must live until they
// are replaced.
std::atomic<SystemInfoEffects*> installed{nullptr};

}  // namespace

void set_system_info_effects(SystemInfoEffects* effects) { installed.store(effects); }

SystemInfoEffects& system_info_effects() {
  static ProgramEffects program;
  // Loaded once, so the check and the dereference use the same pointer. A caller that keeps the
  // reference, as publish() does, stays with that object for its whole run even if another is
  // installed meanwhile.
  SystemInfoEffects* effects = installed.load();
  return effects != nullptr ? *effects : program;
}
