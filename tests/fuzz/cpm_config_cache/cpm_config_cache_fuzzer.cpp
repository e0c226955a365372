// The control module's configuration cache on any input: planter
// configurations parsed from any bytes (NaN, infinite and huge values reach
// the encoders), Kalvorn set-ups with any float bits, operator commands,
// J1939 requests of any bytes and sub-commands of any number, with the next
// message written into buffers of any size. Every message it writes fits
// its buffer, holds its announced data and is a group-15 CAN message.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#include "PlanterConfig.pb.h"
#include "comm/drivers/cpm_config_cache.h"
#include "comm/framing/incab_packet.h"
#include "fuzz/support/fuzz_support.h"
#include "options/options.h"
#include "packets/comm_in_cpm_packets.h"
#include "proto/bounded_parse.h"

namespace {

constexpr std::size_t kCpmFuzzMaxConfigBytes = 2048;
constexpr std::size_t kCpmFuzzMaxRequestBytes = 8;
constexpr std::size_t kCpmFuzzMaxMessageBytes = 10;

template <typename T>
T raw_value(FuzzedDataProvider& input) {
  T value{};
  const std::vector<uint8_t> bytes = input.ConsumeBytes<uint8_t>(sizeof value);
  if (!bytes.empty()) std::memcpy(&value, bytes.data(), bytes.size());
  return value;
}

// A configuration from any bytes; bytes that do not parse give the defaults.
ThreadComm::comm_in_cpm_planter_config any_config(FuzzedDataProvider& input) {
  const std::vector<uint8_t> bytes =
      input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, kCpmFuzzMaxConfigBytes));
  auto config = std::make_shared<veltrin::config::PlanterConfig>();
  veltrin::protobuf::parse_bounded(bytes.data(), bytes.size(), config.get());
  return ThreadComm::comm_in_cpm_planter_config(veltrin::config::ConfigRef(config, nullptr));
}

// Fields in their order, each from its own raw bytes.
ThreadComm::CpmAdfSetup any_setup(FuzzedDataProvider& input) {
  ThreadComm::CpmAdfSetup setup;
  setup.setup_flag = raw_value<uint16_t>(input);
  setup.mode = raw_value<uint16_t>(input);
  for (float* value : {&setup.a, &setup.b, &setup.c, &setup.d, &setup.e, &setup.f}) *value = raw_value<float>(input);
  setup.g = raw_value<uint8_t>(input);
  setup.h = raw_value<uint8_t>(input);
  setup.i = raw_value<uint8_t>(input);
  return setup;
}

void send_next_message(FuzzedDataProvider& input, Comm::CpmConfigCache& cache) {
  std::vector<uint8_t> out(input.ConsumeIntegralInRange<std::size_t>(0, Comm::kIncabMaxPacketLength));
  const bool all_messages = input.ConsumeBool();
  const int length = cache.next_message(out, all_messages);
  if (length < 0 || static_cast<std::size_t>(length) > out.size()) std::abort();
  if (length == 0) return;
  const std::span<const uint8_t> packet(out.data(), static_cast<std::size_t>(length));
  if (!Comm::holds_incab_data(packet) || Comm::packet_length(packet) != packet.size()) std::abort();
  if (Comm::incab_group(Comm::incab_id(packet)) != 15) std::abort();
  if (Comm::incab_data(packet).size() > kCpmFuzzMaxMessageBytes) std::abort();
}

}  // namespace

// Every log line of the cache is formatted.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  opt::d_detailed_log = 1;
  opt::d_unhandled_packets = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  Comm::CpmConfigCache cache;
  while (input.remaining_bytes() > 0) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        cache.handle_command(any_config(input));
        break;
      case 1:
        cache.handle_command(ThreadComm::comm_in_cpm_adf_setup(any_setup(input)));
        break;
      case 2:
        cache.handle_command(ThreadComm::comm_in_cpm_exec_command(input.ConsumeIntegral<uint8_t>()));
        break;
      case 3: {
        const std::vector<uint8_t> request =
            input.ConsumeBytes<uint8_t>(input.ConsumeIntegralInRange<std::size_t>(0, kCpmFuzzMaxRequestBytes));
        cache.handle_request(request);
        break;
      }
      case 4:
        send_next_message(input, cache);
        break;
      default:
        // Any sub-command number without the fields of its class.
        cache.handle_command(ThreadComm::comm_in_cpm_cmd(input.ConsumeIntegralInRange<int32_t>(-1, 5)));
        break;
    }
  }
  fuzz::drain_debug_log();
  return 0;
}
