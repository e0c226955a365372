// Deadlines: start, arming, periodic catch-up, one-shot and a zero period.
#include "util/deadline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint64_t kDeadlineSecondUs = 1000000;

struct DeadlineCheck {
  uint64_t now;
  bool due;
  uint64_t next_after;
};

// The deadline is a copy, so the caller's stays as it was. Within one call its state carries from
// row to row, which makes the order of the checks matter.
void expect_deadline_checks(Deadline deadline, const std::vector<DeadlineCheck>& checks) {
  for (const DeadlineCheck& check : checks) {
    SCOPED_TRACE(check.now);
    EXPECT_EQ(deadline_due(&deadline, check.now), check.due);
    EXPECT_EQ(deadline.next, check.next_after);
  }
}

}  // namespace

TEST(DeadlineTest, StartIsDueAtOnceWithOneSecondPeriod) {
  Deadline deadline;
  deadline_start(&deadline, 5 * kDeadlineSecondUs);
  EXPECT_TRUE(deadline.periodic);
  EXPECT_EQ(deadline.period, kDeadlineSecondUs);
  // Starting sets next to the given time, so the first check is due and moves it one period on,
  // from 5 s to 6 s. One microsecond before that it is not due.
  expect_deadline_checks(deadline, {{5 * kDeadlineSecondUs, true, 6 * kDeadlineSecondUs},
                                    {6 * kDeadlineSecondUs - 1, false, 6 * kDeadlineSecondUs}});
}

TEST(DeadlineTest, PeriodicSkipsMissedPeriods) {
  Deadline deadline;
  deadline_start(&deadline, 0);
  deadline_arm(&deadline, 10 * kDeadlineSecondUs, true);
  // Checked 3.5 periods late: due once, then the first period after now.
  expect_deadline_checks(deadline, {{13500000, true, 14 * kDeadlineSecondUs},
                                    {13900000, false, 14 * kDeadlineSecondUs},
                                    {14 * kDeadlineSecondUs, true, 15 * kDeadlineSecondUs}});
}

TEST(DeadlineTest, ArmAddsThePeriodUnlessExact) {
  Deadline deadline;
  deadline_set_period(&deadline, 250);
  deadline_arm(&deadline, 1000, false);
  EXPECT_EQ(deadline.next, 1250u);
  deadline_arm(&deadline, 1000, true);
  EXPECT_EQ(deadline.next, 1000u);
}

TEST(DeadlineTest, OneShotMovesOnByOnePeriod) {
  Deadline deadline;
  deadline.period = 100;
  deadline.next = 1000;
  // Without the periodic flag there is no catch-up: each due check adds a single period. At 1550
  // next goes from 1000 to 1100 and, still overdue, to 1200 on the second check.
  expect_deadline_checks(deadline, {{999, false, 1000}, {1550, true, 1100}, {1550, true, 1200}});
}

TEST(DeadlineTest, ZeroPeriodStaysDueWithoutDividing) {
  Deadline deadline;
  deadline_set_period(&deadline, 0);
  deadline_arm(&deadline, 10, true);
  // With no period to add, next is set to the time of the check, 11 at 11, and the deadline is due
  // again at once.
  expect_deadline_checks(deadline, {{9, false, 10}, {10, true, 10}, {10, true, 10}, {11, true, 11}});
  Deadline one_shot;
  // The period is left at its default here, and the result is that of a zero period: at 12, next
  // becomes 12.
  one_shot.next = 10;
  expect_deadline_checks(one_shot, {{10, true, 10}, {12, true, 12}});
}
