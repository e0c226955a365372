// What the peripheral checks ask of the other system status objects: the
// companion link statistics, the row alerts and their announced markers,
// the mismatch notices.
#pragma once

#include <cstdint>

class PeripheralCheckHooks {
 public:
  virtual ~PeripheralCheckHooks() = default;
  // The companion link statistics waiting since the last check into the record.
  virtual void take_companion_stats() = 0;
  // The announced markers of every row.
  virtual void clear_announced_markers() = 0;
  // A module reset: the SDRM question's shown flag and the insecticide notice state.
  virtual void module_reset() = 0;
  virtual void update_row_alerts(int64_t now_us) = 0;
  // After the insecticide drive checks.
  virtual void insecticide_mass_notice(int64_t now_us) = 0;
  // A connector slot's state changed.
  virtual void tk_slot_changed() = 0;
};
