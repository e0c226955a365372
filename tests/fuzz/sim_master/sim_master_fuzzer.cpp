// The simulation master on any simulation file: the file is selected,
// simulation switched on, and the master read for a while with the clock
// moving a second a read; the same bytes are also written to it as packets.
// Every read must deliver a whole packet within the buffer.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_master_data_source.h"
#include "comm/sources/gps_sim_data_source.h"
#include "fuzz/support/fuzz_support.h"
#include "support/manual_clock.h"

namespace {

constexpr int kSimMasterFuzzReads = 40;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  // The scratch folder is the working folder, and "./simdata" is that folder too.
  static fuzz::ScratchFolder folder;
  static const bool ready = chdir(folder.path().c_str()) == 0 && symlink(".", "simdata") == 0;
  if (!ready) fuzz::fail_setup("cannot make ./simdata in the scratch folder");
  folder.write("sim_data.dat", data, size);

  ManualClock clock;
  Comm::GpsSimDataSource gps(clock);
  Comm::SimMasterDataSource master(clock, &gps, {}, folder.path());
  master.set_gateway_kind(size > 0 && (data[0] & 1) != 0 ? 1 : 0);
  if (master.select_simulation_file("north40") != "data") std::abort();
  master.set_active(1);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  std::vector<uint8_t> sentence(128);
  const std::span<const uint8_t> bytes(data, size);
  for (int i = 0; i < kSimMasterFuzzReads; ++i) {
    for (int count = master.read(buffer); count > 0; count = master.read(buffer)) {
      if (static_cast<std::size_t>(count) != Comm::packet_length(buffer) || count > static_cast<int>(buffer.size())) {
        std::abort();
      }
    }
    while (gps.read(sentence) > 0) {
    }
    master.write(bytes.first(std::min<std::size_t>(size, Comm::kIncabMaxPacketLength + 8)));
    clock.advance_us(1'000'000);
  }
  fuzz::drain_debug_log();
  return 0;
}
