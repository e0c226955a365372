// The control-module driver's received messages: the DC report of each, the
// force events, the planter-feature marks, the rate limits, the ground
// speed for the planter control thread, requests, and messages too short
// for what their handler reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/drivers/cpm.h"
#include "comm/drivers/cpm_driver_harness.h"
#include "comm/row_bus_events.h"
#include "options/options.h"
#include "packets/planter_control_cpm_packet.h"
#include "packets/planter_control_packets.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/published_events.h"
#include "support/scoped_option.h"

namespace {

using CpmBytes = std::vector<uint8_t>;

// Negative values become their two's complement: -1000 is 0xFC18, returned as 0x18, 0xFC.
CpmBytes cpm_read_le16(int value) {
  const auto word = static_cast<uint16_t>(value);
  return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)};
}

// Gives the float's bytes as they lie in memory, for comparison with the floats in a report body.
CpmBytes cpm_read_f32(float value) {
  CpmBytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

// A DC body: type, four zero bytes, the time, then the payload parts.
CpmBytes cpm_read_body(int32_t type, int64_t time_us, std::initializer_list<CpmBytes> parts) {
  // The vector starts as 16 zero bytes, so bytes 4 to 7 stay zero between the type at 0 and the
  // time at 8. Payload parts follow from byte 16 with no padding between them.
  CpmBytes body(16);
  std::memcpy(body.data(), &type, sizeof type);
  std::memcpy(body.data() + 8, &time_us, sizeof time_us);
  for (const CpmBytes& part : parts) body.insert(body.end(), part.begin(), part.end());
  return body;
}

CpmBytes cpm_read_repeat(const CpmBytes& part, int count) {
  CpmBytes bytes;
  for (int i = 0; i < count; ++i) bytes.insert(bytes.end(), part.begin(), part.end());
  return bytes;
}

// The harness clock stands still until a test advances it, so a report made before that carries
// exactly this time.
constexpr int64_t kCpmReadTimeUs = CpmHarness::kStartUs;
// (100 << 6) | (200 << 19): commanded lift force 100, applied down force 200.
const CpmBytes kCpmReadLiftWord = {0x00, 0x19, 0x40, 0x06};

// A fresh harness for each test, so feature marks, rate-limit times and posted packets do not
// carry over.
class CpmReadTest : public BusTest {
 protected:
  // Runs after rig_ is built, so lines logged while the driver was constructed are dropped along
  // with those of earlier tests.
  CpmReadTest() { take_log_lines(); }

  // Builds the full eight bytes of a lift message. The low nibble of status is what ends up in the
  // report and decides on the feature mark.
  CpmBytes lift_message(uint8_t status) const {
    CpmBytes data = kCpmReadLiftWord;
    data.insert(data.end(), {0x2C, 0x01, 50, status});  // supply 300, byte 6 = 50
    return data;
  }

  CpmHarness rig_;
};

// One message and the whole body expected for it. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct CpmReport {
  const char* name;
  uint32_t key;
  CpmBytes data;
  CpmBytes body;
};

class CpmReportTest : public CpmReadTest, public testing::WithParamInterface<CpmReport> {};

TEST_P(CpmReportTest, MessageGivesItsDcReport) {
  rig_.receive(GetParam().key, GetParam().data);
  // Comparing with a list of one also proves that the message gives no second report.
  EXPECT_EQ(rig_.posted_.take_dc(), std::vector<CpmBytes>{GetParam().body});
}

// The last TrueSpeed byte loses its top two bits, 0xFF to 0x3F. Lift forces are 13-bit fields, at
// most 8191, and byte 6 counts in 0.06 steps: 50 gives 3.0. A wheel weight is (byte - 20) * 50, so
// 0 means -1000 and 255 means 11750. Applied force is (byte - 120) times 100 for the wings and 50
// for the hitch. The vacuum values are tenths: 0x3039 = 12345 gives 1234.5. In the status 0xB7,
// bit 0 is 1, bits 1 to 4 are 11, and bits 5 to 7 are 1, 0 and 1.
INSTANTIATE_TEST_SUITE_P(
    Messages, CpmReportTest,
    testing::Values(
        CpmReport{"TrueSpeed",
                  0xF200,
                  {0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0xFF},
                  cpm_read_body(67, kCpmReadTimeUs, {{0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A, 0x3F}})},
        CpmReport{"Accels",
                  0xF201,
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                  cpm_read_body(68, kCpmReadTimeUs, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}})},
        CpmReport{"LiftCommands",
                  0xF2A2,
                  {0x00, 0x19, 0x40, 0x06, 0x2C, 0x01, 50, 0xF3},
                  cpm_read_body(69, kCpmReadTimeUs,
                                {cpm_read_f32(100), cpm_read_f32(200), cpm_read_f32(300), cpm_read_f32(3.0f), {3}})},
        CpmReport{
            "LiftCommandsFullFields",
            0xF2A2,
            {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0xFF},
            cpm_read_body(69, kCpmReadTimeUs,
                          {cpm_read_f32(8191), cpm_read_f32(8191), cpm_read_f32(65535), cpm_read_f32(0.06f), {15}})},
        CpmReport{"Status", 0xF2AF, {}, cpm_read_body(74, kCpmReadTimeUs, {})},
        CpmReport{"WheelWeightsAllZero", 0x85, CpmBytes(8, 0),
                  cpm_read_body(70, kCpmReadTimeUs, {cpm_read_repeat(cpm_read_le16(-1000), 8)})},
        CpmReport{"WheelWeights",
                  0x85,
                  {20, 21, 0, 255, 19, 40, 1, 2},
                  cpm_read_body(70, kCpmReadTimeUs,
                                {cpm_read_le16(0), cpm_read_le16(50), cpm_read_le16(-1000), cpm_read_le16(11750),
                                 cpm_read_le16(-50), cpm_read_le16(1000), cpm_read_le16(-950), cpm_read_le16(-900)})},
        CpmReport{"AppliedForce",
                  0x86,
                  {120, 121, 0},
                  cpm_read_body(71, kCpmReadTimeUs, {cpm_read_f32(0), cpm_read_f32(100), cpm_read_f32(-6000)})},
        CpmReport{"AppliedForceTop",
                  0x86,
                  {255, 0, 255},
                  cpm_read_body(71, kCpmReadTimeUs, {cpm_read_f32(13500), cpm_read_f32(-12000), cpm_read_f32(6750)})},
        CpmReport{"VacCcsStatus",
                  0x8E,
                  {0xA5, 0x39, 0x30, 0x01, 0x00},
                  cpm_read_body(73, kCpmReadTimeUs, {{1, 0, 1, 0}, cpm_read_f32(1234.5f), cpm_read_f32(0.1f)})},
        CpmReport{"PcsStatus", 0xAE, {0xB7}, cpm_read_body(72, kCpmReadTimeUs, {{1, 11, 1, 0, 1}})},
        CpmReport{"PcsStatusOtherBits", 0xAE, {0x48}, cpm_read_body(72, kCpmReadTimeUs, {{0, 4, 0, 1, 0}})}),
    [](const testing::TestParamInfo<CpmReport>& param_info) { return std::string(param_info.param.name); });

TEST_F(CpmReadTest, ForceMessagesPublishTheirEvents) {
  // The collectors are set up before the first message, since they are to catch what is published
  // while it is handled.
  PublishedEvents<veltrin::event::LiftForceDataEvent> lift("cpm lift");
  PublishedEvents<veltrin::event::WheelForceDataEvent> wheel("cpm wheel");
  PublishedEvents<veltrin::event::WeightMgmtAppliedForceDataEvent> applied("cpm applied");
  rig_.receive(0xF2A2, lift_message(3));
  rig_.receive(0xF2A2, CpmBytes(8, 0));
  rig_.receive(0x85, CpmBytes(8, 0));
  rig_.receive(0x86, {120, 121, 0});

  const auto lifts = lift.take();
  // Fatal on a mismatch, because the lines below index into the list.
  ASSERT_EQ(lifts.size(), 2u);
  EXPECT_EQ(lifts[0].monotonic_time_usec(), static_cast<uint64_t>(kCpmReadTimeUs));
  EXPECT_EQ(lifts[0].commanded_lift_force(), 100u);
  EXPECT_EQ(lifts[0].applied_down_force(), 200u);
  EXPECT_EQ(lifts[0].supply_pressure(), 300u);
  // The second message was all zeros: its event still comes, with the time set, but the three zero
  // values are left out as unset fields.
  EXPECT_TRUE(lifts[1].has_monotonic_time_usec());
  EXPECT_FALSE(lifts[1].has_commanded_lift_force() || lifts[1].has_applied_down_force() ||
               lifts[1].has_supply_pressure());

  const auto wheels = wheel.take();
  ASSERT_EQ(wheels.size(), 1u);
  const auto& w = wheels[0];
  // A zero byte is not a zero weight: (0 - 20) * 50 = -1000, so the eight fields carry a value
  // here.
  for (const int32_t value :
       {w.left_wing_weight_actual(), w.left_wing_weight_target(), w.right_wing_weight_actual(),
        w.right_wing_weight_target(), w.left_center_weight_actual(), w.left_center_weight_target(),
        w.right_center_weight_actual(), w.right_center_weight_target()}) {
    EXPECT_EQ(value, -1000);
  }
  EXPECT_TRUE(w.has_right_center_weight_target());

  const auto forces = applied.take();
  ASSERT_EQ(forces.size(), 1u);
  // Byte 120 decodes to a force of 0, which is left unset like the zeros of the lift event.
  EXPECT_FALSE(forces[0].has_left_wing_applied_force());
  EXPECT_EQ(forces[0].right_wing_applied_force(), 100);
  EXPECT_EQ(forces[0].hitch_cylinder_force(), -6000);
}

// A mark goes to entry source - 32. The lift message must come from a row module's address and its
// low status nibble must not be 1.
TEST_F(CpmReadTest, LiftCommandsOfARowModuleMarkItsKalvornLift) {
  struct Case {
    int source;
    uint8_t status;
    int entry;  // -1: no mark
  };
  // Source 40 gives entry 8 and source 86 entry 54, while 31 and 90 lie outside the row modules.
  // Status 0x12 has low nibble 2 and marks; 0x31 has low nibble 1 and does not, so the high nibble
  // plays no part.
  const Case cases[] = {{40, 3, 8}, {32, 0, 0}, {86, 0x12, 54}, {90, 3, -1}, {31, 3, -1}, {40, 1, -1}, {40, 0x31, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "source " << c.source << " status " << int{c.status});
    // Marks stay once set, so a shared harness would let an earlier case satisfy a later one or
    // spoil a case that expects none.
    CpmHarness rig;
    rig.cpm().process_read_data(CpmHarness::message(0xF2A2, c.source, lift_message(c.status)));
    const Comm::PlanterFeatures& marks = rig.features_.features();
    const bool marked = c.entry >= 0;
    EXPECT_EQ(marks.srm.present, marked);
    EXPECT_EQ(marks.kv.present, marked);
    if (marked) {
      EXPECT_TRUE(marks.srms[static_cast<std::size_t>(c.entry)].present);
      EXPECT_TRUE(marks.kv_lift[static_cast<std::size_t>(c.entry)].present);
      // The entry keeps the time of the message, taken from the driver's clock.
      EXPECT_EQ(marks.kv_lift[static_cast<std::size_t>(c.entry)].last_seen_us, kCpmReadTimeUs);
    }
    EXPECT_EQ(rig.posted_.take_dc().size(), 1u) << "reported whatever the source";
  }
}

// Any status shows that the control module is there; the planter control and the row-module mark
// need bit 0.
TEST_F(CpmReadTest, StatusMarksTheControlModuleAndThePlanterControlWhenItsBitIsSet) {
  rig_.receive(0xAE, {0x00});
  EXPECT_TRUE(rig_.features_.features().cpm.present);
  EXPECT_FALSE(rig_.features_.features().pc.present);
  EXPECT_FALSE(rig_.features_.features().srm.present);
  rig_.receive(0xAE, {0x01});
  EXPECT_TRUE(rig_.features_.features().pc.present);
  EXPECT_TRUE(rig_.features_.features().srm.present);
}

// A message sent twice, gap_us apart. length is what its handler needs, as a shorter message would
// be dropped for that reason and not by the limit.
struct CpmRateLimit {
  const char* name;
  uint32_t key;
  std::size_t length;
  int64_t gap_us;
  bool second_forwarded;
};

class CpmRateLimitTest : public CpmReadTest, public testing::WithParamInterface<CpmRateLimit> {
 protected:
  // The DC reports and planter-control packets posted since the last call.
  std::size_t forwarded() {
    // True speed and accelerations go to DC, the CNH status to the planter control thread, so the
    // sum serves every row. Taking also empties both queues, which keeps the first message out of
    // the second count.
    return rig_.posted_.take_dc().size() +
           rig_.posted_.take_planter_control<ThreadComm::PlanterControlCpmPacket>().size();
  }
};

// The first message after start goes, however early the clock; the second
// only after more than the gap.
TEST_P(CpmRateLimitTest, SecondMessageGoesOnlyAfterTheGap) {
  const CpmRateLimit& row = GetParam();
  // The clock starts at 50 ms, below the shortest gap of 100 ms. A limiter that took 0 as the time
  // of the last message would therefore hold back the first one.
  ASSERT_LT(rig_.clock_.monotonic_us(), 100'000);
  rig_.receive(row.key, CpmBytes(row.length, 1));
  EXPECT_EQ(forwarded(), 1u);
  rig_.clock_.advance_us(row.gap_us);
  // Different data from the first message, so the limit goes by time and not by whether the
  // content changed.
  rig_.receive(row.key, CpmBytes(row.length, 2));
  EXPECT_EQ(forwarded(), row.second_forwarded ? 1u : 0u);
}

// The rows sit on both sides of each edge: at 199,999 us a message is held and at exactly 200,000
// us it goes, with 100,000 us as the edge for the CNH status. The plain status goes again after 1
// us.
INSTANTIATE_TEST_SUITE_P(Gaps, CpmRateLimitTest,
                         testing::Values(CpmRateLimit{"TrueSpeed150ms", 0xF200, 7, 150'000, false},
                                         CpmRateLimit{"TrueSpeed199999us", 0xF200, 7, 199'999, false},
                                         CpmRateLimit{"TrueSpeed200ms", 0xF200, 7, 200'000, true},
                                         CpmRateLimit{"TrueSpeed250ms", 0xF200, 7, 250'000, true},
                                         CpmRateLimit{"Accels199999us", 0xF201, 10, 199'999, false},
                                         CpmRateLimit{"Accels200ms", 0xF201, 10, 200'000, true},
                                         CpmRateLimit{"CnhStatus99999us", 0xFF96, 8, 99'999, false},
                                         CpmRateLimit{"CnhStatus100ms", 0xFF96, 8, 100'000, true},
                                         CpmRateLimit{"StatusIsNotLimited", 0xF2AF, 0, 1, true}),
                         [](const testing::TestParamInfo<CpmRateLimit>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The three messages arrive at the same instant; with one shared time the first would hold back
// the other two.
TEST_F(CpmReadTest, EachRateLimitHasItsOwnClock) {
  rig_.receive(0xF200, CpmBytes(7, 0));
  rig_.receive(0xF201, CpmBytes(10, 0));
  rig_.receive(0xFF96, CpmBytes(8, 0));
  EXPECT_EQ(types_of(rig_.posted_.take_dc()), (std::vector<int32_t>{67, 68}));
  EXPECT_EQ(rig_.posted_.take_planter_control<ThreadComm::PlanterControlCpmPacket>().size(), 1u);
}

TEST_F(CpmReadTest, GroundSpeedGoesToThePlanterControlThreadAndIsLogged) {
  // The log line needs this option; the packet to the planter control thread is checked in the
  // same run.
  ScopedOption detailed(opt::d_detailed_log, 1);
  take_log_lines();
  // 0x03E8 is the speed, 1000 mm/s. 0x39 packs two-bit values from the bottom up: 01, 10, 11,
  // logged as 1 2 3.
  rig_.receive(0xFF96, {0xE8, 0x03, 7, 9, 0x39, 1, 0x0E, 0x00});
  const auto posted = rig_.posted_.take_planter_control<ThreadComm::PlanterControlCpmPacket>();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].type, PLANTER_CONTROL_IN_CPM_DATA);
  EXPECT_EQ(posted[0].reserved, 0u);
  EXPECT_EQ(posted[0].time_us, kCpmReadTimeUs);
  EXPECT_EQ(posted[0].ground_speed_mm_per_s, 1000);
  EXPECT_EQ(posted[0].lift, 1);
  // This message goes to the planter control thread alone and gives no DC report.
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"UCM_SRM_CNHStatus: 1000  7 9  1 2 3  1 2 3\n"});
}

// The request data is handed on whole, including a fourth byte beyond the three a request needs.
TEST_F(CpmReadTest, RequestsOfAnySourceGoToTheConfiguration) {
  rig_.receive(0xEA, {0xB0, 0xF2, 0x00});
  rig_.cpm().process_read_data(CpmHarness::message(0xEA, 0x20, {0x88, 0x00, 0x00, 0x55}));
  EXPECT_EQ(rig_.config_.requests, (std::vector<CpmBytes>{{0xB0, 0xF2, 0x00}, {0x88, 0x00, 0x00, 0x55}}));
}

TEST_F(CpmReadTest, TimeBeaconIsIgnoredAndUnknownMessagesAreLoggedOnRequest) {
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  rig_.receive(0xF202, {1, 2, 3});
  // With the option on, silence proves that the beacon is recognised and dropped, not merely
  // unlogged.
  EXPECT_TRUE(take_log_lines().empty());
  rig_.receive(0x99, {1, 2, 3});
  // Eight bytes would be enough for the wheel weights, so it is the key and not the length that
  // rejects it. Comparing only the low byte 0x85 would wrongly accept it.
  rig_.receive(0x185, CpmBytes(8, 0));  // data page 1: not the wheel weights
  EXPECT_EQ(take_log_lines(),
            (std::vector<std::string>{"CPM: unhandled packet, pgn = 0x99\n", "CPM: unhandled packet, pgn = 0x185\n"}));
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
}

// Each handled message one byte short of what its handler reads: dropped
// as unhandled, with nothing reported, published, marked or asked.
TEST_F(CpmReadTest, ShortMessagesAreDropped) {
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  // Collects over the whole loop; the events are checked once at the end.
  PublishedEvents<veltrin::event::LiftForceDataEvent> lift("cpm short lift");
  PublishedEvents<veltrin::event::WheelForceDataEvent> wheel("cpm short wheel");
  PublishedEvents<veltrin::event::WeightMgmtAppliedForceDataEvent> applied("cpm short applied");
  struct Case {
    uint32_t key;
    std::size_t needed;
  };
  // needed is the shortest data each handler accepts. The status 0xF2AF is absent because it reads
  // no data and cannot be too short.
  const Case cases[] = {{0xF200, 7}, {0xF201, 10}, {0xF2A2, 8}, {0xFF96, 8}, {0x85, 8},
                        {0x86, 3},   {0x8E, 5},    {0xAE, 1},   {0xEA, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.key);
    // Empties the capture for each case, so a failure in one does not spread to the next
    // comparison.
    take_log_lines();
    // Source 40 is a row module and the 0xFF bytes would set the status bit, so a handler that ran
    // in spite of the length could leave a mark.
    rig_.cpm().process_read_data(CpmHarness::message(c.key, 40, CpmBytes(c.needed - 1, 0xFF)));
    char line[64];
    std::snprintf(line, sizeof line, "CPM: unhandled packet, pgn = 0x%x\n", c.key);
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{line});
    EXPECT_TRUE(rig_.posted_.take_dc().empty());
    EXPECT_TRUE(rig_.posted_.take_planter_control<ThreadComm::PlanterControlCpmPacket>().empty());
  }
  EXPECT_TRUE(lift.take().empty());
  EXPECT_TRUE(wheel.take().empty());
  EXPECT_TRUE(applied.take().empty());
  EXPECT_TRUE(rig_.config_.requests.empty());
  // Marks would have added up over the nine messages, so one look at the end covers them all.
  const Comm::PlanterFeatures& marks = rig_.features_.features();
  EXPECT_FALSE(marks.srm.present || marks.kv.present || marks.cpm.present || marks.pc.present);

  // A packet cut inside its header reaches nothing either.
  const CpmBytes whole = CpmHarness::message(0xF2AF, 128, {});
  // A status message needs no data, so here it is the incomplete header that stops it.
  rig_.cpm().process_read_data(std::span<const uint8_t>(whole).first(5));
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
}

// Data bytes the packet announces but does not hold are not read.
TEST_F(CpmReadTest, AnnouncedBytesThePacketDoesNotHoldCountAsMissing) {
  ScopedOption unhandled(opt::d_unhandled_packets, 1);
  CpmBytes packet = CpmHarness::message(0x85, 128, CpmBytes(8, 0));
  // The header still announces eight bytes but five remain. Trusting the announced length would
  // read past the end of the packet.
  packet.resize(packet.size() - 5);  // the CRC and three data bytes cut off
  rig_.cpm().process_read_data(packet);
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
  // Handled like a message that is too short: the same log line and no report.
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"CPM: unhandled packet, pgn = 0x85\n"});
}

TEST_F(CpmReadTest, ReportsWhileUpdatingGoToTheProgrammerOnly) {
  // Reached with a module type that no programmer serves, so the driver stays in the update and
  // does not finish it at once.
  rig_.bring_to(Comm::CPM_STATE_FIRMWARE_UPDATE);
  // Discards what was posted on the way into this state, so the check below sees the two messages
  // alone.
  rig_.posted_.take_dc();
  rig_.receive(0xAE, {1});
  rig_.receive(0xF2AF, {});
  EXPECT_TRUE(rig_.posted_.take_dc().empty());
  // The same status byte marks the control module in normal operation; during an update it leaves
  // the feature table untouched as well.
  EXPECT_FALSE(rig_.features_.features().cpm.present);
}

}  // namespace
