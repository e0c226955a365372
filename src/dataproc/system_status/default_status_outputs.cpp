/*
 * Passes each output request on to the part of the program that owns it: the event log, the GUI
 * links, a change set of the planter configuration, or another thread's inbox. The class keeps no
 * state of its own, so no call here depends on an earlier one. Messages for other threads are
 * allocated from the target inbox, filled and then posted, in that order. Calls through the GUI
 * links are skipped while there are none.
 */
#include "dataproc/system_status/default_status_outputs.h"

#include <cstring>
#include <memory>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/modules/module_expected.h"
#include "config_manager/config_group_resend.h"
#include "config_manager/dashboard_settings.h"
#include "packets/gui_jump_packet.h"
#include "packets/gui_links.h"
#include "packets/gui_packets.h"
#include "packets/gui_popup.h"
#include "packets/planter_control_mode_packets.h"
#include "packets/planter_control_packets.h"
#include "syslog/event_posting.h"
#include "thread_comm/thread_inboxes.h"

int32_t DefaultStatusOutputs::post_event(int32_t code, int32_t component, bool active, int32_t popup,
                                         const std::string& details) {
  // Empty details go to the log as a null pointer, not as an empty text.
  return syslog_post_event(code, component, active, popup, nullptr, details.empty() ? nullptr : details.c_str());
}

void DefaultStatusOutputs::post_popup(const Gui::Popup& popup) {
  // The popup comes in as const, so a copy is what gets posted.
  Gui::Popup posted = popup;
  posted.post();
}

void DefaultStatusOutputs::show_system_status_window() {
  if (GuiLinks* links = gui_links()) links->show_system_status_window();
}

void DefaultStatusOutputs::jump_to_window(int32_t window, int32_t param1, int32_t param2) {
  post_jump_to_window(window, param1, param2);
}

int32_t DefaultStatusOutputs::current_window_id() {
  const GuiLinks* links = gui_links();
  // -1 tells the caller that no window is known because the GUI links are missing.
  return links != nullptr ? links->current_window_id() : -1;
}

void DefaultStatusOutputs::set_expected(ExpectedModule module, bool expected) {
  using namespace veltrin::config;
  const ChangeSet<CTPlanterConfig> change;
  // Each module has its own setter, and a value outside the listed ones changes nothing.
  switch (module) {
    case ExpectedModule::kIncab:
      set_advanced_incab_module_expected(change, expected);
      break;
    case ExpectedModule::kNimbrel:
      set_nimbrel_expected(change, expected);
      break;
    case ExpectedModule::kPcs:
      set_planter_control_pcs_expected(change, expected);
      break;
    case ExpectedModule::kCpm:
      set_planter_control_cpm_expected(change, expected);
      break;
    case ExpectedModule::kSdrm:
      set_planter_sensors_seed_sdrm_expected(change, expected);
      break;
  }
}

void DefaultStatusOutputs::set_lintrel_expected(bool first, bool second) {
  // The full qualification is needed: inside the class the bare name finds this method, which
  // hides the configuration function.
  veltrin::config::set_lintrel_expected(veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(), first, second);
}

void DefaultStatusOutputs::set_last_seed_mode(int32_t seed_mode) {
  veltrin::config::set_planter_sensors_seed_last_seed_mode(
      veltrin::config::ChangeSet<veltrin::config::CTPlanterConfig>(),
      static_cast<veltrin::config::PlanterConfig_PlanterSensors_Seed_SeedMode>(seed_mode));
}

void DefaultStatusOutputs::resend_config_group(int32_t group) { config_manager_resend_group(group, true); }

void DefaultStatusOutputs::add_down_force_control_tile() { ThreadComm::add_down_force_control_tile(); }

void DefaultStatusOutputs::post_lnm_liquid_state(int32_t lnm1_active, int32_t lnm_any, int32_t nbm_active) {
  auto* packet = static_cast<PlanterControlLnmPresencePacket*>(
      ThreadComm::planter_control_in_alloc(sizeof(PlanterControlLnmPresencePacket)));
  *packet = {PLANTER_CONTROL_IN_LNM_PRESENCE, lnm1_active, lnm_any, nbm_active};
  ThreadComm::planter_control_in_post(packet);
}

void DefaultStatusOutputs::post_gui_block(const void* block, std::size_t size) {
  // The block is copied into memory of the inbox, so the caller may pass a local variable and
  // reuse it on return. At least size bytes must be readable at block.
  void* packet = ThreadComm::gui_in_alloc(size);
  std::memcpy(packet, block, size);
  ThreadComm::gui_in_post(packet);
}

void DefaultStatusOutputs::request_field_selection_prompt() {
  // This message is its type alone; post_gui_block() has copied it before the local goes out of
  // scope.
  const int32_t type = GUI_DATA_IN_NEW_FIELD_PROMPT;
  post_gui_block(&type, sizeof type);
}
