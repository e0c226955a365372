// The rows of a swath section: runs folded, only rows within both the
// planter's row count and the row list.
#include "gui/sections/core/section_rows_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Gui {
namespace {

// Runs format_section_rows over a table of row-to-section lists, checking both the returned number
// of rows and the text left in the buffer. One buffer serves all the cases, so they also show that
// a call replaces the text it finds.
TEST(FormatSectionRowsTest, Cases) {
  struct Case {
    const char* what;
    std::vector<int32_t> row_sections;
    uint32_t num_rows;
    int32_t section;
    const char* text;
    int32_t rows;
  };
  const Case cases[] = {
      {"runs", {2, 2, 2, 2, 0, 0, 2, 1, 2, 2}, 10, 2, "1-4, 7, 9-10", 7},
      {"single rows", {0, 1, 0, 1}, 4, 1, "2, 4", 2},
      {"one row", {3, 1, 1}, 3, 3, "1", 1},
      {"none", {0, 0, 0}, 3, 1, "", 0},
      {"no row list", {}, 16, 0, "", 0},
      {"list shorter than the rows", {1, 1, 0}, 16, 1, "1-2", 2},
      {"rows fewer than the list", {1, 1, 1, 1, 1, 1}, 3, 1, "1-3", 3},
      {"run cut by the row count", {0, 1, 1, 1}, 3, 1, "2-3", 2},
      {"no rows", {1, 1}, 0, 1, "", 0},
      {"unassigned rows", {-1, 0, -1}, 3, -1, "1, 3", 2},
  };
  // The first case fails if the text is appended. Later cases start with the previous case's text,
  // so those expecting an empty string prove that it is cleared.
  GString* out = g_string_new("earlier");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(format_section_rows(out, c.row_sections, c.num_rows, c.section), c.rows);
    EXPECT_EQ(std::string(out->str), c.text);
  }
  g_string_free(out, TRUE);
}

// Both rows belong to section 0, yet the count is 0 because there is no buffer.
TEST(FormatSectionRowsTest, NoBufferWritesNothing) {
  const std::vector<int32_t> row_sections = {0, 0};
  EXPECT_EQ(format_section_rows(nullptr, row_sections, 2, 0), 0);
}

}  // namespace
}  // namespace Gui
