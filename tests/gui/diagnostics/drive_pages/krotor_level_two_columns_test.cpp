// The column plan of the kRotor level-two screens: column counts, the
// logical column behind each visible one, the tank of each sub-line, the
// headers and the fitting of a Tank text.
#include "gui/diagnostics/drive_pages/krotor_level_two_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Gui {
namespace {

TEST(KRotorLevelTwoColumnsTest, EachScreenShowsItsColumnsInOrder) {
  struct Case {
    const char* name;
    KRotorScreenShape shape;
    std::vector<int> logical;  // of each visible column
  };
  // The shape gives insecticide, the status option and the number of tanks. Logical column 1, the
  // tank, drops out with one tank, column 5 drops out for insecticide, and column 9 appears for
  // insecticide with the option set.
  const Case cases[] = {
      {"two tanks", {false, false, 2}, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"one tank", {false, false, 1}, {0, 2, 3, 4, 5, 6, 7, 8}},
      {"one tank, option ignored", {false, true, 1}, {0, 2, 3, 4, 5, 6, 7, 8}},
      {"insecticide", {true, false, 1}, {0, 2, 3, 4, 6, 7, 8}},
      {"insecticide with status", {true, true, 1}, {0, 2, 3, 4, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = krotor_column_count(c.shape);
    // Has to stop the test on a mismatch, as the loop below would otherwise index past the end of
    // the expected list.
    ASSERT_EQ(count, static_cast<int>(c.logical.size()));
    for (int v = 0; v < count; ++v)
      EXPECT_EQ(krotor_logical_column(c.shape, v), c.logical[static_cast<std::size_t>(v)]);
    EXPECT_EQ(krotor_logical_column(c.shape, count), kKRotorLogicalColumns) << "past the last column";
    EXPECT_EQ(krotor_logical_column(c.shape, -1), kKRotorLogicalColumns);
  }
}

TEST(KRotorLevelTwoColumnsTest, TheUpperSubLineOfTwoIsTankOne) {
  const KRotorScreenShape two{false, false, 2};
  const KRotorScreenShape one{false, false, 1};
  const KRotorScreenShape insecticide{true, false, 1};
  EXPECT_EQ(krotor_tank_of_sub_line(two, 0), 1);
  EXPECT_EQ(krotor_tank_of_sub_line(two, 1), 0);
  EXPECT_EQ(krotor_tank_of_sub_line(two, 2), -1);
  EXPECT_EQ(krotor_tank_of_sub_line(one, 0), 0);
  EXPECT_EQ(krotor_tank_of_sub_line(one, 1), -1);
  EXPECT_EQ(krotor_tank_of_sub_line(insecticide, 0), kKRotorInsecticideTank);
  EXPECT_EQ(krotor_tank_of_sub_line(insecticide, -1), -1);
}

TEST(KRotorLevelTwoColumnsTest, HeadersFollowTheScreenAndTheUnits) {
  const KRotorScreenShape seed{false, false, 2};
  const KRotorScreenShape insecticide{true, true, 1};
  EXPECT_EQ(krotor_column_header(seed, 0, true), "Pop\nActual");
  EXPECT_EQ(krotor_column_header(seed, 2, false), "Pop\n Cmd ");
  EXPECT_EQ(krotor_column_header(insecticide, 0, true), "kg/ha\nActual");
  EXPECT_EQ(krotor_column_header(insecticide, 0, false), "lb/ac\nActual");
  EXPECT_EQ(krotor_column_header(insecticide, 2, false), "lb/ac\n Cmd ");
  EXPECT_EQ(krotor_column_header(seed, 1, false), "Tank");
  EXPECT_EQ(krotor_column_header(seed, 6, false), "Supply\nVolts");
  // The header is asked for by logical column. On this screen the status is visible column 7 but
  // logical column 9.
  EXPECT_EQ(krotor_column_header(insecticide, 9, false), "Status");
  EXPECT_EQ(krotor_column_header(seed, 10, false), "?");
}

TEST(KRotorLevelTwoColumnsTest, TankTextsAreCentredInSixOrCutToEight) {
  // Up to six letters are padded, with the odd space on the right: "Abc" leaves three, one before
  // and two after. Seven and eight stay as they are. The accented text keeps eight letters, which
  // take eleven bytes. Its literal is split before "coce" because a hex escape would take the
  // following c as another digit.
  const std::pair<std::string, std::string> cases[] = {
      {"Seed", " Seed "},
      {"Abc", " Abc  "},
      {"", "      "},
      {"Orange", "Orange"},
      {"Insects", "Insects"},
      {"DKC62-08RIB", "DKC62-08"},
      {"\xc3\xa9t\xc3\xa9 ma\xc3\xafs pr\xc3\xa9"
       "coce",
       "\xc3\xa9t\xc3\xa9 ma\xc3\xafs"},                                             // eight letters, not bytes
      {"\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7", "\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8"},  // not UTF-8: bytes
  };
  for (const auto& [text, fitted] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(krotor_fit_tank_text(text), fitted);
  }
}

}  // namespace
}  // namespace Gui
