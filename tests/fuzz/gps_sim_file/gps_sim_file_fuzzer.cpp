// The GPS simulation text file on any bytes, read in pieces of any size:
// every read fits its buffer and a line, the file's start and its end are
// announced once each, and a file without zero bytes (which end the text
// of a piece) is delivered whole and in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "comm/gps/gps_output.h"
#include "comm/gps/gps_sim_file.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/data_comm_packets.h"

namespace {

constexpr int64_t kStepUs = 200'000;

// Keeps the types of the DC packets posted; fixes and field requests do not
// come from a simulation file.
class MarkerOutput final : public Comm::GpsOutput {
 public:
  void post_fix(int, int64_t, const Comm::GpsFix&) override { std::abort(); }
  void request_new_field(const std::string&) override { std::abort(); }
  void post_dc_packet(std::span<const uint8_t> body) override { types.push_back(ThreadComm::dc_body_type(body)); }
  std::vector<int32_t> types;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::vector<std::size_t> pieces(8);
  for (std::size_t& piece : pieces) piece = provider.ConsumeIntegralInRange<std::size_t>(1, 200);
  const std::string file = provider.ConsumeRemainingBytesAsString();
  fuzz::working_scratch_folder("simdata").write("simdata/sim_fuzz_gps.txt", reinterpret_cast<const uint8_t*>(file.data()), file.size());

  MarkerOutput output;
  Comm::GpsSimFile sim(output, true);
  sim.set_path("fuzz");
  std::string delivered;
  std::vector<uint8_t> buffer;
  int64_t now = 1'000'000;
  int count = 0;
  // Each read takes at least one byte of a line, or ends it at a zero byte.
  for (std::size_t read = 0; read <= 2 * file.size() + 2; ++read) {
    buffer.assign(pieces[read % pieces.size()], 0);
    count = sim.read_sim(buffer, now, 0.0, now);
    now += kStepUs;
    if (count < 0) break;
    if (static_cast<std::size_t>(count) > buffer.size() || static_cast<std::size_t>(count) > Comm::kGpsSimMaxLine) {
      std::abort();
    }
    delivered.append(buffer.begin(), buffer.begin() + count);
  }
  if (count != -1 || sim.read_sim(buffer, now, 0.0, now) != -1) std::abort();
  const std::vector<int32_t> markers = {ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM,
                                        ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM};
  if (output.types != markers || delivered.size() > file.size()) std::abort();
  if (file.find('\0') == std::string::npos && delivered != file) std::abort();
  fuzz::drain_debug_log();
  return 0;
}
