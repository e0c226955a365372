/*
 * Runs is_plain_file_name over accepted and refused names, first with the default length limit and
 * then with a limit of 16 passed in.
 */
#include "util/file_name_check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameCheckTest, AcceptsPlainNamesOnly) {
  struct Case {
    std::string name;
    bool plain;
  };
  // Two dots in a row are refused anywhere in a name, a single leading dot is not. Bytes above
  // 0x7f pass, so UTF-8 names do too. The explicit length 5 keeps the NUL and the byte after it in
  // the string.
  const Case cases[] = {
      {"field_summary2017_1.dat", true},
      {"A1B2C3D4-0000-4000-8000-000000000000", true},
      {".hidden", true},
      {"North 40 (east)", true},
      {std::string(kMaxPlainFileNameLength, 'x'), true},
      {std::string(kMaxPlainFileNameLength + 1, 'x'), false},
      {"", false},
      {".", false},
      {"..", false},
      {"a..b", false},
      {"../etc", false},
      {"/etc/passwd", false},
      {"sub/name", false},
      {"sub\\name", false},
      {"tab\there", false},
      {std::string("nul\0x", 5), false},
      {"line\n", false},
      {"del\x7f", false},
      {"caf\xc3\xa9", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_plain_file_name(c.name), c.plain);
  }
}

TEST(FileNameCheckTest, AShorterLimitHolds) {
  // The literal is split because the 'd' would otherwise be read as part of the hex escape.
  EXPECT_TRUE(is_plain_file_name("Feld S\xc3\xbc" "d-2", 16));
  EXPECT_TRUE(is_plain_file_name(std::string(16, 'x'), 16));
  EXPECT_FALSE(is_plain_file_name(std::string(17, 'x'), 16));
}

}  // namespace
