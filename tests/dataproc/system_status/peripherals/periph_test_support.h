// Test helpers of the peripheral tracking: a fixture over a clean system
// information record whose publications and mode changes are recorded,
// hooks that record their calls, and statistics packet bodies built from
// report entries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comm/periph/periph_stats.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_info/system_info_reset.h"
#include "dataproc/system_info/system_info_shared.h"
#include "dataproc/system_status/peripherals/peripheral_check_hooks.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "packets/data_comm_packets.h"
#include "support/clean_options_test.h"

class PeriphEffectsRecorder final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data& /*record*/) override { ++publications; }
  bool hand_display_identity(uint32_t /*hardware_version*/, uint32_t /*serial_number*/) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t /*season*/) override {}
  void system_mode_changed(int mode) override { modes.push_back(mode); }
  void post_sim_mode(int /*on*/) override {}
  void demo_mode_changed(int /*on*/) override {}
  void post_kv_serial_number(uint32_t /*serial*/) override {}

  int publications = 0;
  std::vector<int> modes;
};

class RecordingCheckHooks final : public PeripheralCheckHooks {
 public:
  void take_companion_stats() override { calls.emplace_back("companion"); }
  void clear_announced_markers() override { calls.emplace_back("clear markers"); }
  void module_reset() override { calls.emplace_back("module reset"); }
  void update_row_alerts(int64_t /*now_us*/) override { calls.emplace_back("row alerts"); }
  void insecticide_mass_notice(int64_t /*now_us*/) override { calls.emplace_back("insecticide notice"); }
  void tk_slot_changed() override { calls.emplace_back("tk slot changed"); }

  std::vector<std::string> calls;
};

// Starts and ends each test with a zeroed record, nothing published and
// the default options.
class PeriphTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    reset_system_info();
    reset_system_info_publication();
    set_system_info_effects(&effects_);
  }
  void TearDown() override {
    set_system_info_effects(nullptr);
    reset_system_info();
    reset_system_info_publication();
    CleanOptionsTest::TearDown();
  }

  PeriphEffectsRecorder effects_;
  RecordingStatusOutputs outputs_;
  RecordingCheckHooks hooks_;
  system_info_data& record_ = system_info();
};

// A report entry; byte 0 is the active flag and the percentage doubled.
struct PeriphReport {
  int type = 0;
  int index = 0;
  int code = 0;
  int byte0 = 0;
  int counter = 0;
  int bus = 0;
  Comm::Rs485PeriphCounters counters{};
};

inline Comm::BasicPeriphRecord periph_report_fields(const PeriphReport& report) {
  Comm::BasicPeriphRecord fields;
  fields.active = (report.byte0 & 1) != 0;
  fields.update_percent = report.byte0 >> 1;
  fields.bus = report.bus;
  fields.type = report.type;
  fields.index = report.index;
  fields.state = report.code;
  fields.reset_count = report.counter;
  return fields;
}

// A whole packet body with the entries and their count; count_override
// replaces the count written.
inline std::vector<uint8_t> periph_stats_body(bool rs485, const std::vector<PeriphReport>& reports,
                                              int64_t count_override = -1) {
  const std::size_t size = rs485 ? ThreadComm::kDcRs485PeriphStatsBodySize : ThreadComm::kDcBasicPeriphStatsBodySize;
  const std::size_t entry_size = rs485 ? Comm::kRs485PeriphRecordSize : Comm::kBasicPeriphRecordSize;
  std::vector<uint8_t> body(size, 0);
  ThreadComm::write_dc_header(
      body, rs485 ? ThreadComm::DC_PACKET_TYPE_RS485_PERIPH_STATS : ThreadComm::DC_PACKET_TYPE_BASIC_PERIPH_STATS, 0);
  const auto count = static_cast<uint32_t>(count_override >= 0 ? count_override : static_cast<int64_t>(reports.size()));
  for (std::size_t i = 0; i < 4; ++i) body[16 + i] = static_cast<uint8_t>(count >> (8 * i));
  for (std::size_t i = 0; i < reports.size(); ++i) {
    const std::span<uint8_t> entry(body.data() + 20 + i * entry_size, entry_size);
    Comm::write_basic_record(entry, periph_report_fields(reports[i]));
    if (rs485) Comm::write_rs485_counters(entry, reports[i].counters);
  }
  return body;
}
