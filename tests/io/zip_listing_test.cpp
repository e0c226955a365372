// The listing check on listings as the tool prints them and on damaged
// ones: lines cut, counts that differ, modes of links, unsafe names.
#include "io/zip_listing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace veltrin::io {
namespace {

// A line feed ends a line and does not open a new one, so "a\n" gives one entry, while the empty
// line inside "a\n\nb" is kept as an entry of its own. Keeping it matters because names and modes
// are later matched by their count.
TEST(ZipListingTest, OutputLinesKeepALastLineWithoutALineFeed) {
  EXPECT_EQ(output_lines(""), std::vector<std::string>{});
  EXPECT_EQ(output_lines("a\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(output_lines("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
}

// Names and modes are paired by position: in the link row the second mode starts with l, so the
// second name is refused. The name printed in a mode line need not match, as the backslash row
// shows. When the counts differ no single entry is to blame, and "(listing)" is reported in place
// of a name.
TEST(ZipListingTest, OnlyPlainFilesAndFoldersWithSafeNamesPass) {
  const struct {
    const char* what;
    std::string names;
    std::string modes;
    bool safe;
    std::string refused;
  } cases[] = {
      {"a file and a folder", "rx/\nrx/a.shp\n",
       "drwxr-xr-x  3.0 unx        0 bx stor rx/\n-rw-r--r--  3.0 unx      100 tx defN rx/a.shp\n", true, ""},
      {"nothing", "", "", true, ""},
      {"a link", "a\nlink\n", "-rw-r--r-- a\nlrwxrwxrwx link\n", false, "link"},
      {"an empty mode line", "a\n", "\n", false, "a"},
      {"a step up", "../a\n", "-rw-r--r-- ../a\n", false, "../a"},
      {"a step up with backslashes", "x\\..\\a\n", "-rw-r--r-- x\n", false, "x\\..\\a"},
      {"an absolute name", "/etc/a\n", "-rw-r--r-- /etc/a\n", false, "/etc/a"},
      {"a control character", "a\tb\n", "-rw-r--r-- a\n", false, "a\tb"},
      {"an empty name", "\nb\n", "-rw-r--r--\n-rw-r--r--\n", false, ""},
      {"one mode line short", "a\nb\n", "-rw-r--r-- a\n", false, "(listing)"},
      {"one mode line more", "a\n", "-rw-r--r-- a\n-rw-r--r-- b\n", false, "(listing)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The start value tells an untouched output from a refused empty name, which is reported as
    // "". A listing that passes must leave the string as it was.
    std::string refused = "unset";
    EXPECT_EQ(listing_is_safe(output_lines(c.names), output_lines(c.modes), &refused), c.safe);
    EXPECT_EQ(refused, c.safe ? "unset" : c.refused);
  }
}

// Fields count from zero and are split by runs of spaces or tabs, with leading ones skipped: in
// the row that starts with a tab, field 2 is the "0" before the name. The largest 64-bit value is
// accepted and one more gives no size, as do a sign, a trailing letter and a missing field.
TEST(ZipListingTest, ListedSizesAreWholeDecimalFieldsThatFit) {
  const struct {
    const char* line;
    std::size_t field;
    std::optional<uint64_t> size;
  } cases[] = {
      {"-rw-r--r--  3.0 unx     1234 tx defN 23-Jan-01 12:00 a b.txt", 3, 1234},
      {"-rw-r--r-- 0/0 1048576 2024-01-01 12:00 rx/x.shp", 2, 1048576},
      {"\t-rw-r--r--\t0/0\t0 name", 2, 0},
      {"-rw-r--r--  3.0 unx 18446744073709551615 tx", 3, UINT64_MAX},
      {"-rw-r--r--  3.0 unx 18446744073709551616 tx", 3, std::nullopt},
      {"-rw-r--r--  3.0 unx -1 tx", 3, std::nullopt},
      {"-rw-r--r--  3.0 unx 12k tx", 3, std::nullopt},
      {"-rw-r--r--  3.0 unx", 3, std::nullopt},
      {"-rw-r--r--  3.0 unx   ", 3, std::nullopt},
      {"", 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(listed_size(c.line, c.field), c.size);
  }
}

}  // namespace
}  // namespace veltrin::io
