// The source stack under the gateway bus in each link variant: what the
// bus writes reaches the wire in the variant's frame and what the wire
// brings reaches the bus as an InCab packet; the replay and the capture
// join the stack only when their options name a file.
#include "comm/link/gateway_sources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "comm/framing/framing_bytes.h"
#include "comm/link/comm_modes.h"
#include "comm/scripted_source.h"
#include "datalog/data_log_packets.h"
#include "gateway_link_harness.h"
#include "options/options.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"

namespace {

using Comm::DataSource;

// A Connect packet of priority 6 on bus 0 with the PDU2 message id 0xFF05.
WireBytes connect_wire(uint8_t source, uint8_t destination, const WireBytes& data) {
  // The length counts the 12 header bytes as well as the data and sits above a low nibble of 1.
  // Two data bytes give 14, so the header is 0xE1 and goes out low byte first as E1 00; one data
  // byte gives 13 and D1 00.
  const auto length = static_cast<uint16_t>(12 + data.size());
  const auto header = static_cast<uint16_t>((length << 4) | 1u);
  return joined({{static_cast<uint8_t>(header), static_cast<uint8_t>(header >> 8), source, destination, 6, 0, 0,
                  static_cast<uint8_t>(data.size()), 0x05, 0xFF, 0x00, 0x00},
                 data});
}

class GatewaySourcesTest : public ::testing::Test {
 protected:
  void SetUp() override { take_data_log_packets(); }
  void TearDown() override { take_data_log_packets(); }

  // wire_ is passed in as the bottom and stays outside sources_, so the size of sources_ counts
  // just the layers built over the wire.
  DataSource& stack(const Comm::CommModes& modes) {
    return Comm::stack_gateway_sources(sources_, wire_, modes, clock_);
  }

  ManualClock clock_;
  ScriptedSource wire_;
  // Declared last and so destroyed first: the stacked sources go before the wire and the clock
  // they were built on.
  std::vector<std::unique_ptr<DataSource>> sources_;
};

TEST_F(GatewaySourcesTest, EachVariantFramesItsOwnWay) {
  struct Case {
    const char* name;
    bool omap, connect;
    WireBytes read_wire;     // what the wire brings
    WireBytes read_packet;   // what the bus reads from it
    WireBytes write_packet;  // what the bus writes
    WireBytes write_wire;    // what reaches the wire
    std::size_t source_count;
  };
  const WireBytes incab = incab_packet(0xF020F2B9, {1, 2});
  // The bus side is an InCab packet in each variant. Connect source 0x0D shows up as the second
  // byte of id 0xF00DFF05. On the way out, address byte 0x06 of the id becomes 3 in the
  // display-unit frame and destination 5 in the Connect frame. With both modes set, the Connect
  // expectations hold.
  const Case cases[] = {
      {"in-cab module", false, false, stuffed(incab), incab, incab, stuffed(incab), 1},
      {"display-unit gateway", true, false, stuffed(dug_frame({1, 2}, 0x0D, 0x05, 0xFF, 0x00)),
       incab_packet(0xF00DFF05, {1, 2}), incab_packet(0xF006EF0D, {7}), stuffed(dug_frame({7}, 3, 0x0D, 0xEF, 0x18)),
       2},
      {"Connect gateway", false, true, connect_wire(0x0D, 0x00, {1, 2}), incab_packet(0xF00DFF05, {1, 2}),
       incab_packet(0xF006FF05, {7}), connect_wire(0x00, 0x05, {7}), 2},
      {"connect wins over omap", true, true, connect_wire(0x0D, 0x00, {1, 2}), incab_packet(0xF00DFF05, {1, 2}),
       incab_packet(0xF006FF05, {7}), connect_wire(0x00, 0x05, {7}), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case's stack has to go before another is built over the same wire.
    sources_.clear();
    Comm::CommModes modes;
    modes.omap = c.omap;
    modes.connect = c.connect;
    DataSource& top = stack(modes);
    EXPECT_EQ(sources_.size(), c.source_count);
    wire_.queue(c.read_wire);
    std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
    const int count = top.read(buffer);
    // Fatal, because count is the end of the range copied from the buffer below.
    ASSERT_GT(count, 0);
    EXPECT_EQ(WireBytes(buffer.begin(), buffer.begin() + count), c.read_packet);
    EXPECT_GT(top.write(c.write_packet), 0);
    ASSERT_FALSE(wire_.writes().empty());
    // wire_ lives through all the cases and keeps their earlier writes, so only the last one
    // belongs to this case.
    EXPECT_EQ(wire_.writes().back(), c.write_wire);
  }
}

TEST_F(GatewaySourcesTest, TheReplayAndTheCaptureJoinOnlyWhenNamed) {
  TempDir folder;
  const std::string script = folder.file("script.txt");
  const std::string capture = folder.file("capture.txt");
  const WireBytes scripted = incab_packet(0xF020F2B9, {9});
  write_file_text(script, link_test::script_line("read", scripted));
  struct Case {
    const char* name;
    const char* from_file;
    const char* to_file;
    std::size_t source_count;
    bool replayed, captured;
  };
  // An empty name counts as no name. Each named file adds one source to the single framing source,
  // so both together make three.
  const Case cases[] = {
      {"neither", nullptr, nullptr, 1, false, false},
      {"empty names", "", "", 1, false, false},
      {"replay", script.c_str(), nullptr, 2, true, false},
      {"capture", nullptr, capture.c_str(), 2, false, true},
      {"replay under the capture", script.c_str(), capture.c_str(), 3, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both options must be set before stack runs, since they decide which sources it adds.
    ScopedTextOption from_file(opt::tee_incab_packets_from_file, c.from_file);
    ScopedTextOption to_file(opt::tee_incab_packets_to_file, c.to_file);
    sources_.clear();
    DataSource& top = stack(Comm::CommModes{});
    EXPECT_EQ(sources_.size(), c.source_count);
    std::array<uint8_t, Comm::kIncabMaxPacketLength> buffer{};
    const int count = top.read(buffer);
    // The script line carries no time, so its packet comes on the first read with the clock
    // unmoved. Without the replay the wire is empty and the read gives 0.
    EXPECT_EQ(count, c.replayed ? static_cast<int>(scripted.size()) : 0);
    // The result is the length of the packet as the bus gave it, not of its stuffed form,
    // whichever sources are in between.
    EXPECT_EQ(top.write(scripted), static_cast<int>(scripted.size()));
    const std::vector<LogPacket> logged = take_data_log_packets();
    // A capture is recognised by a write request that names the capture file.
    const bool captured = std::any_of(logged.begin(), logged.end(), [&](const LogPacket& packet) {
      return packet.type == LOGGING_IN_WRITE && packet.name == capture;
    });
    EXPECT_EQ(captured, c.captured);
  }
}

}  // namespace
