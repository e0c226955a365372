// The Lintrel block fed any sequence of module data, event and CPM packets
// (module numbers, flags and words of any value), periodic steps on any
// configuration and system state, legacy copies of any module and resets:
// nothing is read or written out of bounds, event states stay 0 or 1 and
// the block's markers and heights stay within their ranges.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/change_set/config_ref.h"
#include "packets/gps_status_block.h"
#include "dataproc/module_blocks/lintrel_block.h"
#include "dataproc/system_info/system_info_data.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/dc_cpm_packets.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/vr_drive_state.h"
#include "platform/clock_source.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// A Lintrel block is built over a clock, a configuration, system info, drive states and a speed,
// and the loop both sends it packets and changes those sources under it. After each step
// lnm_fuzz_check tests the block and lnm_fuzz_drain empties the GUI queue. This clock returns one
// settable number for both kinds of time. The block keeps its state for the whole input, so a
// reset or a new configuration can fall between any two packets.
class LnmFuzzClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

// The whole packet, header included, is overwritten with input bytes, so types and lengths in it
// can be wrong and its floats can be NaN. A short input leaves the rest zero.
template <typename Packet>
Packet lnm_fuzz_packet(FuzzedDataProvider& input) {
  Packet packet{};
  const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof packet);
  std::copy(bytes.begin(), bytes.end(), reinterpret_cast<uint8_t*>(&packet));
  return packet;
}

void lnm_fuzz_config(FuzzedDataProvider& input, veltrin::config::PlanterConfig& config) {
  using namespace veltrin::config;
  // Without clearing, the repeated rows and drive sections would grow with each new configuration
  // instead of being replaced.
  config.Clear();
  auto* planter = config.mutable_planter();
  planter->set_drive_system(static_cast<PlanterConfig_Planter::DriveSystem>(input.ConsumeIntegralInRange(0, 5)));
  planter->set_num_rows(input.ConsumeIntegral<uint32_t>());
  planter->set_active_rows(static_cast<PlanterConfig::ActiveRows>(input.ConsumeIntegralInRange(0, 6)));
  // The list length is independent of the row count set above, so there may be 70 flags for 2 rows
  // or none for millions.
  const int rows = input.ConsumeIntegralInRange(0, 70);
  for (int i = 0; i < rows; ++i) planter->add_row_active(input.ConsumeBool());
  // The two percentages are drawn separately, so they can be equal or the wrong way round, and a
  // height scaled between them must survive a span of zero.
  config.mutable_sensors()->mutable_lift()->set_lowered_percentage(input.ConsumeFloatingPoint<float>());
  config.mutable_sensors()->mutable_lift()->set_lifted_percentage(input.ConsumeFloatingPoint<float>());
  config.mutable_lintrel()->set_orientation(
      static_cast<PlanterConfig_Lintrel::ModuleOrientation>(input.ConsumeIntegralInRange(0, 12)));
  config.mutable_lintrel()->set_ignore_lnm_events(input.ConsumeBool());
  const int sections = input.ConsumeIntegralInRange(0, 10);
  for (int i = 0; i < sections; ++i) {
    config.mutable_variable_rate()->add_planting_drive_section()->set_state(
        static_cast<PlanterConfig_VariableRate_DriveSection::State>(input.ConsumeIntegralInRange(0, 3)));
  }
  const int serials = input.ConsumeIntegralInRange(0, 6);
  for (int i = 0; i < serials; ++i) {
    config.mutable_variable_rate()->add_planting_serial_drive()->set_state(
        static_cast<PlanterConfig_VariableRate_SerialDrive::State>(input.ConsumeIntegralInRange(0, 1)));
  }
}

void lnm_fuzz_check(const LintrelBlock& block) {
  const GuiLintrelBlock& gui = block.block();
  if (gui.first_active_row > 53 || gui.middle_active_row > 53 || gui.last_active_row > 53) __builtin_trap();
  if (gui.module_present > 1 || gui.module_present < 0) __builtin_trap();
  for (const GuiLintrelModule& module : gui.modules) {
    for (const uint8_t state : module.event_states) {
      if (state > 1) __builtin_trap();
    }
    const float height = lintrel_float(module, kLnmHeight);
    // Written as a negated range so that NaN traps too: each comparison with NaN is false, which
    // makes the whole condition true.
    if (!(height >= 0.0f && height <= 100.0f)) __builtin_trap();
    if (lintrel_float(module, kLnmHeightPercent) > 100.0f || lintrel_float(module, kLnmHeightPercent) < 0.0f) {
      __builtin_trap();
    }
  }
}

// Popping hands the packet over, so it has to be released here; the loop ends when the queue gives
// null.
void lnm_fuzz_drain() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  LnmFuzzClock clock;
  auto planter = std::make_shared<veltrin::config::PlanterConfig>();
  // Built from the shared planter object, which step 6 later edits in place without telling the
  // block.
  const veltrin::config::ConfigRef config(planter, nullptr);
  auto info = std::make_unique<system_info_data>();
  vr_drive_state_t drives{};
  gps_status speed;
  // The sources are declared before the block and so outlive it. The callback ignores its
  // arguments and answers 1.
  LintrelBlock block({clock, config, *info, drives, speed, [](int32_t, int32_t, bool, int32_t) { return 1; }});
  while (input.remaining_bytes() > 0) {
    // A step ranges from one second back to 200 seconds forward, so timeouts can expire in a
    // single pass.
    clock.now_us += input.ConsumeIntegralInRange<int64_t>(-1'000'000, 200'000'000);
    switch (input.ConsumeIntegralInRange(0, 7)) {
      case 0:
        block.update_lintrel_block(lnm_fuzz_packet<ThreadComm::DcSvDataPacket>(input));
        break;
      case 1: {
        // Drawn before the packet, which may take all the bytes that are left.
        const int system_mode = input.ConsumeIntegralInRange(-1, 5);
        block.process_lintrel_events(lnm_fuzz_packet<ThreadComm::DcLnmEventDataPacket>(input), system_mode, config);
        break;
      }
      case 2:
        block.copy_cpm_true_speed(lnm_fuzz_packet<ThreadComm::DcCpmTrueSpeedPacket>(input));
        break;
      case 3:
        block.copy_cpm_accels(lnm_fuzz_packet<ThreadComm::DcCpmAccelsPacket>(input));
        break;
      case 4: {
        // Step 4 first rewrites the system info, speed and drive states, then runs the periodic
        // step, which is not passed any of them and has to find the new values through the block's
        // own dependencies.
        for (auto& lnm : info->lnm) lnm.periph_state = input.ConsumeIntegralInRange<uint8_t>(0, 5);
        info->flags = input.ConsumeIntegral<uint8_t>();
        info->planting = input.ConsumeIntegral<int16_t>();
        info->system_status = input.ConsumeIntegralInRange(0, 3);
        info->can_stats[0] = {input.ConsumeFloatingPointInRange(0.0f, 7000.0f),
                              input.ConsumeFloatingPointInRange(0.0f, 7000.0f), 0.0f};
        speed.ground_speed = input.ConsumeFloatingPoint<float>();
        for (auto& drive : drives.drive) {
          drive.section_state = input.ConsumeIntegral<uint8_t>();
          drive.tank[0].status = input.ConsumeIntegral<uint8_t>();
          drive.tank[0].rate = input.ConsumeFloatingPoint<double>();
        }
        for (auto& serial : drives.serial) serial.rate = input.ConsumeFloatingPoint<double>();
        drives.report_flags = input.ConsumeIntegral<uint8_t>();
        block.lintrel_event_step(input.ConsumeIntegralInRange(0, 2), input.ConsumeIntegralInRange(0, 2));
        break;
      }
      case 5: {
        // The buffer has exactly the size of the legacy block and the module number is any
        // integer, so a copy for a number out of range must not write past it.
        std::array<uint8_t, LintrelBlock::kLegacyBlockBytes> legacy{};
        block.copy_lintrel_legacy(input.ConsumeIntegral<int>(), legacy);
        break;
      }
      case 6:
        lnm_fuzz_config(input, *planter);
        break;
      default:
        block.clear_lintrel_block();
        break;
    }
    // The check comes first, while the block is as the step left it, and it also covers a block
    // that was just cleared.
    lnm_fuzz_check(block);
    lnm_fuzz_drain();
  }
  fuzz::drain_debug_log();
  return 0;
}
