// The gyro and accelerometer test screen's detail level: shown from the
// fifth press of its down arrow on.
#include "gui/diagnostics/gyro_accelerometer_test_screen.h"

#include <gtest/gtest.h>

#include "support/test_display.h"

namespace Gui {
namespace {

constexpr int32_t kGyroAccelerometerTestWindow = 153;

TEST(GyroAccelerometerTestScreenTest, DetailsAreShownFromTheFifthDownArrowPressOn) {
  ASSERT_TRUE(init_test_display());
  const struct {
    int presses;
    bool shown;
  } cases[] = {{0, false}, {1, false}, {4, false}, {5, true}, {9, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.presses);
    GyroAccelerometerTestScreen screen(kGyroAccelerometerTestWindow);
    for (int i = 0; i < c.presses; ++i) screen.down_arrow_pressed();
    EXPECT_EQ(screen.details_shown(), c.shown);
  }
}

}  // namespace
}  // namespace Gui
