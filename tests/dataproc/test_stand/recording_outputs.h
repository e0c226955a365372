// The test stand's outputs recorded instead of done: popups, clock, test
// number, target steps within their ranges, dashboard tiles, events.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dataproc/test_stand/test_stand_outputs.h"

// Stands in for the real outputs by keeping what it is told, so a test can read it back
// afterwards. Popups, clock settings, tiles and transfer commands are appended in call order,
// while the test number and the three targets hold just their latest value. The target steps also
// compute: they move the stored value, limit it and return the result, so later steps build on
// earlier ones.
class RecordingTestStandOutputs : public TestStandOutputs {
 public:
  struct TransferCommand {
    int32_t command;
    int32_t a;
    int32_t b;
    bool with_test_stand_item;
    bool operator==(const TransferCommand&) const = default;
  };

  void show_popup(const char* text) override { popups.emplace_back(text); }
  void set_clock(int64_t seconds) override { clock_settings.push_back(seconds); }
  void set_test_number(uint32_t number) override { test_number = number; }
  float step_ground_speed_target(int32_t steps, float upper_limit) override {
    // The fixed range applies first, then the caller's limit, which is itself raised to at least
    // 0.5: from 5.0, ten steps under a limit of 5.5 give 6.0 and then 5.5.
    ground_speed_target = std::min(std::clamp(ground_speed_target + 0.1F * static_cast<float>(steps), 0.5F, 12.0F),
                                   std::max(upper_limit, 0.5F));
    return ground_speed_target;
  }
  float step_vacuum_target(int32_t steps) override {
    vacuum_target = std::clamp(vacuum_target + 0.1F * static_cast<float>(steps), 1.0F, 30.0F);
    return vacuum_target;
  }
  int32_t step_blower_manual_target(int32_t change) override {
    blower_manual_target = std::clamp(blower_manual_target + change, 0, 100);
    return blower_manual_target;
  }
  void set_dashboard_tile(int32_t layout, int32_t position, int32_t tile) override {
    tiles.push_back({layout, position, tile});
  }
  void publish_transfer_command(int32_t command, int32_t a, int32_t b, bool with_item) override {
    transfer_commands.push_back({command, a, b, with_item});
  }

  std::vector<std::string> popups;
  std::vector<int64_t> clock_settings;
  uint32_t test_number = 0;
  float ground_speed_target = 5.0F;
  float vacuum_target = 15.0F;
  int32_t blower_manual_target = 25;
  std::vector<std::array<int32_t, 3>> tiles;
  std::vector<TransferCommand> transfer_commands;
};
