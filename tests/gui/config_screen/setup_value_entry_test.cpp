// The setup screens' shared entry reading: whole finite numbers only, and
// offsets shown in inches or centimetres read back into the stored feet.
#include "gui/config_screen/setup_value_entry.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Gui {
namespace {

struct EnteredCase {
  const char* text;
  bool read;
  double value;
};

TEST(SetupValueEntryTest, OnlyAWholeFiniteNumberIsRead) {
  const EnteredCase cases[] = {
      {"12.5", true, 12.5},   {"-3", true, -3.0},    {"0", true, 0.0},       {".5", true, 0.5},
      {"1e3", true, 1000.0},  {nullptr, false, 7.0}, {"", false, 7.0},       {"abc", false, 7.0},
      {"12abc", false, 7.0},  {"1,5", false, 7.0},   {"inf", false, 7.0},    {"nan", false, 7.0},
      {"1e400", false, 7.0},  {"-", false, 7.0},     {"12.5 ", false, 7.0},
  };
  for (const EnteredCase& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    double value = 7.0;
    EXPECT_EQ(read_entered_number(c.text, &value), c.read);
    EXPECT_DOUBLE_EQ(value, c.value);
  }
}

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

struct CountCase {
  double value;
  bool held;
  uint32_t count;
};

TEST(SetupValueEntryTest, CountsRoundHalfUpAndRefuseWhatNoCountHolds) {
  const CountCase cases[] = {
      {0.0, true, 0},          {2.49, true, 2},        {2.5, true, 3},          {4294967294.4, true, 4294967294u},
      {-0.1, false, 9},        {4294967295.5, false, 9}, {1e20, false, 9},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.value);
    uint32_t count = 9;
    EXPECT_EQ(rounded_count(c.value, &count), c.held);
    EXPECT_EQ(count, c.count);
  }
}

}  // namespace
}  // namespace Gui
