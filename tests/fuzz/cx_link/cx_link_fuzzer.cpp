// The meter test-stand link with any controller answers. The input is read
// from its front: a first byte says whether a firmware image of version
// 9.9.9 is there (so a reset reply can start an update); then each step
// moves the clock on and is a test-stand command with any sub-command and
// bytes, a give-up with any reason, a status record of any size, a reset,
// or a bus turn: the link fills its request, then gets any response bytes
// or a response built from any special code, header bytes and data blocks
// (lengths as claimed, any up to 255). Nothing is read or written out of
// bounds, the request data fits its buffer, the state stays one of the
// three, and every live seed packet counts at most 15 entries a list.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "comm/drivers/cx_link.h"
#include "comm/link/comm_modes.h"
#include "comm/link/dc_post.h"
#include "comm/periph/periph_stats.h"
#include "comm/periph/rs485_registry.h"
#include "fuzz/support/fuzz_support.h"
#include "fuzz/support/update_image.h"
#include "packets/comm_in_cx_packets.h"
#include "packets/dc_cx_packets.h"
#include "support/manual_clock.h"

namespace {

// The input read from its front; zero bytes once it is used up.
class FrontReader {
 public:
  explicit FrontReader(std::span<const uint8_t> data) : data_(data) {}
  bool empty() const { return at_ >= data_.size(); }
  uint8_t byte() { return at_ < data_.size() ? data_[at_++] : 0; }
  std::vector<uint8_t> bytes(std::size_t count) {
    std::vector<uint8_t> taken(count);
    for (uint8_t& value : taken) value = byte();
    return taken;
  }
  uint32_t word() {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<uint32_t>(byte()) << (8 * i);
    return value;
  }

 private:
  std::span<const uint8_t> data_;
  std::size_t at_ = 0;
};

std::size_t g_next_size = 0;

void* checking_alloc(std::size_t size) {
  g_next_size = size;
  return ::operator new(size);
}

// Every live seed packet keeps its counts within its lists.
void checking_post(void* record) {
  const auto* bytes = static_cast<const uint8_t*>(record);
  int32_t type = 0;
  if (g_next_size >= sizeof type) std::memcpy(&type, bytes, sizeof type);
  if (type == ThreadComm::DC_PACKET_TYPE_CX_LIVE_SEED) {
    if (g_next_size != sizeof(ThreadComm::DcCxLiveSeedPacket)) std::abort();
    int32_t count_a = 0;
    int32_t count_b = 0;
    std::memcpy(&count_a, bytes + offsetof(ThreadComm::DcCxLiveSeedPacket, count_a), sizeof count_a);
    std::memcpy(&count_b, bytes + offsetof(ThreadComm::DcCxLiveSeedPacket, count_b), sizeof count_b);
    const int32_t room = ThreadComm::kCxLiveSeedListEntries;
    if (count_a < 0 || count_a > room || count_b < 0 || count_b > room) std::abort();
  }
  ::operator delete(record);
}

const std::string& image_path() {
  static const std::string path = fuzz::write_update_image("cxultra.hex");
  return path;
}

void command(FrontReader& in, Comm::CxLink& link) {
  using namespace ThreadComm;
  const int sub = in.byte() % 9;
  const std::vector<uint8_t> p = in.bytes(4);
  const std::array<uint8_t, 4> parameters{p[0], p[1], p[2], p[3]};
  switch (sub) {
    case 0:
      link.cx_process_command(comm_in_cx_start_live_seed_data_cmd());
      break;
    case 1:
      link.cx_process_command(comm_in_cx_stop_live_seed_data_cmd());
      break;
    case 2:
      link.cx_process_command(comm_in_cx_meter_motor_commands_cmd(parameters));
      break;
    case 3:
      link.cx_process_command(comm_in_cx_vacuum_motor_commands_cmd(parameters));
      break;
    case 4:
      link.cx_process_command(comm_in_cx_test_commands_cmd(parameters));
      break;
    case 5: {
      const auto first = static_cast<int32_t>(in.word());
      const auto second = static_cast<int32_t>(in.word());
      link.cx_process_command(comm_in_cx_set_mp_thresholds_cmd(first, second, static_cast<int32_t>(in.word())));
      break;
    }
    case 6:
      link.cx_process_command(comm_in_cx_set_real_time_clock_cmd(in.word()));
      break;
    case 7:
      link.cx_process_command(comm_in_cx_srm_motor_cmd(1.0f, p[0], p[1], p[2], p[3]));
      break;
    default:
      link.cx_process_command(comm_in_cx_cmd(static_cast<int32_t>(in.word())));
      break;
  }
}

// A response built from its parts; lengths as claimed, data as far as it fits.
void built_response(FrontReader& in, Comm::rs485_periph& periph) {
  std::span<uint8_t> response(periph.response);
  response[0] = Comm::kRs485ResponseStart;
  response[1] = static_cast<uint8_t>(periph.address);
  response[2] = in.byte();
  const bool zero_header = (in.byte() & 1) != 0;
  for (std::size_t i = 3; i < 22; ++i) response[i] = zero_header ? 0 : in.byte();
  const uint8_t data2_len = in.byte();
  const uint8_t data3_len = in.byte();
  response[22] = data2_len;
  response[23] = data3_len;
  std::size_t at = Comm::kRs485ResponseHeaderSize;
  for (const uint8_t length : {data2_len, data3_len}) {
    if (length == 0) continue;
    for (std::size_t i = 0; i < length + 2u && at < response.size(); ++i) response[at++] = in.byte();
  }
}

void turn(FrontReader& in, Comm::CxLink& link) {
  Comm::rs485_periph& periph = link.periph();
  std::fill_n(periph.request.begin() + Comm::kRs485CommandOffset, Comm::kRs485CommandSlots * Comm::kRs485CommandSize,
              uint8_t{0});
  periph.reply_buckets.fill(0);
  periph.request_data_len = 0;
  if (!link.get_request(periph)) std::abort();
  if (periph.request_data_len < 0 || periph.request_data_len > Comm::kRs485MaxRequestData) std::abort();
  periph.response.fill(0);
  if ((in.byte() & 1) != 0) {
    const std::vector<uint8_t> raw = in.bytes(std::min<std::size_t>(in.byte(), periph.response.size()));
    std::copy(raw.begin(), raw.end(), periph.response.begin());
  } else {
    built_response(in, periph);
  }
  link.on_response(periph);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FrontReader in({data, size});
  ManualClock clock;
  Comm::CommModes modes;
  Comm::Rs485Registry registry(modes, clock);
  Comm::DcPoster poster({checking_alloc, checking_post});
  Comm::CxLink link({.clock = clock, .poster = poster, .ready = [] {}});
  link.set_image_path((in.byte() & 1) != 0 ? image_path() : std::string("/nonexistent/cxultra.hex"));
  link.cx_init(registry);
  while (!in.empty()) {
    clock.advance_us(int64_t{in.byte()} * 10'000);
    switch (in.byte() % 8) {
      case 0:
        command(in, link);
        break;
      case 1:
        link.on_error(link.periph(), in.byte() % 3);
        break;
      case 2: {
        std::vector<uint8_t> record(in.byte() % (Comm::kRs485PeriphRecordSize + 1));
        link.fill_status(link.periph(), record);
        break;
      }
      case 3:
        link.cx_reset();
        break;
      default:
        turn(in, link);
        break;
    }
    if (link.state() < Comm::CX_STATE_RESET || link.state() > Comm::CX_STATE_RUNNING) std::abort();
  }
  fuzz::drain_debug_log();
  return 0;
}
