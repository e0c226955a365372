// The companion link's codec on any byte stream: the first input byte picks
// the options (0 to 3), the second seeds the cutting of the rest into reads
// of 1 to 256 bytes. The packets and the failure must not depend on the
// cut, every payload lies within the bound, a failure names a refused
// length, and the packets encoded again decode to themselves.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "companion/link/event_protocol.h"

namespace {

using veltrin::protocol::EventProtocolWrapper;
using veltrin::protocol::VeltrinProtocol;

struct Packet {
  uint32_t type;
  std::vector<uint8_t> payload;
  bool operator==(const Packet&) const = default;
};

struct Outcome {
  std::vector<Packet> packets;
  bool failed = false;
  uint32_t refused = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome decode(uint32_t options, std::span<const uint8_t> stream, uint32_t seed) {
  EventProtocolWrapper<unsigned> codec(options);
  Outcome outcome;
  auto take = [&outcome](uint32_t type, ByteBuffer& payload) {
    if (payload.remaining() > VeltrinProtocol::kMaxFrameLength) std::abort();
    const uint8_t* bytes = payload.readPointer();
    outcome.packets.push_back(
        {type, bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes, bytes + payload.remaining())});
  };
  uint32_t state = 0x9E3779B9u ^ seed;
  for (std::size_t at = 0; at < stream.size();) {
    std::size_t chunk = stream.size() - at;
    if (seed != 0) {
      state ^= state << 13;
      state ^= state >> 17;
      state ^= state << 5;
      chunk = std::min<std::size_t>(1 + state % 256, chunk);
    }
    const bool ok = codec.decode(stream.data() + at, static_cast<uint32_t>(chunk), take);
    if (ok == codec.failed()) std::abort();
    at += chunk;
  }
  outcome.failed = codec.failed();
  outcome.refused = codec.refusedLength();
  if (outcome.failed && outcome.refused <= VeltrinProtocol::kMaxFrameLength &&
      !((options & VeltrinProtocol::kCheckOption) != 0 && outcome.refused < 2)) {
    std::abort();
  }
  return outcome;
}

void check_round_trip(uint32_t options, const std::vector<Packet>& packets) {
  EventProtocolWrapper<unsigned> encoder(options);
  for (const Packet& packet : packets) {
    if (!encoder.encode(packet.type, packet.payload.data(), static_cast<uint32_t>(packet.payload.size()))) {
      std::abort();
    }
  }
  std::vector<uint8_t> bytes;
  encoder.flush([&bytes](const uint8_t* data, uint32_t count) {
    bytes.assign(data, data + count);
    return static_cast<int>(count);
  });
  const Outcome again = decode(options, bytes, 0);
  if (again.failed || again.packets != packets) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const uint32_t options = data[0] % 4;
  const std::span<const uint8_t> stream(data + 2, size - 2);
  const Outcome whole = decode(options, stream, 0);
  const Outcome cut = decode(options, stream, data[1] | 0x100u);
  if (!(whole == cut)) std::abort();
  check_round_trip(options, whole.packets);
  return 0;
}
