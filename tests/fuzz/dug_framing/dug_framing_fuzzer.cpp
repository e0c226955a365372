// The display-unit gateway framing source on any byte stream cut into any
// reads: every frame it delivers holds its length field (5 to 73) and a
// good CRC. The stream's first bytes, written as a frame, must read back
// unchanged through a second source.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "comm/framing/byte_stuffing.h"
#include "comm/framing/dug_data_source.h"
#include "comm/framing/dug_frame.h"
#include "comm/scripted_source.h"
#include "options/options.h"
#include "fuzz/support/chunked_reads.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void check_frame(std::span<const uint8_t> frame) {
  if (frame.size() < Comm::kDugMinLengthField || frame.size() > Comm::kDugMaxFrameLength) std::abort();
  if (frame[0] != Comm::kFrameStartByte || Comm::dug_length_field(frame) != frame.size() || !Comm::dug_crc_ok(frame)) std::abort();
}

void check_write_reads_back(std::span<const uint8_t> stream) {
  ScriptedSource wire;
  Comm::DugDataSource writer(wire);
  const std::span<const uint8_t> frame = stream.first(std::min(stream.size(), Comm::kDugMaxFrameLength));
  const int written = writer.write(frame);
  if (written == 0) return;
  ScriptedSource replay;
  replay.queue(wire.writes().at(0));
  Comm::DugDataSource reader(replay);
  std::vector<uint8_t> buffer(Comm::kDugMaxFrameLength);
  if (reader.read(buffer) != written) std::abort();
  if (!std::equal(buffer.begin() + 1, buffer.begin() + written - 2, frame.begin() + 1)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  ScriptedSource inner;
  const fuzz::ChunkedInput input = fuzz::queue_chunked(data, size, inner);
  opt::d_dug_packet = input.buffer_extra & 1;
  opt::d_dug_raw = (input.buffer_extra >> 1) & 1;
  Comm::DugDataSource framing(inner);
  std::vector<uint8_t> buffer(Comm::kDugMaxFrameLength + input.buffer_extra);
  const std::size_t reads = 4 * input.stream.size() + 16;
  for (std::size_t i = 0; i < reads; ++i) {
    const int count = framing.read(buffer);
    if (count < 0) std::abort();
    if (count > 0) check_frame(std::span<const uint8_t>(buffer).first(static_cast<std::size_t>(count)));
    if (count == 0 && inner.drained()) break;
  }
  check_write_reads_back(input.stream);
  fuzz::drain_debug_log();
  return 0;
}
