// The device status list area: its rectangle, inside the content area of
// the standard frame (1, 51, 538 by 428).
#include "gui/diagnostics/diag_tab/device_status_list_area.h"

#include <gtest/gtest.h>

#include "gui/widgets/rect.h"

namespace Gui::test {
namespace {

TEST(DeviceStatusListAreaTest, TheListFillsTheContentAreaBelowTheTitle) {
  constexpr Rect content{1, 51, 538, 428};
  EXPECT_EQ(kDeviceStatusListArea, (Rect{4, 54, 532, 422}));
  EXPECT_GE(kDeviceStatusListArea.x, content.x);
  EXPECT_GE(kDeviceStatusListArea.y, content.y);
  EXPECT_LE(kDeviceStatusListArea.x + kDeviceStatusListArea.w, content.x + content.w);
  EXPECT_LE(kDeviceStatusListArea.y + kDeviceStatusListArea.h, content.y + content.h);
}

}  // namespace
}  // namespace Gui::test
