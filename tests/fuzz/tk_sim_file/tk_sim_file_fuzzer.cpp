// The connector traffic playback on any simulation files and any requests:
// the input is the mode-0 file, a form feed, the "light" file, then (from
// the end) the request script. Nothing is read or written out of bounds,
// and every response the simulator builds is a whole row-bus frame: its
// length is the one its block lengths give, the data-2 block stays within
// its limit and both blocks carry their CRCs.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "comm/buses/rs485_response.h"
#include "comm/drivers/tk_traffic_sim.h"
#include "comm/periph/rs485_periph.h"
#include "fuzz/support/fuzz_support.h"
#include "thread_comm/queue_packet.h"
#include "util/crc16.h"

namespace {

constexpr int kRequests = 12;
constexpr uint8_t kLiveSeedCommand = 3;
constexpr uint8_t kSystemConfigCommand = 11;
constexpr uint8_t kOtherCommand = 9;

uint16_t crc_at(std::span<const uint8_t> frame, std::size_t offset) {
  return static_cast<uint16_t>(frame[offset] | (frame[offset + 1] << 8));
}

void check_frame(std::span<const uint8_t> frame, int length) {
  if (length < -1) std::abort();
  if (length <= 0) return;
  const std::size_t data2 = frame[22];
  const std::size_t data3 = frame[23];
  if (data2 > Comm::kRs485MaxData2) std::abort();
  if (length != Comm::rs485_response_size(static_cast<int>(data2), static_cast<int>(data3))) std::abort();
  if (length > Comm::kRs485MaxResponse) std::abort();
  std::size_t offset = Comm::kRs485ResponseHeaderSize;
  if (data2 > 0) {
    if (crc16_ccitt(frame.subspan(offset, data2)) != crc_at(frame, offset + data2)) std::abort();
    offset += data2 + 2;
  }
  if (data3 > 0 && crc16_ccitt(frame.subspan(offset, data3)) != crc_at(frame, offset + data3)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ScratchFolder& folder = fuzz::working_scratch_folder("simdata");
  FuzzedDataProvider provider(data, size);
  std::array<std::array<uint8_t, 3>, kRequests> script{};
  for (auto& step : script) {
    for (auto& byte : step) byte = provider.ConsumeIntegral<uint8_t>();
  }
  const uint8_t mode = provider.ConsumeIntegral<uint8_t>();
  const std::string files = provider.ConsumeRemainingBytesAsString();
  const std::size_t split = std::min(files.find('\f'), files.size());
  const std::string off = files.substr(0, split);
  const std::string light = split < files.size() ? files.substr(split + 1) : std::string();
  folder.write("simdata/sim_fuzz_tk_off.txt", reinterpret_cast<const uint8_t*>(off.data()), off.size());
  folder.write("simdata/sim_fuzz_tk_light.txt", reinterpret_cast<const uint8_t*>(light.data()), light.size());

  Comm::TkTrafficSim sim;
  sim.tk_sim_open("fuzz");
  sim.tk_sim_set_nbm_mode(mode % 5);
  sim.tk_sim_set_state(Comm::TkSimState::kOpenOnNextUse);
  Comm::TkSimRequest request;
  for (const auto& step : script) {
    std::array<uint8_t, Comm::kRs485RequestHeaderSize> frame{};
    const int kind = step[0] % 4;
    const uint8_t command = kind == 1 ? kOtherCommand : kind == 2 ? kLiveSeedCommand : kind == 3 ? kSystemConfigCommand : 0;
    frame[Comm::kRs485CommandOffset + 5 * ((step[0] >> 2) % 3)] = command;
    frame[Comm::kRs485CommandOffset + 5 * ((step[0] >> 2) % 3) + 1] = static_cast<uint8_t>(step[1] % 20);
    frame[Comm::kRs485CommandOffset + 5 * ((step[0] >> 2) % 3) + 2] = step[1];
    Comm::TkTrafficSim::tk_sim_note_request(request, frame);
    std::array<uint8_t, Comm::kRs485ReadSize> response{};
    const int length = sim.tk_sim_get_response(request, response, step[2] % 25, (step[2] >> 5) & 1);
    check_frame(response, length);
  }
  while (ThreadComm::CommInPacket* restart = ThreadComm::comm_in_pop()) delete restart;
  fuzz::drain_debug_log();
  return 0;
}
