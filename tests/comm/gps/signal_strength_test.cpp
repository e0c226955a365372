// Signal bars of a fix from fix quality, satellites, HDOP and GGA rate.
#include <gtest/gtest.h>

#include "comm/gps/signal_strength.h"

TEST(GpsSignalStrengthTest, FollowsQualityHdopAndRate) {
  struct Case {
    uint32_t quality;
    uint32_t satellites;
    double hdop;
    uint32_t rate;
    uint32_t bars;
  };
  const Case cases[] = {
      {0, 9, 1.0, 5, 0},    // no fix
      {6, 9, 1.0, 5, 0},    // estimated fix: above 5
      {5, 9, 1.0, 5, 12},   // RTK float still counts
      {1, 9, -1.0, 5, 9},   // HDOP not known: the satellite count
      {1, 9, 1.0, 0, 9},    // no measured rate: the satellite count
      {1, 15, -1.0, 5, 12}, // ... on the bar scale
      {1, 9, 0.5, 5, 12},   // HDOP below 1 counts as 1
      {1, 9, 2.0, 5, 10},
      {1, 9, 6.7, 5, 1},
      {1, 9, 7.0, 5, 0},
      {1, 9, 50.0, 5, 0},   // far below the scale
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "quality " << c.quality << " hdop " << c.hdop << " rate " << c.rate);
    EXPECT_EQ(gps_signal_strength(c.quality, c.satellites, c.hdop, c.rate), c.bars);
  }
}
