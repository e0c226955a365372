// The system information record the data processing thread keeps and
// publishes: mode, status, planting flags, season and the display's
// identity. Only this thread writes it; other threads get copies.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kFeatureStatusCount = 15;
inline constexpr int kSystemInfoRows = 54;

struct system_info_data {
  uint8_t system_mode = 0;  // 0 normal, 1/2 second configuration (2 sidedress), 3 viewer, 4 test stand
  uint8_t flags = 0;        // bit 0 demo, bits 1-2 seed source
  float storage_used_percent = 0.0f;
  int32_t storage_reset_values[2] = {};
  std::array<uint8_t, kFeatureStatusCount> feature_status{};
  int32_t system_status = 0;  // 0 none, 1 firmware update, 2 ready
  int16_t planting = 0;
  int16_t sidedress_planting = 0;
  int64_t sidedress_timer_start_us = 0;
  int32_t not_planting_warning = 0;
  int32_t planting_season = 0;
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
  uint32_t kv_serial_number = 0;
  uint8_t lnm_any = 0;
  std::array<uint8_t, kSystemInfoRows> active_rows{};  // 1 for a row that is active
  std::array<float, 6> can_stats{};                    // groups 0..2, two values each

  bool demo_mode() const { return (flags & 1u) != 0; }
  int32_t seed_source() const { return (flags >> 1) & 3; }
  // In mode 2 the sidedress flag, else the planting flag.
  int16_t planting_now() const { return system_mode == 2 ? sidedress_planting : planting; }
  // Seconds since sidedress_planting became 1; 0 while it is not 1.
  float sidedress_seconds(int64_t now_us) const {
    return sidedress_planting == 1 ? static_cast<float>(now_us - sidedress_timer_start_us) / 1e6f : 0.0f;
  }
  // Sum of the group's two values x 10, rounded; 0 for another group.
  int32_t can_stat(int group) const;

  bool publish();
  void publish_event() const;
  bool set_system_mode(int mode);
  bool set_demo_mode(int on);
  bool set_system_status(int status);
  bool set_kv_serial_number(uint32_t serial);
  bool set_planting(int16_t value);
  bool set_sidedress_planting(int16_t value);
  bool update_planting_season();
  static int32_t season_of_time(int64_t wall_us);
};

// The thread's record.
system_info_data& system_info();
