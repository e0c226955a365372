// Row-module events: reported bits become logged events once per change,
// masked by the down-force system; shown-once popups; lost modules by row
// and event 9; the reset-event limits; the load-cell reference event; the
// status block and its severities; packets that name slots, rows or
// products out of range.
#include "dataproc/monitors/row_modules/srm_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/monitors/monitor_posts.h"
#include "options/options.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_srm_packets.h"
#include "packets/gui_packets.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "syslog/component_index.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;

ConfigRef config_of(const PlanterConfig& config) {
  return ConfigRef(std::make_shared<const PlanterConfig>(config),
                   std::make_shared<const veltrin::config::CTDependencyList>());
}

// Every row of the 16-row planter switched on.
PlanterConfig kalvorn_config() {
  PlanterConfig config;
  for (int row = 0; row < 16; ++row) config.mutable_planter()->add_row_active(true);
  config.mutable_down_force()->set_down_force_system(PlanterConfig::DownForce::DOWN_FORCE_SYSTEM_KALVORN);
  return config;
}

ThreadComm::DcSrmEventStatusPacket event_packet(int32_t type, uint8_t slot, int8_t row,
                                                std::array<uint8_t, 8> data) {
  ThreadComm::DcSrmEventStatusPacket packet{};
  packet.header.type = type;
  packet.module = slot;
  packet.row = static_cast<uint8_t>(row);
  std::copy(data.begin(), data.end(), packet.data);
  return packet;
}

// Bit b of byte i of a family's status bytes is code first + 8 i + b.
std::array<uint8_t, 8> bit_of(int32_t offset) {
  std::array<uint8_t, 8> data{};
  data[static_cast<std::size_t>(offset / 8)] = static_cast<uint8_t>(1u << (offset % 8));
  return data;
}

class SrmEventsTest : public ::testing::Test {
 protected:
  SrmEventsTest() {
    info_.system_status = 2;
    config_ = config_of(kalvorn_config());
  }

  void srm_bits(uint8_t slot, std::array<uint8_t, 8> data, const ConfigRef& config) {
    const auto packet = event_packet(ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS, slot, static_cast<int8_t>(slot - 1), data);
    events_.process_srm_events_packet(packet.header, config);
  }
  void srm_code(uint8_t slot, int32_t code) { srm_bits(slot, code == 0 ? std::array<uint8_t, 8>{} : bit_of(code - 900), config_); }
  void krotor_code(uint8_t slot, int32_t code) {
    ThreadComm::DcSrmKRotorEventStatusPacket packet{};
    packet.header.type = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_EVENT_STATUS;
    packet.module = slot;
    if (code != 0) packet.data[(code - 1000) / 8] = static_cast<uint8_t>(1u << ((code - 1000) % 8));
    events_.process_srm_krotor_events_packet(packet.header);
  }
  void vellox_code(uint8_t slot, int32_t code) {
    const auto packet = event_packet(ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS, slot, 0, bit_of(code - 1200));
    events_.process_srm_vellox_events_packet(packet.header);
  }
  void update() { events_.update(config_, info_); }

  // The logged records of a code, oldest first.
  static std::vector<SyslogEventRecord> logged(int32_t code) {
    std::vector<SyslogEventRecord> found;
    for (const SyslogEventRecord& record : RunningSystemEventLog::events()) {
      if (record.event_code == code) found.push_back(record);
    }
    return found;
  }

  void lose(std::initializer_list<int> slots) {
    for (const int slot : slots) info_.srm[static_cast<std::size_t>(slot)].periph_state = PERIPH_LOST;
  }
  void present(std::initializer_list<int> slots) {
    for (const int slot : slots) {
      info_.srm_row[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(slot - 1);
      info_.srm[static_cast<std::size_t>(slot)].periph_state = PERIPH_ACTIVE;
      info_.srm_features[static_cast<std::size_t>(slot)][0] = 1;
    }
  }

  RunningSystemEventLog log_;
  MonitorPosts posts_;
  system_info_data info_;
  ConfigRef config_;
  DataProc::SrmEvents events_;
};

TEST_F(SrmEventsTest, ABitThatStaysSetIsLoggedOnceWithItsRowAndItsClearingEndsIt) {
  for (int i = 0; i < 5; ++i) {
    srm_code(4, 903);
    update();
  }
  std::vector<SyslogEventRecord> records = logged(903);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].active);
  EXPECT_EQ(syslog_component_srm(records[0].component_index), 4);
  EXPECT_EQ(syslog_component_row(records[0].component_index), 3);
  EXPECT_EQ(events_.srm_event_active(3, 903), 1);
  EXPECT_EQ(posts_.popups().size(), 1u);

  srm_code(4, 0);
  update();
  update();
  records = logged(903);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].active);
  EXPECT_EQ(events_.srm_event_active(3, 903), 0);
}

TEST_F(SrmEventsTest, TheDownForceSystemChoosesWhichCodesAPacketSets) {
  struct Case {
    bool kalvorn;
    int32_t code;
    bool taken;
  };
  const Case cases[] = {{true, 905, true}, {false, 905, false}, {false, 903, true},  {true, 908, true},
                        {false, 908, false}, {true, 916, false}, {true, 923, false}, {false, 924, true}};
  for (const Case& c : cases) {
    DataProc::SrmEvents events;
    const ConfigRef config = config_of(c.kalvorn ? kalvorn_config() : PlanterConfig());
    const auto packet = event_packet(ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS, 2, 1, bit_of(c.code - 900));
    events.process_srm_events_packet(packet.header, config);
    EXPECT_EQ(events.srm_event_active(1, c.code), c.taken ? 1 : 0) << c.code << " kalvorn " << c.kalvorn;
  }
}

TEST_F(SrmEventsTest, ShownOnceCodesPopUpOnceAndCode1007IsNotLoggedAgainUntilCleared) {
  const auto active_1007 = [] {
    const std::vector<SyslogEventRecord> records = logged(1007);
    return std::count_if(records.begin(), records.end(), [](const SyslogEventRecord& r) { return r.active; });
  };
  krotor_code(1, 1007);
  update();
  EXPECT_EQ(active_1007(), 1);
  krotor_code(1, 0);
  update();
  EXPECT_EQ(active_1007(), 0);
  krotor_code(1, 1007);
  update();
  EXPECT_EQ(active_1007(), 0);
  krotor_code(1, 0);
  update();
  events_.clear_popup_once(1007);
  krotor_code(1, 1007);
  update();
  EXPECT_EQ(active_1007(), 1);

  // Another shown-once code on another slot is logged again without a popup.
  posts_.popups();
  srm_code(2, 904);
  update();
  EXPECT_EQ(posts_.popups().size(), 1u);
  srm_code(3, 904);
  update();
  EXPECT_EQ(logged(904).size(), 2u);
  EXPECT_TRUE(posts_.popups().empty());
  // A module reset lets it pop up again.
  events_.reset();
  srm_code(5, 904);
  update();
  EXPECT_EQ(posts_.popups().size(), 1u);
}

TEST_F(SrmEventsTest, ABeltEventAfterTheLowVoltagePopupIsLoggedWithoutAPopup) {
  srm_code(1, 924);
  update();
  EXPECT_EQ(posts_.popups().size(), 1u);
  vellox_code(1, 1234);
  update();
  EXPECT_EQ(logged(1234).size(), 1u);
  EXPECT_TRUE(posts_.popups().empty());
}

TEST_F(SrmEventsTest, DisabledPopupsLogEventsWithoutPopups) {
  PlanterConfig config = kalvorn_config();
  config.mutable_srm()->set_disable_event_popups(true);
  config_ = config_of(config);
  update();
  srm_code(1, 903);
  update();
  EXPECT_EQ(logged(903).size(), 1u);
  EXPECT_TRUE(posts_.popups().empty());
}

TEST_F(SrmEventsTest, ResetsAreLoggedTenTimesPerSlotAndKind) {
  for (int i = 0; i < 11; ++i) events_.process_reset_cause(5, 1);
  std::vector<SyslogEventRecord> records = logged(902);
  ASSERT_EQ(records.size(), 10u);
  EXPECT_EQ(records[0].details, " - Watchdog");
  // The eleventh of the kind, on another slot, is logged.
  events_.process_reset_cause(6, 42);
  records = logged(902);
  ASSERT_EQ(records.size(), 11u);
  EXPECT_EQ(records.back().details, " - Unknown");
  // Other kinds count on their own; slots out of range are ignored.
  events_.process_vellox_reset(5);
  events_.process_kdose_reset(55);
  events_.process_reset_cause(-1, 0);
  EXPECT_EQ(logged(1202).size(), 1u);
  EXPECT_TRUE(logged(1302).empty());
  EXPECT_EQ(logged(902).size(), 11u);
  // A module reset lets them be logged again.
  events_.reset();
  events_.process_reset_cause(5, 0);
  EXPECT_EQ(logged(902).size(), 12u);
}

TEST_F(SrmEventsTest, TheLoadCellReferenceEventRaisesOutsideFiveThousandToFortyFiveThousand) {
  struct Case {
    int32_t zero_offset;
    uint8_t expected;
  };
  for (const Case& c : {Case{4999, 1}, Case{5000, 0}, Case{45000, 0}, Case{45001, 1}, Case{32000, 0}}) {
    DataProc::SrmEvents events;
    PlanterConfig config = kalvorn_config();
    for (int row = 0; row < 4; ++row) config.mutable_sensors()->mutable_load()->add_row();
    config.mutable_sensors()->mutable_load()->mutable_row(2)->set_zero_offset(c.zero_offset);
    const ConfigRef ref = config_of(config);
    const auto packet = event_packet(ThreadComm::DC_PACKET_TYPE_SRM_EVENT_STATUS, 3, 2, {});
    events.process_srm_events_packet(packet.header, ref);
    events.update(ref, info_);
    EXPECT_EQ(events.status().srm_active[3][16], c.expected) << c.zero_offset;
    // Another system never raises it.
    events.update(config_of(PlanterConfig()), info_);
    EXPECT_EQ(events.status().srm_active[3][16], 0) << c.zero_offset;
  }
}

struct LostCase {
  std::vector<int> lost;
  std::string list;
};

TEST_F(SrmEventsTest, LostModulesAreListedByRowRuns) {
  const LostCase cases[] = {{{3, 4}, " 3, 4"}, {{3, 5}, " 3, 5"}, {{3, 4, 5}, " 3-5"}, {{2, 3, 4, 5, 7}, " 2-5, 7"}};
  for (const LostCase& c : cases) {
    const std::size_t losses_before = logged(901).size();
    DataProc::SrmEvents events;
    system_info_data info;
    info.system_status = 2;
    for (int slot = 1; slot <= 9; ++slot) {
      info.srm_row[static_cast<std::size_t>(slot)] = static_cast<uint8_t>(slot - 1);
      info.srm[static_cast<std::size_t>(slot)].periph_state = PERIPH_ACTIVE;
      info.srm_features[static_cast<std::size_t>(slot)][0] = 1;
    }
    for (const int slot : c.lost) info.srm[static_cast<std::size_t>(slot)].periph_state = PERIPH_LOST;
    events.update(config_, info);
    const std::vector<std::string> popups = posts_.popups();
    const std::string prefix = c.lost.size() == 1 ? "The system cannot communicate with the SRM on row: "
                                                  : "The system cannot communicate with the SRMs on rows: ";
    ASSERT_EQ(popups.size(), 1u) << c.list;
    EXPECT_EQ(popups[0], prefix + c.list);
    EXPECT_EQ(logged(901).size() - losses_before, c.lost.size());
    EXPECT_EQ(logged(9).size(), 0u);
    // Nothing changes, nothing more pops up.
    events.update(config_, info);
    EXPECT_TRUE(posts_.popups().empty());
  }
}

TEST_F(SrmEventsTest, LosingEveryModuleRaisesEvent9InsteadOfTheListAndRegainingOneEndsIt) {
  present({1, 2, 3, 4, 5});
  update();
  lose({1, 2, 3, 4, 5});
  update();
  std::vector<SyslogEventRecord> records = logged(9);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].active);
  // The loss popups of the modules stay away while several are lost.
  const std::vector<std::string> popups = posts_.popups();
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(logged(901).size(), 5u);

  present({3});
  update();
  records = logged(9);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].active);
}

TEST_F(SrmEventsTest, AModuleOnASwitchedOffRowIsNotReportedLost) {
  PlanterConfig config = kalvorn_config();
  config.mutable_planter()->set_row_active(2, false);
  config_ = config_of(config);
  present({1, 2, 3, 4});
  update();
  lose({2, 3, 4});
  update();
  const std::vector<SyslogEventRecord> records = logged(901);
  ASSERT_EQ(records.size(), 2u);
  const std::vector<std::string> popups = posts_.popups();
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], "The system cannot communicate with the SRMs on rows:  2, 4");
}

TEST_F(SrmEventsTest, ModulesLostBeforeTheSystemIsReadyAreEvaluatedOnceItIs) {
  present({1, 2, 3});
  info_.system_status = 1;
  update();
  lose({1, 2});
  update();
  EXPECT_TRUE(logged(901).empty());
  EXPECT_TRUE(posts_.popups().empty());
  info_.system_status = 2;
  update();
  EXPECT_EQ(logged(901).size(), 2u);
  EXPECT_EQ(posts_.popups().size(), 1u);
}

TEST_F(SrmEventsTest, TheStatusBlockIsSentWhenAByteChangedAndKeepsTheSeveritiesOfGroupsThatShareThem) {
  update();
  EXPECT_EQ(posts_.gui<srm_event_status_t>(GUI_DATA_IN_SRM_EVENTS).size(), 1u);
  update();
  EXPECT_TRUE(posts_.gui<srm_event_status_t>(GUI_DATA_IN_SRM_EVENTS).empty());

  // kRotor 1006 (indicator 2) and Vellox 1216 (indicator 1) have health-check
  // groups processed after them over the same severity bytes.
  krotor_code(7, 1006);
  vellox_code(7, 1216);
  srm_code(7, 903);
  update();
  update();
  const std::vector<srm_event_status_t> sent = posts_.gui<srm_event_status_t>(GUI_DATA_IN_SRM_EVENTS);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].krotor_module_active[7][6], 1);
  EXPECT_EQ(sent[0].krotor_module_severity[7][2], 4);
  EXPECT_EQ(sent[0].vellox_severity[7][1], 4);
  EXPECT_EQ(sent[0].srm_severity[7][4], 4);
  EXPECT_EQ(sent[0].krotor_module_severity[6][2], 1);
  EXPECT_EQ(sent[0].srm_severity[7][0], 1);
}

TEST_F(SrmEventsTest, DriveEventsComeFromTheDiagnosticsOfDrivesThatReported) {
  auto packet = std::make_unique<ThreadComm::DcKrotorDiagnosticsPacket>();
  packet->header.type = ThreadComm::DC_PACKET_TYPE_SRM_KROTOR_DIAGNOSTICS;
  packet->entries[4][1].present = 3;
  packet->entries[4][1].events[0] = 0x01;  // 1032
  packet->entries[4][0].events[0] = 0x01;  // drive 0 never reported
  packet->entries[4][2].present = 1;
  packet->entries[4][2].events[0] = 0x03;  // 1032 and 1033, which the insecticide mask leaves out
  events_.process_srm_krotor_diagnostics_packet(packet->header);
  update();
  EXPECT_EQ(events_.status().krotor_drive_active[4][1][0], 1);
  EXPECT_EQ(events_.status().krotor_drive_active[4][0][0], 0);
  EXPECT_EQ(events_.status().krotor_insecticide_active[4][0], 1);
  EXPECT_EQ(events_.status().krotor_insecticide_active[4][1], 0);
  const std::vector<SyslogEventRecord> records = logged(1032);
  ASSERT_EQ(records.size(), 2u);
  std::vector<int32_t> tanks = {syslog_component_tank(records[0].component_index),
                                syslog_component_tank(records[1].component_index)};
  std::sort(tanks.begin(), tanks.end());
  EXPECT_EQ(tanks, (std::vector<int32_t>{1, 2}));
}

TEST_F(SrmEventsTest, PacketsNamingASlotOrProductOutOfRangeChangeNothing) {
  srm_bits(55, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, config_);
  srm_bits(255, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, config_);
  const auto kdose = event_packet(ThreadComm::DC_PACKET_TYPE_KDOSE_EVENT_STATUS, 3, 2, {2, 0, 0, 0, 0x9E, 0, 0, 0});
  events_.process_kdose_events_packet(kdose.header);
  const auto no_row = event_packet(ThreadComm::DC_PACKET_TYPE_SRM_VELLOX_EVENT_STATUS, 54, -1, bit_of(1216 - 1200));
  events_.process_srm_vellox_events_packet(no_row.header);
  update();
  const srm_event_status_t& status = events_.status();
  for (int slot = 0; slot < 54; ++slot) {
    const auto at = static_cast<std::size_t>(slot);
    EXPECT_EQ(std::count(status.kdose_product_active[at][0].begin(), status.kdose_product_active[at][0].end(), 1), 0);
    EXPECT_EQ(std::count(status.kdose_product_active[at][1].begin(), status.kdose_product_active[at][1].end(), 1), 0);
  }
  EXPECT_EQ(status.vellox_active[54][16], 1);
  EXPECT_EQ(events_.srm_event_active(-1, 903), 0);
  EXPECT_EQ(events_.srm_event_active(54, 903), 0);
  EXPECT_EQ(logged(1216).size(), 1u);

  const auto product = event_packet(ThreadComm::DC_PACKET_TYPE_KDOSE_EVENT_STATUS, 3, 2, {1, 0, 0, 0, 0x02, 0, 0, 0});
  events_.process_kdose_events_packet(product.header);
  update();
  EXPECT_EQ(status.kdose_product_active[3][1][33], 1);
  const std::vector<SyslogEventRecord> records = logged(1333);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(syslog_component_product(records[0].component_index), 1);
}

}  // namespace
