// Reads of the connector slots of the system information record that the
// mismatch rules share.
#pragma once

#include <algorithm>

#include "dataproc/system_info/system_info_data.h"

// Whether any Tessik Connector slot is active or updating.
inline bool any_tk_slot_active_or_updating(const system_info_data& record) {
  return std::any_of(record.tk_slots.begin(), record.tk_slots.end(), [](const TkSlotEntry& slot) {
    return slot.periph_state == PERIPH_ACTIVE || slot.periph_state == PERIPH_UPDATING;
  });
}
