// The simulated SRM's messages from recorded seed, row-unit, status and drive records.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/sim/srm_sim_periph.h"
#include "sim_packets.h"

namespace {

using sim_test::data_of;
using sim_test::next_of;

// Queues recorded values on a simulated module and compares the complete messages, key and bytes,
// that come out when their time is reached. srm_sim_drain collects all that is due at one time, in
// sending order, so missing, extra or reordered messages fail alike. Most expected payloads are
// built from shifts that show the bit fields, low byte first. The liquid cases add display
// commands, because a pump's reported flow is settled when the status goes out and not when the
// record is queued. Module state such as mode, last command and ground speed lasts between calls,
// so independent cases use a fresh module.
constexpr uint32_t kPumpDutyKey = 0x77;

struct SrmSimMessage {
  uint32_t key;
  std::vector<uint8_t> data;
  bool operator==(const SrmSimMessage&) const = default;
};

// Lets gtest print a failed comparison as hex bytes. The conversion to int is needed because a
// uint8_t would be written as a character.
std::ostream& operator<<(std::ostream& out, const SrmSimMessage& message) {
  out << std::hex << message.key << ":";
  for (uint8_t byte : message.data) out << " " << int{byte};
  return out;
}

// Everything the module has due at now_us.
std::vector<SrmSimMessage> srm_sim_drain(Comm::SrmSimPeriph& module, uint64_t now_us) {
  std::vector<SrmSimMessage> messages;
  // Polling repeats at one time until nothing is due; messages queued for later times stay in the
  // module for a later drain.
  while (const auto packet = next_of(module, now_us)) {
    messages.push_back({Comm::can_key(Comm::incab_id(*packet)), data_of(*packet)});
  }
  return messages;
}

TEST(SrmSimRecordsTest, ForceCodesFollowTheirRanges) {
  // The pairs show steps that widen with the force. From -50 to 50 pounds each pound is one code,
  // pounds + 70, so 50 gives 120. From 51 to 146 five pounds make a code (95 pounds, codes 121 to
  // 140), and from 147 to 507 ten pounds do (360 pounds, codes 141 to 177).
  const std::vector<std::pair<int32_t, int>> cases = {{600, 180}, {-60, 19},  {0, 70},    {-50, 20},
                                                      {-49, 21},  {50, 120},  {51, 121},  {146, 140},
                                                      {147, 141}, {507, 177}, {508, 178}, {-255, 0}};
  for (const auto& [pounds, code] : cases) EXPECT_EQ(Comm::srm_sim_force_code(pounds), code) << pounds;
}

TEST(SrmSimRecordsTest, SeedDataPacksTheCountsAndTheSriMessageFollowsAtTenRecordMarks) {
  veltrin::protobuf::RowSeedData_RowSeedDataDetails row;
  row.set_new_seeds(30);
  row.set_misplaced_severe(2);
  row.set_doubles(3);
  row.set_misplaced_moderate(4);
  row.set_skips(5);
  row.set_row_fail_state(6);
  row.add_motor_active(false);
  row.add_motor_active(true);
  row.set_population(34000);
  row.set_spacing_sri_x10(0x1234);

  struct Case {
    uint32_t seq;
    std::optional<uint8_t> sri_seq;
  };
  // The second value is the sequence expected in the 0xA3 message. Record 16 sends it for 15 and
  // record 20 for 20, while 17 sends none. For 70 the sequence is cut to its low six bits: 70 - 64
  // = 6.
  for (const Case& c : {Case{16, 15}, Case{20, 20}, Case{17, std::nullopt}, Case{70, 6}}) {
    SCOPED_TRACE(c.seq);
    Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
    module.queue_seed_data(5000, c.seq, row);
    // One microsecond before its time the record must not give anything yet.
    EXPECT_TRUE(srm_sim_drain(module, 4999).empty());
    // The 21 is what remains of the 30 new seeds after 2 severe, 4 moderate and 3 double ones. The
    // 5 skips sit in the top bits.
    const uint32_t word0 = (c.seq & 0x3F) | 2 << 6 | 21 << 8 | 4 << 14 | 2 << 20 | 5u << 26;
    // Doubles fill the low bits, and the population goes out in units of five: 34000 / 5 = 6800.
    const uint32_t word1 = 3 | 1 << 11 | 1 << 12 | 6800u << 13;
    std::vector<SrmSimMessage> expected = {
        {0xF2B9,
         {uint8_t(word0), uint8_t(word0 >> 8), uint8_t(word0 >> 16), uint8_t(word0 >> 24), uint8_t(word1),
          uint8_t(word1 >> 8), uint8_t(word1 >> 16), uint8_t(word1 >> 24)}}};
    if (c.sri_seq) expected.push_back({0xA3, {*c.sri_seq, 0xEF, 0xCD, 0xAB, 0x34, 0x12, 0}});
    EXPECT_EQ(srm_sim_drain(module, 5000), expected);
  }

  // Without a spacing value the second message still follows at a mark such as sequence 10.
  row.clear_spacing_sri_x10();
  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.queue_seed_data(0, 10, row);
  const auto messages = srm_sim_drain(module, 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], (SrmSimMessage{0xA3, {10, 0, 0, 0, 0, 0, 0}}));
}

TEST(SrmSimRecordsTest, RowUnitDataGivesMonitorAuxAndEventMessages) {
  veltrin::protobuf::RowUnitData_RowUnitDataDetails row;
  // 600 pounds goes out as force code 180, whereas the net force uses the linear byte (250 + 1000)
  // / 10 = 125 and the pressure 100 / 20 = 5.
  row.add_down_force_minimum_lbs(600);
  row.add_net_applied_force_lbs(250);
  row.set_commanded_down_pressure(100);
  row.add_down_force_too_low_pct(60);
  // Thirteen bits wide on purpose: the 12-bit field keeps 0xABC, sent as BC 0A. That message
  // carries sequence 25 although its record is 26.
  row.set_down_force_average_bits(0x1ABC);
  row.set_down_force_std_dev_bits(9);
  row.add_srm_auxiliary_data_type(6);
  row.add_srm_auxiliary_data_value(0x123);
  row.add_srm_auxiliary_data_type(9);
  row.add_srm_auxiliary_data_value(0x456);

  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.set_kalvorn_mode(1);
  module.queue_row_unit_data(0, 26, row);
  // An empty record still gives its monitor and auxiliary messages, filled with zeros. Sequence 30
  // also brings the event status.
  module.queue_row_unit_data(0, 30, veltrin::protobuf::RowUnitData_RowUnitDataDetails{});
  // Two 12-bit readings share the word behind the sequence, from bits 8 and 20; their types 6 and
  // 9 follow in bytes 4 and 5.
  const uint32_t aux = 26 | 0x123 << 8 | 0x456u << 20;
  const std::vector<SrmSimMessage> expected = {
      {0xF2A0, {26, 180, 0, 125, 5, 3 | 0x30}},
      {0xF2A1, {25, 0, 9, 0xBC, 0x0A}},
      {0xF2A6, {uint8_t(aux), uint8_t(aux >> 8), uint8_t(aux >> 16), uint8_t(aux >> 24), 6, 9, 0, 0}},
      {0xF2A0, {30, 0, 0, 0, 0, 0}},
      {0xF2A6, {30, 0, 0, 0, 0, 0, 0, 0}},
      {0xF2A3, {30, 0}},
  };
  EXPECT_EQ(srm_sim_drain(module, 0), expected);
}

// A reading recorded only in millivolts (as the connectors' recordings and
// the writer keep it) goes out in the module's 12-bit counts of 5 V, the
// field the display reads (and records back as the same millivolts); the
// types the display records as counts go out as recorded.
TEST(SrmSimRecordsTest, AnAuxReadingInMillivoltsGoesOutInTheModulesCounts) {
  struct Case {
    uint32_t type;
    uint32_t recorded;
    uint32_t counts;
  };
  // Types 1 and 3 are converted: 2500 mV is half of 5 V and gives 2048, while 5000 and 70000 both
  // stop at 0xFFF, the largest 12-bit count. Types 6 and 13 are not scaled, but 0x1ABC still loses
  // its top bit to the 12-bit field.
  const Case cases[] = {
      {1, 2500, 2048},   {1, 0, 0},         {3, 4500, 3686},     {1, 5000, 0xFFF},
      {1, 70000, 0xFFF}, {6, 0x123, 0x123}, {13, 0x1ABC, 0xABC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded);
    veltrin::protobuf::RowUnitData_RowUnitDataDetails row;
    // These are the single auxiliary fields, a different place in the record from the repeated
    // ones with two readings.
    row.set_auxiliary_data_type(c.type);
    row.set_auxiliary_data_mv(c.recorded);
    Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
    module.queue_row_unit_data(0, 4, row);
    const uint32_t word = 4 | c.counts << 8;
    const std::vector<SrmSimMessage> expected = {
        {0xF2A0, {4, 0, 0, 0, 0, 0}},
        {0xF2A6,
         {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24), uint8_t(c.type), 0, 0, 0}}};
    EXPECT_EQ(srm_sim_drain(module, 0), expected);
  }
}

TEST(SrmSimRecordsTest, DriveRecordsSendStatusOnlyUntilAnSrmStatusRecordCame) {
  veltrin::protobuf::kRotorData_kRotorDataDetails drive;
  drive.set_krotor_state(3);
  drive.set_speed_source(2);
  drive.set_ground_speed_x100(0x345);
  drive.set_motor_actual_rps_x100(0x0102);
  drive.set_motor_commanded_rps_x100(0x0304);
  drive.set_velocity_too_high_pct(7);

  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  // These three values reappear in each status below: 120 in byte 1, 4 and 5 in the last two
  // bytes.
  module.set_diagnostics(120, 4, 5);
  module.queue_drive_data(0, 24, Comm::SrmSimDrive::kKSortRow, drive);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xA7, {25 | 1 << 6, 3, 2, 1, 4, 3}}}));

  // The speed field has 12 bits with the source above it: 0x345 and source 2 make 0x2345, sent as
  // 45 23.
  module.queue_drive_data(0, 23, Comm::SrmSimDrive::kRow, drive);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xF2A4, {23, 120, 7, 0, 0x45, 0x23, 4, 5}}}));

  veltrin::protobuf::SrmData_SrmDataDetails srm;
  srm.set_speed_source(1);
  // Wider than the 12-bit speed field, so 0xFFF remains and source 1 makes it 0x1FFF. The 7 in the
  // expected status still stems from the earlier drive record, as this one sets no such value.
  srm.set_ground_speed_x100(0x1FFF);
  module.queue_srm_status(0, 40, srm);
  EXPECT_EQ(srm_sim_drain(module, 0), (std::vector<SrmSimMessage>{{0xF2A4, {40, 120, 7, 0, 0xFF, 0x1F, 4, 5}}}));
  // The same record gave a status a moment ago. Now that a status record has come, it gives
  // nothing, so the display does not get two competing statuses.
  module.queue_drive_data(0, 23, Comm::SrmSimDrive::kRow, drive);
  EXPECT_TRUE(srm_sim_drain(module, 0).empty());
}

TEST(SrmSimRecordsTest, DriveDiagnosticsPackStabilityCurrentAndDutyCycle) {
  veltrin::protobuf::kRotorData_kRotorDataDetails drive;
  drive.set_voltage_supply_x40(200);
  drive.set_motor_stability_x1000(0x3FF);
  drive.set_motor_current_x100(0x155);
  drive.set_duty_cycle_x1024(512);
  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  module.queue_drive_data(0, 70, Comm::SrmSimDrive::kInsecticideRow, drive);
  // Sequence 70 becomes 6 in the low six bits, with the drive number 2 above it. Stability and
  // current take ten bits each, which fills the word. In the bytes behind it, a duty of 512 out of
  // 1024 goes out as 100, that is in half percents.
  const uint32_t word = 6 | 2 << 6 | 0x3FF << 12 | 0x155u << 22;
  EXPECT_EQ(
      srm_sim_drain(module, 0),
      (std::vector<SrmSimMessage>{
          {0xAC, {uint8_t(word), uint8_t(word >> 8), uint8_t(word >> 16), uint8_t(word >> 24), 200, 100, 0, 0}}}));
}

// Lays two 32-bit words out low byte first, so that expected payloads can be written as bit
// fields; each cast keeps the lowest eight bits of the shifted word.
std::vector<uint8_t> srm_sim_words(uint32_t word0, uint32_t word1) {
  return {uint8_t(word0), uint8_t(word0 >> 8), uint8_t(word0 >> 16), uint8_t(word0 >> 24),
          uint8_t(word1), uint8_t(word1 >> 8), uint8_t(word1 >> 16), uint8_t(word1 >> 24)};
}

TEST(SrmSimRecordsTest, BeltLiquidLiftAndFirmerRecordsGiveTheirMessagesOnlyWhenCarried) {
  using Product = veltrin::protobuf::kDoseData_ProductData;
  struct Case {
    const char* name;
    // Each action gets the module as its argument, so that a case can set a mode before it queues.
    // The lambdas refer to the records below, which outlive the loop that calls them.
    std::function<void(Comm::SrmSimPeriph&)> queue;
    std::vector<SrmSimMessage> expected;
  };
  // In the second belt message the voltage 0x2AA starts at bit 22 of the first word, and the
  // height 0xABC at bit 20 of the second. An empty belt record sends neither message.
  veltrin::protobuf::VelloxData_VelloxDataDetails belt;
  belt.set_actual_flights_per_sec_x100(0x1234);
  belt.set_commanded_flights_per_sec_x100(0x5678);
  belt.set_voltage_supply_x40(0x2AA);
  belt.set_motor_stability_x1000(0x3FF);
  belt.set_motor_current_x100(0x155);
  belt.set_duty_cycle_x1024(0x3FF);
  belt.set_seed_side_flight_height_smooth(0xABC);
  Product::ModuleData pump;
  pump.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
  pump.set_pressure(40);
  pump.set_motor_rpm_x100(0x0102);
  // One bit more than the 18-bit flow field holds, so 0x3FFFF goes out. With status 2 from bit 18
  // the bytes become FF FF 0B.
  pump.set_flow_rate_gpf_x1000000(0x7FFFF);
  Product::ModuleData pump_diagnostics;
  pump_diagnostics.set_voltage_supply_x10(130);
  // Too wide for its seven bits, it goes out as 0x7F. The encoder count 0x1DEF likewise shrinks to
  // twelve bits, 0xDEF.
  pump_diagnostics.set_flow_stability(0xFF);
  pump_diagnostics.set_pressure_stability(0x12);
  pump_diagnostics.set_flow_turbine_count(0xABC);
  pump_diagnostics.set_motor_encoder_count(0x1DEF);
  Product::HDModuleData section;
  section.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_UNSTABLE);
  // A negative position is sent in 12-bit two's complement, so -1 becomes 0xFFF.
  section.set_ball_position_commanded(-1);
  section.set_ball_position_actual(0x123);
  section.set_flow_rate_gpf_x1000000(5);
  section.set_limit_ball_pos_to_low(3);
  section.set_row_fail_active(true);
  section.set_pressure(77);
  section.set_voltage_supply_x10(125);
  section.set_temperature(80);
  section.set_low_flow_count(0x111);
  section.set_total_flow_count(0x222);
  veltrin::protobuf::LiftForceData lift;
  // Thirteen one bits from bit 6 reach up to bit 18, so a value that spilled over would disturb
  // the applied force, which starts at bit 19.
  lift.set_commanded_lift_force(0x1FFF);
  lift.set_applied_down_force(1);
  lift.set_supply_pressure(0x0304);
  veltrin::protobuf::TessikFirmerData_RowFirmerDataDetails firmer;
  firmer.set_source_type(veltrin::protobuf::TessikFirmerData::SOURCE_TYPE_MODULE);
  // The ten bits sit directly above the six-bit sequence: 9 + (0x3FF << 6) = 0xFFC9, sent as C9
  // FF. Of the moisture 0x101 the low byte, 1, is left.
  firmer.set_organic_matter(0x3FF);
  firmer.set_moisture(0x101);
  firmer.set_uniform_moisture(2);
  firmer.set_signal_quality(3);
  firmer.set_clean_furrow(4);
  firmer.set_cation_exchange_capacity(5);
  firmer.set_temperature(6);
  // A copy that differs in its source type alone, so the missing message can have no other cause.
  veltrin::protobuf::TessikFirmerData_RowFirmerDataDetails nearest = firmer;
  nearest.set_source_type(veltrin::protobuf::TessikFirmerData::SOURCE_TYPE_NEAREST);

  const Case cases[] = {
      {"belt",
       [&](Comm::SrmSimPeriph& m) { m.queue_belt_data(0, 67, belt); },
       {{0x92, {3, 0x34, 0x12, 0x78, 0x56}},
        {0xB0, srm_sim_words(3 | 0x3FF << 12 | 0x2AAu << 22, 0x155 | 0x3FF << 10 | 0xABCu << 20)}}},
      {"empty belt", [&](Comm::SrmSimPeriph& m) { m.queue_belt_data(0, 1, {}); }, {}},
      {"pump status, and its duty (standing: none)",
       [&](Comm::SrmSimPeriph& m) { m.queue_liquid_module(0, 5, 2, pump); },
       {{0x98, {5 | 0x80, 40, 2, 1, 0xFF, 0xFF, 0x0B, 0}}, {0x77, {5 | 0x80, 0}}}},
      {"pump diagnostics",
       [&](Comm::SrmSimPeriph& m) { m.queue_liquid_module(0, 5, 1, pump_diagnostics); },
       {{0x9A, srm_sim_words(5 | 0x40 | 130 << 8 | 0x7Fu << 24, 0x12 | 0xABC << 8 | 0xDEFu << 20)}}},
      {"section",
       [&](Comm::SrmSimPeriph& m) { m.queue_liquid_section(0, 7, 1, section); },
       {{0x9F, srm_sim_words(7 | 0x40 | 0xFFF << 8 | 0x123u << 20, 5 | 3 << 18 | 1 << 22 | 1 << 23 | 77u << 24)},
        {0x76, srm_sim_words(7 | 0x40 | 125 << 8 | 80 << 16, 0x111 << 8 | 0x222u << 20)}}},
      {"lift in Kalvorn mode 2",
       [&](Comm::SrmSimPeriph& m) {
         m.set_kalvorn_mode(2);
         m.queue_lift_force(0, lift);
       },
       {{0xF2A2, srm_sim_words(0x1FFF << 6 | 1 << 19, 0x0304)}}},
      {"lift in Kalvorn mode 1",
       [&](Comm::SrmSimPeriph& m) {
         m.set_kalvorn_mode(1);
         m.queue_lift_force(0, lift);
       },
       {}},
      {"firmer from the module",
       [&](Comm::SrmSimPeriph& m) { m.queue_firmer_data(0, 9, firmer); },
       {{0xD6, {0xC9, 0xFF, 1, 2, 3, 4, 5, 6}}}},
      {"firmer from a neighbour", [&](Comm::SrmSimPeriph& m) { m.queue_firmer_data(0, 9, nearest); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh module for each case keeps the Kalvorn mode and queued records of one from reaching
    // the next.
    Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
    c.queue(module);
    EXPECT_EQ(srm_sim_drain(module, 0), c.expected);
  }
}

// The liquid status messages report, as they go out, the flow the pump of
// their product was last commanded: none for a failed section, the recorded
// flow before any command. The records are queued seconds ahead of their time.
TEST(SrmSimRecordsTest, LiquidStatusReportsTheFlowCommandedWhenItGoesOut) {
  using Product = veltrin::protobuf::kDoseData_ProductData;
  // The motor number fills the low bits and the commanded flow starts at bit 14. The default
  // destination 32 is the address of a module at position 0.
  const auto motor_command = [](uint32_t motor, uint32_t flow, uint8_t destination = 32) {
    const uint32_t word0 = motor | flow << 14;
    return sim_test::display_message(
        129, destination,
        {static_cast<uint8_t>(word0), static_cast<uint8_t>(word0 >> 8), static_cast<uint8_t>(word0 >> 16),
         static_cast<uint8_t>(word0 >> 24), 0, 0, 0, 0});
  };
  const auto word1 = [](const SrmSimMessage& message) {
    return uint32_t{message.data[4]} | uint32_t{message.data[5]} << 8 | uint32_t{message.data[6]} << 16 |
           uint32_t{message.data[7]} << 24;
  };
  Product::ModuleData pump;
  pump.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
  pump.set_flow_rate_gpf_x1000000(0x155);
  Product::HDModuleData section;
  section.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
  section.set_flow_rate_gpf_x1000000(5);
  Product::HDModuleData failed = section;
  failed.set_row_fail_active(true);

  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  // The order queued here is the order of the expected flows: product 0's pump, a working section
  // and a failed one, then a section of product 1.
  const auto queue_all = [&](uint64_t time) {
    module.queue_liquid_module(time, 1, 0, pump);
    module.queue_liquid_section(time, 1, 0, section);
    module.queue_liquid_section(time, 1, 0, failed);
    module.queue_liquid_section(time, 1, 1, section);
  };
  const auto flows = [&](uint64_t now) {
    std::vector<uint32_t> reported;
    for (const SrmSimMessage& message : srm_sim_drain(module, now)) {
      // Besides not being a flow, this message has two data bytes, so reading its second word
      // would run past the end.
      if (message.key == kPumpDutyKey) continue;  // the pump's duty (sim_srm_chain_pump_test)
      EXPECT_EQ(word1(message) >> 18 & 7, 2u) << "the status bits stay";
      // The low 18 bits are the flow, and the three bits above them the status checked in the line
      // before.
      reported.push_back(word1(message) & 0x3FFFF);
    }
    return reported;
  };
  queue_all(1000);
  queue_all(2000);
  // The batch for 2000 stays queued. With no command so far, the recorded flows are reported, even
  // for the failed section.
  EXPECT_EQ(flows(1000), (std::vector<uint32_t>{0x155, 5, 5, 5}));

  module.receive(motor_command(3, 574), true);
  // The last command counts, so 287 replaces 574. It also reaches the batch that was queued before
  // either command; the failed section reports 0, and product 1, still without a command, keeps
  // its recorded 5.
  module.receive(motor_command(3, 287), true);
  EXPECT_EQ(flows(2000), (std::vector<uint32_t>{287, 287, 0, 5}));

  // A command to a drive motor or of another module's address changes nothing.
  queue_all(3000);
  module.receive(motor_command(2, 99), true);
  module.receive(motor_command(3, 99, 33), true);
  // Motor 4 is the pump of product 1, so just the last of the four flows changes, to 40.
  module.receive(motor_command(4, 40), true);
  EXPECT_EQ(flows(3000), (std::vector<uint32_t>{287, 287, 0, 40}));
}

// While the display overrides the pump's PWM duty, its flow follows the
// duty along the pump's curve, in gallons a foot of the ground speed last
// given; the override's end brings the commanded flow back.
TEST(SrmSimRecordsTest, AnOverriddenPumpsFlowFollowsItsDutyAlongTheCurve) {
  struct Case {
    double duty_percent;
    double gpm;
  };
  // Nothing flows up to 10 % duty, then each further 10 % adds one gallon a minute, as in (50 -
  // 10) / 10 = 4, until the curve stays flat at 8 from 90 % on.
  const Case curve[] = {{0, 0}, {10, 0}, {30, 2}, {50, 4}, {90, 8}, {100, 8}};
  for (const Case& c : curve) {
    SCOPED_TRACE(c.duty_percent);
    EXPECT_DOUBLE_EQ(Comm::srm_sim_pump_gpm(c.duty_percent), c.gpm);
  }

  using Product = veltrin::protobuf::kDoseData_ProductData;
  // The duty is sent in ten-thousandths of a percent, low byte first, so 30 % is 300000. Below,
  // mode 5 sets the override and mode 0 ends it.
  const auto override_command = [](uint8_t mode, double percent, uint8_t destination = 32) {
    const auto value = static_cast<uint32_t>(percent * 10000);
    return sim_test::display_message(151, destination,
                                     {mode, 0, 0, 0, static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                                      static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)});
  };
  Product::ModuleData pump;
  pump.set_status(veltrin::protobuf::kDoseData::KDOSE_DISPENSING_STABLE);
  pump.set_flow_rate_gpf_x1000000(0x155);
  Comm::SrmSimPeriph module(0, 1, Comm::FirmwareVersion{});
  // Queues one pump record at the given time and returns the flow reported for it. The recorded
  // flow is the same each time, so a change in the result comes from the commands received before.
  const auto flow = [&](uint64_t now) {
    module.queue_liquid_module(now, 1, 0, pump);
    const std::vector<SrmSimMessage> messages = srm_sim_drain(module, now);
    EXPECT_EQ(messages.size(), 2u) << "the status and the duty";
    // Covers a missing status, where messages[0] or its longer data would not exist. The typed
    // zero gives both returns the same type, which the deduced return type requires.
    if (messages.empty() || messages[0].key == kPumpDutyKey) return uint32_t{0};
    const std::vector<uint8_t>& data = messages[0].data;
    return (uint32_t{data[4]} | uint32_t{data[5]} << 8 | uint32_t{data[6]} << 16) & 0x3FFFF;
  };
  // The steps build on one another on a single module, so their order matters. Duty 30 % gives 0
  // until a speed is known, then 2 / 60 / 5 = 0.006667 gallons a foot; 50 % gives twice that. A
  // command for address 33 or one cut to four bytes leaves the last value, and the end of the
  // override returns to the recorded 0x155, as no flow was commanded.
  struct Step {
    const char* what;
    std::vector<uint8_t> command;
    uint32_t flow;  // millionths of a gallon a foot
  };
  // 5 ft/s: 2 gal/min is 1/150 gal/ft.
  const Step steps[] = {
      {"standing: no ground speed", override_command(5, 30), 0},
      {"the ground speed", sim_test::display_message(0xF2A7, 0xFF, {0xF4, 0x01}), 6667},
      {"50 %", override_command(5, 50), 13333},
      {"another module's address", override_command(5, 90, 33), 13333},
      {"a short message", sim_test::display_message(151, 32, {5, 0, 0, 0}), 13333},
      {"the override ends", override_command(0, 0), 0x155},
  };
  uint64_t now = 1000;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    module.receive(step.command, true);
    // Time moves on before each record is queued, so every step drains its own record.
    EXPECT_EQ(flow(now += 1000), step.flow);
  }
}

}  // namespace
