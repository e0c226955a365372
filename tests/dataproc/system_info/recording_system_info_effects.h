// Test helper: SystemInfoEffects that keeps each GUI copy of the record,
// records the other effects as lines of text and answers the clocks, the
// start month and the identity hand-over as the test sets them. Installed
// for its lifetime, with the record and its publication state reset before
// and after.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "options/options.h"

class RecordingSystemInfoEffects final : public SystemInfoEffects {
 public:
  RecordingSystemInfoEffects() {
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(this);
  }
  ~RecordingSystemInfoEffects() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
  }
  RecordingSystemInfoEffects(const RecordingSystemInfoEffects&) = delete;
  RecordingSystemInfoEffects& operator=(const RecordingSystemInfoEffects&) = delete;

  int64_t now_us() override { return now; }
  int64_t wall_us() override { return wall; }
  uint32_t planting_season_start_month() override { return start_month; }
  void post_gui_copy(const system_info_data& record) override { gui_copies.push_back(record); }
  bool hand_display_identity(uint32_t hardware_version, uint32_t serial_number) override {
    calls.push_back("identity " + std::to_string(hardware_version) + " " + std::to_string(serial_number));
    return identity_accepted;
  }
  bool system_log_disabled() override { return opt::disable_system_log != 0; }
  void post_season(int32_t season) override { calls.push_back("season " + std::to_string(season)); }
  void system_mode_changed(int mode) override { calls.push_back("mode " + std::to_string(mode)); }
  void post_sim_mode(int on) override { calls.push_back("sim " + std::to_string(on)); }
  void demo_mode_changed(int on) override { calls.push_back("demo " + std::to_string(on)); }
  void post_kv_serial_number(uint32_t serial) override { calls.push_back("kv " + std::to_string(serial)); }

  int64_t now = 0;
  int64_t wall = 0;
  uint32_t start_month = 1;
  bool identity_accepted = true;
  std::vector<system_info_data> gui_copies;
  std::vector<std::string> calls;
};
