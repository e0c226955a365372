// The simulated SRMs' own reports: booted modules the replay gives no
// records keep the real row-module driver's modules present and the
// Kalvorn rows' down-force sensors detected; one second of a module's own
// messages, byte for byte, and the records that end each kind; the bar
// module's supply pressure as the real control-module driver reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/drivers/cpm_driver_harness.h"
#include "comm/drivers/srm_driver_rig.h"
#include "comm/framing/incab_packet.h"
#include "comm/sim/sim_kalvorn_supply.h"
#include "comm/sim/srm_sim_periph.h"
#include "packets/dc_cpm_packets.h"
#include "sim_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"

namespace {

using sim_test::data_of;
using sim_test::display_message;
using sim_test::next_of;

// Boots simulated modules with few or no queued records and checks the messages they then produce
// by themselves. One test runs a chain against the row-module driver and looks at presence and log
// lines. Another polls a single module through sent_between, which groups payloads by key, and
// compares counts and bytes. The last hands a bar module's lift-commands messages to the
// control-module driver and reads the status packet it posts. Mode, load pin and supply report are
// set before the boot message, and the polling times then rise.
constexpr uint8_t kKalvornRowModule = 1;
constexpr uint16_t kPinBits = 1310;
constexpr uint32_t kBootKey = 0xE5;
constexpr uint32_t kStatusKey = 0xF2A4;
constexpr uint32_t kKvMonitorKey = 0xF2A0;
constexpr uint32_t kKvMonitor2Key = 0xF2A1;
constexpr uint32_t kKvEventStatusKey = 0xF2A3;
constexpr uint32_t kLiftCommandsKey = 0xF2A2;
constexpr uint32_t kGpsTimeKey = 0xF2A7;

// Bases are constructed in this order, so the BusTest part exists before the rig and is destroyed
// after it.
class SrmSimOwnReportsDriverTest : public BusTest, public SrmDriverRig {};

TEST_F(SrmSimOwnReportsDriverTest, ModulesWithoutRecordsStayPresentAndKalvornRowsKeepTheirDownForceSensors) {
  for (uint64_t serial : {0x1001u, 0x1002u, 0x1003u}) {
    Comm::SrmSimPeriph& module = chain_.add(serial, Comm::FirmwareVersion{});
    module.set_kalvorn_mode(kKalvornRowModule);
  }
  // Slot 0 plays the bar and gets no load pin, so its down-force sensor must stay undetected below
  // although all three modules share one mode.
  chain_.module(0).set_supply_report(true);
  chain_.module(1).set_load_pin(kPinBits);
  chain_.module(2).set_load_pin(kPinBits);
  // The result is dropped on purpose: the check further down should see just the lines logged from
  // the boot on.
  take_log_lines();
  boot(2);
  run_for(20'000'000);

  for (const std::string& line : take_log_lines()) EXPECT_EQ(line.find("has disappeared"), std::string::npos) << line;
  const Comm::PlanterFeatures& features = features_.features();
  for (std::size_t slot = 0; slot < 3; ++slot) EXPECT_TRUE(features.srms[slot].present) << slot;
  EXPECT_TRUE(features.kv_down[1].present);
  EXPECT_TRUE(features.kv_down[2].present);
  EXPECT_FALSE(features.kv_down[0].present);
}

// A booted module: what it sends at 10 ms polls over [from_us, to_us), by key.
std::map<uint32_t, std::vector<std::vector<uint8_t>>> sent_between(Comm::SrmSimPeriph& module, uint64_t from_us,
                                                                   uint64_t to_us) {
  std::map<uint32_t, std::vector<std::vector<uint8_t>>> sent;
  for (uint64_t t = from_us; t < to_us; t += 10'000) {
    // One call gives at most one packet, so the same time is asked again until nothing is due.
    // Several messages due at one poll are thus kept in sending order.
    while (const std::optional<Comm::SimPacket> packet = next_of(module, t)) {
      sent[Comm::can_key(Comm::incab_id(*packet))].push_back(data_of(*packet));
    }
  }
  return sent;
}

TEST(SrmSimOwnReportsTest, ABootedModuleReportsEachTenthOfASecondUntilTheReplayGivesItsRecords) {
  struct Case {
    const char* name;
    bool load_pin;
    bool supply;
    bool recorded_status;
    bool recorded_row_unit;
    // A kind that is not sent is left out of the map, not listed with a zero.
    std::map<uint32_t, std::size_t> counts;  // own-report keys sent in the second after the boot
  };
  const Case cases[] = {
      {"a plain module: its status", false, false, false, false, {{kStatusKey, 10}}},
      {"a Kalvorn row: status and load pin", true, false, false, false,
       {{kStatusKey, 10}, {kKvMonitorKey, 5}, {kKvMonitor2Key, 2}, {kKvEventStatusKey, 1}}},
      {"the Kalvorn bar: status and supply", false, true, false, false, {{kStatusKey, 10}, {kLiftCommandsKey, 10}}},
      {"recorded status: only the recorded one", true, false, true, false,
       {{kStatusKey, 1}, {kKvMonitorKey, 5}, {kKvMonitor2Key, 2}, {kKvEventStatusKey, 1}}},
      {"recorded row units: the recorded load pin", true, false, false, true,
       {{kStatusKey, 10}, {kKvMonitorKey, 1}}},
  };
  constexpr uint64_t kBootUs = 3'000'000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Comm::SrmSimPeriph module(2, 0x665544332211, Comm::FirmwareVersion{});
    module.set_kalvorn_mode(kKalvornRowModule);
    if (c.load_pin) module.set_load_pin(kPinBits);
    module.set_supply_report(c.supply);
    // 5 mph: 7.33 ft/s.
    module.receive(display_message(kGpsTimeKey, 0, {0xDD, 0x02, 0, 0, 0xFF, 0x7F, 0, 0}), true);
    // Configured but not yet booted, the module must stay silent for the full three seconds, even
    // after a ground speed has arrived.
    EXPECT_TRUE(sent_between(module, 0, kBootUs).empty());
    module.receive(display_message(kBootKey, module.address()), true);
    // Queued for the boot time, ahead of the first own tick at 3.1 s, so the recorded status is
    // the single one counted.
    if (c.recorded_status) module.queue_srm_status(kBootUs, 7, veltrin::protobuf::SrmData_SrmDataDetails());
    // One recorded row unit silences all three load-pin kinds. At sequence 7 the empty record
    // yields one monitor message and neither of the other two.
    if (c.recorded_row_unit) module.queue_row_unit_data(kBootUs, 7, veltrin::protobuf::RowUnitData_RowUnitDataDetails());
    // The first poll after the boot starts the ticks: 3.1 s (sequence 1) to 4.0 s.
    std::map<uint32_t, std::vector<std::vector<uint8_t>>> sent = sent_between(module, kBootUs, kBootUs + 1'100'000);
    std::map<uint32_t, std::size_t> counts;
    for (const uint32_t key : {kStatusKey, kKvMonitorKey, kKvMonitor2Key, kKvEventStatusKey, kLiftCommandsKey}) {
      // Indexing a missing key would insert an entry with count 0 and break the comparison with
      // the expected map, hence the test for presence. Other keys, such as the boot answers, are
      // not counted.
      if (sent.contains(key)) counts[key] = sent[key].size();
    }
    EXPECT_EQ(counts, c.counts);
    if (!c.recorded_status) {
      // Sequence 1; 13.5 V; GPS source, 7.33 ft/s.
      EXPECT_EQ(sent[kStatusKey].front(), (std::vector<uint8_t>{1, 135, 0, 0, 0xDD, 0x12, 0, 0}));
    }
    // The three kinds read here exist just in these cases. Elsewhere indexing would create an
    // empty list, and front() on an empty list is undefined.
    if (c.load_pin && !c.recorded_row_unit) {
      const auto monitor = Comm::record_from<Comm::SRM_KvMonitor>(sent[kKvMonitorKey].front());
      ASSERT_TRUE(monitor.has_value());
      // The byte holds tens of pounds with an offset of 1000: 145 * 10 - 1000 = 450. The pressure
      // byte counts steps of 20, so 15 gives 300.
      EXPECT_EQ(monitor->net_force_byte() * 10 - 1000, 450);
      EXPECT_EQ(monitor->pressure_byte() * 20, 300);
      const auto pin = Comm::record_from<Comm::SRM_KvMonitor2>(sent[kKvMonitor2Key].front());
      ASSERT_TRUE(pin.has_value());
      EXPECT_EQ(Comm::kv_monitor2_average(*pin), kPinBits);
      // Ticks run from sequence 1 at 3.1 s, so this single message of the second belongs to the
      // tick at 4.0 s, sequence 10.
      EXPECT_EQ(sent[kKvEventStatusKey].front(), (std::vector<uint8_t>{10, 0}));
    }
  }
}

TEST(SrmSimOwnReportsTest, TheBarModulesSupplyPressureReachesTheControlModuleDriver) {
  CpmHarness rig;
  Comm::SrmSimPeriph bar(0, 0x1001, Comm::FirmwareVersion{});
  bar.set_kalvorn_mode(kKalvornRowModule);
  bar.set_supply_report(true);
  bar.receive(display_message(kBootKey, bar.address()), true);
  // Drops whatever was posted during setup, so that a status packet found later comes from the
  // bar's messages.
  rig.posted_.take_dc();
  std::optional<ThreadComm::DcCpmAdfStatusPacket> report;
  for (uint64_t t = 1'000'000; t < 1'200'000 && !report; t += 10'000) {
    while (const std::optional<Comm::SimPacket> packet = next_of(bar, t)) {
      // The bar also sends its own status at each tick; the driver is given the lift-commands
      // message alone.
      if (Comm::can_key(Comm::incab_id(*packet)) != kLiftCommandsKey) continue;
      rig.cpm().process_read_data(*packet);
      for (const std::vector<uint8_t>& body : rig.posted_.take_dc()) {
        int32_t type = 0;
        std::memcpy(&type, body.data(), sizeof type);
        // Each posted body starts with its packet type. It is checked before the bytes are copied
        // into the status struct, since a body of another type has another layout and perhaps
        // another size.
        if (type != ThreadComm::DC_PACKET_TYPE_CPM_ADF_STATUS_DATA) continue;
        report.emplace();
        std::memcpy(&*report, body.data(), sizeof *report);
      }
    }
  }
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->supply_pressure, static_cast<float>(Comm::kSimKalvornSupplyPsi));
  EXPECT_EQ(report->commanded_lift_force, 0.0f);
  EXPECT_EQ(report->applied_down_force, 0.0f);
  EXPECT_EQ(report->status, 0);
  EXPECT_TRUE(rig.features_.features().kv_lift[0].present);
}

}  // namespace
