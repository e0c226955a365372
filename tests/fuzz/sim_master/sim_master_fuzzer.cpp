// The simulation master on any simulation file: the file is selected,
// simulation switched on, and the master read for a while with the clock
// moving a second a read; the same bytes are also written to it as packets.
// Every read must deliver a whole packet within the buffer. Each file runs
// twice: with a GPS source fed, and without one, when the master announces
// the end of its replay itself, at most once.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sources/gps_sim_data_source.h"
#include "fuzz/support/fuzz_support.h"
#include "packets/data_comm_packets.h"
#include "support/manual_clock.h"

namespace {

constexpr int kSimMasterFuzzReads = 40;

void run_master(std::span<const uint8_t> bytes, const std::string& folder, bool with_gps) {
  ManualClock clock;
  Comm::GpsSimDataSource gps(clock);
  int ends = 0;
  Comm::SimMasterPosts posts;
  posts.dc = [&ends](std::span<const uint8_t> body) {
    if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM) ++ends;
    return true;
  };
  Comm::SimMasterDataSource master(clock, with_gps ? &gps : nullptr, posts, folder);
  master.set_gateway_kind(!bytes.empty() && (bytes[0] & 1) != 0 ? 1 : 0);
  if (master.select_simulation_file("north40") != "data") std::abort();
  master.set_active(1);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  std::vector<uint8_t> sentence(128);
  for (int i = 0; i < kSimMasterFuzzReads; ++i) {
    for (int count = master.read(buffer); count > 0; count = master.read(buffer)) {
      if (static_cast<std::size_t>(count) != Comm::packet_length(buffer) || count > static_cast<int>(buffer.size())) {
        std::abort();
      }
    }
    while (gps.read(sentence) > 0) {
    }
    master.write(bytes.first(std::min<std::size_t>(bytes.size(), Comm::kIncabMaxPacketLength + 8)));
    clock.advance_us(1'000'000);
  }
  if (ends > (with_gps ? 0 : 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The scratch folder is the working folder, and "./simdata" is that folder too.
  static fuzz::ScratchFolder folder;
  static const bool ready = chdir(folder.path().c_str()) == 0 && symlink(".", "simdata") == 0;
  if (!ready) fuzz::fail_setup("cannot make ./simdata in the scratch folder");
  folder.write("sim_data.dat", data, size);
  const std::span<const uint8_t> bytes(data, size);
  run_master(bytes, folder.path(), true);
  run_master(bytes, folder.path(), false);
  fuzz::drain_debug_log();
  return 0;
}
