/*
 * Feeds hand-built module packets to a DiagnosticsBlock and checks what comes out: the diagnostic
 * block and the aux-sensor block posted for the GUI, the voltage command for the down-force
 * module, and the low-voltage events. A test fills a zeroed packet, passes it to the matching
 * update method and reads the result back from the latest post. The fixture owns the clock, the
 * configuration and the system info that the block works from, so a test changes these between
 * calls to alter how the next packet is treated. State carries over between the calls of one test,
 * such as a running low-voltage event, the aux bytes last posted and the time stamps of the
 * readings, so the order of the updates matters.
 */
#include "dataproc/module_blocks/diagnostics_block.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "PlanterConfig.pb.h"
#include "dataproc/module_blocks/module_block_posts.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_queries.h"
#include "packets/comm_in_kv_packets.h"
#include "packets/dc_firmer_packets.h"
#include "packets/dc_kdose_packets.h"
#include "packets/dc_krotor_packets.h"
#include "packets/dc_row_status_packets.h"
#include "packets/dc_row_unit_packet.h"
#include "packets/dc_srm_packets.h"
#include "packets/dc_tk_packets.h"
#include "support/manual_clock.h"

namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_DownForce;

// The defaulted equality lets a test compare a whole vector of events at once, so a surplus or
// missing event fails just as a wrong one does.
struct DiagEvent {
  int32_t code;
  int32_t component;
  // True when the event starts, false when it ends.
  bool active;
  bool operator==(const DiagEvent&) const = default;
};

class DiagnosticsBlockTest : public module_block_posts::ModuleBlockPostsTest {
 protected:
  // Reading takes the posts out, so a later check for an empty post list covers just what was
  // posted after this call.
  GuiDiagnosticsBlock posted_block() { return last_posted<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA); }

  // Connector i's first supply at this voltage x 10, the others not reported.
  void report_tk(int connector, int volts_x10) {
    // The zeroed packet leaves the valid flags of the other connectors at 0, which is what keeps
    // them at kDiagTkNone.
    ThreadComm::DcTkVoltagePacket packet{};
    packet.voltage_valid[connector] = 1;
    packet.voltage_x10[connector] = static_cast<uint8_t>(volts_x10);
    block_.update_tk_voltage_readings(packet, config_, info_);
  }

  // Microseconds, so readings taken at the start carry time_s 50. A start other than zero tells a
  // stamped reading from one that was never written.
  ManualClock clock_{50'000'000};
  std::vector<DiagEvent> events_;
  // clock_ and events_ are declared above the block because the block is built with the clock and
  // its callback appends to the vector.
  DiagnosticsBlock block_{clock_, [this](int32_t code, int32_t component, bool active) {
                            events_.push_back({code, component, active});
                          }};
  PlanterConfig config_;
  system_info_data info_;
};

// Status and event follow different limits. The status depends on the present voltage alone: 9.0 V
// is low and 9.1 V is normal. The event remembers its state: it starts at 9.0 V, is not repeated
// at 8.5 V, survives 9.5 V and 9.1 V, and ends at 10.0 V. The steps share one block and must run
// in this order.
TEST_F(DiagnosticsBlockTest, LowVoltageEventStartsOnceAndEndsAtTenVolts) {
  struct Step {
    int volts_x10;
    int32_t status;
    // The events of this step alone, not those gathered so far.
    std::vector<DiagEvent> events;
  };
  const std::vector<Step> steps = {
      {95, kDiagTkNormal, {}},     {90, kDiagTkLowVoltage, {{kTkLowVoltageEvent, 2, true}}},
      {85, kDiagTkLowVoltage, {}}, {95, kDiagTkNormal, {}},  // between the limits the event stays on
      {91, kDiagTkNormal, {}},     {100, kDiagTkNormal, {{kTkLowVoltageEvent, 2, false}}},
      {120, kDiagTkNormal, {}},    {0, kDiagTkNormal, {}},  // 0 V is no reading of a low supply
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.volts_x10);
    // Without this, the start event of the 9.0 V step would still be in the list at 8.5 V and hide
    // whether it was sent again.
    events_.clear();
    report_tk(2, step.volts_x10);
    const GuiDiagnosticsBlock b = posted_block();
    EXPECT_EQ(b.tk[2].present, step.status);
    EXPECT_FLOAT_EQ(b.tk[2].a, static_cast<float>(step.volts_x10) / 10.0f);
    EXPECT_EQ(b.tk[2].time_s, 50);
    EXPECT_EQ(b.tk[0].present, kDiagTkNone);
    EXPECT_EQ(events_, step.events);
  }
}

// Connector 1 has just its current_valid flag set. The 123 lands in value c as 12.3, while the
// status and value a hang on voltage_valid and stay as they were.
TEST_F(DiagnosticsBlockTest, SecondSupplyFillsValueCOnly) {
  ThreadComm::DcTkVoltagePacket packet{};
  packet.current_valid[1] = 1;
  packet.current_x10[1] = 123;
  block_.update_tk_voltage_readings(packet, config_, info_);
  const GuiDiagnosticsBlock b = posted_block();
  EXPECT_FLOAT_EQ(b.tk[1].c, 12.3f);
  EXPECT_EQ(b.tk[1].present, kDiagTkNone);
  EXPECT_EQ(b.tk[1].a, 0.0f);
  EXPECT_TRUE(events_.empty());
}

TEST_F(DiagnosticsBlockTest, DemoModeDrawsNormalVoltagesWithoutEvents) {
  // Bit 0 of the flags switches demo mode on; system_mode is still 0 here, which the last step of
  // the test changes.
  info_.flags = 1;
  ThreadComm::DcTkVoltagePacket packet{};
  for (int i = 0; i < kDiagTkConnectors; ++i) {
    packet.voltage_valid[i] = 1;
    // 5.0 V would be a low supply if it were taken as real, so both the range checks and the empty
    // event list show that the packet's voltage was not used. Value c is expected between 8 and 9
    // although current_valid is 0 throughout.
    packet.voltage_x10[i] = 50;
  }
  // Demo values may differ from update to update, so repeating gives one outside the range more
  // chances to show.
  for (int round = 0; round < 20; ++round) {
    block_.update_tk_voltage_readings(packet, config_, info_);
    const GuiDiagnosticsBlock b = posted_block();
    for (const DiagnosticReading& r : b.tk) {
      EXPECT_EQ(r.present, kDiagTkNormal);
      EXPECT_GE(r.a, 11.0f);
      EXPECT_LE(r.a, 12.0f);
      EXPECT_GE(r.c, 8.0f);
      EXPECT_LE(r.c, 9.0f);
    }
  }
  // Must come before the mode change below, after which the 5.0 V counts as a real low reading.
  EXPECT_TRUE(events_.empty());

  info_.system_mode = 2;  // demo mode shows real readings outside the normal system mode
  block_.update_tk_voltage_readings(packet, config_, info_);
  EXPECT_EQ(posted_block().tk[0].present, kDiagTkLowVoltage);
}

// Either sign of a down-force module, an active Nimbrel or a detected Kalvorn, is enough to send
// the voltages, but a configured Kalvorn system stops them in both cases.
TEST_F(DiagnosticsBlockTest, DownForceModuleGetsTheVoltagesUnlessKalvornIsConfigured) {
  const std::vector<std::tuple<bool, bool, PlanterConfig_DownForce::DownForceSystem, bool>> cases = {
      // Nimbrel active, Kalvorn detected, configured system, command sent
      {false, false, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, false},
      {true, false, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, true},
      {false, true, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_AIRBAGS, true},
      {true, false, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN, false},
      {false, true, PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN, false},
  };
  for (const auto& [nimbrel, kalvorn_detected, system, sent] : cases) {
    SCOPED_TRACE(testing::Message() << nimbrel << kalvorn_detected << system);
    info_.nbm.entry.periph_state = nimbrel ? PERIPH_ACTIVE : PERIPH_INACTIVE;
    info_.feature_status[kFeatureKalvornDownForce] = kalvorn_detected ? kFeatureDetected : 0;
    config_.mutable_down_force()->set_down_force_system(system);
    ThreadComm::DcTkVoltagePacket packet{};
    packet.voltage_valid[0] = packet.voltage_valid[3] = 1;
    packet.voltage_x10[0] = 126;
    packet.voltage_x10[3] = 87;
    block_.update_tk_voltage_readings(packet, config_, info_);
    // Several cases in a row expect exactly one command, so this must return what was sent since
    // the last call rather than a growing list.
    const auto sent_commands = commands<ThreadComm::comm_in_kv_tessik_conn_voltage_data_cmd>();
    // Has to be an ASSERT, because the checks below index the first command.
    ASSERT_EQ(sent_commands.size(), sent ? 1u : 0u);
    if (sent) {
      // The command carries the packet's tenths of a volt unscaled, 126 for 12.6 V, and a
      // connector without a valid voltage goes out as 0.
      EXPECT_EQ(sent_commands[0].value[0], 126);
      EXPECT_EQ(sent_commands[0].value[1], 0);
      EXPECT_EQ(sent_commands[0].value[3], 87);
    }
  }
}

// The two rows and the different channels make a swapped row and channel index show up. The
// averages are expected in full here, 4095 staying 4095, unlike the bytes of the aux-sensor block.
TEST_F(DiagnosticsBlockTest, RowUnitReportCarriesEachRowsAuxChannelTypesAndRawReadings) {
  ThreadComm::DcRowUnitPacket row_unit{};
  row_unit.details[0].sensor_type[0] = 3;
  row_unit.details[0].sensor_average[0] = 4095;
  row_unit.details[53].sensor_type[2] = 13;
  row_unit.details[53].sensor_average[2] = 1234;
  block_.update_row_unit_readings(row_unit);
  const GuiDiagnosticsBlock posted = posted_block();
  EXPECT_EQ(posted.aux_types[0][0], 3);
  EXPECT_EQ(posted.aux_raw[0][0], 4095);
  EXPECT_EQ(posted.aux_types[53][2], 13);
  EXPECT_EQ(posted.aux_raw[53][2], 1234);
  EXPECT_EQ(posted.aux_types[53][1], 0);

  // The average stays at 4095 in the packet; the type alone goes to 0, and the new report has to
  // replace the type stored before.
  row_unit.details[0].sensor_type[0] = 0;
  block_.update_row_unit_readings(row_unit);
  EXPECT_EQ(posted_block().aux_types[0][0], 0) << "a channel the module no longer reports is unused";
}

// Four packet bytes go to four separate values, each divided by ten: 87 to a as 8.7, 40 to b as
// 4.0, 123 to c as 12.3 and 4 to d as 0.4. The last case has bit 0x80 in neither flags nor
// reports, so the row is absent and its voltage bytes are dropped even though they are filled.
TEST_F(DiagnosticsBlockTest, RowUnitReadingsCarryTheModulesSupplyVoltageAndItsDeviationApart) {
  const struct {
    const char* name;
    uint8_t flags, reports, voltage_x10, deviation_x10;
    int32_t present;
    float voltage, deviation;
  } cases[] = {
      {"a connector's record", 0x80 | 0x05, 0x23, 123, 4, 1, 12.3f, 0.4f},
      {"a row module's report", 0x80, 0x80, 0, 0, 1, 0.0f, 0.0f},
      {"a row that does not report", 0x05, 0x23, 123, 4, 0, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ThreadComm::DcRowUnitPacket row_unit{};
    row_unit.entries[2].flags = c.flags;
    row_unit.entries[2].reports = c.reports;
    row_unit.entries[2].velocity_pct = 87;
    row_unit.entries[2].sensor_value = 40;
    row_unit.entries[2].supply_voltage_x10 = c.voltage_x10;
    row_unit.entries[2].supply_voltage_std_dev_x10 = c.deviation_x10;
    // The cases share one block and row, so the last one also checks that a row reported before
    // loses its presence.
    block_.update_row_unit_readings(row_unit);
    const DiagnosticReading reading = posted_block().row_unit[2];
    EXPECT_EQ(reading.present, c.present);
    EXPECT_FLOAT_EQ(reading.c, c.voltage);
    EXPECT_FLOAT_EQ(reading.d, c.deviation);
    if (c.present != 0) {
      EXPECT_FLOAT_EQ(reading.a, 8.7f) << "the ride quality stays apart";
      EXPECT_FLOAT_EQ(reading.b, 4.0f) << "the aux value stays apart";
    }
  }
}

// With bit 0x80 in reports, the bytes come from the channel averages, cut from 12 to 8 bits by
// dividing by 16: 4095 gives 255, 1600 gives 100 and 160 gives 10. Without that bit a present row
// puts its sensor_value, 77, unchanged into the first aux byte.
TEST_F(DiagnosticsBlockTest, RowUnitReportsPostEachRowsAuxReadingsInTheirRecordBytesOnChange) {
  ThreadComm::DcRowUnitPacket row_unit{};
  // A row module reporting all three channels (12-bit averages).
  row_unit.entries[0].reports = 0x80;
  row_unit.entries[0].flags = 0x80;
  const uint16_t types[] = {3, 4, 13};
  const uint16_t averages[] = {4095, 1600, 160};
  for (std::size_t k = 0; k < 3; ++k) {
    row_unit.details[0].sensor_type[k] = types[k];
    row_unit.details[0].sensor_average[k] = averages[k];
  }
  // A connector's row: its raw aux byte, no channel averages.
  row_unit.entries[5].flags = 0x80 | 0x03;
  row_unit.entries[5].sensor_value = 77;
  // A row that does not report keeps no readings.
  row_unit.details[9].sensor_type[0] = 3;
  row_unit.details[9].sensor_average[0] = 2000;
  block_.update_row_unit_readings(row_unit);
  const std::vector<GuiAuxSensorBlock> sent = posted<GuiAuxSensorBlock>(GUI_DATA_IN_AUX_SENSORS);
  ASSERT_EQ(sent.size(), 1u);
  const auto& row0 = sent[0].readings[0];
  EXPECT_EQ(row0[kAux1RawByte], 255);
  EXPECT_EQ(row0[kAux2RawByte], 100);
  EXPECT_EQ(row0[kAux3RawByte], 10);
  EXPECT_EQ(sent[0].readings[5][kAux1RawByte], 77);
  EXPECT_EQ(sent[0].readings[5][kAux2RawByte], 0);
  // Row 9 has an average of 2000 but neither presence bit, so all its bytes must stay zero.
  for (const uint8_t byte : sent[0].readings[9]) EXPECT_EQ(byte, 0);

  block_.update_row_unit_readings(row_unit);
  EXPECT_TRUE(posted<GuiAuxSensorBlock>(GUI_DATA_IN_AUX_SENSORS).empty()) << "unchanged readings go out once";
  row_unit.entries[5].sensor_value = 78;
  block_.update_row_unit_readings(row_unit);
  EXPECT_EQ(posted<GuiAuxSensorBlock>(GUI_DATA_IN_AUX_SENSORS).size(), 1u);
}

TEST_F(DiagnosticsBlockTest, ReadingsOlderThanTenSecondsExpireExceptTheThirdKrotorDrive) {
  ThreadComm::DcRowUnitPacket row_unit{};
  // The flags stay 0 here: bit 0x80 of reports is enough to make the row present.
  row_unit.entries[4].reports = 0x80;
  row_unit.entries[4].velocity_pct = 87;
  // 255 is taken as no value, so b is expected as 0.0 and not 25.5.
  row_unit.entries[4].sensor_value = 255;
  block_.update_row_unit_readings(row_unit);
  ThreadComm::DcKrotorDiagnosticsPacket krotor{};
  for (auto& entry : krotor.entries[7]) entry.present = 1;
  block_.update_krotor_readings(krotor);
  const GuiDiagnosticsBlock first = posted_block();
  EXPECT_EQ(first.row_unit[4].present, 1);
  EXPECT_FLOAT_EQ(first.row_unit[4].a, 8.7f);
  EXPECT_EQ(first.row_unit[4].b, 0.0f);

  // An age of exactly 10 s is still kept. The next step goes a whole second further, to 11 s, as
  // the readings are stamped in seconds.
  clock_.advance_us(10'000'000);
  block_.expire_diagnostic_readings();
  EXPECT_TRUE(posted<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA).empty()) << "nothing expired at 10 s";

  clock_.advance_us(1'000'000);
  block_.expire_diagnostic_readings();
  const GuiDiagnosticsBlock b = posted_block();
  EXPECT_EQ(b.row_unit[4].present, 0);
  EXPECT_EQ(b.drive_groups[7][0].present, 0);
  EXPECT_EQ(b.drive_groups[7][1].present, 0);
  // The drive at index 2 got the same packet at the same time as the two before it, yet expiry
  // passes over it.
  EXPECT_EQ(b.drive_groups[7][2].present, 1);

  clock_.advance_us(100'000'000);
  block_.expire_diagnostic_readings();
  EXPECT_TRUE(posted<GuiDiagnosticsBlock>(GUI_DATA_IN_DIAGNOSTIC_DATA).empty());
  // Nothing was posted, so the reading has to be looked up in the block itself.
  EXPECT_EQ(block_.block().drive_groups[7][2].present, 1);
}

// In word0, bit 0 says whether the product is present and the byte from bit 8 up is the voltage in
// tenths: 124 gives 12.4 V. Products 1 and 2 go to drive group entries 3 and 4 of the slot. A slot
// that is not present gives 0.0, not the 9.9 V its word holds.
TEST_F(DiagnosticsBlockTest, KdoseReadingsFollowTheSlotFlagsAndThePumpHeader) {
  ThreadComm::DcLiquidDiagnosticsPacket packet{};
  packet.modules[3][0].word0 = 0x01 | (124u << 8);  // product 1 at slot 3
  packet.modules[3][1].word0 = 0x00 | (99u << 8);   // product 2 not present
  packet.modules[9][1].word0 = 0x01 | (131u << 8);  // product 2 at slot 9, the pump's slot
  packet.pump[0].word0 = 0x01 | (118u << 8);
  packet.pump[1].word0 = 0x00 | (77u << 8);
  // Names slot 9 as the pump's slot, where the pump headers take precedence over the slot's own
  // words.
  info_.srm_row[55] = 9;
  block_.update_kdose_readings(packet, info_);
  const GuiDiagnosticsBlock b = posted_block();
  EXPECT_EQ(b.drive_groups[3][3].present, 1);
  EXPECT_FLOAT_EQ(b.drive_groups[3][3].a, 12.4f);
  EXPECT_EQ(b.drive_groups[3][4].present, 0);
  EXPECT_EQ(b.drive_groups[3][4].a, 0.0f);
  EXPECT_EQ(b.drive_groups[9][3].present, 1) << "the pump header of product 1";
  EXPECT_FLOAT_EQ(b.drive_groups[9][3].a, 11.8f);
  EXPECT_EQ(b.drive_groups[9][4].present, 0) << "the pump header of product 2 clears the slot's reading";
  // A reading the pump header clears is still stamped with the current time.
  EXPECT_EQ(b.drive_groups[9][4].time_s, 50);

  info_.srm_row[55] = 200;  // no pump slot: the slots alone count
  block_.update_kdose_readings(packet, info_);
  const GuiDiagnosticsBlock again = posted_block();
  // With the header out of play, slot 9 falls back to its own words: product 1 is zero there, and
  // product 2 shows its 131 as 13.1 V.
  EXPECT_EQ(again.drive_groups[9][3].present, 0);
  EXPECT_EQ(again.drive_groups[9][4].present, 1);
  EXPECT_FLOAT_EQ(again.drive_groups[9][4].a, 13.1f);
}

// The posts carry the whole block, so the checks can follow one source after another on the same
// object. The scales differ by source: Krotor divides 137 by 10 and 1234 by 100, Vellox divides
// 520 by 40 and 250 by 100, and the two SRM supplies divide by 100.
TEST_F(DiagnosticsBlockTest, EachSourceFillsItsGroupWithItsScale) {
  ThreadComm::DcKrotorDiagnosticsPacket krotor{};
  krotor.entries[54][2] = {1, 0, 1234, 137, 0, {0, 0}};
  block_.update_krotor_readings(krotor);
  GuiDiagnosticsBlock b = posted_block();
  EXPECT_FLOAT_EQ(b.drive_groups[54][2].a, 13.7f);
  EXPECT_FLOAT_EQ(b.drive_groups[54][2].c, 12.34f);

  ThreadComm::DcVelloxDiagnosticsPacket vellox{};
  // Nothing in this row is a presence flag; the row counts as reported because it has figures
  // other than zero.
  vellox.rows[53] = {0, 520, 250, 0, 0};
  block_.update_vellox_readings(vellox);
  b = posted_block();
  EXPECT_EQ(b.vellox[53].present, 1);
  EXPECT_FLOAT_EQ(b.vellox[53].a, 13.0f);
  EXPECT_FLOAT_EQ(b.vellox[53].c, 2.5f);
  EXPECT_EQ(b.vellox[0].present, 0) << "a row without figures is not reported";

  ThreadComm::DcWPrismDataPacket wprism{};
  wprism.rows[10][1] = 0x40;
  wprism.rows[10][2] = 128;
  // 0x3F has all the bits below 0x40 but not 0x40 itself, so the row is absent and its 99 must not
  // appear as 9.9.
  wprism.rows[11][1] = 0x3F;
  wprism.rows[11][2] = 99;
  block_.update_wprism_readings(wprism);
  b = posted_block();
  EXPECT_EQ(b.wprism[10].present, 1);
  EXPECT_FLOAT_EQ(b.wprism[10].a, 12.8f);
  EXPECT_EQ(b.wprism[11].present, 0);
  EXPECT_EQ(b.wprism[11].a, 0.0f);

  ThreadComm::DcFirmerTablePacket firmer{};
  // The 200 in byte 7 comes out as 14.0, so this source does not share the tenths scale of the
  // others.
  firmer.rows[20][7] = 200;
  block_.update_tessikfirmer_voltages(firmer);
  b = posted_block();
  EXPECT_FLOAT_EQ(b.tessikfirmer_volts[20].a, 14.0f);
  EXPECT_EQ(b.tessikfirmer_volts[20].present, 0) << "only the value is written";
  EXPECT_EQ(b.tessikfirmer_volts[20].time_s, 0);

  ThreadComm::DcSrmFlowReducerPacket flow{};
  flow.voltage_supply_x100 = 1350;
  block_.update_flow_reducer_reading(flow);
  ThreadComm::DcSrmBlowerControlPacket blower{};
  blower.voltage_supply_x100 = 1275;
  block_.update_blower_reading(blower);
  // One post is enough for both updates, because the blower's post still holds the flow reducer's
  // reading.
  b = posted_block();
  EXPECT_EQ(b.flow_reducer.present, 1);
  EXPECT_FLOAT_EQ(b.flow_reducer.a, 13.5f);
  EXPECT_EQ(b.blower.present, 1);
  EXPECT_FLOAT_EQ(b.blower.a, 12.75f);
}

}  // namespace
