// A change of the system clock: the test stand's clock word, the time flags
// and the packets that tell the other threads.
#include "syslog/system_time.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options/options.h"
#include "packets/comm_in_packets.h"
#include "packets/data_proc_packets.h"
#include "packets/planter_control_packets.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Seconds since 1970 in UTC: 20804 whole days plus 55800 s, which is 15:30. Day 0 was a Thursday
// and 20804 is a multiple of 7, so this day is one too.
constexpr int64_t k2026Dec17At1530 = 1797521400;  // a Thursday

// The types waiting in a type-first inbox, which is left empty.
std::vector<int32_t> drain_inbox_types(void* (*pop)()) {
  std::vector<int32_t> types;
  while (void* packet = pop()) {
    // The type is read before the release, because the packet's memory may be reused or freed
    // after it.
    types.push_back(*static_cast<int32_t*>(packet));
    release_packet(packet);
  }
  return types;
}

// The inboxes and the captured log lines are shared by the whole process. Draining them before and
// after each test keeps one test's packets from being counted in the next.
class SystemTimeTest : public testing::Test {
 protected:
  void SetUp() override { drain(); }
  void TearDown() override { drain(); }
  // The first two inboxes hold pooled packets, which go back through release_packet. The third
  // holds command objects, which have to be deleted so that their destructors run.
  static void drain() {
    drain_inbox_types(ThreadComm::data_proc_in_pop);
    drain_inbox_types(ThreadComm::planter_control_in_try_pop);
    while (auto* command = ThreadComm::comm_in_pop()) delete command;
    take_log_lines();
  }
};

TEST_F(SystemTimeTest, PacksTheTestStandClockWordFieldByField) {
  struct Case {
    const char* name;
    int64_t seconds;
    uint32_t word;
  };
  // From the lowest bit the word holds the minute (6 bits), hour (5), day (5), month (4), weekday
  // (3, with Thursday 4 and Saturday 6) and years since 2000 (9). Nine bits reach 511, hence the
  // last year 2511. In the row for 2000 the minute, hour and year are all zero and add nothing.
  const Case cases[] = {
      {"2026-12-17 15:30 Thursday", k2026Dec17At1530, 30U | 15U << 6 | 17U << 11 | 12U << 16 | 4U << 20 | 26U << 23},
      {"2000-01-01 00:00 Saturday", 946684800, 1U << 11 | 1U << 16 | 6U << 20},
      {"2511-12-31 23:59 Thursday, the last year that fits", 17103830340,
       59U | 23U << 6 | 31U << 11 | 12U << 16 | 4U << 20 | 511U << 23},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pack_test_stand_clock_word(c.seconds), c.word);
  }
}

TEST_F(SystemTimeTest, SendsTheClockToTheTestStandOnlyWhenAskedAndLogsItWithTheSwitch) {
  // The switch is on from the start, so the empty log after the first call shows that it logs
  // nothing unless the clock is also sent.
  ScopedOption cxultra(opt::d_cxultra, 1);
  SystemTime time;
  time.changed(false, {k2026Dec17At1530, false, false});
  EXPECT_EQ(ThreadComm::comm_in_pop(), nullptr);
  EXPECT_TRUE(take_log_lines().empty());

  time.changed(true, {k2026Dec17At1530, false, false});
  ThreadComm::CommInPacket* command = ThreadComm::comm_in_pop();
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(command->type(), ThreadComm::COMM_IN_SUB_CX);
  // type() names just the group of CX commands, so the cast is what proves which command was
  // queued.
  auto* rtc = dynamic_cast<ThreadComm::comm_in_cx_set_real_time_clock_cmd*>(command);
  ASSERT_NE(rtc, nullptr);
  EXPECT_EQ(rtc->command, 6);
  EXPECT_EQ(rtc->rtc_word, pack_test_stand_clock_word(k2026Dec17At1530));
  // A popped command belongs to the caller; the fixture's drain deletes just those still queued.
  delete command;
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{"Set CX RTC to 12/17/26 15:30\n"});
}

TEST_F(SystemTimeTest, RaisesTheFlagsOnceAndNeverLowersThem) {
  SystemTime time;
  // One second below the limit leaves the clock invalid, and the limit itself makes it valid.
  time.changed(false, {kSyslogClockSetFromSeconds - 1, false, false});
  EXPECT_FALSE(time.clock_valid());
  EXPECT_FALSE(time.set_from_gps());
  EXPECT_FALSE(time.set_from_companion());

  time.changed(false, {kSyslogClockSetFromSeconds, true, false});
  EXPECT_TRUE(time.clock_valid());
  EXPECT_TRUE(time.set_from_gps());
  EXPECT_FALSE(time.set_from_companion());

  // 100 s is far below the limit and from_gps is false this time, yet both earlier flags stay up
  // while the companion's is added.
  time.changed(false, {100, false, true});
  EXPECT_TRUE(time.clock_valid());
  EXPECT_TRUE(time.set_from_gps());
  EXPECT_TRUE(time.set_from_companion());
}

TEST_F(SystemTimeTest, TellsDataProcessingAndPlanterControlOnEveryChange) {
  SystemTime time;
  time.changed(false, {k2026Dec17At1530, false, false});
  // The time is the same as in the call before, so the packets must follow from the call itself
  // and not from a difference in value. Sending the clock to the test stand does not alter them
  // either.
  time.changed(true, {k2026Dec17At1530, false, false});
  EXPECT_EQ(drain_inbox_types(ThreadComm::data_proc_in_pop),
            (std::vector<int32_t>{PROC_CMD_RESTART_FIELD_MAP, PROC_CMD_RESTART_FIELD_MAP}));
  EXPECT_EQ(drain_inbox_types(ThreadComm::planter_control_in_try_pop),
            (std::vector<int32_t>{PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED, PLANTER_CONTROL_IN_SYSTEM_CLOCK_CHANGED}));
}

TEST_F(SystemTimeTest, OnlyATimeFromTheReceiverOrTheCompanionIsTrustedAndStaysSo) {
  struct Case {
    const char* name;
    bool from_gps;
    bool from_companion;
    bool trusted;
  };
  const Case cases[] = {
      {"set by the operator", false, false, false},
      {"from the receiver", true, false, true},
      {"from the companion", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new object, because a raised flag is not lowered again and would leak into
    // the next case.
    SystemTime time;
    EXPECT_FALSE(time.set_from_trusted_source());
    time.changed(false, {k2026Dec17At1530, c.from_gps, c.from_companion});
    EXPECT_EQ(time.set_from_trusted_source(), c.trusted);
    // A date set by hand neither earns trust nor takes it away: the first case stays untrusted and
    // the other two stay trusted.
    time.changed(false, {k2026Dec17At1530, false, false});  // the operator sets the date later
    EXPECT_EQ(time.set_from_trusted_source(), c.trusted);
  }
}

TEST_F(SystemTimeTest, ADesktopAlwaysTrustsItsClock) {
  ScopedOption desktop(opt::x86, 1);
  // No change of the clock is reported in this test; the option alone has to give the answer.
  EXPECT_TRUE(clock_set_from_trusted_source());
}

TEST_F(SystemTimeTest, TheTimeIsPlausibleFromTheFourthOfJanuary2014On) {
  struct Case {
    int64_t wall_us;
    bool plausible;
  };
  // The limit is kept in seconds and the clock counts microseconds. The row one microsecond below
  // it would fail if the time were rounded up to a whole second.
  constexpr int64_t kFirstPlausibleUs = kSyslogClockSetFromSeconds * 1'000'000;
  const Case cases[] = {
      {kFirstPlausibleUs - 1'000'000, false},  // 2014-01-03 23:59:59
      {kFirstPlausibleUs - 1, false},
      {kFirstPlausibleUs, true},
      {0, false},
      {-5'000'000, false},
      {1'700'000'000'000'000, true},
  };
  for (const Case& c : cases) {
    ManualClock clock(0, c.wall_us);
    EXPECT_EQ(clock_now_plausible(clock), c.plausible) << c.wall_us;
  }
}

}  // namespace
