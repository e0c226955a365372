// The gateway link's byte work: cutting a stream of stuffed in-cab packets
// into checked packets against a plain memcpy of the same bytes in the same
// reads, and the gateway bus delivering 10,000 packets to 20 drivers, each
// with its own id filter.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/driver.h"
#include "comm/framing/byte_stuffing.h"
#include "comm/framing/incab_data_source.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/sources/data_source.h"
#include "platform/clock_source.h"

namespace {

constexpr int kStreamPackets = 1000;
constexpr int kBusPackets = 10'000;
constexpr int kBusDrivers = 20;

// The two bytes after the data exist only when there is data, so an empty packet is the header
// alone. data_length must fit the one byte it is stored in, and the callers here pass at most 64.
// complete_incab_packet comes last because length, id and data must all be in place before the
// packet is finished.
std::vector<uint8_t> make_packet(uint32_t id, std::size_t data_length, uint8_t seed) {
  std::vector<uint8_t> packet(Comm::kIncabHeaderLength + data_length + (data_length > 0 ? 2 : 0));
  packet[1] = static_cast<uint8_t>(data_length);
  Comm::set_incab_id(packet, id);
  // The sum wraps to a byte: seed 250 gives 250, then 31 (287 - 256), then 68. Because 37 is odd,
  // no value repeats within the lengths used here.
  for (std::size_t i = 0; i < data_length; ++i) packet[Comm::kIncabHeaderLength + i] = static_cast<uint8_t>(seed + 37 * i);
  Comm::complete_incab_packet(packet);
  return packet;
}

// Packets of every data length from 0 to 64, stuffed, one after another.
std::vector<uint8_t> stuffed_stream() {
  std::vector<uint8_t> stream;
  // Scratch space for the longest packet in its worst stuffed form, reused for each packet; just
  // the count bytes that stuff_bytes reports are appended to the stream.
  std::vector<uint8_t> wire(Comm::stuffed_capacity(Comm::kIncabMaxPacketLength));
  for (int i = 0; i < kStreamPackets; ++i) {
    // 1000 packets are 15 full rounds of the 65 lengths plus 25 more, so lengths 0 to 24 occur 16
    // times and the others 15 times.
    const std::vector<uint8_t> packet = make_packet(0xF020F2B9, static_cast<std::size_t>(i % 65), static_cast<uint8_t>(i));
    const std::size_t count = Comm::stuff_bytes(packet, wire);
    stream.insert(stream.end(), wire.begin(), wire.begin() + static_cast<std::ptrdiff_t>(count));
  }
  return stream;
}

// Hands out a byte stream as fast as it is read.
class StreamSource final : public Comm::DataSource {
 public:
  // Keeps a reference and not a copy, so the vector must outlive the source and stay unchanged
  // while it is being read.
  explicit StreamSource(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  int read(std::span<uint8_t> buffer) override {
    // The last read is cut to what is left, and further reads return 0 until rewind. That 0 is
    // what lets the framing loop in BM_InCabFraming come to an end.
    const std::size_t count = std::min(buffer.size(), bytes_.size() - position_);
    std::memcpy(buffer.data(), bytes_.data() + position_, count);
    position_ += count;
    return static_cast<int>(count);
  }
  int write(std::span<const uint8_t> bytes) override { return static_cast<int>(bytes.size()); }
  void rewind() { position_ = 0; }

 private:
  const std::vector<uint8_t>& bytes_;
  std::size_t position_ = 0;
};

void BM_InCabFraming(benchmark::State& state) {
  const std::vector<uint8_t> stream = stuffed_stream();
  StreamSource inner(stream);
  std::vector<uint8_t> packet(Comm::kIncabMaxPacketLength);
  for (auto _ : state) {
    inner.rewind();
    // A new framing source for each pass starts with no bytes or state left from the pass before.
    // The inner source is rewound first so that each pass sees the whole stream.
    Comm::InCabDataSource framing(inner);
    int packets = 0;
    while (framing.read(packet) > 0) ++packets;
    // A pass counts only if every packet put into the stream comes out again, so a framing change
    // that drops or splits packets is reported as an error and not as a speed.
    if (packets != kStreamPackets) state.SkipWithError("packets lost");
    benchmark::DoNotOptimize(packet.data());
  }
  // Counts the stuffed bytes, not the packet bytes, so the throughput compares directly with
  // BM_MemcpyStream, which copies the same stream.
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
  state.SetItemsProcessed(state.iterations() * kStreamPackets);
}

// The same bytes in reads of the framing source's buffer size.
void BM_MemcpyStream(benchmark::State& state) {
  const std::vector<uint8_t> stream = stuffed_stream();
  std::vector<uint8_t> buffer(Comm::InCabDataSource::kBufferSize);
  for (auto _ : state) {
    for (std::size_t at = 0; at < stream.size(); at += buffer.size()) {
      std::memcpy(buffer.data(), stream.data() + at, std::min(buffer.size(), stream.size() - at));
      // Makes the compiler treat the copied bytes as observed; without it the memcpy could be
      // removed, as nothing reads the buffer.
      benchmark::ClobberMemory();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}

// Hands out one prepared packet per read.
class PacketSource final : public Comm::DataSource {
 public:
  explicit PacketSource(const std::vector<std::vector<uint8_t>>& packets) : packets_(packets) {}
  int read(std::span<uint8_t> buffer) override {
    // Returns 0 once every packet has been handed out, until rewind. A read never splits a packet,
    // so the buffer must hold a whole one.
    if (next_ == packets_.size()) return 0;
    const std::vector<uint8_t>& packet = packets_[next_++];
    std::memcpy(buffer.data(), packet.data(), packet.size());
    return static_cast<int>(packet.size());
  }
  int write(std::span<const uint8_t> bytes) override { return static_cast<int>(bytes.size()); }
  void rewind() { next_ = 0; }

 private:
  const std::vector<std::vector<uint8_t>>& packets_;
  std::size_t next_ = 0;
};

// A CAN driver of one source address that only counts what it gets.
class CountingDriver final : public Comm::Driver {
 public:
  explicit CountingDriver(int address) : address_(address) {}
  int get_write_data(std::span<uint8_t>) override { return 0; }
  void process_read_data(std::span<const uint8_t> packet) override { bytes += packet.size(); }
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return Comm::kIdGroupCan; }
  int id_sub() const override { return -1; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}
  void register_filters(Comm::BusRs422& bus) override {
    // The mask keeps the top four bits and bits 16 to 23, and leaves out the low 16. Driver 0x21
    // registers 0xF0210000, which is what id 0xF021F2B9 leaves under the mask.
    bus.add_filter(0xF0000000u | static_cast<uint32_t>(address_) << 16, 0xF0FF0000u, *this);
  }
  std::size_t bytes = 0;

 private:
  int address_;
};

void BM_GatewayBusDelivery(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> packets;
  for (int i = 0; i < kBusPackets; ++i) {
    // Addresses run from 0x20 to 0x33 in turn, so each driver has 500 of the 10,000 packets. They
    // must match the addresses given to the drivers below.
    const auto address = static_cast<uint32_t>(0x20 + i % kBusDrivers);
    packets.push_back(make_packet(0xF000F2B9u | address << 16, 8, static_cast<uint8_t>(i)));
  }
  PacketSource source(packets);
  Comm::CommModes modes;
  Comm::BusRs422 bus(source, modes, system_clock_source());
  // A deque does not move its elements when it grows at the end, so the driver references passed
  // to attach stay valid while more are added. A vector could relocate them.
  std::deque<CountingDriver> drivers;
  for (int i = 0; i < kBusDrivers; ++i) bus.attach(drivers.emplace_back(0x20 + i));
  for (auto _ : state) {
    source.rewind();
    if (bus.run_slot() != kBusPackets) state.SkipWithError("packets not read");
    // The same total is expected on every pass, so take_delivered_count must report only the
    // deliveries since its previous call.
    if (bus.take_delivered_count() != kBusPackets) state.SkipWithError("packets not delivered");
  }
  state.SetItemsProcessed(state.iterations() * kBusPackets);
}

}  // namespace

BENCHMARK(BM_InCabFraming);
BENCHMARK(BM_MemcpyStream);
BENCHMARK(BM_GatewayBusDelivery);
