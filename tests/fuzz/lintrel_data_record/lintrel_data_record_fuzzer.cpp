// A Lintrel module's data record fed any messages of any length under any
// key, its transition, event-code, start-up PWM and motion steps, with the
// logs and events on or off: nothing is read out of bounds, and every
// packet it posts has the size of its type.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/lintrel_data_record.h"
#include "comm/link/dc_post.h"
#include "comm/periph/lnm_messages.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/dc_lintrel_packets.h"
#include "packets/planter_control_lnm_swath_packet.h"
#include "platform/clock_source.h"

namespace {

// One data record is fed byte strings through its handler and its separate steps, and what it
// posts is measured on the way out. DC packets pass through check_alloc and check_post, which
// compare the size asked for with the size of the type written into the body; planter control
// packets go to check_planter_control. These four keys are offered to the handler beside arbitrary
// ones, since a random 32-bit number would rarely match one.
constexpr std::array<uint32_t, 4> kKeys = {
    Comm::INCAB_PGN_CAN_LNM_SEND_CONTROL_AND_VR_DATA, Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA,
    Comm::INCAB_PGN_CAN_LNM_SEND_VELOCITY_AND_ACCEL_DATA, Comm::INCAB_PGN_CAN_LNM_SEND_TRANSITION_DATA};

class StepClock final : public ClockSource {
 public:
  int64_t monotonic_us() override { return now_us; }
  int64_t wall_us() override { return now_us; }
  int64_t now_us = 1'000'000;
};

// A type not listed here aborts, so a new kind of DC packet posted by the record needs its own
// case.
std::size_t expected_size(int32_t type) {
  switch (type) {
    case ThreadComm::DC_PACKET_TYPE_SV_DATA:
      return sizeof(ThreadComm::DcSvDataPacket);
    case ThreadComm::DC_PACKET_TYPE_LNM_TRANSITIONS:
      return sizeof(ThreadComm::DcLnmTransitionsPacket);
    case ThreadComm::DC_PACKET_TYPE_LNM_EVENT_DATA:
      return sizeof(ThreadComm::DcLnmEventDataPacket);
    case ThreadComm::DC_PACKET_TYPE_LNM_STARTUP_PWM_CAL_RESULTS:
      return sizeof(ThreadComm::DcLnmStartupPwmPacket);
    default:
      std::abort();
  }
}

// The DC inbox: checks each body's size against its type, keeps nothing.
std::size_t g_record_size = 0;
// Holds one body at a time. The next allocation overwrites it and may move it, so a body must be
// posted before another is asked for.
std::vector<uint8_t> g_record;
void* check_alloc(std::size_t size) {
  g_record.assign(size, 0);
  g_record_size = size;
  return g_record.data();
}
// Nothing is freed, because the vector still owns the bytes.
void check_post(void* record) {
  if (g_record_size != expected_size(ThreadComm::dc_body_type({static_cast<uint8_t*>(record), g_record_size}))) {
    std::abort();
  }
}

bool check_planter_control(std::span<const uint8_t> body) {
  if (body.size() != sizeof(ThreadComm::PlanterControlLnmSwathPacket)) std::abort();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  StepClock clock;
  Comm::DcPoster poster({check_alloc, check_post});
  // Includes -1, so the record must also cope with a negative module index.
  const int index = input.ConsumeIntegralInRange(-1, 4);
  Comm::LintrelDataRecord record(index, {clock, poster, nullptr, check_planter_control});
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_drive_system(veltrin::config::PlanterConfig::Planter::DRIVE_SYSTEM_KROTOR);
  std::array<int*, 8> options = {&opt::force_protobuf_field_map,
                                 &opt::d_lnm_control,
                                 &opt::d_lnm_vr,
                                 &opt::d_lnm_swath,
                                 &opt::d_clutch_cal,
                                 &opt::d_dump,
                                 &opt::d_detailed_log,
                                 &opt::send_companion_data};
  // The options are globals shared by all inputs in the process. Their values are kept here and
  // put back after the loop, so that one input's switches do not change how the next behaves.
  const std::array<int, 8> saved = {*options[0], *options[1], *options[2], *options[3],
                                    *options[4], *options[5], *options[6], *options[7]};
  while (input.remaining_bytes() > 0) {
    const int step = input.ConsumeIntegralInRange(0, 6);
    // Step 6 only sets one option and goes straight to the next pass, without a message or a move
    // of the clock.
    if (step == 6) {
      *options[input.ConsumeIntegralInRange<std::size_t>(0, options.size() - 1)] = input.ConsumeBool() ? 1 : 0;
      continue;
    }
    // Up to 80 bytes are asked for, but fewer come back when the input runs out, so empty and
    // cut-off messages occur.
    const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange(0, 80));
    clock.now_us += input.ConsumeIntegralInRange<int64_t>(0, 100'000);
    switch (step) {
      case 0:
        // About half the draws use a listed key, so the known messages are reached often while
        // unknown keys are still tried.
        record.handle(input.ConsumeBool() ? input.PickValueInArray(kKeys) : input.ConsumeIntegral<uint32_t>(), bytes);
        break;
      case 1:
        record.transitions(bytes);
        break;
      case 2:
        record.event_codes(bytes);
        break;
      case 3:
        record.startup_pwm(bytes);
        break;
      case 4:
        // The only step that takes the configuration, whose drive system stays fixed during the
        // run.
        record.accel_gyro(bytes, config);
        break;
      // Step 5 goes through the handler with the swath key, so that message comes up more often
      // than the other three.
      default:
        record.handle(Comm::INCAB_PGN_CAN_LNM_SEND_SWATH_DATA, bytes);
        break;
    }
  }
  for (std::size_t i = 0; i < options.size(); ++i) *options[i] = saved[i];
  fuzz::drain_debug_log();
  return 0;
}
