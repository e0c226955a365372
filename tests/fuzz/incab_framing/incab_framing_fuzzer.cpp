// The in-cab framing source on any byte stream cut into any reads: every
// packet it delivers is a whole InCab packet with good CRCs and at most 64
// data bytes. The stream's first bytes, written as a packet, must read back
// unchanged through a second source.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "comm/framing/incab_data_source.h"
#include "comm/framing/incab_packet.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "fuzz/support/chunked_reads.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void check_packet(std::span<const uint8_t> packet) {
  if (packet.size() < Comm::kIncabHeaderLength || packet.size() > Comm::kIncabMaxPacketLength) std::abort();
  if (packet[0] != Comm::kFrameStartByte || packet.size() != Comm::packet_length(packet)) std::abort();
  if (!Comm::incab_header_crc_ok(packet)) std::abort();
  if (packet[1] != 0 && !Comm::incab_data_crc_ok(packet)) std::abort();
}

void check_write_reads_back(std::span<const uint8_t> stream) {
  ScriptedSource wire;
  Comm::InCabDataSource writer(wire);
  const std::span<const uint8_t> packet = stream.first(std::min(stream.size(), Comm::kIncabMaxPacketLength));
  const int written = writer.write(packet);
  if (written == 0) return;
  ScriptedSource replay;
  replay.queue(wire.writes().at(0));
  Comm::InCabDataSource reader(replay);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength);
  if (reader.read(buffer) != written) std::abort();
  if (!std::equal(buffer.begin() + 1, buffer.begin() + 6, packet.begin() + 1)) std::abort();
  const std::size_t data_end = Comm::kIncabHeaderLength + packet[1];
  if (!std::equal(buffer.begin() + 8, buffer.begin() + static_cast<std::ptrdiff_t>(data_end), packet.begin() + 8)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ScriptedSource inner;
  const fuzz::ChunkedInput input = fuzz::queue_chunked(data, size, inner);
  opt::d_incab_raw = input.buffer_extra & 1;
  opt::d_incab_bytestuff = (input.buffer_extra >> 1) & 1;
  Comm::InCabDataSource framing(inner);
  std::vector<uint8_t> buffer(Comm::kIncabMaxPacketLength + input.buffer_extra);
  const std::size_t reads = 4 * input.stream.size() + 16;
  for (std::size_t i = 0; i < reads; ++i) {
    const int count = framing.read(buffer);
    if (count < 0) std::abort();
    if (count > 0) check_packet(std::span<const uint8_t>(buffer).first(static_cast<std::size_t>(count)));
    if (count == 0 && inner.drained()) break;
  }
  check_write_reads_back(input.stream);
  fuzz::drain_debug_log();
  return 0;
}
