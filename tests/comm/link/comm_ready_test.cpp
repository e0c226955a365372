// The readiness tracker: which report decides the row data's source, the
// missing time-outs with and without traffic and under the programming
// lock, the packets it posts, its log lines, and the tracker installed in
// the data communication loop.
#include "comm/link/comm_ready.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "comm/link/comm_modes.h"
#include "comm/link/data_comm_thread.h"
#include "comm/link/dc_post.h"
#include "comm/programmer/programming_lock.h"
#include "link_test_support.h"
#include "options/options.h"
#include "packets/dc_ready_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/queue_packet.h"

namespace {

using namespace Comm;
using link_test::KeptDcPackets;

// The clock starts at 50 s and not at 0, so a packet that carried the time since the reset instead
// of the clock's time would be noticed.
constexpr int64_t kReadyStartUs = 50'000'000;

// The range is half open: 16 to 70 gives the 54 bytes 16..69. The caller must make sure that the
// body holds at least "to" bytes, since nothing is checked here.
std::vector<uint8_t> ready_bytes(const std::vector<uint8_t>& body, std::size_t from, std::size_t to) {
  return {body.begin() + static_cast<std::ptrdiff_t>(from), body.begin() + static_cast<std::ptrdiff_t>(to)};
}

// The time occupies bytes 8 to 15 in the machine's own byte order. It is copied out because the
// bytes of a vector may not be read directly as an int64_t.
int64_t ready_body_time(const std::vector<uint8_t>& body) {
  int64_t time = 0;
  std::memcpy(&time, body.data() + 8, sizeof time);
  return time;
}

// The posted DC packets in short: "reset", "tk_info", "srm_info",
// "cx_ready" or "ready <source>".
std::vector<std::string> ready_posted() {
  // Reads the kept packets in the order of posting and leaves them in place, so a test can look at
  // the bodies afterwards.
  std::vector<std::string> found;
  for (const auto& body : KeptDcPackets::posted) {
    switch (ThreadComm::dc_body_type(body)) {
      case ThreadComm::DC_PACKET_TYPE_RESET:
        found.push_back("reset");
        break;
      case ThreadComm::DC_PACKET_TYPE_TK_INFO:
        found.push_back("tk_info");
        break;
      case ThreadComm::DC_PACKET_TYPE_SRM_INFO:
        found.push_back("srm_info");
        break;
      case ThreadComm::DC_PACKET_TYPE_CX_READY:
        found.push_back("cx_ready");
        break;
      case ThreadComm::DC_PACKET_TYPE_READY: {
        static const char* const kSources[] = {"TK", "SRM", "MISSING"};
        // Byte 71, right after the flags in byte 70, is the source: 0, 1 and 2 index the names
        // above. at() throws on a body that is too short, and a larger value comes out as "?" so
        // that the index stays within the table.
        const uint8_t source = body.at(71);
        found.push_back(std::string("ready ") + (source < 3 ? kSources[source] : "?"));
        break;
      }
      default:
        // An unexpected packet gets an entry of its own, so it breaks the exact comparison in the
        // tests and cannot slip through unseen.
        found.push_back("other " + std::to_string(ThreadComm::dc_body_type(body)));
    }
  }
  return found;
}

// The ready packets posted.
std::vector<std::vector<uint8_t>> ready_packets() {
  // The bodies are copied, so the result stays valid after KeptDcPackets::clear().
  std::vector<std::vector<uint8_t>> found;
  for (const auto& body : KeptDcPackets::posted) {
    if (ThreadComm::dc_body_type(body) == ThreadComm::DC_PACKET_TYPE_READY) found.push_back(body);
  }
  return found;
}

// Fills N bytes that count up from first, wrapping after 255. Neighbouring bytes always differ, so
// a record copied with a shift of even one byte no longer matches.
template <std::size_t N>
std::array<uint8_t, N> ready_pattern(uint8_t first) {
  std::array<uint8_t, N> bytes{};
  for (std::size_t i = 0; i < N; ++i) bytes[i] = static_cast<uint8_t>(first + i);
  return bytes;
}

// The kept packets are static and the programming lock is taken through free functions, so both
// outlast the fixture and are put back around each test.
class CommReadyTest : public testing::Test {
 protected:
  void SetUp() override {
    KeptDcPackets::clear();
    take_log_lines();
  }
  void TearDown() override {
    // The timeout test takes the lock with the fixture as owner. If an assertion ends it early,
    // the lock would otherwise stay taken for the tests that follow.
    release_programming_lock(this);
    KeptDcPackets::clear();
    take_log_lines();
  }

  // A reset at the start, with what it posted forgotten.
  void reset_and_forget() {
    // Tests that need other modes set modes_ before calling this, so that the reset starts the
    // tracker with them.
    ready_.reset();
    KeptDcPackets::clear();
  }

  // The tracker is built from the three members before it and has to stay last. It sees later
  // changes to modes_, which the tests rely on when they assign the modes after construction.
  ManualClock clock_{kReadyStartUs};
  DcPoster poster_{KeptDcPackets::inbox()};
  CommModes modes_;
  CommReady ready_{poster_, clock_, modes_};
};

// ---- Which report decides ----

enum class ReadyStep {
  // Each value stands for one call on the tracker, made in the switch of the rule test.
  TkReady,
  SrmReadyPlain,        // no seed sensors, no record
  SrmReadySensors,      // seed sensors and a record
  SrmReadySensorsBare,  // seed sensors, no record
  TkAllTimeout,
  SrmExpected,
  SrmNotExpected,
  CxReady,
  Reset,
};

// One sequence of reports and the exact packets it must cause. The list of packets leaves out the
// reset made before the first step.
struct ReadyRuleCase {
  const char* name;
  CommModes modes;
  std::vector<ReadyStep> steps;
  std::vector<std::string> posted;
};

// In the cases below either omap or x86 makes the tracker wait for SRMs, except with simulation
// mode 1, where TKs alone are enough.
CommModes ready_modes(bool omap, bool x86, int simulation_mode = 0) {
  CommModes modes;
  modes.omap = omap;
  modes.x86 = x86;
  modes.simulation_mode = simulation_mode;
  return modes;
}

class CommReadyRuleTest : public CommReadyTest, public testing::WithParamInterface<ReadyRuleCase> {};

// Plays the steps one after another with the clock standing still, so whatever is posted comes
// from the reports and not from a time-out.
TEST_P(CommReadyRuleTest, TheReportsDecideTheSource) {
  modes_ = GetParam().modes;
  reset_and_forget();
  for (const ReadyStep step : GetParam().steps) {
    switch (step) {
      case ReadyStep::TkReady:
        ready_.tk_ready({}, {}, false, false);
        break;
      case ReadyStep::SrmReadyPlain:
        ready_.srm_ready(false, {}, std::nullopt, false);
        break;
      case ReadyStep::SrmReadySensors:
        ready_.srm_ready(true, {}, ReadyRecord{}, false);
        break;
      case ReadyStep::SrmReadySensorsBare:
        ready_.srm_ready(true, {}, std::nullopt, false);
        break;
      case ReadyStep::TkAllTimeout:
        ready_.tk_all_timeout();
        break;
      case ReadyStep::SrmExpected:
        ready_.srm_expected(true);
        break;
      case ReadyStep::SrmNotExpected:
        ready_.srm_expected(false);
        break;
      case ReadyStep::CxReady:
        ready_.cx_ready();
        break;
      case ReadyStep::Reset:
        ready_.reset();
        break;
    }
  }
  EXPECT_EQ(ready_posted(), GetParam().posted);
}

using RS = ReadyStep;
// A ready packet waits until the TKs have reported or timed out and the SRMs have reported or are
// not expected. SRMs with seed sensors and a record win over ready TKs; without sensors they count
// only if no TK answered. If neither side is there, the source is MISSING, posted once even when
// the time-out is reported twice. After cx_ready, a cx_ready packet takes the place of each ready
// packet.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommReadyRuleTest,
    testing::Values(
        ReadyRuleCase{"TkReadyWithoutSrmsIsTk", ready_modes(false, false), {RS::TkReady}, {"tk_info", "ready TK"}},
        ReadyRuleCase{"TkReadyWaitsForExpectedSrms", ready_modes(false, true), {RS::TkReady}, {"tk_info"}},
        ReadyRuleCase{"OmapExpectsSrms", ready_modes(true, false), {RS::TkReady}, {"tk_info"}},
        ReadyRuleCase{"DemoExpectsNoSrms", ready_modes(false, true, 1), {RS::TkReady}, {"tk_info", "ready TK"}},
        ReadyRuleCase{"SrmsWithoutSeedSensorsLeaveTk",
                      ready_modes(false, true),
                      {RS::TkReady, RS::SrmReadyPlain},
                      {"tk_info", "srm_info", "ready TK"}},
        ReadyRuleCase{"SrmsWithSeedSensorsAfterTkAreSrm",
                      ready_modes(false, true),
                      {RS::TkReady, RS::SrmReadySensors},
                      {"tk_info", "srm_info", "ready SRM"}},
        ReadyRuleCase{"SeedSensorsWithoutRecordStillWaitForTks",
                      ready_modes(false, true),
                      {RS::SrmReadySensorsBare},
                      {"srm_info"}},
        ReadyRuleCase{"SrmsReadyAndNoTkAnswersIsSrm",
                      ready_modes(true, false),
                      {RS::SrmReadyPlain, RS::TkAllTimeout},
                      {"srm_info", "ready SRM"}},
        ReadyRuleCase{"AnSrmReportMakesSrmsExpected",
                      ready_modes(false, false),
                      {RS::SrmReadyPlain, RS::TkAllTimeout},
                      {"srm_info", "ready SRM"}},
        ReadyRuleCase{"AResetForgetsTheReports",
                      ready_modes(false, true),
                      {RS::TkReady, RS::SrmReadyPlain, RS::Reset, RS::SrmNotExpected},
                      {"tk_info", "srm_info", "ready TK", "reset"}},
        ReadyRuleCase{"NoTkAnswersAndNoSrmsIsMissing",
                      ready_modes(false, false),
                      {RS::TkAllTimeout, RS::TkAllTimeout},
                      {"ready MISSING"}},
        ReadyRuleCase{"SrmsNotExpectedAfterTkReadyIsTk",
                      ready_modes(false, true),
                      {RS::TkReady, RS::SrmNotExpected},
                      {"tk_info", "ready TK"}},
        ReadyRuleCase{
            "SrmsExpectedAgainChangesNothing", ready_modes(false, true), {RS::TkReady, RS::SrmExpected}, {"tk_info"}},
        ReadyRuleCase{"ASecondTkReadyPostsAgain",
                      ready_modes(false, false),
                      {RS::TkReady, RS::TkReady},
                      {"tk_info", "ready TK", "tk_info", "ready TK"}},
        ReadyRuleCase{"TestStandReadyPostsNoReadyPacket",
                      ready_modes(false, false),
                      {RS::CxReady, RS::TkReady, RS::TkAllTimeout},
                      {"cx_ready", "tk_info", "cx_ready", "cx_ready"}}),
    [](const testing::TestParamInfo<ReadyRuleCase>& param_info) { return std::string(param_info.param.name); });

// ---- Missing after the time-outs ----

struct ReadyTimeoutCase {
  // Times in a case count from the reset, not from the clock's zero.
  const char* name;
  // The spacing decides when a limit is noticed, because the tracker looks at the time only in
  // tick().
  int64_t tick_us;
  // Ticks up to this time after the reset carry packets; -1 for all.
  int64_t traffic_until_us;
  // Ticks from..until (inclusive) run under the programming lock.
  int64_t lock_from_us;
  // Lock times of -1 mean no lock at all, since the first tick is already later than that.
  int64_t lock_until_us;
  int64_t missing_at_us;
};

class CommReadyTimeoutTest : public CommReadyTest, public testing::WithParamInterface<ReadyTimeoutCase> {};

// Ticks go on to 400 s, well past the latest expected packet at 321 s, so a second MISSING packet
// would show up in the list.
TEST_P(CommReadyTimeoutTest, MissingComesOnceAfterTheTimeOut) {
  const ReadyTimeoutCase& c = GetParam();
  reset_and_forget();
  for (int64_t at = c.tick_us; at <= 400'000'000; at += c.tick_us) {
    clock_.set_monotonic_us(kReadyStartUs + at);
    if (at >= c.lock_from_us && at <= c.lock_until_us) {
      // The lock is taken anew on every tick in the range, so taking it again by the same owner
      // has to succeed.
      ASSERT_TRUE(take_programming_lock(this));
    } else {
      release_programming_lock(this);
    }
    // A count above 0 is traffic and pushes the quiet limit back; 0 lets it run on. With
    // traffic_until_us at 0 no tick carries any, as the first one comes later than 0.
    ready_.tick(c.traffic_until_us < 0 || at <= c.traffic_until_us ? 5 : 0);
  }
  const auto packets = ready_packets();
  ASSERT_EQ(ready_posted(), std::vector<std::string>{"ready MISSING"});
  EXPECT_EQ(ready_body_time(packets[0]) - kReadyStartUs, c.missing_at_us);
  // No unit has reported, so all 54 bytes of the record are zero.
  EXPECT_EQ(ready_bytes(packets[0], 16, 70), std::vector<uint8_t>(54, 0));
  EXPECT_EQ(ready_.row_status_source(), TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_TRUE(ready_.ready_sent());
}

constexpr int64_t kReadyNoLock = -1;

// Silence must last longer than 8 s: with whole seconds the tick at 8 is too early and 9 posts,
// while steps of 1.01 s post at the eighth tick, 8.08. Traffic ending at 30 s gives 39. Traffic
// without a report has 120 s, hence 121, and a lock until 200 s starts that window again, hence
// 321. Without traffic the lock only holds the packet back, so it comes at 201, the first tick
// after the release.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommReadyTimeoutTest,
    testing::Values(
        ReadyTimeoutCase{"NoTrafficWholeSeconds", 1'000'000, 0, kReadyNoLock, kReadyNoLock, 9'000'000},
        ReadyTimeoutCase{"NoTrafficLoopSpacing", 1'010'000, 0, kReadyNoLock, kReadyNoLock, 8'080'000},
        ReadyTimeoutCase{"TrafficWithoutReport", 1'000'000, -1, kReadyNoLock, kReadyNoLock, 121'000'000},
        ReadyTimeoutCase{"TrafficThatStops", 1'000'000, 30'000'000, kReadyNoLock, kReadyNoLock, 39'000'000},
        ReadyTimeoutCase{"LockWithTrafficRestartsTheWindow", 1'000'000, -1, 100'000'000, 200'000'000, 321'000'000},
        ReadyTimeoutCase{"LockWithoutTrafficHoldsUntilReleased", 1'000'000, 0, 5'000'000, 200'000'000, 201'000'000}),
    [](const testing::TestParamInfo<ReadyTimeoutCase>& param_info) { return std::string(param_info.param.name); });

// Thirty silent seconds are far beyond the 8 s limit, yet nothing follows the TK packet, because a
// tracker that has sent its ready packet ignores time.
TEST_F(CommReadyTest, TheTickStopsOnceReadyAndRunsAgainAfterAReset) {
  reset_and_forget();
  ready_.tk_ready({}, {}, false, false);
  for (int s = 1; s <= 30; ++s) {
    clock_.set_monotonic_us(kReadyStartUs + s * 1'000'000);
    ready_.tick(0);
  }
  EXPECT_EQ(ready_posted(), (std::vector<std::string>{"tk_info", "ready TK"}));
  EXPECT_EQ(ready_.row_status_source(), TC_ROW_STATUS_SOURCE_TK);

  // The clock still stands at 30 s here, so the quiet window starts there: 38 s is exactly the
  // limit and not past it, and 39 s posts. The tick at 40 s must add nothing.
  ready_.reset();
  EXPECT_EQ(ready_.row_status_source(), TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_FALSE(ready_.ready_sent());
  KeptDcPackets::clear();
  for (int s = 31; s <= 40; ++s) {
    clock_.set_monotonic_us(kReadyStartUs + s * 1'000'000);
    ready_.tick(0);
  }
  ASSERT_EQ(ready_posted(), std::vector<std::string>{"ready MISSING"});
  EXPECT_EQ(ready_body_time(KeptDcPackets::posted[0]), kReadyStartUs + 39'000'000);
}

// ---- What the packets carry ----

TEST_F(CommReadyTest, TheResetPostsItsPacketWithTheTime) {
  clock_.set_monotonic_us(kReadyStartUs + 1234);
  ready_.reset();
  ASSERT_EQ(ready_posted(), std::vector<std::string>{"reset"});
  EXPECT_EQ(KeptDcPackets::posted[0].size(), ThreadComm::kDcResetBodySize);
  EXPECT_EQ(ready_body_time(KeptDcPackets::posted[0]), kReadyStartUs + 1234);
}

// The two records run from 1 to 72 and from 101 to 156. They share no value, so a mix-up of TK and
// SRM data cannot pass.
TEST_F(CommReadyTest, InfoPacketsCarryTheReportsRecords) {
  modes_ = ready_modes(false, true);
  reset_and_forget();
  clock_.set_monotonic_us(kReadyStartUs + 77);
  const auto tk_info = ready_pattern<ThreadComm::kTkInfoSize>(1);
  const auto srm_info = ready_pattern<ThreadComm::kSrmInfoSize>(101);
  ready_.tk_ready(tk_info, {}, false, false);
  ready_.srm_ready(false, srm_info, std::nullopt, false);
  ASSERT_EQ(ready_posted(), (std::vector<std::string>{"tk_info", "srm_info", "ready TK"}));

  // This refers into the kept list and is valid only as long as nothing is posted or cleared.
  const auto& tk = KeptDcPackets::posted[0];
  ASSERT_EQ(tk.size(), ThreadComm::kDcTkInfoBodySize);
  EXPECT_EQ(ready_body_time(tk), kReadyStartUs + 77);
  EXPECT_EQ(ready_bytes(tk, 16, 88), std::vector<uint8_t>(tk_info.begin(), tk_info.end())) << "all 72 bytes";

  const auto& srm = KeptDcPackets::posted[1];
  ASSERT_EQ(srm.size(), ThreadComm::kDcSrmInfoBodySize);
  EXPECT_EQ(ready_body_time(srm), kReadyStartUs + 77);
  EXPECT_EQ(ready_bytes(srm, 16, 72), std::vector<uint8_t>(srm_info.begin(), srm_info.end()));
}

// Inputs that set bits of the flags byte, with the byte expected at offset 70.
struct ReadyFlagsCase {
  const char* name;
  int simulation_mode;
  bool simulation_file;
  bool reset_flag;
  bool configuration;
  uint8_t flags;
};

class CommReadyFlagsTest : public CommReadyTest, public testing::WithParamInterface<ReadyFlagsCase> {};

// The default modes expect no SRMs, so the single TK report is enough to post the packet at once.
TEST_P(CommReadyFlagsTest, TheReadyPacketCarriesTheRecordFlagsAndSource) {
  const ReadyFlagsCase& c = GetParam();
  modes_.simulation_mode = c.simulation_mode;
  modes_.simulation_file = c.simulation_file;
  reset_and_forget();
  clock_.set_monotonic_us(kReadyStartUs + 500);
  const auto record = ready_pattern<ThreadComm::kReadyRecordSize>(7);
  ready_.tk_ready({}, record, c.reset_flag, c.configuration);
  const auto packets = ready_packets();
  ASSERT_EQ(packets.size(), 1U);
  ASSERT_EQ(packets[0].size(), ThreadComm::kDcReadyBodySize);
  EXPECT_EQ(ready_body_time(packets[0]), kReadyStartUs + 500);
  EXPECT_EQ(ready_bytes(packets[0], 16, 70), std::vector<uint8_t>(record.begin(), record.end()));
  EXPECT_EQ(packets[0][70], c.flags);
  EXPECT_EQ(packets[0][71], TC_ROW_STATUS_SOURCE_TK);
}

// A reset gives 0x01 and a configuration 0x08. The demo with a file gives 0x02, and mode 1 without
// a file gives 0x02 and 0x04 together, 0x06. The last case adds them up: 0x01 + 0x06 + 0x08 =
// 0x0F.
INSTANTIATE_TEST_SUITE_P(Cases, CommReadyFlagsTest,
                         testing::Values(ReadyFlagsCase{"None", 0, false, false, false, 0x00},
                                         ReadyFlagsCase{"Reset", 0, false, true, false, 0x01},
                                         ReadyFlagsCase{"Configuration", 0, false, false, true, 0x08},
                                         ReadyFlagsCase{"FileDemo", 2, true, false, false, 0x02},
                                         ReadyFlagsCase{"LegacyDemo", 1, false, false, false, 0x06},
                                         ReadyFlagsCase{"All", 1, false, true, true, 0x0F}),
                         [](const testing::TestParamInfo<ReadyFlagsCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// The record and both flags are given once, by the TK report, and two resets follow. The first
// packet still carries all of them; the second has its record blanked because the source is
// MISSING, but the flags remain.
TEST_F(CommReadyTest, AResetKeepsTheLastRecordAndFlagsButMissingCarriesNoRecord) {
  modes_ = ready_modes(false, true);
  reset_and_forget();
  const auto record = ready_pattern<ThreadComm::kReadyRecordSize>(30);
  ready_.tk_ready({}, record, true, true);  // waits for the SRMs
  ready_.reset();
  ready_.srm_ready(false, {}, std::nullopt, false);
  // The SRMs have reported and no TK answered, so the source is SRM. The SRM report brought no
  // record, which leaves the one from the TK report before the reset.
  ready_.tk_all_timeout();
  ready_.reset();
  ready_.srm_expected(false);
  // With SRMs ruled out and no TK answering, this gives the second packet, MISSING.
  ready_.tk_all_timeout();

  const auto packets = ready_packets();
  ASSERT_EQ(packets.size(), 2U);
  EXPECT_EQ(packets[0][71], TC_ROW_STATUS_SOURCE_SRM);
  EXPECT_EQ(ready_bytes(packets[0], 16, 70), std::vector<uint8_t>(record.begin(), record.end()));
  EXPECT_EQ(packets[0][70], ThreadComm::kReadyFlagReset | ThreadComm::kReadyFlagConfiguration);
  EXPECT_EQ(packets[1][71], TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_EQ(ready_bytes(packets[1], 16, 70), std::vector<uint8_t>(54, 0));
  EXPECT_EQ(packets[1][70], ThreadComm::kReadyFlagReset | ThreadComm::kReadyFlagConfiguration);
}

// The reference is taken once and read after each call, so the tracker must update this same
// object and not replace it.
TEST_F(CommReadyTest, TheStateTheRowDataSetsReadFollowsThePosts) {
  reset_and_forget();
  const CommReadyState& state = ready_.state();
  EXPECT_EQ(state.row_status_source, TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_FALSE(state.ready);
  // The test stand makes the state ready without naming a source, so a reader must not take
  // MISSING to mean that nothing is ready.
  ready_.cx_ready();
  EXPECT_EQ(state.row_status_source, TC_ROW_STATUS_SOURCE_MISSING);
  EXPECT_TRUE(state.ready);
  ready_.reset();
  // The mode changes after one reset, so another is made before the SRM report. That report has
  // seed sensors and a record and decides without any word from the TKs.
  modes_.x86 = true;
  ready_.reset();
  ready_.srm_ready(true, {}, ReadyRecord{}, false);
  EXPECT_EQ(state.row_status_source, TC_ROW_STATUS_SOURCE_SRM);
  EXPECT_TRUE(state.ready);
}

// ---- Log lines ----

struct ReadyLogCase {
  const char* name;
  int d_comm_ready;
  int d_detailed_log;
  bool logs;
};

class CommReadyLogTest : public CommReadyTest, public testing::WithParamInterface<ReadyLogCase> {};

// Uses reset() directly, since the reset's own line is part of what is compared.
TEST_P(CommReadyLogTest, TheLinesComeOnlyWithTheirSwitch) {
  ScopedOption comm_ready(opt::d_comm_ready, GetParam().d_comm_ready);
  ScopedOption detailed(opt::d_detailed_log, GetParam().d_detailed_log);
  ready_.reset();
  ready_.tk_ready({}, {}, true, false);
  ready_.reset();
  clock_.advance_us(9'000'000);
  ready_.tick(0);
  // The clock goes from 50 s to 59 s, so 9 s have passed since the reset and the last activity.
  // The programming time shows the whole 59 s, as no lock was ever seen. The time-out clears
  // expect_tk, and the last line still says reset=1 because the flag from the TK report outlives
  // the second reset.
  const std::vector<std::string> expected = {
      "CommReady: Sending DC_PACKET_TYPE_RESET packet to data_proc\n",
      "CommReady: TKs have entered the ready state reset=1\n",
      "CommReady: process_state expect_tk=1 tk_ready=1, expect_srm=0, srm_ready=0\n",
      "CommReady: Should send DC_PACKET_TYPE_READY with source TC_ROW_STATUS_SOURCE_TK\n",
      "CommReady: sending DC_PACKET_TYPE_READY packet to data_proc reset=1 source=TK\n",
      "CommReady: Sending DC_PACKET_TYPE_RESET packet to data_proc\n",
      "CommReady: tick(0) now-reset=9.000000 now-activity=9.000000 now-programming=59.000000\n",
      "CommReady: tick() sees TIMEOUT\n",
      "CommReady: process_state expect_tk=0 tk_ready=0, expect_srm=0, srm_ready=0\n",
      "CommReady: Should send DC_PACKET_TYPE_READY with source TC_ROW_STATUS_SOURCE_MISSING\n",
      "CommReady: sending DC_PACKET_TYPE_READY packet to data_proc reset=1 source=MISSING\n",
  };
  EXPECT_EQ(take_log_lines(), GetParam().logs ? expected : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, CommReadyLogTest,
                         testing::Values(ReadyLogCase{"Off", 0, 0, false}, ReadyLogCase{"CommReady", 1, 0, true},
                                         ReadyLogCase{"Detailed", 0, 1, true}),
                         [](const testing::TestParamInfo<ReadyLogCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

// ---- In the data communication loop ----

struct ReadyLoopCase {
  const char* name;
  bool traffic;
  // The lower bound is exclusive and the upper one inclusive, which leaves room for a loop that
  // does not tick the tracker on every pass.
  int64_t earliest_us;  // the missing packet comes after this
  int64_t latest_us;    // and no later than this
};

// Does not build on the fixture above, because here the tracker is made from the clock, poster and
// modes inside DataComm.
class CommReadyLoopTest : public testing::TestWithParam<ReadyLoopCase> {
 protected:
  // Commands left in the inbox would be run by the loop and could post packets of their own.
  void SetUp() override {
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    KeptDcPackets::clear();
    take_log_lines();
  }
  void TearDown() override {
    KeptDcPackets::clear();
    take_log_lines();
  }

  ManualClock clock_{kReadyStartUs};
  DcPoster poster_{KeptDcPackets::inbox()};
  DataComm comm_{clock_, poster_};
};

TEST_P(CommReadyLoopTest, TheInstalledTrackerPostsResetAtStartAndMissingOnTime) {
  // comm_ready owns the tracker and readiness only points to it. Both are set before start(), so
  // that the reset made there goes through this tracker.
  comm_.comm_ready = std::make_unique<CommReady>(comm_.poster, comm_.clock, comm_.modes);
  comm_.readiness = comm_.comm_ready.get();
  DataCommLoop loop(comm_);
  // Filled in by the callback during start(). The bus itself is handed over with the buses, so the
  // pointer may be used only while they exist.
  link_test::ScriptedBus* gateway = nullptr;
  ASSERT_TRUE(loop.start([&gateway](const CommModes&, ClockSource&) {
    LinkBuses buses;
    auto bus = std::make_unique<link_test::ScriptedBus>(40);
    // The pointer is taken before the bus is moved from, as the local variable is empty
    // afterwards.
    gateway = bus.get();
    buses.take_gateway_delivered = [gateway] { return gateway->take_count(); };
    buses.gateway = std::move(bus);
    return buses;
  }));
  // The test stand's driver posts its feature packet when it is built; the
  // tracker's reset follows.
  std::vector<int32_t> start_types;
  // Compares the full list, so an additional packet at the start or a changed order fails.
  for (const auto& body : KeptDcPackets::posted) start_types.push_back(ThreadComm::dc_body_type(body));
  EXPECT_EQ(start_types, (std::vector<int32_t>{ThreadComm::DC_PACKET_TYPE_PLANTER_FEATURE_STATUS,
                                               ThreadComm::DC_PACKET_TYPE_RESET}));

  std::vector<int64_t> missing_at;
  // Passes come every 10 ms and go on for 2 s beyond the latest time allowed, to catch a packet
  // posted twice.
  for (int64_t at = 0; at <= GetParam().latest_us + 2'000'000; at += 10'000) {
    clock_.set_monotonic_us(kReadyStartUs + at);
    if (GetParam().traffic) gateway->packets = 1;
    loop.pass();
    // Collected on each pass because the kept packets are cleared right after. A ready packet from
    // any source counts, so a false TK or SRM report would also spoil the count of one.
    for (const auto& body : ready_packets()) missing_at.push_back(ready_body_time(body) - kReadyStartUs);
    KeptDcPackets::clear();
  }
  loop.finish();
  ASSERT_EQ(missing_at.size(), 1U);
  EXPECT_GT(missing_at[0], GetParam().earliest_us);
  EXPECT_LE(missing_at[0], GetParam().latest_us);
}

// The limits are the same 8 s and 120 s as in the time-out cases. Ticks 1.01 s apart, for example,
// would post at 8.08 s and at 120.19 s, both inside these bounds.
INSTANTIATE_TEST_SUITE_P(Cases, CommReadyLoopTest,
                         testing::Values(ReadyLoopCase{"NoTraffic", false, 8'000'000, 8'100'000},
                                         ReadyLoopCase{"TrafficWithoutReport", true, 120'000'000, 121'200'000}),
                         [](const testing::TestParamInfo<ReadyLoopCase>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
