// The component index: building it for an SRM, tank and product, decoding
// its parts, and matching two of them.
#include "syslog/component_index.h"

#include <gtest/gtest.h>

#include <memory>

#include "PlanterConfig.pb.h"

namespace {

using veltrin::config::ConfigRef;
using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_Planter;

// The drive system is the only field set, as it is the one these cases vary.
ConfigRef config_with_drive(PlanterConfig_Planter::DriveSystem drive) {
  auto config = std::make_shared<PlanterConfig>();
  config->mutable_planter()->set_drive_system(drive);
  return ConfigRef(config, nullptr);
}

// The shift binds tighter than the or: row 2 gives the flag with 0x200. Rows count from 0.
constexpr uint32_t row_bits(uint32_t row) { return kComponentHasRow | row << 8; }

// SRM 1 to 54 stand for rows 0 to 53, so 54 gives row 53 while 55 and 255 carry no row; SRM 0 has
// the kComponentPdm flag instead. Tank 2 is stored as 2 << 16 and product 1 as 1 << 19. A tank of
// 3 or a product of 2 is out of range and leaves no trace in the word, just as -1 does. The
// two-tank flag appears with the KSORT drive, not with KROTOR, even when a tank is given.
TEST(ComponentIndexTest, EventCodeFlags) {
  const ConfigRef plain = config_with_drive(PlanterConfig_Planter::DRIVE_SYSTEM_KROTOR);
  const ConfigRef two_tanks = config_with_drive(PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
  struct Case {
    const ConfigRef* config;
    uint8_t srm;
    int32_t tank;
    int32_t product;
    uint32_t word;
  };
  const Case cases[] = {
      {&plain, 0, -1, -1, kComponentHasSrm | kComponentPdm},
      {&plain, 1, -1, -1, kComponentHasSrm | 1 | row_bits(0)},
      {&plain, 54, -1, -1, kComponentHasSrm | 54 | row_bits(53)},
      {&plain, 55, -1, -1, kComponentHasSrm | 55},
      {&plain, 255, -1, -1, kComponentHasSrm | 255},
      {&plain, 3, 2, -1, kComponentHasSrm | 3 | row_bits(2) | kComponentHasTank | 2u << 16},
      {&plain, 3, 3, 2, kComponentHasSrm | 3 | row_bits(2)},
      {&plain, 3, -1, 1, kComponentHasSrm | 3 | row_bits(2) | kComponentHasProduct | 1u << 19},
      {&two_tanks, 3, 0, 0,
       kComponentHasSrm | 3 | row_bits(2) | kComponentHasTank | kComponentTwoTankDrive | kComponentHasProduct},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "SRM " << int{c.srm} << " tank " << c.tank << " product " << c.product);
    EXPECT_EQ(static_cast<uint32_t>(syslog_event_code_flags(*c.config, c.srm, c.tank, c.product)), c.word);
  }
}

// A part's bits count only with its flag, because 0 is a valid row, tank and product and could not
// mean "none".
TEST(ComponentIndexTest, PartsAreMinusOneWithoutTheirFlag) {
  const auto word = static_cast<int32_t>(kComponentHasSrm | 7 | row_bits(6) | kComponentHasTank | 1u << 16 |
                                         kComponentHasProduct | 1u << 19);
  EXPECT_EQ(syslog_component_srm(word), 7);
  EXPECT_EQ(syslog_component_row(word), 6);
  EXPECT_EQ(syslog_component_tank(word), 1);
  EXPECT_EQ(syslog_component_product(word), 1);
  // 0xFFFF fills the SRM and row bits completely, yet without flags every part still reads -1.
  for (int32_t plain : {0, 5, 53, 0xFFFF}) {
    EXPECT_EQ(syslog_component_srm(plain), -1);
    EXPECT_EQ(syslog_component_row(plain), -1);
    EXPECT_EQ(syslog_component_tank(plain), -1);
    EXPECT_EQ(syslog_component_product(plain), -1);
  }
}

// Words without flags match only when equal. With flags, both words need the same flags and the
// same value in each flagged part: a row with an SRM does not match the same row without one.
TEST(ComponentIndexTest, Matching) {
  const auto at_row = [](uint32_t row, uint32_t more) { return static_cast<int32_t>(row_bits(row) | more); };
  struct Case {
    int32_t a;
    int32_t b;
    bool matches;
  };
  // -1 has every flag bit set, yet it has to match itself and not a plain 5.
  const Case cases[] = {
      {-1, -1, true},
      {-1, 5, false},
      {5, -1, false},
      {5, 5, true},
      {5, 6, false},
      {at_row(4, 0), at_row(4, 0), true},
      {at_row(4, 0), at_row(5, 0), false},
      {at_row(4, kComponentHasSrm | 5), at_row(4, 0), false},
      {at_row(4, kComponentHasSrm | 5), at_row(4, kComponentHasSrm | 5), true},
      {at_row(4, kComponentHasSrm | 5), at_row(4, kComponentHasSrm | 6), false},
      // Unflagged bits do not count once a flag is set.
      {at_row(4, 0x3), at_row(4, 0), true},
      {static_cast<int32_t>(kComponentPdm | kComponentHasSrm), static_cast<int32_t>(kComponentPdm | kComponentHasSrm),
       true},
      {static_cast<int32_t>(kComponentPdm | kComponentHasSrm), static_cast<int32_t>(kComponentHasSrm), false},
      {at_row(1, kComponentHasTank), at_row(1, kComponentHasTank | 1u << 16), false},
      {at_row(1, kComponentHasProduct | 1u << 19), at_row(1, kComponentHasProduct | 1u << 19), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.a << " and " << c.b);
    EXPECT_EQ(syslog_component_index_matches(c.a, c.b), c.matches);
    // The order of the two words must not matter, so each pair is also tried swapped.
    EXPECT_EQ(syslog_component_index_matches(c.b, c.a), c.matches);
  }
}

}  // namespace
