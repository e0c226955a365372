// The health-check card table, the time each card reads and the age rule.
#include "config/health_checks/health_check_cards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PlanterConfig.pb.h"

namespace veltrin::config {
namespace {

using Stamps = PlanterConfig_HealthCheckTimestamps;

TEST(HealthCheckCardsTest, TableHoldsEveryCardOnceInOrderAndEveryStampOnce) {
  const auto table = health_check_card_table();
  ASSERT_EQ(table.size(), 10u);
  std::vector<HealthCheckStamp> stamps;
  for (std::size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(i);
    // Each row stands at the index equal to its enum value, so a card can serve as an index into
    // the table.
    EXPECT_EQ(table[i].card, static_cast<HealthCheckCard>(i));
    EXPECT_FALSE(table[i].stamps.empty());
    for (const HealthCheckStamp stamp : table[i].stamps) {
      // The list runs on over all rows, so this finds a stamp repeated within a card as well as
      // one shared by two cards.
      EXPECT_EQ(std::count(stamps.begin(), stamps.end(), stamp), 0);
      stamps.push_back(stamp);
    }
  }
  // Every field of the timestamps message belongs to one card.
  EXPECT_EQ(static_cast<int>(stamps.size()), Stamps::descriptor()->field_count());
}

// The values differ from each other, so reading a wrong field shows. kRotor has 300 and 200 and
// gives 200; Kalvorn has 500, 450, 470 and 440 and gives 440.
TEST(HealthCheckCardsTest, EachCardReadsTheOldestOfItsFields) {
  Stamps times;
  times.set_lintrel(101);
  times.set_krotor(300);
  times.set_krotor_noload(200);
  times.set_vellox(103);
  times.set_system(104);
  times.set_kalvorn(500);
  times.set_kalvorn_applied_force(450);
  times.set_kalvorn_advanced(470);
  times.set_kalvorn_airpurge(440);
  times.set_nimbrel(106);
  times.set_gps(107);
  times.set_gyro(108);
  times.set_krotor_insecticide(113);
  times.set_kdose(114);
  const struct {
    HealthCheckCard card;
    uint32_t time;
  } cases[] = {
      {HealthCheckCard::kLintrel, 101}, {HealthCheckCard::kKRotor, 200},  {HealthCheckCard::kVellox, 103},
      {HealthCheckCard::kSystem, 104},  {HealthCheckCard::kKalvorn, 440}, {HealthCheckCard::kNimbrel, 106},
      {HealthCheckCard::kGps, 107},     {HealthCheckCard::kGyro, 108},    {HealthCheckCard::kInsecticide, 113},
      {HealthCheckCard::kKDose, 114},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.card));
    EXPECT_EQ(health_check_card_time(times, c.card), c.time);
  }
  times.set_kalvorn_advanced(1);
  EXPECT_EQ(health_check_card_time(times, HealthCheckCard::kKalvorn), 1u);
}

TEST(HealthCheckCardsTest, ACardIsMarkedFromItsMaximumAgeOnAndWhenNeverRun) {
  constexpr int64_t kNow = 1500000000;
  // The limit is inclusive: an age of 21023999 seconds is not marked, 21024000 is. A time of 0
  // stands for never run. The last row lies so far ahead of kNow that an age taken in 32 unsigned
  // bits would wrap to 1500000001 and mark the card.
  const struct {
    uint32_t time;
    bool marked;
  } cases[] = {
      {0, true},
      {static_cast<uint32_t>(kNow - 21023999), false},
      {static_cast<uint32_t>(kNow - 21024000), true},
      {static_cast<uint32_t>(kNow - 21024001), true},
      {static_cast<uint32_t>(kNow), false},
      {static_cast<uint32_t>(kNow + 86400), false},  // in the future
      {0xFFFFFFFFu, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(health_check_card_marked(c.time, kNow), c.marked);
  }
  // A recent kRotor test with load does not cover the one without.
  Stamps times;
  // krotor_noload is still unset and reads 0, the older of the two, so the card stays marked until
  // that test has a time too.
  times.set_krotor(static_cast<uint32_t>(kNow - 60));
  EXPECT_TRUE(health_check_card_marked(health_check_card_time(times, HealthCheckCard::kKRotor), kNow));
  times.set_krotor_noload(static_cast<uint32_t>(kNow - 60));
  EXPECT_FALSE(health_check_card_marked(health_check_card_time(times, HealthCheckCard::kKRotor), kNow));
}

}  // namespace
}  // namespace veltrin::config
