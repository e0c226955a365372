// The peripheral statistics handlers on any packet body: byte 0 picks the
// basic or the RS-485 packet, the rest is the body after its 16-byte
// header, cut or zero-padded to the packet's size. Whatever the entries,
// every write stays inside the record (the sanitizers watch) and no state
// leaves the range of its kind.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_effects.h"
#include "dataproc/system_status/peripherals/peripheral_check_hooks.h"
#include "dataproc/system_status/peripherals/peripheral_status.h"
#include "dataproc/system_status/recording_status_outputs.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/data_comm_packets.h"

namespace {

constexpr std::size_t kPeriphFuzzHeaderSize = 16;

class QuietEffects final : public SystemInfoEffects {
 public:
  int64_t now_us() override { return 0; }
  int64_t wall_us() override { return 0; }
  uint32_t planting_season_start_month() override { return 1; }
  void post_gui_copy(const system_info_data& /*record*/) override {}
  bool hand_display_identity(uint32_t /*hardware_version*/, uint32_t /*serial_number*/) override { return true; }
  bool system_log_disabled() override { return true; }
  void post_season(int32_t /*season*/) override {}
  void system_mode_changed(int /*mode*/) override {}
  void post_sim_mode(int /*on*/) override {}
  void demo_mode_changed(int /*on*/) override {}
  void post_kv_serial_number(uint32_t /*serial*/) override {}
};

class QuietHooks final : public PeripheralCheckHooks {
 public:
  void take_companion_stats() override {}
  void clear_announced_markers() override {}
  void module_reset() override {}
  void update_row_alerts(int64_t /*now_us*/) override {}
  void insecticide_mass_notice(int64_t /*now_us*/) override {}
  void tk_slot_changed() override {}
};

template <typename Entries>
void check_states(const Entries& entries, uint8_t highest) {
  for (const auto& entry : entries) {
    if (entry.periph_state > highest || entry.progress > 100) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static QuietEffects effects;
  set_system_info_effects(&effects);
  system_info() = system_info_data{};
  system_info().system_status = 2;

  const bool rs485 = (data[0] & 1) != 0;
  std::vector<uint8_t> body(rs485 ? ThreadComm::kDcRs485PeriphStatsBodySize : ThreadComm::kDcBasicPeriphStatsBodySize,
                            0);
  for (std::size_t i = 1; i < size && kPeriphFuzzHeaderSize + i - 1 < body.size(); ++i) {
    body[kPeriphFuzzHeaderSize + i - 1] = data[i];
  }

  RecordingStatusOutputs outputs;
  QuietHooks hooks;
  PeripheralStatus status(system_info(), outputs, hooks);
  int32_t field_map_stop = 0;
  if (rs485) {
    status.process_rs485_periph_stats(body, &field_map_stop, 1'000'000);
  } else {
    status.process_basic_periph_stats(body, &field_map_stop, 1'000'000);
  }

  const system_info_data& record = system_info();
  check_states(record.tk_slots, PERIPH_TK_CODE_OTHER);
  check_states(record.srm, PERIPH_LOST);
  check_states(record.krotor, PERIPH_LOST);
  check_states(record.liquid, PERIPH_LOST);
  check_states(record.retrovel, PERIPH_LOST);
  for (const Rs485PeriphEntry* entry : {&record.nbm, &record.incab, &record.test_stand}) {
    for (const float percent : entry->error_percent) {
      if (!(percent >= 0.0f && percent <= 100.0f)) std::abort();
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
