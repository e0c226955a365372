// The system information record the data processing thread keeps and
// publishes: mode, status, identity, the state of every peripheral module,
// the row unit modules and the feature reports. Only this thread writes
// it; other threads read the shared copy or the GUI's copy.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr int kFeatureStatusCount = 15;
inline constexpr int kSystemInfoRows = 54;
inline constexpr int kSystemInfoSrms = 55;
inline constexpr int kTkSlots = 4;
inline constexpr int kRumEventFirstCode = 400;
inline constexpr int kRumEventCount = 19;  // codes 400 to 418

enum PeriphState : uint8_t {
  PERIPH_INACTIVE = 0,
  PERIPH_ACTIVE = 1,
  PERIPH_UPDATING = 2,
  PERIPH_LOST = 3,
  PERIPH_TK_CODE_2 = 4,      // connector slots only
  PERIPH_TK_CODE_OTHER = 5,  // connector slots only
};

struct PeriphEntry {
  uint8_t periph_state = PERIPH_INACTIVE;
  uint8_t seen = 0;      // the last report's code was neither 0 nor 3
  uint8_t progress = 0;  // percent while updating
  uint8_t expected = 0;  // mirror of the configuration's flag
  uint32_t counter = 0;
};
static_assert(sizeof(PeriphEntry) == 8);

// A module on the RS-485 bus: the entry and its comm statistics.
struct Rs485PeriphEntry {
  PeriphEntry entry;
  int32_t frame_count = 0;
  std::array<float, 3> error_percent{};  // each at most 100
  uint8_t comm_quality = 0;              // 0 no data, 1 good, 2 poor
  uint8_t spare[3] = {};
};
static_assert(sizeof(Rs485PeriphEntry) == 28);

struct TkSlotEntry {
  uint8_t periph_state = PERIPH_INACTIVE;
  uint8_t seen = 0;
  uint8_t progress = 0;
  uint8_t comm_quality = 0;
  uint32_t counter = 0;
  int32_t frame_count = 0;
  std::array<float, 3> error_percent{};
  uint32_t hardware_version = 0;  // the connector information's second byte
};
static_assert(sizeof(TkSlotEntry) == 28);

struct RowInfo {
  uint8_t row_presence = 0;                 // 0 nothing, 1 present, 2 missing, 3 unknown code
  uint8_t rum_state = 0;                    // 0 none, 1 ok, 2 needs update, 3 lost, 4 error, 5 updating, 6 update error
  std::array<uint8_t, 6> sensor_present{};  // kinds A to F
  uint8_t unknown_code = 0;
  uint8_t first_code = 0;
  uint8_t current_code = 0;
  uint8_t current_value = 0;
  std::array<int16_t, 6> recent{};    // three recent sensor codes, three further values
  std::array<uint8_t, 7> hold_off{};  // the present bit, then kinds A to F
  uint8_t aux_sensor_changed = 0;
  uint8_t module_vanished = 0;
  uint8_t comm_quality = 0;  // 0 no data, 1 good, 2 poor
  uint8_t rum_in_error = 0;
  uint8_t down_force_configured = 0;
  float error_percent = 0.0f;
  int32_t reset_count = 0;
  std::array<uint8_t, kRumEventCount> event_flags{};
  std::array<uint8_t, kRumEventCount> announced{};
  uint8_t alert_level = 1;                   // 1 ok, 4 alert, 6 alarm
  std::array<uint8_t, 3> category_levels{};  // general, lift, load
  uint8_t down_force_detected = 0;
  uint8_t spare = 0;
};
static_assert(sizeof(RowInfo) == 88);

struct CompanionLinkStats {
  uint16_t link_flags = 0;  // bit 0 link active, bits 1-5 copied flags
  uint8_t split_a_low = 0;
  uint8_t split_a_high = 0;
  uint8_t byte_a = 0;
  uint8_t split_b_low = 0;
  uint8_t split_b_high = 0;
  uint8_t byte_b = 0;
  uint8_t connected = 0;
  uint8_t error = 0;
  uint8_t first_pending = 1;  // the next update counts as a change
  uint8_t spare = 0;
  std::array<float, 3> scaled{};  // /100, /1000, /1000
  std::array<float, 2> counters{};
  int32_t value = 0;
};
static_assert(sizeof(CompanionLinkStats) == 36);

struct system_info_data {
  uint8_t system_mode = 0;
  uint8_t flags = 0;
  uint8_t spare_0[2] = {};
  float storage_used_percent = 0.0f;  // of the data drive
  uint64_t storage_size_bytes = 0;    // of the data drive
  std::array<uint8_t, kFeatureStatusCount> feature_status{};
  uint8_t sidedress_applying = 0;
  int32_t system_status = 0;
  int32_t rum_updating = 0;
  int32_t rum_update_percent = 0;
  uint8_t unknown_row_code = 0;
  uint8_t old_glimora_sensors = 0;
  uint8_t glimora_updating = 0;
  uint8_t spare_1 = 0;
  int32_t glimora_update_percent = 0;
  int16_t planting = 0;
  int16_t sidedress_planting = 0;
  int32_t not_planting_warning = 0;
  int32_t planting_season = 0;
  uint32_t hardware_version = 0;
  uint32_t serial_number = 0;
  std::array<int16_t, 5> dug_versions{};
  int16_t spare_2 = 0;
  int32_t dug_hardware = 0;
  std::array<uint8_t, 2> dug_status_bytes{};
  uint8_t spare_3[2] = {};
  std::array<float, 4> dug_status_values{};
  int32_t spare_4 = 0;
  int64_t sidedress_timer_start_us = 0;
  std::array<TkSlotEntry, kTkSlots> tk_slots{};
  std::array<RowInfo, kSystemInfoRows> rows{};
  std::array<std::array<uint8_t, 14>, kSystemInfoSrms> srm_features{};
  uint8_t spare_5[2] = {};
  Rs485PeriphEntry nbm;
  Rs485PeriphEntry test_stand;
  std::array<PeriphEntry, 2> lnm{};
  Rs485PeriphEntry incab;
  PeriphEntry cpm;
  std::array<PeriphEntry, kSystemInfoSrms> srm{};
  std::array<PeriphEntry, 2 * kSystemInfoSrms> krotor{};
  std::array<PeriphEntry, kSystemInfoSrms> insecticide{};
  std::array<PeriphEntry, kSystemInfoSrms> vellox{};
  std::array<PeriphEntry, 2 * kSystemInfoSrms> liquid{};
  PeriphEntry sdrm;
  PeriphEntry ic2;
  std::array<PeriphEntry, kSystemInfoSrms> wprism{};
  std::array<PeriphEntry, kSystemInfoSrms> tessik_firmer{};
  std::array<PeriphEntry, kSystemInfoSrms> retrovel{};
  std::array<std::array<float, 3>, 3> can_stats{};
  uint32_t kv_serial_number = 0;
  uint8_t lnm1_active = 0;
  uint8_t lnm_any = 0;
  // Lintrel presence overrides: when bit 0 or bit 1 is set, bit 1 says
  // whether the Lintrel module counts as present.
  uint8_t lintrel_overrides = 0;
  uint8_t lift_switch_status = 0;  // kLiftSwitch codes
  std::array<std::array<uint8_t, 16>, kTkSlots> tk_firmware{};
  std::array<uint8_t, 56> srm_row{};
  std::array<uint8_t, kSystemInfoRows> row_srm{};
  std::array<uint8_t, kRumEventCount> rum_event_flags{};
  std::array<uint8_t, 3> alert_triple{};
  CompanionLinkStats companion{};
  std::array<std::array<int16_t, 2>, kSystemInfoSrms> srm_packet_stats{};

  bool demo_mode() const { return (flags & 1u) != 0; }
  int32_t seed_source() const { return (flags >> 1) & 3; }
  // In mode 2 the sidedress flag, else the planting flag.
  int16_t planting_now() const { return system_mode == 2 ? sidedress_planting : planting; }
  // Seconds since the sidedress timer started, while mode 2 plants; else 0.
  float sidedress_seconds(int64_t now_us) const {
    return system_mode == 2 && sidedress_planting == 1 ? static_cast<float>(now_us - sidedress_timer_start_us) / 1e6f
                                                       : 0.0f;
  }
  // Sum of the group's first two values x 10, rounded; 0 for another group.
  int32_t can_stat(int group) const;

  bool publish();
  void publish_event() const;
  bool set_system_mode(int mode);
  bool set_demo_mode(int on);
  bool set_system_status(int status);
  bool set_kv_serial_number(uint32_t serial);
  bool set_planting(int16_t value);
  bool set_lift_switch_status(uint8_t code);
  bool set_sidedress_planting(int16_t value);
  bool update_planting_season();
  static int32_t season_of_time(int64_t wall_us);
  static int32_t season_of_month(int month, int year);
};
static_assert(sizeof(system_info_data) == 10776);
static_assert(offsetof(system_info_data, feature_status) == 16);
static_assert(offsetof(system_info_data, system_status) == 32);
static_assert(offsetof(system_info_data, sidedress_timer_start_us) == 112);
static_assert(offsetof(system_info_data, rows) == 232);
static_assert(offsetof(system_info_data, nbm) == 5756);
static_assert(offsetof(system_info_data, srm_packet_stats) == 10556);

// Told after every change of the system mode (the connector notice in
// sidedress mode); null: nobody.
class SystemModeObserver {
 public:
  virtual ~SystemModeObserver() = default;
  virtual void system_mode_changed() = 0;
};
void set_system_mode_observer(SystemModeObserver* observer);

// The thread's record. Data processing thread only.
system_info_data& system_info();
