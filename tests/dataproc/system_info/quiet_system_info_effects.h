// Test helper: system information effects that count the record's GUI
// copies and keep the modes they are told of; publications reach no other
// thread and every other effect does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "dataproc/system_info/system_info_effects.h"

class QuietSystemInfoEffects final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data&) override { ++publications; }
  bool hand_display_identity(uint32_t, uint32_t) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t) override {}
  void system_mode_changed(int mode) override { modes.push_back(mode); }
  void post_sim_mode(int) override {}
  void demo_mode_changed(int) override {}
  void post_kv_serial_number(uint32_t) override {}

  int publications = 0;
  std::vector<int> modes;
};
