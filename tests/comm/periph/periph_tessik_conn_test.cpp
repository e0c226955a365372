// The Tessik Connector periph record: its identity per connector and the
// RS-485 statistics entry it builds from the driver's view.
#include "comm/periph/periph_tessik_conn.h"

#include <gtest/gtest.h>

#include <string>

#include "comm/periph/periph_stats.h"
#include "comm/rs485_test_support.h"

namespace {

TEST(PeriphTessikConnTest, ConnectorNumberGivesNameBusAndSide) {
  struct Case {
    const char* name;
    int bus;
    int side;
  };
  const Case cases[] = {{"Tessik Connector #1A", 0, 0},
                        {"Tessik Connector #1B", 0, 1},
                        {"Tessik Connector #2A", 1, 0},
                        {"Tessik Connector #2B", 1, 1}};
  for (int connector = 0; connector < Comm::PeriphTessikConn::kConnectorCount; ++connector) {
    SCOPED_TRACE(connector);
    const Comm::PeriphTessikConn record(connector);
    const Case& c = cases[connector];
    EXPECT_EQ(record.name, c.name);
    EXPECT_EQ(record.bus, c.bus);
    EXPECT_EQ(record.side, c.side);
    EXPECT_EQ(record.index, connector);
    EXPECT_EQ(record.type, Comm::PERIPH_TYPE_TK);
    EXPECT_EQ(record.present, 0);
  }
}

class PeriphTessikConnReportTest : public ::testing::Test {
 protected:
  PeriphTessikConnReportTest() {
    view.periph = &periph;
    // tx, rx, wrong, crc1, crc2, crc3, over, norep, timeout, retry, delay
    view.counters = {100, 90, 1, 2, 4, 8, 16, 7, 32, 64, 128};
    record.set_view(&view);
    hooks.status_state = Comm::PERIPH_STATS_STATE_DETECTED;
    hooks.status_resets = 5;
  }

  RecordingHooks hooks;
  Comm::rs485_periph periph{hooks, "TK #2B"};
  Comm::TkConnectorView view;
  Comm::PeriphTessikConn record{3};
  Comm::PeriphStats stats;
};

TEST_F(PeriphTessikConnReportTest, ReportsTheConnectorsStateAndItsOwnCounters) {
  record.append_status_entries(stats);
  EXPECT_EQ(record.present, 1);
  ASSERT_EQ(stats.rs485_count(), 1);
  const Comm::BasicPeriphRecord basic = Comm::read_basic_record(stats.rs485_records());
  EXPECT_TRUE(basic.active);
  EXPECT_EQ(basic.type, Comm::PERIPH_TYPE_TK);
  EXPECT_EQ(basic.bus, 1);
  EXPECT_EQ(basic.index, 3);
  EXPECT_EQ(basic.state, Comm::PERIPH_STATS_STATE_DETECTED);
  EXPECT_EQ(basic.reset_count, 5);
  const Comm::Rs485PeriphCounters counters = Comm::read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx, 100u);
  EXPECT_EQ(counters.rx, 90u);
  EXPECT_EQ(counters.error, 1u + 2u + 4u + 8u + 16u + 32u + 64u + 128u);
  EXPECT_EQ(counters.multislot, 0u);
  EXPECT_EQ(counters.noresponse, 7u);
}

TEST_F(PeriphTessikConnReportTest, InactiveConnectorReportsAbsentWithItsCounters) {
  periph.active = false;
  record.append_status_entries(stats);
  EXPECT_EQ(record.present, 0);
  EXPECT_FALSE(Comm::read_basic_record(stats.rs485_records()).active);
  EXPECT_EQ(Comm::read_rs485_counters(stats.rs485_records()).tx, 100u);
}

TEST_F(PeriphTessikConnReportTest, FullRecordStillUpdatesPresent) {
  for (int i = 0; i < Comm::PeriphStats::kMaxRs485Records; ++i) stats.append_rs485();
  record.append_status_entries(stats);
  EXPECT_EQ(record.present, 1);
  EXPECT_EQ(stats.rs485_count(), Comm::PeriphStats::kMaxRs485Records);
  periph.active = false;
  record.append_status_entries(stats);
  EXPECT_EQ(record.present, 0);
}

TEST_F(PeriphTessikConnReportTest, WithoutTheDriversViewTheConnectorIsAbsentWithZeroCounters) {
  record.present = 1;
  record.set_view(nullptr);
  record.append_status_entries(stats);
  EXPECT_EQ(record.present, 0);
  ASSERT_EQ(stats.rs485_count(), 1);
  const Comm::BasicPeriphRecord basic = Comm::read_basic_record(stats.rs485_records());
  EXPECT_EQ(basic.index, 3);
  EXPECT_EQ(basic.bus, 1);
  const Comm::Rs485PeriphCounters counters = Comm::read_rs485_counters(stats.rs485_records());
  EXPECT_EQ(counters.tx + counters.rx + counters.error + counters.multislot + counters.noresponse, 0u);
}

}  // namespace
