// The Connect framing source on any byte stream cut into any reads: every
// packet it delivers carries version 1 and its own length (12 to 76), and
// the source never reads past a packet.
#include <cstdlib>
#include <vector>

#include "comm/framing/connect_data_source.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "fuzz/support/chunked_reads.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ScriptedSource inner;
  const fuzz::ChunkedInput input = fuzz::queue_chunked(data, size, inner);
  opt::d_connect_packet = input.buffer_extra & 1;
  Comm::ConnectDataSource framing(inner);
  std::vector<uint8_t> buffer(Comm::kConnectMaxPacketLength);
  std::size_t delivered = 0;
  const std::size_t reads = 4 * input.stream.size() + 16;
  for (std::size_t i = 0; i < reads; ++i) {
    const int count = framing.read(buffer);
    if (count > 0) {
      const auto header = static_cast<uint16_t>(buffer[0] | (buffer[1] << 8));
      if (Comm::connect_version(header) != 1 || Comm::connect_length(header) != static_cast<std::size_t>(count)) std::abort();
      if (count < 12 || count > 76) std::abort();
      delivered += static_cast<std::size_t>(count);
    }
    if (count == 0 && inner.drained()) break;
  }
  if (delivered > input.stream.size()) std::abort();
  framing.write(input.stream);
  fuzz::drain_debug_log();
  return 0;
}
