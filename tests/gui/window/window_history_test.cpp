// The screen the main window shows and the history of those before it.
#include "gui/window/window_history.h"

#include <gtest/gtest.h>

namespace {

// Exercises WindowHistory alone, without a display: a show records the screen being left, not the
// new one, and only when its flag asks; an id outside 0 to 201 changes nothing.
TEST(WindowHistoryTest, RemembersTheCurrentScreenOnlyWhenAsked) {
  WindowHistory windows;
  EXPECT_TRUE(windows.show({157, 9999, 588, -1}, true));
  EXPECT_TRUE(windows.show({40, 0, 0, -1}, false));
  EXPECT_EQ(windows.current(), (ShownWindow{40, 0, 0, -1}));
  ASSERT_EQ(windows.history().size(), 1u);
  EXPECT_EQ(windows.history().front(), ShownWindow{});
}

TEST(WindowHistoryTest, RefusesWindowIdsOutsideTheRegistry) {
  struct Case {
    int32_t window;
    bool shown;
  };
  const Case cases[] = {{-1, false}, {0, true}, {201, true}, {202, false}};
  for (const Case& c : cases) {
    WindowHistory windows;
    EXPECT_EQ(windows.show({c.window, 1, 2, 3}, true), c.shown) << c.window;
    EXPECT_EQ(windows.current().window, c.shown ? c.window : 0) << c.window;
    EXPECT_EQ(windows.history().size(), c.shown ? 1u : 0u) << c.window;
  }
}

TEST(WindowHistoryTest, KeepsTheNewestThousandScreens) {
  WindowHistory windows;
  // The shows record the start screen and then 1 to 1001, while 1002 is still current. Of these
  // 1002 entries two have to go, which leaves 2 to 1001.
  for (int32_t i = 1; i <= 1002; ++i) windows.show({i % 200, i, 0, 0}, true);
  ASSERT_EQ(windows.history().size(), WindowHistory::kMaxHistory);
  EXPECT_EQ(windows.history().front().param1, 2);  // the start screen and the first were dropped
  EXPECT_EQ(windows.history().back().param1, 1001);
}

}  // namespace
