// A press for the simulated headlands screen: judged at once when the
// field's record is there, held until it comes otherwise, judged once, and
// dropped when the window changed meanwhile.
#include "gui/shared/setup_data/headlands_entry.h"

#include <gtest/gtest.h>

#include "gui/navigation/current_window.h"

namespace Gui::test {
namespace {

using Verdict = HeadlandsEntry::Verdict;

TEST(HeadlandsEntryTest, APressIsJudgedOnceTheFieldsRecordIsThere) {
  struct Case {
    const char* name;
    bool record_at_press;
    bool window_switch;
    bool has_boundary;
    Verdict at_press;
    Verdict with_record;
  };
  const Case cases[] = {
      {"record there, boundary", true, false, true, Verdict::kOpen, Verdict::kWait},
      {"record there, no boundary", true, false, false, Verdict::kNoBoundary, Verdict::kWait},
      {"held, boundary", false, false, true, Verdict::kWait, Verdict::kOpen},
      {"held, no boundary", false, false, false, Verdict::kWait, Verdict::kNoBoundary},
      {"held, window switched", false, true, true, Verdict::kWait, Verdict::kWait},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlandsEntry entry;
    EXPECT_EQ(entry.settle(true, c.has_boundary), Verdict::kWait);  // nothing pressed
    EXPECT_EQ(entry.press(c.record_at_press, c.has_boundary), c.at_press);
    EXPECT_EQ(entry.settle(false, c.has_boundary), Verdict::kWait);
    // Showing the same window again is another visit.
    if (c.window_switch) set_current_window(get_current_window());
    EXPECT_EQ(entry.settle(true, c.has_boundary), c.with_record);
    EXPECT_EQ(entry.settle(true, c.has_boundary), Verdict::kWait);
  }
}

}  // namespace
}  // namespace Gui::test
