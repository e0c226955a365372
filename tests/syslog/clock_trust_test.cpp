// Trust in the system clock: the sources whose time counts, the desktop
// option, and the plausibility of the current time.
#include "syslog/clock_trust.h"

#include <gtest/gtest.h>

#include "options/options.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"

namespace {

// Each case starts untrusted and applies one time. The operator's later change must alter nothing:
// trust once gained stays, and an operator's time never brings it.
TEST(ClockTrustTest, OnlyATimeFromTheReceiverOrTheCompanionIsTrustedAndStaysSo) {
  // The desktop option gives trust by itself, as the next test shows, so it has to be off here.
  const ScopedOption desktop(opt::x86, 0);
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
    ClockTrust trust;
    EXPECT_FALSE(trust.set_from_trusted_source());
    trust.time_applied(c.from_gps, c.from_companion);
    EXPECT_EQ(trust.set_from_trusted_source(), c.trusted);
    trust.time_applied(false, false);  // the operator sets the date later
    EXPECT_EQ(trust.set_from_trusted_source(), c.trusted);
  }
}

TEST(ClockTrustTest, ADesktopAlwaysTrustsItsClock) {
  const ScopedOption desktop(opt::x86, 1);
  // No time is applied: the option alone is enough.
  ClockTrust trust;
  EXPECT_TRUE(trust.set_from_trusted_source());
}

TEST(ClockTrustTest, TheTimeIsPlausibleFromTheFourthOfJanuary2014On) {
  struct Case {
    int64_t wall_us;
    bool plausible;
  };
  // 1,388,793,600 seconds after 1970 is 2014-01-04 00:00:00 UTC, here in microseconds.
  constexpr int64_t kFirstPlausibleUs = 1'388'793'600'000'000;
  // The limit itself counts as plausible and one microsecond less does not; zero and times before
  // 1970 are refused as well.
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
