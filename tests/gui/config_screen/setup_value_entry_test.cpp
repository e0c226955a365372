// The setup screens' shared offsets: shown in inches or centimetres, read
// back into the stored feet.
#include "gui/config_screen/setup_value_entry.h"

#include <gtest/gtest.h>

namespace Gui {
namespace {

struct OffsetCase {
  double feet;
  bool metric;
  double shown;
};

TEST(SetupValueEntryTest, OffsetsShowInInchesOrCentimetresAndReadBackAsFeet) {
  const OffsetCase cases[] = {
      {1.0, false, 12.0}, {-2.5, false, -30.0}, {0.0, false, 0.0},
      {1.0, true, 30.48}, {-0.5, true, -15.24}, {0.0, true, 0.0},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.feet << (c.metric ? " metric" : " english"));
    EXPECT_DOUBLE_EQ(shown_offset(c.feet, c.metric), c.shown);
    EXPECT_DOUBLE_EQ(stored_offset_feet(c.shown, c.metric), c.feet);
  }
}

}  // namespace
}  // namespace Gui
