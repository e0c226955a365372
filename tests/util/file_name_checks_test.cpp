/*
 * Runs is_plain_file_name at its default length limit over one table of names that must pass or be
 * refused.
 */
#include "util/file_name_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FileNameCase {
  std::string name;
  bool plain;
};

TEST(FileNameChecksTest, RefusesEveryNameThatCouldLeaveItsFolder) {
  // Two dots inside a longer name pass here, and ".." alone is refused. Both kinds of slash are
  // refused, as are control bytes, including a NUL that the explicit length 5 keeps in the string.
  const FileNameCase cases[] = {
      {"North 40", true},
      {"field..two", true},
      {".hidden", true},
      {std::string(kMaxPlainFileNameLength, 'a'), true},
      {"", false},
      {".", false},
      {"..", false},
      {"../etc", false},
      {"a/b", false},
      {"/abs", false},
      {"a\\b", false},
      {"tab\there", false},
      {"line\nbreak", false},
      {std::string("nul\0x", 5), false},
      {"del\x7f", false},
      {std::string(kMaxPlainFileNameLength + 1, 'a'), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_plain_file_name(c.name), c.plain);
  }
}

}  // namespace
