// The kRotor insecticide record as a planting step reads it: which rows
// apply and at what rate, from the meters' active bits and the rows'
// commanded rates.
#include "dataproc/monitors/krotor/krotor_insecticide_applied.h"

#include <gtest/gtest.h>

#include <limits>

namespace krotor_insecticide_applied_test {
namespace {

TEST(KRotorInsecticideAppliedTest, ARowAppliesWhileItsMeterIsActiveAndItsRateIsAboveZero) {
  struct Case {
    const char* name;
    uint8_t flags;
    float target;
    float rate;
    float applying;
  };
  constexpr uint8_t kActive = kInsecticideMeterPresent | kInsecticideMeterActive;
  const Case cases[] = {
      {"active meter with a rate", kActive, 2.5f, 2.5f, 1.0f},
      {"present but lost", kInsecticideMeterPresent, 2.5f, 2.5f, 0.0f},
      {"no meter", 0, 2.5f, 2.5f, 0.0f},
      {"active with no rate", kActive, 0.0f, 0.0f, 0.0f},
      {"negative rate", kActive, -1.0f, 0.0f, 0.0f},
      {"not a number", kActive, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
      {"infinite rate", kActive, std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KRotorInsecticideStatus status{};
    status.rows[53].flags = c.flags;
    status.rows[53].vr_target = c.target;
    std::array<InsecticideRowStatus, kProductRows> rows;
    rows.fill({9.0f, 9.0f});
    krotor_insecticide_applied_rows(status, rows);
    EXPECT_EQ(rows[53].rate, c.rate);
    EXPECT_EQ(rows[53].applying, c.applying);
    EXPECT_EQ(rows[0].applying, 0.0f) << "every row is written";
    EXPECT_EQ(rows[0].rate, 0.0f);
  }
}

}  // namespace
}  // namespace krotor_insecticide_applied_test
