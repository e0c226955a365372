// The checks and copies of configuration texts from files, screens and peers.
#include "util/config_text_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

namespace {

TEST(ConfigTextCheck, AcceptsBoundedPrintableUnquotedText) {
  struct Case {
    const char* text;
    std::size_t max;
    bool ok;
  };
  const Case cases[] = {
      {nullptr, 10, false}, {"", 10, true},       {"abc", 3, true},    {"abcd", 3, false},       {"a\x1f", 10, false},
      {"a\x7f", 10, false}, {"a\x80", 10, false}, {"\"\"", 10, false}, {"\"a\"", 10, false},     {"\"", 10, true},
      {"a\"", 10, true},    {"\"a", 10, true},    {"a b~", 10, true},  {"tab\there", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(is_checked_config_text(c.text, c.max), c.ok);
    std::string target = "before";
    EXPECT_EQ(check_config_text(&target, c.text, c.max), c.ok);
    EXPECT_EQ(target, c.ok ? std::string(c.text) : std::string("before"));
  }
  EXPECT_FALSE(check_config_text(nullptr, "abc", 10));
}

TEST(ConfigTextCheck, CopiesIntoABufferLargeEnoughForTheMaximum) {
  std::array<char, 4> buffer{};
  EXPECT_TRUE(copy_checked_text(buffer, "abc", 3));
  EXPECT_STREQ(buffer.data(), "abc");
  EXPECT_TRUE(copy_checked_text(buffer, "abc", 3));  // already held
  EXPECT_TRUE(copy_checked_text(buffer, "x", 3));
  EXPECT_STREQ(buffer.data(), "x");
  EXPECT_FALSE(copy_checked_text(buffer, "abcd", 3));
  EXPECT_FALSE(copy_checked_text(buffer, "ab", 4));  // buffer smaller than the maximum needs
  EXPECT_FALSE(copy_checked_text(buffer, "\"q\"", 3));
  EXPECT_FALSE(copy_checked_text(buffer, nullptr, 3));
  EXPECT_STREQ(buffer.data(), "x");
}

TEST(ConfigTextCheck, PrintableRunWithoutQuotes) {
  struct Case {
    std::string in;
    std::size_t n;
    std::string out;
  };
  const Case cases[] = {
      {"plain", 10, "plain"},
      {"\"quoted\"", 10, "quoted"},
      {"\"quoted\" tail", 20, "\"quoted\" tail"},
      {"cut\there", 10, "cut"},
      {"0123456789", 4, "0123"},
      {"\"ab\"", 3, "\"ab"},
      {"\"\"", 10, ""},
      {"\"", 10, "\""},
      {"", 10, ""},
      {std::string("a\0b", 3), 10, "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(copy_printable_unquoted(c.in, c.n), c.out);
  }
}

TEST(ConfigTextCheck, FileBasename) {
  struct Case {
    const char* in;
    std::string out;
  };
  const Case cases[] = {{"a/b", "b"},  {"a/", "a/"},       {"", ""},
                        {nullptr, ""}, {"plain", "plain"}, {"/x/y/z.shp", "z.shp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in != nullptr ? c.in : "(null)");
    EXPECT_EQ(file_basename(c.in), c.out);
  }
}

}  // namespace
