// The simulated in-cab link: writes reach the in-cab module, the
// connectors or the Lintrel modules by their group, reads deliver the
// in-cab module's packets first, then the connectors' and the Lintrel
// modules' in the order they were added.
#include "comm/sim/sim_incab_link_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

#include "comm/buses/bus_rs422.h"
#include "comm/drivers/driver.h"
#include "comm/firmware/image_layout.h"
#include "comm/framing/incab_packet.h"
#include "comm/link/comm_modes.h"
#include "comm/periph/lnm_messages.h"
#include "sim_image_files.h"
#include "sim_packets.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

using sim_test::incab_test_packet;

// The ids of what one read after another delivers until none is left.
std::vector<uint32_t> link_test_read_ids(Comm::SimInCabLinkSource& source) {
  std::vector<uint32_t> ids;
  Bytes buffer(Comm::kIncabMaxPacketLength);
  // Whole ids are kept here rather than CAN keys, because the group and the connector's address in
  // them show which module sent the packet.
  for (int length = source.read(buffer); length > 0; length = source.read(buffer)) {
    EXPECT_EQ(static_cast<std::size_t>(length), Comm::packet_length(buffer));
    ids.push_back(Comm::incab_id(buffer));
  }
  return ids;
}

// The top four bits of an id are the group: 0 for the in-cab module, 1 for the row bus. The
// connectors' answers carry their address in the digit after the sub-address, so 0x10200001 is
// connector 2's reset answer.
constexpr uint32_t kLinkTestInCabReset = 0x1000000;
constexpr uint32_t kLinkTestPowerUpStatus = 0x2000004;
constexpr uint32_t kLinkTestResetAll = 0x10FF0001;

struct SimLinkFixture {
  // This body runs after the members are built, so the image is written when the source already
  // exists. A version looked up in the source's constructor would find no file.
  SimLinkFixture() {
    sim_test::write_sim_image(dir.file("tk.hex"), Comm::kTkImageLayout, 1, 2, 3);
    clock.set_monotonic_us(2'000'000);
  }
  // The source takes the clock and the folder's path, so both must stay declared before it.
  TempDir dir;
  ManualClock clock;
  Comm::SimInCabLinkSource source{clock, dir.path()};
};

TEST(SimInCabLinkSourceTest, ConnectorsAreAddedOnceEachAtAddressesZeroToThree) {
  SimLinkFixture link;
  EXPECT_NE(link.source.add_connector(2), nullptr);
  EXPECT_EQ(link.source.add_connector(2), nullptr);
  EXPECT_EQ(link.source.add_connector(4), nullptr);
  EXPECT_NE(link.source.add_connector(0), nullptr);
  // The lookup goes by address and not by the order of adding: connector 2 was added first.
  EXPECT_EQ(link.source.connector(2)->address(), 2);
  EXPECT_EQ(link.source.connector(1), nullptr);
}

TEST(SimInCabLinkSourceTest, ReadsGiveTheInCabModuleFirstThenTheConnectorsInTheirOrder) {
  SimLinkFixture link;
  link.source.add_connector(2);
  link.source.add_connector(0);
  // The in-cab module announces itself unasked, while the connectors stay silent until they are
  // reset.
  EXPECT_EQ(link_test_read_ids(link.source), (std::vector<uint32_t>{kLinkTestInCabReset, kLinkTestPowerUpStatus}));

  const Bytes reset_all = incab_test_packet(kLinkTestResetAll);
  // The connectors' reset is written first, yet the in-cab module's answer is read first.
  // Connector 2 comes before connector 0 because it was added first.
  EXPECT_EQ(link.source.write(reset_all), static_cast<int>(reset_all.size()));
  link.source.write(incab_test_packet(kLinkTestInCabReset));
  // Each connector: its configuration (due at once), then its reset answer.
  EXPECT_EQ(link_test_read_ids(link.source),
            (std::vector<uint32_t>{kLinkTestInCabReset, 0x1020008B, 0x10200001, 0x1000008B, 0x10000001}));
}

TEST(SimInCabLinkSourceTest, PacketsReachOnlyTheModulesOfTheirGroup) {
  SimLinkFixture link;
  link.source.add_connector(1);
  // The start-up packets are read away, so each case below sees only what its own packet brings.
  link_test_read_ids(link.source);
  struct Case {
    const char* what;
    Bytes packet;
    bool taken;
    std::vector<uint32_t> read;
  };
  Bytes cut = incab_test_packet(kLinkTestResetAll, {1, 2, 3});
  // With three data bytes the whole packet has 13 bytes, so 12 leaves it one short.
  cut.resize(12);
  // A whole packet that no module wants still counts as written in full. Only a damaged one
  // returns 0.
  const Case cases[] = {
      {"another sub-address of the row-bus group", incab_test_packet(0x11FF0001), true, {}},
      {"a module-bus packet", incab_test_packet(0xF0FF0001), true, {}},
      {"a packet cut short", cut, false, {}},
      {"too short for a header", Bytes{0xD4, 0}, false, {}},
      {"a reset of every connector", incab_test_packet(kLinkTestResetAll), true, {0x1010008B, 0x10100001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(link.source.write(c.packet), c.taken ? static_cast<int>(c.packet.size()) : 0);
    EXPECT_EQ(link_test_read_ids(link.source), c.read);
  }
  Bytes small(Comm::kIncabMaxPacketLength - 1);
  // The answer to this reset is pending, so the 0 below comes from the short buffer and not from
  // an empty link.
  link.source.write(incab_test_packet(kLinkTestInCabReset));
  EXPECT_EQ(link.source.read(small), 0);
}

TEST(SimInCabLinkSourceTest, LintrelModulesAreAddedOnceEachAndAnswerTheResetAddressedToThem) {
  SimLinkFixture link;
  // The number is the module's place from 0 to 3, and its CAN address is that plus 4, so module 1
  // has address 5.
  EXPECT_NE(link.source.add_lintrel_module(1, 30), nullptr);
  EXPECT_EQ(link.source.add_lintrel_module(1, 30), nullptr);
  for (const int refused : {-1, 4}) EXPECT_EQ(link.source.add_lintrel_module(refused, 30), nullptr) << refused;
  ASSERT_NE(link.source.add_lintrel_module(0, 30), nullptr);
  link.source.add_connector(0);
  link_test_read_ids(link.source);

  // A reset of LNM #2 (CAN address 5), then one of every connector: the
  // connector's answers come before the module's.
  Bytes reset(Comm::kIncabMaxPacketLength);
  // The message is built in a full-sized buffer, then given its destination, and last cut to the
  // length returned. Writing the uncut buffer would not return that length.
  const int length = Comm::write_can_message(reset, Comm::INCAB_PGN_CAN_RESET_PERIPHERAL, {});
  Comm::set_j1939_destination(reset, 5);
  reset.resize(static_cast<std::size_t>(length));
  EXPECT_EQ(link.source.write(reset), length);
  link.source.write(incab_test_packet(kLinkTestResetAll));
  const std::vector<uint32_t> read = link_test_read_ids(link.source);
  // Two packets are the connector's, its configuration and its reset answer, and one is the
  // version of the module at address 5. Module 0 stays silent, as the reset was not addressed to
  // it.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[1], 0x10000001u);
  EXPECT_EQ(Comm::incab_group(read[2]), Comm::kIdGroupCan);
  EXPECT_EQ(Comm::incab_src_addr(read[2]), 5);
  EXPECT_EQ(Comm::can_key(read[2]), Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION);
}

// A driver reduced to what the link test needs: it sends the packets
// queued on it and keeps every packet the bus hands it.
class SimLinkDriver final : public Comm::Driver {
 public:
  // Group and sub-address are parameters so that one class can stand for both the in-cab driver
  // and the connector driver on the same bus.
  SimLinkDriver(int group, int sub) : group_(group), sub_(sub) {}
  int get_write_data(std::span<uint8_t> packet) override {
    if (outgoing.empty()) return 0;
    const Bytes next = outgoing.front();
    outgoing.pop_front();
    return put_packet(packet, next);
  }
  void process_read_data(std::span<const uint8_t> packet) override { received.push_back(Comm::incab_id(packet)); }
  void set_periph_value(int, int) override {}
  void enable(int) override {}
  void reset() override {}
  int id_group() const override { return group_; }
  int id_sub() const override { return sub_; }
  bool is_ready() const override { return true; }
  void handle_command(ThreadComm::CommInPacket&) override {}

  std::deque<Bytes> outgoing;
  std::vector<uint32_t> received;

 private:
  int group_;
  int sub_;
};

TEST(SimInCabLinkSourceTest, UnderTheGatewayBusTheConnectorsAnswerTheConnectorDriver) {
  SimLinkFixture link;
  link.source.add_connector(0);
  link.source.add_connector(2);
  Comm::CommModes modes;
  Comm::BusRs422 bus(link.source, modes, link.clock);
  // The two drivers differ in group, and the lists checked at the end show that neither is handed
  // the other's packets.
  SimLinkDriver incab(Comm::kIdGroupGateway, -1);
  SimLinkDriver connectors(Comm::kIdGroupRs485, 0);
  bus.set_gateway(&incab);
  bus.attach(incab);
  bus.attach(connectors);
  bus.enable();

  connectors.outgoing.push_back(incab_test_packet(kLinkTestResetAll));
  // The five slots run at 0, 40, 80, 120 and 160 ms after the start, so each connector's
  // configuration appears once.
  for (int frame = 0; frame < 5; ++frame) {  // under the 200 ms between configurations
    bus.run_slot();
    link.clock.advance_us(40'000);
  }
  EXPECT_EQ(incab.received, (std::vector<uint32_t>{kLinkTestInCabReset, kLinkTestPowerUpStatus}));
  EXPECT_EQ(connectors.received, (std::vector<uint32_t>{0x1000008B, 0x10000001, 0x1020008B, 0x10200001}));
}

}  // namespace
