// The Kalvorn setup names, the row test of a row selection and the list of
// a mask's set rows.
#include "gui/planter_setup/advanced/kalvorn_setup_names.h"

#include <gtest/gtest.h>

#include <string>

namespace Gui {
namespace {

std::string name_of(const std::map<int32_t, TextSpec>& names, int32_t value) {
  return kalvorn_mode_name(names, value).untranslated();
}

TEST(KalvornSetupNamesTest, EachModeHasItsNameAndAnyOtherValueIsUnknown) {
  EXPECT_EQ(name_of(kalvorn_response_mode_names, 0), "Normal");
  EXPECT_EQ(name_of(kalvorn_response_mode_names, 1), "Relaxed");
  EXPECT_EQ(name_of(kalvorn_response_mode_names, 2), "Unknown");
  const char* const row_modes[] = {"Row By Row", "Planter Wide", "Section", "Manual", "Disabled", "Unknown"};
  for (int32_t value = 0; value <= 5; ++value)
    EXPECT_EQ(name_of(kalvorn_row_control_mode_names, value), row_modes[value]);
  EXPECT_EQ(name_of(kalvorn_row_control_mode_names, -1), "Unknown");
}

TEST(KalvornSetupNamesTest, ARowBitMatchesItsSelectingValueUnlessExcluded) {
  struct Case {
    RowSelection selection;
    int index;
    bool matches;
  };
  const uint64_t top = uint64_t{1} << 63;
  const Case cases[] = {
      {{0b101, 1, 0}, 0, true},          {{0b101, 1, 0}, 1, false},         {{0b101, 0, 0}, 1, true},
      {{0b101, 0, 0}, 2, false},         {{0b101, 1, 1}, 0, false},         {{0b101, 0, 1}, 1, false},
      {{top, 1, 0}, 63, true},           {{~uint64_t{0}, 1, 0}, 64, false}, {{0, 0, 0}, 64, true},
      {{~uint64_t{0}, 1, 0}, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selection.mask << " value " << c.selection.selecting_value << " exclude "
                                    << c.selection.exclude << " bit " << c.index);
    EXPECT_EQ(row_bit_matches(c.selection, c.index), c.matches);
  }
}

TEST(KalvornSetupNamesTest, TheSetRowsOfAMaskFoldIntoRuns) {
  struct Case {
    int rows;
    uint64_t mask;
    const char* text;
    int32_t listed;
  };
  const Case cases[] = {
      {8, 0b11010111, "1-3, 5, 7-8", 6},
      {8, 0b111010111, "1-3, 5, 7-8", 6},  // bit 8 lies beyond 8 rows
      {8, 0, "", 0},
      {3, 0b11000, "", 0},
      {1, 1, "1", 1},
      {6, 0b101010, "2, 4, 6", 3},
      {64, ~uint64_t{0}, "1-64", 64},
      {70, uint64_t{1} << 63, "64", 1},
      {-2, 1, "", 0},
  };
  GString* text = g_string_new("left over");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_set_rows(text, c.rows, c.mask), c.listed);
    EXPECT_STREQ(text->str, c.text);
  }
  g_string_free(text, TRUE);
  EXPECT_EQ(format_set_rows(nullptr, 8, 1), 0);
}

}  // namespace
}  // namespace Gui
