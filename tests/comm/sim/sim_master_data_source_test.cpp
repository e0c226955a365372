// The simulation master in a working folder of its own: which simulation
// file it selects, pass-through while off, the routing of the bus's packets
// to the simulated modules and of their packets to the bus while on, the
// opening of a simulation file, and the simulated in-cab switch strip.
#include "comm/sim/sim_master_data_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "PlanterConfig.pb.h"
#include "comm/drivers/driver.h"
#include "comm/framing/incab_packet.h"
#include "comm/periph/lnm_messages.h"
#include "comm/sim/tessik_conn_sim_periph.h"
#include "comm/sources/gps_sim_data_source.h"
#include "fieldmap/field_map_file_names.h"
#include "fieldmap/field_map_record.h"
#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_comm_packets.h"
#include "packets/planter_control_gateway_packets.h"
#include "packets/planter_control_lnm_vr_packet.h"
#include "sim_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/synthetic_field.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;
using sim_test::display_message;
using sim_test::incab_test_packet;
namespace fs = std::filesystem;

// Ids are compared whole for the in-cab module and the connectors. Packets on the module bus are
// compared by CAN key and source address instead.
constexpr uint32_t kSimMasterInCabReset = 0x1000000;
constexpr uint32_t kSimMasterInCabPowerUpStatus = 0x2000004;
constexpr uint32_t kSimMasterConnectorResetAll = 0x10FF0001;
constexpr uint32_t kSimMasterDugResetKey = 0xBE;
constexpr uint32_t kSimMasterDugIdentifyKey = 0xE0;
constexpr uint32_t kSimMasterSrmRequestKey = 0xF2A5;
constexpr uint32_t kSimMasterSrmDaisyStatusKey = 0xE8;
constexpr uint8_t kSimMasterDugAddress = 13;
// Lintrel modules have consecutive addresses from here: module 0 is at 4, module 1 at 5.
constexpr uint8_t kSimMasterFirstLintrelAddress = 4;

// The message is built in a full-sized buffer, addressed, and then cut to its real length. The
// damaged-packet test relies on that exact length when it removes one more byte.
Bytes sim_master_lintrel_reset(uint8_t address) {
  Bytes reset(Comm::kIncabMaxPacketLength);
  const int length = Comm::write_can_message(reset, Comm::INCAB_PGN_CAN_RESET_PERIPHERAL, {});
  Comm::set_j1939_destination(reset, address);
  reset.resize(static_cast<std::size_t>(length));
  return reset;
}

// A source below the master: it counts what reaches it.
class SimMasterInner final : public Comm::DataSource {
 public:
  int read(std::span<uint8_t> buffer) override {
    // Counted before the check for an empty buffer, because one test has to see that an empty read
    // came through.
    ++reads;
    if (buffer.empty()) return 0;
    buffer[0] = 0xA5;
    return read_count;
  }
  int write(std::span<const uint8_t> bytes) override {
    written.emplace_back(bytes.begin(), bytes.end());
    return write_count;
  }
  // The two counts differ and belong to no real packet here, so a test can tell that a result came
  // from this source.
  int read_count = 17;
  int write_count = 9;
  int reads = 0;
  std::vector<Bytes> written;
};

// A packet the master delivered: its id and the count the read returned.
struct SimMasterRead {
  uint32_t id;
  int count;
  bool operator==(const SimMasterRead&) const = default;
};

// A planter whose row modules, connectors and Lintrel modules all exist:
// Kalvorn down force on a Tessik Connector planter of rows rows.
veltrin::config::PlanterConfig sim_master_planter(int rows, std::vector<bool> lintrel) {
  veltrin::config::PlanterConfig config;
  config.mutable_planter()->set_num_rows(static_cast<uint32_t>(rows));
  config.mutable_down_force()->set_down_force_system(
      veltrin::config::PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  // One entry for each module place, so a false entry keeps the places after it where they are.
  for (const bool expected : lintrel) config.mutable_lintrel()->add_expected(expected);
  return config;
}

// A simulation file: the records' title, "[Data]" and one record of a
// location per second from first_us.
void write_sim_master_file(const std::string& path, const std::string& title, int records, uint64_t first_us) {
  // Binary mode keeps the record bytes as they are on platforms that translate line ends.
  std::FILE* file = std::fopen(path.c_str(), "wb");
  // A failed ASSERT leaves only this function. The calling test goes on and fails later, for lack
  // of a file.
  ASSERT_NE(file, nullptr);
  std::fputs(title.c_str(), file);
  std::fputs("[Data]\n", file);
  std::string bytes;
  for (int i = 0; i < records; ++i) {
    veltrin::protobuf::FieldMapDataSet set;
    auto* location = set.add_location();
    // Record i lies i seconds after first_us: 30 records from 500 s end at 529 s.
    location->set_monotonic_time_usec(first_us + 1'000'000ull * static_cast<uint64_t>(i));
    location->mutable_gps()->mutable_location()->set_latitude(41.5);
    location->mutable_gps()->mutable_location()->set_longitude(-93.6);
    location->mutable_gps()->set_fix_quality(1);
    location->mutable_gps()->set_satellite_count(9);
    location->set_radar_speed_x1000(5000);
    ASSERT_TRUE(append_field_map_record(set, bytes));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::string sim_master_records_title() {
  // The title comes from the program's own writer, through a temporary file, so the test files
  // follow the current format without a copy of the text here.
  std::FILE* file = std::tmpfile();
  write_field_map_title(file, FieldMapFileKind::kRecords);
  // A stream opened for both must be repositioned between writing and reading.
  std::rewind(file);
  std::string text;
  // The int keeps EOF apart from a byte of value 0xFF.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
  std::fclose(file);
  return text;
}

class SimMasterTest : public testing::Test {
 protected:
  SimMasterTest() {
    // Tests here compare the log exactly, so lines left by an earlier test, or logged while the
    // members were built, are dropped first.
    take_log_lines();
    // The path is relative. It lands in the temporary folder because in_dir_ has already changed
    // the working folder when this body runs.
    fs::create_directories("simdata");
  }
  ~SimMasterTest() override { take_log_lines(); }

  Comm::SimMasterPosts posts() {
    Comm::SimMasterPosts to;
    to.dc = [this](std::span<const uint8_t> body) {
      dc_posts_.emplace_back(body.begin(), body.end());
      return true;
    };
    to.planter_control = [this](std::span<const uint8_t> body) {
      planter_control_posts_.emplace_back(body.begin(), body.end());
      return true;
    };
    to.tk_virtual_incab = [this](uint8_t status) { tk_virtual_incab_posts_.push_back(status); };
    return to;
  }

  // Every packet the master delivers until none is left.
  std::vector<SimMasterRead> read_all() {
    std::vector<SimMasterRead> reads;
    Bytes buffer(Comm::kIncabMaxPacketLength);
    // Ends at the first read that returns 0. The clock does not move in between, so this gives
    // what is due at one moment, and a first call also opens the selected file.
    for (int count = master_.read(buffer); count > 0; count = master_.read(buffer)) {
      reads.push_back({Comm::incab_id(buffer), count});
    }
    return reads;
  }
  std::vector<uint32_t> read_ids() {
    std::vector<uint32_t> ids;
    for (const SimMasterRead& read : read_all()) ids.push_back(read.id);
    return ids;
  }
  // The CAN keys and source addresses of what the master delivers.
  std::vector<std::pair<uint32_t, int>> read_can() {
    std::vector<std::pair<uint32_t, int>> keys;
    for (const SimMasterRead& read : read_all())
      keys.emplace_back(Comm::can_key(read.id), Comm::incab_src_addr(read.id));
    return keys;
  }

  // Post i to the planter control thread as its packet type; zeros when it has another size.
  template <typename Packet>
  Packet planter_control_post(std::size_t i) const {
    Packet packet{};
    // The size is checked before the copy, so a post of another type fails the test instead of
    // being read past its end. at() throws when there is no post i.
    EXPECT_EQ(planter_control_posts_.at(i).size(), sizeof packet);
    if (planter_control_posts_.at(i).size() == sizeof packet) {
      std::memcpy(&packet, planter_control_posts_.at(i).data(), sizeof packet);
    }
    return packet;
  }

  // The order of these members matters. The folder exists before it becomes the working folder,
  // and the clock, the post lists and the options are ready before the master, which reads the
  // omap option when it is built.
  TempDir dir_;
  ScopedWorkingDir in_dir_{dir_.path()};
  ManualClock clock_{2'000'000};
  std::vector<Bytes> dc_posts_;
  std::vector<Bytes> planter_control_posts_;
  std::vector<uint8_t> tk_virtual_incab_posts_;
  ScopedOption sim_gps_{opt::sim_gps, 0};
  ScopedOption omap_{opt::omap, 0};
  // No GPS source, so this master announces the end of a replay itself. Tests that need a GPS
  // source build a master of their own.
  Comm::SimMasterDataSource master_{clock_, nullptr, posts(), dir_.path()};
};

TEST_F(SimMasterTest, SelectsTheFieldsFileElseTheDataFileAndNeverAPathOutsideTheSimulationFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> files;
    std::string selected;
    std::string path;
  };
  // A plain name selects its own file if there is one, else the data file, else nothing. A name
  // with a slash, a backslash or two dots is not used for a path at all and goes straight to the
  // data file.
  const Case cases[] = {
      {"north40", {"sim_north40.dat", "sim_data.dat"}, "north40", "./simdata/sim_north40.dat"},
      {"north40", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"north40", {}, "", ""},
      {"", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"", {}, "", ""},
      {"../etc/x", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"a/b", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"a\\b", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"..", {"sim_data.dat"}, "data", "./simdata/sim_data.dat"},
      {"../simdata/sim_north40", {}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so a file of the case before cannot be selected.
    fs::remove_all("simdata");
    fs::create_directories("simdata/a");
    // A file inside a subfolder, so the case a/b shows that a name never leads into one, even
    // where a file is waiting.
    write_file_text("simdata/a/sim_b.dat", "x");
    for (const std::string& file : c.files) write_file_text("simdata/" + file, "x");
    EXPECT_EQ(master_.select_simulation_file(c.name), c.selected);
    EXPECT_EQ(master_.simulation_path(), c.path);
  }
}

TEST_F(SimMasterTest, AFolderNamedLikeTheFileIsNoSimulationFile) {
  // A test for mere existence would accept this folder; the selection has to insist on a regular
  // file.
  fs::create_directories("simdata/sim_north40.dat");
  EXPECT_EQ(master_.select_simulation_file("north40"), "");
  EXPECT_EQ(master_.simulation_path(), "");
}

TEST_F(SimMasterTest, WhileOffReadsAndWritesPassThroughToTheSourceBelow) {
  Bytes buffer(Comm::kIncabMaxPacketLength);
  const Bytes packet = incab_test_packet(kSimMasterInCabReset);
  // With no source below, both directions give 0 instead of failing.
  EXPECT_EQ(master_.read(buffer), 0);
  EXPECT_EQ(master_.write(packet), 0);

  SimMasterInner inner;
  master_.set_inner(&inner);
  // The count and the bytes of the source below come back unchanged, and so does its count for the
  // write.
  EXPECT_EQ(master_.read(buffer), 17);
  EXPECT_EQ(buffer[0], 0xA5);
  EXPECT_EQ(master_.write(packet), 9);
  EXPECT_EQ(inner.written, std::vector<Bytes>{packet});
  // An empty buffer and an empty packet go below even while on.
  master_.set_active(1);
  EXPECT_EQ(master_.read({}), 0);
  // The earlier read and this empty one make two. The empty write is likewise the second entry in
  // written.
  EXPECT_EQ(inner.reads, 2);
  EXPECT_EQ(master_.write({}), 9);
  EXPECT_EQ(inner.written.size(), 2u);
}

TEST_F(SimMasterTest, WhileOnNothingReachesTheSourceBelowAndWritesReportNothingWritten) {
  SimMasterInner inner;
  master_.set_inner(&inner);
  master_.set_active(1);
  // The result is 0 even for a packet that a module takes, so while the master is on a write's
  // result does not tell whether it arrived.
  EXPECT_EQ(master_.write(incab_test_packet(kSimMasterInCabReset)), 0);
  EXPECT_EQ(master_.write(incab_test_packet(kSimMasterConnectorResetAll)), 0);
  EXPECT_TRUE(inner.written.empty());
  // The in-cab module answers the bus, the source below is never read.
  EXPECT_EQ(read_ids(), (std::vector<uint32_t>{kSimMasterInCabReset, kSimMasterInCabPowerUpStatus}));
  EXPECT_EQ(inner.reads, 0);
}

TEST_F(SimMasterTest, TheGatewayGroupGoesToTheDisplayUnitGatewayOrTheInCabModuleByGatewayKind) {
  master_.set_active(1);
  // Reads away the in-cab module's start-up packets, which would otherwise appear in the first
  // check.
  read_all();
  // A device reset of the display-unit gateway sent in the gateway group.
  const Bytes dug_reset = incab_test_packet(0x0000BE00u | kSimMasterDugAddress, {1});
  const Bytes incab_reset = incab_test_packet(kSimMasterInCabReset);

  // Kind 0: the in-cab module takes the group and answers the bus.
  master_.write(dug_reset);
  EXPECT_EQ(read_ids(), std::vector<uint32_t>{});
  master_.write(incab_reset);
  EXPECT_EQ(read_ids(), std::vector<uint32_t>{kSimMasterInCabReset});

  // Kind 1: the display-unit gateway does, and the in-cab module is not read.
  master_.set_gateway_kind(1);
  master_.write(incab_reset);
  EXPECT_EQ(read_ids(), std::vector<uint32_t>{});
  master_.write(dug_reset);
  EXPECT_EQ(read_can(), (std::vector<std::pair<uint32_t, int>>{{kSimMasterDugIdentifyKey, kSimMasterDugAddress}}));
}

TEST_F(SimMasterTest, TheOmapOptionStartsTheGatewayKind) {
  // The option is read when a master is built: the new one starts with kind 1, while master_,
  // built under 0, keeps its kind.
  ScopedOption omap(opt::omap, 1);
  Comm::SimMasterDataSource with_omap(clock_, nullptr, posts(), dir_.path());
  EXPECT_EQ(with_omap.gateway_kind(), 1);
  EXPECT_EQ(master_.gateway_kind(), 0);
}

TEST_F(SimMasterTest, ModuleBusPacketsReachTheGatewayOnlyWithKindOneAndEveryRowAndLintrelModule) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(2, {true, true}), rum_rows);
  // Two rows with this down force system give three row modules, one more than there are rows.
  ASSERT_EQ(master_.population().row_module_count(), 3);
  ASSERT_EQ(master_.population().lintrel_count(), 2);
  master_.set_active(1);
  read_all();

  const std::pair<uint32_t, int> dug_identify{kSimMasterDugIdentifyKey, kSimMasterDugAddress};
  const Bytes dug_reset = display_message(kSimMasterDugResetKey, kSimMasterDugAddress, {1});
  // The same packet is sent under both kinds. With kind 0 it is dropped, and the row and Lintrel
  // modules do not answer it either.
  for (const int kind : {0, 1}) {
    SCOPED_TRACE(kind);
    master_.set_gateway_kind(kind);
    master_.write(dug_reset);
    const std::vector<std::pair<uint32_t, int>> expected =
        kind == 1 ? std::vector{dug_identify} : std::vector<std::pair<uint32_t, int>>{};
    EXPECT_EQ(read_can(), expected);
  }

  // The chain flag: the first module answers the request; once it has its
  // address, the next one does.
  const Bytes request = display_message(kSimMasterSrmRequestKey, 0, {1});
  // The kind is still 1 from the loop. Row and Lintrel modules are reached whatever the kind.
  master_.write(request);
  EXPECT_EQ(read_can(), (std::vector<std::pair<uint32_t, int>>{{kSimMasterSrmDaisyStatusKey, 32}}));
  Comm::SrmSimPeriph& first = *master_.population().row_module(0);
  Bytes set_address(8, 0);
  // The serial number goes out low byte first in bytes 0 to 5, and byte 6 is the new address.
  // Taken from the module itself, because population().build chose it.
  for (int i = 0; i < 6; ++i) set_address[i] = static_cast<uint8_t>(first.serial() >> (8 * i));
  // An address other than the 32 the module answered from. The next module still answers from 33,
  // so that number follows its place in the chain and not the address given here.
  set_address[6] = 0x40;
  master_.write(display_message(0xE9, 0, set_address));
  ASSERT_TRUE(first.addressed());
  master_.write(request);
  EXPECT_EQ(read_can(), (std::vector<std::pair<uint32_t, int>>{{kSimMasterSrmDaisyStatusKey, 33}}));

  for (const uint8_t address :
       {kSimMasterFirstLintrelAddress, static_cast<uint8_t>(kSimMasterFirstLintrelAddress + 1)}) {
    master_.write(sim_master_lintrel_reset(address));
    // One version packet, from the module addressed and not from its neighbour.
    EXPECT_EQ(read_can(), (std::vector<std::pair<uint32_t, int>>{{Comm::INCAB_PGN_CAN_PERIPHERAL_VERSION, address}}));
  }
}

TEST_F(SimMasterTest, RowBusPacketsReachTheConnectorsOnTheFirstSubAddressAndTheNimbrelModuleOnTheSecond) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  // Four rows make two connectors, and the Nimbrel module exists only because it is set as
  // expected below.
  veltrin::config::PlanterConfig config = sim_master_planter(4, {});
  config.mutable_nimbrel()->set_expected(true);
  master_.population().build(config, rum_rows);
  ASSERT_EQ(master_.population().connector_count(), 2);
  ASSERT_NE(master_.population().nimbrel_module(), nullptr);
  master_.set_active(1);
  read_all();

  // The digit after the group is the sub-address. 3 belongs to neither kind of module, so nothing
  // answers.
  master_.write(incab_test_packet(0x13FF0001));
  EXPECT_EQ(read_ids(), std::vector<uint32_t>{});
  master_.write(incab_test_packet(kSimMasterConnectorResetAll));
  // Connector 0 comes first, then connector 1, each with its configuration ahead of its reset
  // answer.
  EXPECT_EQ(read_ids(), (std::vector<uint32_t>{0x1000008B, 0x10000001, 0x1010008B, 0x10100001}));
  // The Nimbrel module's reset answer, then its data block in two parts.
  master_.write(incab_test_packet(0x11000001));
  EXPECT_EQ(read_ids(), (std::vector<uint32_t>{0x11000001, 0x11000081, 0x11000082}));
}

TEST_F(SimMasterTest, PacketsShorterThanTheirHeaderOrTheirLengthReachNoModule) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(4, {true}), rum_rows);
  master_.set_active(1);
  read_all();

  Bytes cut_reset = incab_test_packet(kSimMasterConnectorResetAll, {1, 2, 3});
  // With its three data bytes this packet has 13 bytes, so it now lacks the last one.
  cut_reset.resize(12);
  Bytes lying = incab_test_packet(kSimMasterInCabReset);
  // Byte 1 is the data length. The packet has no data, so 60 claims far more bytes than were
  // written.
  lying[1] = 60;
  Bytes over_long = incab_test_packet(kSimMasterInCabReset, Bytes(64, 0));
  over_long[1] = 65;
  // A packet with 65 data bytes would need 75, so 80 are enough. Only the limit of 64 data bytes
  // is left as a reason to refuse it.
  over_long.resize(80);
  Bytes lintrel_reset = sim_master_lintrel_reset(kSimMasterFirstLintrelAddress);
  lintrel_reset.resize(lintrel_reset.size() - 1);
  const std::vector<std::pair<const char*, Bytes>> damaged = {
      {"five bytes", Bytes{0xD4, 0, 0, 0, 0x10}},
      {"a connector reset cut short", cut_reset},
      {"an in-cab reset with a length byte beyond it", lying},
      {"a length byte above 64", over_long},
      {"a Lintrel reset without its last byte", lintrel_reset},
  };
  for (const auto& [what, packet] : damaged) {
    SCOPED_TRACE(what);
    // A write returns 0 here for good packets too, so the real proof is the next line: no module
    // answers.
    EXPECT_EQ(master_.write(packet), 0);
    EXPECT_EQ(read_ids(), std::vector<uint32_t>{});
  }
}

TEST_F(SimMasterTest, ReadsTakeTheGatewayThenRowModulesConnectorsAndLintrelModulesWithWholeLengths) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(4, {true}), rum_rows);
  ASSERT_GT(master_.population().row_module_count(), 0);
  ASSERT_EQ(master_.population().connector_count(), 2);
  master_.set_active(1);

  // Written in the reverse of the order expected back, so that order has to come from the master's
  // reading and not from the writes.
  master_.write(sim_master_lintrel_reset(kSimMasterFirstLintrelAddress));
  master_.write(incab_test_packet(kSimMasterConnectorResetAll));
  master_.write(display_message(kSimMasterSrmRequestKey, 0, {1}));
  const std::vector<SimMasterRead> reads = read_all();
  std::vector<std::string> order;
  for (const SimMasterRead& read : reads) {
    const int group = Comm::incab_group(read.id);
    // Row modules and Lintrel modules share the CAN group, so only the source address tells them
    // apart.
    const bool lintrel = group == Comm::kIdGroupCan && Comm::incab_src_addr(read.id) == kSimMasterFirstLintrelAddress;
    order.push_back(group == Comm::kIdGroupGateway ? "gateway"
                    : group == Comm::kIdGroupRs485 ? "connector"
                    : lintrel                      ? "lintrel"
                                                   : "row module");
  }
  // The two gateway packets are the in-cab module's start-up packets, not read away here. Each of
  // the two connectors adds two.
  EXPECT_EQ(order, (std::vector<std::string>{"gateway", "gateway", "row module", "connector", "connector", "connector",
                                             "connector", "lintrel"}));
  // The in-cab announcement has 5 data bytes, its power-up status 12.
  ASSERT_EQ(reads.size(), 8u);
  // Eight header bytes, the data and two more: 8 + 5 + 2 is 15, and 8 + 12 + 2 is 22.
  EXPECT_EQ(reads[0].count, 15);
  EXPECT_EQ(reads[1].count, 22);
}

TEST_F(SimMasterTest, APacketWithoutDataIsReadAsItsEightBytesAndNotAsNoPacket) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(4, {}), rum_rows);
  master_.set_active(1);
  read_all();
  // A connector's seed data ends with a cycle-done message of no data bytes.
  master_.population().connector(0)->queue_seed_data(1'000'000, veltrin::protobuf::RowSeedData{});
  const std::vector<SimMasterRead> reads = read_all();
  ASSERT_EQ(reads.size(), 4u);
  // More than 10 means at least one data byte beside the header and the two closing bytes.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_GT(reads[i].count, 10) << i;
  // The header alone, without the two closing bytes. Were its length given as 0, read_all would
  // stop early and a caller would lose whatever was queued behind it.
  EXPECT_EQ(reads[3].count, 8);
  EXPECT_EQ(Comm::incab_group(reads[3].id), Comm::kIdGroupRs485);
}

TEST_F(SimMasterTest, ABufferTooSmallForAPacketTakesNothingFromTheModules) {
  master_.set_active(1);
  Bytes small(10);
  EXPECT_EQ(master_.read(small), 0);
  // The packet waiting has 15 bytes and would fit. The limit is the longest possible packet and
  // not the one at hand, so a caller must offer the full size each time.
  Bytes almost(Comm::kIncabMaxPacketLength - 1);
  EXPECT_EQ(master_.read(almost), 0);
  // Both start-up packets are still there, so the refused reads used up nothing.
  EXPECT_EQ(read_ids(), (std::vector<uint32_t>{kSimMasterInCabReset, kSimMasterInCabPowerUpStatus}));
}

TEST_F(SimMasterTest, AnUnreadableHeaderIsLoggedAndKeepsTheModulesThereWere) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(4, {true}), rum_rows);
  const int row_modules = master_.population().row_module_count();
  write_file_text("simdata/sim_data.dat", "no header here\n");
  // Selecting does not look inside the file, so the bad header is noticed only when the first read
  // opens it.
  ASSERT_EQ(master_.select_simulation_file("north40"), "data");
  master_.set_active(1);
  read_all();
  EXPECT_EQ(
      count_lines_containing(take_log_line_texts(), "Error opening protocol buffer sim file ./simdata/sim_data.dat"),
      1);
  // The modules are replaced only by a file that opens. After a failure the planter built before
  // stays, and no start of simulation is posted.
  EXPECT_EQ(master_.population().row_module_count(), row_modules);
  EXPECT_EQ(master_.population().lintrel_count(), 1);
  EXPECT_TRUE(dc_posts_.empty());
  EXPECT_FALSE(master_.replay().is_open());

  // A failed file is not tried on every read, only once selected again.
  clock_.advance_us(1'000'000);
  read_all();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{});
  // The same name selected again clears the failure, so the next read tries the file and logs once
  // more.
  master_.select_simulation_file("north40");
  read_all();
  EXPECT_EQ(count_lines_containing(take_log_line_texts(), "Error opening protocol buffer sim file"), 1);
}

TEST_F(SimMasterTest, AFileOfAnOlderFormatIsLoggedWithItsFormatAndNotReplayed) {
  // The header can be read, but its format number is refused. The whole log is compared, so this
  // file must not bring the open error of the test above as well.
  write_file_text("simdata/sim_north40.dat", "[Field Map Data]\nfile_format=29\nfile_revision=0\n[Data]\n");
  ASSERT_EQ(master_.select_simulation_file("north40"), "north40");
  master_.set_active(1);
  read_all();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Non-protocol buffer sim field map files are not "
                                                            "supported (./simdata/sim_north40.dat, 29)"});
  EXPECT_FALSE(master_.replay().is_open());
  EXPECT_TRUE(dc_posts_.empty());
}

TEST_F(SimMasterTest, AMissingFileReplaysNothingAndLogsNothing) {
  write_file_text("simdata/sim_data.dat", "x");
  ASSERT_EQ(master_.select_simulation_file("data"), "data");
  // The file is removed between selection and opening. The read has to cope with a path that was
  // good when it was chosen.
  fs::remove("simdata/sim_data.dat");
  master_.set_active(1);
  read_all();
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{});
  EXPECT_FALSE(master_.replay().is_open());
}

TEST_F(SimMasterTest, OpeningARecordedSixteenRowPlanterBuildsTwoConnectorsAndPostsTheStartOfSimulationOnce) {
  write_sim_master_file("simdata/sim_data.dat", sim_master_records_title(), 30, 500'000'000);
  ASSERT_EQ(master_.select_simulation_file("north40"), "data");
  master_.set_active(1);
  read_all();
  ASSERT_TRUE(master_.replay().is_open());
  // No planter was built by the test: the two connectors come from opening the file.
  EXPECT_EQ(master_.population().connector_count(), 2);
  EXPECT_EQ(master_.population().row_module_count(), 0);
  EXPECT_EQ(master_.population().lintrel_count(), 0);
  ASSERT_EQ(dc_posts_.size(), 1u);
  // Four bytes of type and 13 zeros.
  EXPECT_EQ(dc_posts_[0].size(), 17u);
  EXPECT_EQ(ThreadComm::dc_body_type(dc_posts_[0]), ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM);
  EXPECT_EQ(ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM, 75);
  EXPECT_EQ(Bytes(dc_posts_[0].begin() + 4, dc_posts_[0].end()), Bytes(13, 0));
  // The first location plays at once: the replay is moved to the present.
  EXPECT_EQ(master_.replay().time_offset_us(), 2'000'000 - 500'000'000);

  // Ten more seconds play further records, but the start is not posted again.
  clock_.advance_us(10'000'000);
  read_all();
  EXPECT_EQ(dc_posts_.size(), 1u);
}

TEST_F(SimMasterTest, ARecordedSixteenRowPlanterReplaysThroughTwoConnectorsAndTheGpsSource) {
  SyntheticFieldPlan plan;
  plan.duration_s = 20;
  ASSERT_TRUE(write_synthetic_field("simdata/sim_data.dat", plan));
  // Declared before the master, which gets its address, so that it outlives the master.
  Comm::GpsSimDataSource gps(clock_);
  Comm::SimMasterDataSource master(clock_, &gps, posts(), dir_.path());
  ASSERT_EQ(master.select_simulation_file("north40"), "data");
  master.set_active(1);

  int connector_packets = 0;
  int sentences = 0;
  Bytes buffer(Comm::kIncabMaxPacketLength);
  std::vector<uint8_t> sentence(200);
  // 100 frames of 50 ms play five seconds of the drive. Both the packets and the sentences are
  // read empty in each frame, as neither is to stand in for the other.
  for (int frame = 0; frame < 100; ++frame) {
    for (int count = master.read(buffer); count > 0; count = master.read(buffer)) {
      ASSERT_EQ(static_cast<std::size_t>(count), Comm::packet_length(buffer));
      if (Comm::incab_group(Comm::incab_id(buffer)) == Comm::kIdGroupRs485) ++connector_packets;
    }
    while (gps.read(sentence) > 0) ++sentences;
    clock_.advance_us(50'000);
  }
  EXPECT_EQ(master.population().connector_count(), 2);
  EXPECT_EQ(master.population().row_module_count(), 0);
  ASSERT_EQ(dc_posts_.size(), 1u);
  EXPECT_EQ(ThreadComm::dc_body_type(dc_posts_[0]), 75);
  EXPECT_EQ(dc_posts_[0].size(), 17u);
  EXPECT_GT(connector_packets, 0);
  EXPECT_GT(sentences, 0);
}

// The writer's sensors on the rows asked: each such row's connector channel
// sends row-unit messages, a load sensor's with its load, an AUX sensor's
// with its type and reading; the other rows send none.
TEST_F(SimMasterTest, TheWritersLoadAndAuxSensorsReachTheRowsAsked) {
  constexpr uint16_t kRowUnitCommand = 0x82;
  SyntheticFieldPlan plan;
  plan.duration_s = 20;
  // Two rows with each kind of sensor and none with both, so a reading on the wrong row or of the
  // wrong kind stands out.
  plan.load_rows = {2, 5};
  plan.aux_rows = {3, 9};
  ASSERT_TRUE(write_synthetic_field("simdata/sim_data.dat", plan));
  Comm::SimMasterDataSource master(clock_, nullptr, posts(), dir_.path());
  ASSERT_EQ(master.select_simulation_file("data"), "data");
  master.set_active(1);
  struct Seen {
    uint8_t flags = 0;  // byte 4: bit 6 load minimums, bits 0-5 the AUX type
    uint16_t load_bits = 0;
    uint8_t aux_reading = 0;
  };
  std::map<int, Seen> channels;
  Bytes buffer(Comm::kIncabMaxPacketLength);
  // 200 frames of 100 ms cover the whole 20 s of the drive.
  for (int frame = 0; frame < 200; ++frame) {
    for (int count = master.read(buffer); count > 0; count = master.read(buffer)) {
      const uint32_t id = Comm::incab_id(buffer);
      // The low 16 bits of a connector's id are the command, so this leaves only the row-unit
      // messages.
      if (Comm::incab_group(id) != Comm::kIdGroupRs485 || (id & 0xFFFF) != kRowUnitCommand) continue;
      const std::span<const uint8_t> data = Comm::incab_data(buffer);
      // Checked before the fixed positions up to byte 22 are read.
      ASSERT_GE(data.size(), 32u);
      // Byte 0 is the row and bytes 11 and 12 are the load, low byte first. A later message for a
      // row replaces the earlier one, so the last is compared.
      channels[data[0]] = {data[4], static_cast<uint16_t>(data[11] | data[12] << 8), data[22]};
    }
    clock_.advance_us(100'000);
  }
  const uint16_t load = static_cast<uint16_t>(synthetic_load_bits(plan, plan.load_before_lb));
  struct Case {
    int row;
    uint8_t flags;
    uint16_t load_bits;
    uint8_t aux_reading;  // (2500 mV x 256 - 128) / 5000
  };
  // 0xC0 is bits 7 and 6, the load minimums with AUX type 0. 0x81 is bit 7 and AUX type 1. The
  // reading is (640,000 - 128) / 5000 = 127.97, cut to 127.
  const Case cases[] = {{2, 0xC0, load, 0}, {3, 0x81, 0, 127}, {5, 0xC0, load, 0}, {9, 0x81, 0, 127}};
  // Exactly four channels: a row without a sensor must not send such a message at all.
  ASSERT_EQ(channels.size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(channels.count(c.row), 1u);
    EXPECT_EQ(channels[c.row].flags, c.flags);
    EXPECT_EQ(channels[c.row].load_bits, c.load_bits);
    EXPECT_EQ(channels[c.row].aux_reading, c.aux_reading);
  }
}

// A field change selects the file again: the replay starts over, and the
// sentences its first opening queued ahead are gone, so the GPS unit reads
// one drive in order from the first record on, not two interleaved.
TEST_F(SimMasterTest, SelectingTheFileAgainDropsTheSentencesQueuedAhead) {
  SyntheticFieldPlan plan;
  plan.duration_s = 20;
  ASSERT_TRUE(write_synthetic_field("simdata/sim_data.dat", plan));
  Comm::GpsSimDataSource gps(clock_);
  Comm::SimMasterDataSource master(clock_, &gps, posts(), dir_.path());
  master.select_simulation_file("data");
  master.set_active(1);
  Bytes buffer(Comm::kIncabMaxPacketLength);
  master.read(buffer);  // opens the replay, which queues its first seconds
  master.select_simulation_file("data");

  std::vector<std::string> times;
  std::vector<uint8_t> sentence(200);
  // 60 frames of 100 ms play six seconds, enough for the 20 sentences asked for below.
  for (int frame = 0; frame < 60; ++frame) {
    master.read(buffer);
    for (int count = gps.read(sentence); count > 0; count = gps.read(sentence)) {
      const std::string text(sentence.begin(), sentence.begin() + count);
      // "$GPRMC," has seven characters and the nine after it are the time, such as 150000.00.
      // Other sentences are passed over, so each position counts once.
      if (text.rfind("$GPRMC,", 0) == 0) times.push_back(text.substr(7, 9));
    }
    clock_.advance_us(100'000);
  }
  ASSERT_GE(times.size(), 20u);
  // The replay begins again at the first record. A leftover sentence would put a second run of
  // times in the list.
  EXPECT_EQ(times.front(), "150000.00");
  // The times have a fixed width, so their text order is their time order. In a sorted list equal
  // times lie side by side, which is why the check of neighbours finds a repeat anywhere.
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  EXPECT_EQ(std::adjacent_find(times.begin(), times.end()), times.end()) << "no record twice";
}

TEST_F(SimMasterTest, SwitchingOffClosesTheReplayUnlessOnlyGpsIsSimulated) {
  write_sim_master_file("simdata/sim_data.dat", sim_master_records_title(), 30, 500'000'000);
  master_.select_simulation_file("data");
  master_.set_active(1);
  read_all();
  ASSERT_TRUE(master_.replay().is_open());

  // The fixture sets sim_gps to 0, so nothing needs the replay any longer and it closes.
  master_.set_active(0);
  EXPECT_FALSE(master_.replay().is_open());
  // Back on later: the replay starts from the first record again, moved to the new present.
  clock_.advance_us(60'000'000);
  master_.set_active(1);
  read_all();
  ASSERT_TRUE(master_.replay().is_open());
  // The clock stands at 2 s + 60 s = 62 s when the file opens again, so the offset is 62 s less
  // 500 s, or -438 s. Keeping the old offset would make the first minute of records overdue at
  // once.
  EXPECT_EQ(master_.replay().time_offset_us(), 62'000'000 - 500'000'000);
  EXPECT_EQ(dc_posts_.size(), 2u);

  // The option is consulted when the master is switched off, so setting it during a replay is
  // enough to keep the file open.
  ScopedOption sim_gps(opt::sim_gps, 1);
  master_.set_active(0);
  EXPECT_TRUE(master_.replay().is_open());
}

TEST_F(SimMasterTest, WithOnlyGpsSimulatedTheReplayFeedsTheGpsSourceWhileReadsPassThrough) {
  ScopedOption sim_gps(opt::sim_gps, 1);
  write_sim_master_file("simdata/sim_data.dat", sim_master_records_title(), 30, 500'000'000);
  Comm::GpsSimDataSource gps(clock_);
  Comm::SimMasterDataSource master(clock_, &gps, posts(), dir_.path());
  SimMasterInner inner;
  master.set_inner(&inner);
  master.select_simulation_file("data");
  Bytes buffer(Comm::kIncabMaxPacketLength);
  // The master was never switched on. The one read both opens the replay for the GPS source and
  // returns the result of the source below.
  EXPECT_EQ(master.read(buffer), 17);
  EXPECT_EQ(inner.reads, 1);
  EXPECT_TRUE(master.replay().is_open());
  std::vector<uint8_t> sentence(200);
  clock_.advance_us(1);
  const int length = gps.read(sentence);
  ASSERT_GT(length, 0);
  EXPECT_EQ(std::string(sentence.begin(), sentence.begin() + 3), "$GP");
}

// The GPS unit announces the end of a replay it reads; with no GPS source
// fed the master announces it, once, when the last record is due, and a
// new selection (the field change that answers it) replays the file again.
TEST_F(SimMasterTest, WithoutAGpsSourceTheMasterAnnouncesTheEndOfTheReplayOnceItsLastRecordIsDue) {
  // Records at 500, 501 and 502 s. Opened at 2 s, the last one is due at 4 s.
  write_sim_master_file("simdata/sim_data.dat", sim_master_records_title(), 3, 500'000'000);
  Comm::GpsSimDataSource gps(clock_);
  Comm::SimMasterDataSource fed(clock_, &gps, posts(), dir_.path());
  const auto types = [this] {
    std::vector<int32_t> found;
    for (const Bytes& body : dc_posts_) found.push_back(ThreadComm::dc_body_type(body));
    return found;
  };
  const int32_t start = ThreadComm::DC_PACKET_TYPE_GPS_BEGINNING_OF_SIM;
  const int32_t end = ThreadComm::DC_PACKET_TYPE_GPS_END_OF_SIM;
  // Both masters post to the same list, so two starts are expected but a single end, from the one
  // without a GPS source.
  for (Comm::SimMasterDataSource* master : {&fed, &master_}) {
    master->select_simulation_file("data");
    master->set_active(1);
  }
  Bytes buffer(Comm::kIncabMaxPacketLength);
  // 20 steps of 95 ms bring the clock from 2 s to 3.9 s.
  for (int step = 0; step < 20; ++step) {  // to 100 ms before the last record
    fed.read(buffer);
    read_all();
    clock_.advance_us(95'000);
  }
  // The file has been read to its end ahead of time. That alone must not announce the end while
  // the last record is still to be played.
  ASSERT_TRUE(master_.replay().at_end());
  EXPECT_EQ(types(), (std::vector<int32_t>{start, start}));
  clock_.advance_us(100'000);
  // The clock is now at 4 s. Three rounds at the same time show that the end is posted once and
  // not on each read.
  for (int step = 0; step < 3; ++step) {
    fed.read(buffer);
    read_all();
  }
  // The fed master stays quiet: its GPS source has the end to announce, and nothing reads that
  // source here.
  EXPECT_EQ(types(), (std::vector<int32_t>{start, start, end}));
  EXPECT_EQ(dc_posts_.back().size(), sizeof(ThreadComm::DcBodyHeader));

  master_.select_simulation_file("data");
  read_all();
  EXPECT_EQ(types(), (std::vector<int32_t>{start, start, end, start}));
}

TEST_F(SimMasterTest, UnknownSimulatorCommandsAreLoggedWithTheirNumber) {
  master_.set_active(1);
  master_.simulator_command(ThreadComm::comm_in_sim_cmd(5));
  // The whole log is compared, so the command brings this one line, and it is posted to nobody.
  EXPECT_EQ(take_log_line_texts(), std::vector<std::string>{"Warning, unknown simulator command in comm_in: 5"});
  EXPECT_TRUE(planter_control_posts_.empty());
  EXPECT_TRUE(tk_virtual_incab_posts_.empty());
}

TEST_F(SimMasterTest, TheSwitchStripActsOnlyWhileOnAndWithoutAFileGoesToPlanterControlAndTheConnectorDriver) {
  struct Case {
    const char* what;
    int active;
    // The cases share one master, so the state is set for each, and both post lists are emptied
    // first.
    uint8_t switch_status;
    uint8_t lift;
    // -1 marks a case in which nothing may be posted. Otherwise it is the expected flag: any lift
    // but 0 counts as 1, as lift 3 shows.
    int lifted;
  };
  const Case cases[] = {
      {"off", 0, 0x21, 3, -1},
      {"on, lift 3", 1, 0x21, 3, 1},
      {"on, no lift", 1, 0x05, 0, 0},
  };
  // 7,250,000 us is split in the status packet into 7 seconds and 250,000 microseconds.
  clock_.set_monotonic_us(7'250'000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    planter_control_posts_.clear();
    tk_virtual_incab_posts_.clear();
    master_.set_active(c.active);
    master_.simulator_command(ThreadComm::comm_in_sim_virtual_incab(c.switch_status, c.lift));
    if (c.lifted < 0) {
      EXPECT_TRUE(planter_control_posts_.empty());
      EXPECT_TRUE(tk_virtual_incab_posts_.empty());
      continue;
    }
    // The switch status is posted first and the lift second, and the indexes below rely on that
    // order.
    ASSERT_EQ(planter_control_posts_.size(), 2u);
    const auto status = planter_control_post<ThreadComm::PlanterControlIncabStatusPacket>(0);
    EXPECT_EQ(status.type, PLANTER_CONTROL_IN_INCAB_STATUS);
    EXPECT_EQ(status.type, 9);
    EXPECT_EQ(status.seconds, 7);
    EXPECT_EQ(status.microseconds, 250'000);
    EXPECT_EQ(status.switch_status, c.switch_status);
    EXPECT_EQ(status.pulses, 0);
    // The packet is copied as raw bytes, so its size is part of the contract with planter control,
    // and a changed field must not alter it unnoticed.
    static_assert(sizeof(ThreadComm::PlanterControlLnmVrDataPacket) == 20);
    const auto lift = planter_control_post<ThreadComm::PlanterControlLnmVrDataPacket>(1);
    EXPECT_EQ(lift.type, 29);
    EXPECT_EQ(lift.lifted, c.lifted);
    EXPECT_EQ(lift.speed_source, 0);
    EXPECT_EQ(tk_virtual_incab_posts_, std::vector<uint8_t>{c.switch_status});
  }
}

TEST_F(SimMasterTest, WithAFileTheSwitchStripOverridesTheRecordedSwitchStatusOfBothGatewaysAndSendsItsLift) {
  // The content does not matter: a selected file is enough to change where the switch status goes,
  // and this test never reads through the master, so the file is not opened.
  write_file_text("simdata/sim_data.dat", "x");
  ASSERT_EQ(master_.select_simulation_file("data"), "data");
  master_.set_active(1);
  master_.simulator_command(ThreadComm::comm_in_sim_virtual_incab(0x21, 1));
  // The switch byte goes out through the gateways' data; the lift alone to planter control.
  ASSERT_EQ(planter_control_posts_.size(), 1u);
  const auto lift = planter_control_post<ThreadComm::PlanterControlLnmVrDataPacket>(0);
  EXPECT_EQ(lift.type, PLANTER_CONTROL_IN_LNM_VR_DATA);
  EXPECT_EQ(lift.lifted, 1);
  EXPECT_TRUE(tk_virtual_incab_posts_.empty());

  veltrin::protobuf::SystemLocationData location;
  // The recorded status differs from the strip's 0x21, so finding 0x21 in both packets proves the
  // replacement.
  location.set_incab_switch_status(0x03);
  master_.incab().queue_incab_data(location);
  master_.gateway().add_location(location);
  Comm::SimPacket packet{};
  // Passes over the in-cab module's start-up packets to the one with the switch status, which is
  // in data byte 2 for both gateways.
  while (master_.incab().next_packet(2'000'000, packet) && Comm::incab_id(packet) != 0x2000003) {
  }
  EXPECT_EQ(Comm::incab_data(packet)[2], 0x21);
  ASSERT_TRUE(master_.gateway().next_packet(2'000'000, packet));
  EXPECT_EQ(Comm::incab_data(packet)[2], 0x21);
}

// The lift sensor readings planter control has been posted, in order, as
// (lifted, height).
std::vector<std::pair<int, float>> lift_readings(const std::vector<Bytes>& posts) {
  std::vector<std::pair<int, float>> readings;
  for (const Bytes& post : posts) {
    ThreadComm::PlanterControlLnmVrDataPacket packet{};
    // The status posts in the same list have another size and are skipped. The type is checked as
    // well, since a size alone does not identify a packet.
    if (post.size() != sizeof packet) continue;
    std::memcpy(&packet, post.data(), sizeof packet);
    if (packet.type == PLANTER_CONTROL_IN_LNM_VR_DATA) readings.emplace_back(packet.lifted, packet.height);
  }
  return readings;
}

TEST_F(SimMasterTest, OnceTheStripIsUsedTheLintrelHeightSensorReachesPlanterControlAsItMoves) {
  const std::array<int32_t, Comm::kSimMaxRows> rum_rows{};
  master_.population().build(sim_master_planter(2, {true}), rum_rows);
  master_.set_active(1);
  clock_.set_monotonic_us(1'000'000);
  // The module is reset and then read for a second, so the empty list below is not just a module
  // that had no time to send.
  master_.write(sim_master_lintrel_reset(kSimMasterFirstLintrelAddress));
  for (uint64_t t = 1'000'000; t <= 2'000'000; t += 50'000) {
    clock_.set_monotonic_us(static_cast<int64_t>(t));
    read_all();
  }
  EXPECT_TRUE(lift_readings(planter_control_posts_).empty()) << "no reading before the strip is used";

  master_.simulator_command(ThreadComm::comm_in_sim_virtual_incab(0x21, 1));
  // Steps of 50 ms, half the interval between readings, so none is missed. Reading empties the
  // modules on the way.
  for (uint64_t t = 2'050'000; t <= 8'000'000; t += 50'000) {
    clock_.set_monotonic_us(static_cast<int64_t>(t));
    read_all();
  }
  const std::vector<std::pair<int, float>> lifting = lift_readings(planter_control_posts_);
  // The strip's own reading, then one every 100 ms.
  ASSERT_GE(lifting.size(), 55u);
  EXPECT_LE(lifting.size(), 62u);
  // Starts at 1 because reading 0 is the strip's own post and not the sensor's. From there the
  // height may only rise or stay.
  for (std::size_t i = 1; i < lifting.size(); ++i) {
    EXPECT_EQ(lifting[i].first, 1);
    EXPECT_GE(lifting[i].second, lifting[i - 1].second) << i;
  }
  // The sensor starts low and ends at 95, so the height moves there over time instead of jumping
  // when the strip is used.
  EXPECT_LT(lifting[1].second, 20.0f);
  EXPECT_FLOAT_EQ(lifting.back().second, 95.0f);

  planter_control_posts_.clear();
  master_.simulator_command(ThreadComm::comm_in_sim_virtual_incab(0x21, 0));
  // Only one second this time, so the height is caught on its way down, between the two end
  // positions.
  for (uint64_t t = 8'050'000; t <= 9'000'000; t += 50'000) {
    clock_.set_monotonic_us(static_cast<int64_t>(t));
    read_all();
  }
  const std::vector<std::pair<int, float>> lowering = lift_readings(planter_control_posts_);
  ASSERT_GE(lowering.size(), 2u);
  // The flag follows the strip at once, while the height is still well above its lowest value.
  EXPECT_EQ(lowering.back().first, 0);
  EXPECT_LT(lowering.back().second, 95.0f);
  EXPECT_GT(lowering.back().second, 5.0f);
}

}  // namespace
