// The Nimbrel module's data packet: its copy into the control block, the
// valve rates the configuration writer reads, the error bits of the event
// tracker and the NimbrelData event.
#include <gtest/gtest.h>

#include "config/down_force/down_force_conversion.h"
#include "dataproc/down_force/nimbrel_packet_builder.h"
#include "dataproc/down_force/nimbrel/nimbrel_rates.h"

namespace {

class NimbrelModuleDataTest : public NimbrelPacketTest {};

TEST_F(NimbrelModuleDataTest, PacketValuesReachTheControlBlockInTheirUnits) {
  NimbrelPacketBuilder packet;
  packet
      .set<uint8_t>(16, 0x01)           // compressor running
      .set<uint8_t>(18, 128)            // module voltage, tenths
      .set<int16_t>(20, 1234)           // tank pressure, tenths of psi
      .set<int16_t>(22, 500)            // down pressure
      .set<int16_t>(24, 200)            // lift pressure
      .set<uint8_t>(28, 0b01'00'01'10)  // solenoids: A and C on
      .set<uint16_t>(40, 12)            // down increase duty
      .set<uint16_t>(42, 30)            // down vent duty
      .set<int16_t>(54, -15)            // tank leak rate
      .set<uint8_t>(62, 55);            // down pressure target
  feed(packet);
  const DownForceControlState& block = control_.block();
  EXPECT_EQ(block.compressor_running, 1);
  EXPECT_FLOAT_EQ(block.module_voltage, 12.8f);
  EXPECT_FLOAT_EQ(block.tank_pressure, 123.4f);
  EXPECT_FLOAT_EQ(block.tank_leak_rate, -1.5f);
  EXPECT_EQ(block.down_duty_cycle_sum, 42);
  EXPECT_FLOAT_EQ(block.down_pressure_target, 55.0f);
  EXPECT_EQ(block.valve_a, 1);
  EXPECT_EQ(block.valve_b, 0);
  EXPECT_EQ(block.valve_c, 1);
  EXPECT_EQ(block.valve_d, 0) << "its pair reads 10";
  const float down = veltrin::config::down_force_pressure_to_force(config_, 50.0f, false);
  const float lift = veltrin::config::down_force_pressure_to_force(config_, 20.0f, true);
  EXPECT_FLOAT_EQ(block.down_force, down);
  EXPECT_FLOAT_EQ(block.net_applied_force, down - lift);
  ASSERT_FALSE(outputs_.controls.empty());
  EXPECT_FLOAT_EQ(outputs_.controls.back().tank_pressure, 123.4f);
}

TEST_F(NimbrelModuleDataTest, TheRatesRecordFollowsTheModuleAndIsZeroedWithTheBlock) {
  NimbrelPacketBuilder packet;
  packet.set<uint8_t>(29, 7).set<uint16_t>(30, 300).set<uint16_t>(32, 310).set<uint16_t>(34, 320).set<uint16_t>(36,
                                                                                                                330);
  feed(packet);
  const ThreadComm::DownForceRates rates = nimbrel_rates();
  EXPECT_EQ(rates.compressor_inflate_rate, 7);
  EXPECT_EQ(rates.down_force_inc_rate, 300);
  EXPECT_EQ(rates.down_force_vent_rate, 310);
  EXPECT_EQ(rates.lift_force_inc_rate, 320);
  EXPECT_EQ(rates.lift_force_vent_rate, 330);

  // System mode 1 starts the block afresh, rates included; the next packet
  // of unchanged rates brings them back.
  data_in_.system_mode = 1;
  feed(packet);
  EXPECT_EQ(nimbrel_rates().down_force_inc_rate, 0);
  data_in_.system_mode = 0;
  feed(packet);
  EXPECT_EQ(nimbrel_rates().lift_force_vent_rate, 330);
}

TEST_F(NimbrelModuleDataTest, ErrorBitsSetTheirEventsFlagsExceptInDemoMode) {
  NimbrelPacketBuilder packet;
  packet
      .set<uint8_t>(67, 0x01)            // event 503
      .set<uint8_t>(72, 0x80)            // event 503 + 47 = 550
      .set<uint8_t>(75, 0xFF);           // events 567, 568; the higher bits lie past them
  control_.block().event_flags[69] = 1;  // event 569 is not the module's
  feed(packet);
  const auto flag = [&](int code) { return control_.block().event_flags[static_cast<std::size_t>(code - 500)]; };
  EXPECT_EQ(flag(503), 1);
  EXPECT_EQ(flag(504), 0);
  EXPECT_EQ(flag(550), 1);
  EXPECT_EQ(flag(567), 1);
  EXPECT_EQ(flag(568), 1);
  EXPECT_EQ(flag(569), 1);
  data_in_.demo = true;
  feed(packet);
  EXPECT_EQ(flag(503), 0);
  EXPECT_EQ(flag(550), 0);
}

TEST_F(NimbrelModuleDataTest, TheDataEventIsPublishedOnlyUnderItsCondition) {
  NimbrelPacketBuilder packet;
  packet.set<int16_t>(20, 1400).set<int16_t>(24, -5).set<uint8_t>(65, 9);
  feed(packet);
  EXPECT_TRUE(outputs_.published.empty());

  data_in_.publishing = true;
  data_in_.nimbrel_present = true;
  data_in_.hours.planting_hours = 12.34f;
  data_in_.hours.auto_control_hours = 0.04f;  // rounds to 0: left out
  feed(packet);
  ASSERT_EQ(outputs_.published.size(), 1u);
  const veltrin::protobuf::NimbrelData& data = outputs_.published[0];
  EXPECT_TRUE(data.control_present());
  EXPECT_EQ(data.tank_pressure_x10(), 1400u);
  EXPECT_FALSE(data.has_lift_pressure_x10()) << "only positive pressures";
  EXPECT_EQ(data.parameter2(), 9u);
  EXPECT_EQ(data.planting_hours_x10(), 123u);
  EXPECT_FALSE(data.has_auto_control_hours_x10());
}

}  // namespace
