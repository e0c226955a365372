// The Lintrel liquid state the planter control thread works with: LNM1
// active, any LNM active or expected, and the NBM active. Sent when it
// differs from what was sent last, or when nothing was sent yet.
#pragma once

#include <cstdint>

class StatusOutputs;
struct system_info_data;

class LnmLiquidState {
 public:
  explicit LnmLiquidState(StatusOutputs& outputs) : outputs_(outputs) {}

  // Recomputes lnm1_active and lnm_any in the record, then sends; true when
  // LNM1 has just become active.
  bool update_lnm_liquid_state(system_info_data& record);
  // Sends the record's lnm1_active and lnm_any with the NBM's state.
  void send_lnm_liquid_state(const system_info_data& record);

 private:
  StatusOutputs& outputs_;
  bool sent_ = false;
  int32_t sent_lnm1_active_ = 0;
  int32_t sent_lnm_any_ = 0;
  int32_t sent_nbm_active_ = 0;
};
