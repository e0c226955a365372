// The status outputs of the program: the system event log, the GUI's links,
// configuration change sets and the other threads' inboxes. Safe to use
// from the GUI thread too (popup answers set configuration flags).
#pragma once

#include "dataproc/system_status/status_outputs.h"

class DefaultStatusOutputs final : public StatusOutputs {
 public:
  int32_t post_event(int32_t code, int32_t component, bool active, int32_t popup, const std::string& details) override;
  void post_popup(const Gui::Popup& popup) override;
  void show_system_status_window() override;
  void jump_to_window(int32_t window, int32_t param1, int32_t param2) override;
  int32_t current_window_id() override;

  void set_expected(ExpectedModule module, bool expected) override;
  void set_lintrel_expected(bool first, bool second) override;
  void set_last_seed_mode(int32_t seed_mode) override;
  void resend_config_group(int32_t group) override;
  void add_down_force_control_tile() override;

  void post_lnm_liquid_state(int32_t lnm1_active, int32_t lnm_any, int32_t nbm_active) override;
  void post_gui_block(const void* block, std::size_t size) override;
  void request_field_selection_prompt() override;
};
