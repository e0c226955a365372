#include "dataproc/system_status/peripherals/lnm_liquid_state.h"

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/status_outputs.h"

bool LnmLiquidState::update_lnm_liquid_state(system_info_data& record) {
  const uint8_t was_active = record.lnm1_active;
  record.lnm1_active = record.lnm[0].periph_state == PERIPH_ACTIVE ? 1 : 0;
  record.lnm_any = 0;
  for (const PeriphEntry& lnm : record.lnm) {
    if (lnm.periph_state == PERIPH_ACTIVE || lnm.expected == 1) record.lnm_any = 1;
  }
  send_lnm_liquid_state(record);
  return was_active == 0 && record.lnm1_active == 1;
}

void LnmLiquidState::send_lnm_liquid_state(const system_info_data& record) {
  const int32_t nbm_active = record.nbm.entry.periph_state == PERIPH_ACTIVE ? 1 : 0;
  if (sent_ && record.lnm1_active == sent_lnm1_active_ && record.lnm_any == sent_lnm_any_ &&
      nbm_active == sent_nbm_active_) {
    return;
  }
  outputs_.post_lnm_liquid_state(record.lnm1_active, record.lnm_any, nbm_active);
  sent_ = true;
  sent_lnm1_active_ = record.lnm1_active;
  sent_lnm_any_ = record.lnm_any;
  sent_nbm_active_ = nbm_active;
}
