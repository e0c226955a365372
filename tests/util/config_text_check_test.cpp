// The checks and copies of configuration texts and numbers from files,
// screens and peers, and the clean-up of number texts.
#include "util/config_text_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <cstring>
#include <string>

namespace {

// Each row goes through both the check and the assignment, so the two must agree on what is
// acceptable. A refused text must leave the target at "before".
TEST(ConfigTextCheck, AcceptsBoundedPrintableUnquotedText) {
  struct Case {
    const char* text;
    std::size_t max;
    bool ok;
  };
  // Accepted bytes run from space (0x20) to '~' (0x7e), so tab, 0x1f, 0x7f and 0x80 are refused.
  // The maximum is inclusive: "abc" passes at 3 and "abcd" does not. Only a quote at both ends of
  // a text of two or more characters counts as quoted, so a lone quote passes while a pair of
  // quotes fails.
  const Case cases[] = {
      {nullptr, 10, false}, {"", 10, true},       {"abc", 3, true},    {"abcd", 3, false},       {"a\x1f", 10, false},
      {"a\x7f", 10, false}, {"a\x80", 10, false}, {"\"\"", 10, false}, {"\"a\"", 10, false},     {"\"", 10, true},
      {"a\"", 10, true},    {"\"a", 10, true},    {"a b~", 10, true},  {"tab\there", 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    EXPECT_EQ(is_checked_config_text(c.text, c.max), c.ok);
    std::string target = "before";
    EXPECT_EQ(assign_checked_string(&target, c.text, c.max), c.ok);
    // The string is built from c.text only on accepted rows, which keeps the null row away from
    // the std::string constructor.
    EXPECT_EQ(target, c.ok ? std::string(c.text) : std::string("before"));
  }
  EXPECT_FALSE(assign_checked_string(nullptr, "abc", 10));
}

TEST(ConfigTextCheck, CopiesIntoABufferLargeEnoughForTheMaximum) {
  // Four chars hold a text of three and its terminator, exactly what a maximum of 3 needs.
  std::array<char, 4> buffer{};
  EXPECT_TRUE(assign_checked_text(buffer, "abc", 3));
  EXPECT_STREQ(buffer.data(), "abc");
  EXPECT_TRUE(assign_checked_text(buffer, "abc", 3));  // already held
  EXPECT_TRUE(assign_checked_text(buffer, "x", 3));
  EXPECT_STREQ(buffer.data(), "x");
  EXPECT_FALSE(assign_checked_text(buffer, "abcd", 3));
  // "ab" itself would fit, but a maximum of 4 needs five chars, so the call is refused whatever
  // the text.
  EXPECT_FALSE(assign_checked_text(buffer, "ab", 4));  // buffer smaller than the maximum needs
  EXPECT_FALSE(assign_checked_text(buffer, "\"q\"", 3));
  EXPECT_FALSE(assign_checked_text(buffer, nullptr, 3));
  // The four refusals above must not have changed or cleared the last accepted text.
  EXPECT_STREQ(buffer.data(), "x");
}

TEST(ConfigTextCheck, PrintableRunWithoutQuotes) {
  struct Case {
    std::string in;
    std::size_t n;
    std::string out;
  };
  // The text is cut first, at n characters or at the first unprintable one, and the quotes are
  // looked at afterwards. With n = 3 the quoted ab loses its closing quote to the cut, so the
  // opening one stays.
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
  // A path that ends in a slash has nothing after it and comes back whole, "a/" as "a/". Null
  // gives an empty string.
  const Case cases[] = {{"a/b", "b"},  {"a/", "a/"},       {"", ""},
                        {nullptr, ""}, {"plain", "plain"}, {"/x/y/z.shp", "z.shp"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in != nullptr ? c.in : "(null)");
    EXPECT_EQ(file_basename(c.in), c.out);
  }
}

TEST(ConfigNumberCheck, NumbersPassTheirBoundsAndNaNNever) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // There is a maximum but no minimum, so -1e9 passes. NaN is refused as the value and also as the
  // maximum, where a check written as "value > maximum" would let it through.
  const struct {
    double value;
    double maximum;
    bool ok;
  } cases[] = {{5, 5, true}, {6, 5, false}, {-1e9, 5, true}, {nan, 5, false}, {nan, nan, false}, {1, nan, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " <= " << c.maximum);
    double as_double = 7.0;
    EXPECT_EQ(assign_checked_double(&as_double, c.value, c.maximum), c.ok);
    EXPECT_EQ(as_double, c.ok ? c.value : 7.0);
    float as_float = 7.0f;
    EXPECT_EQ(assign_checked_float(&as_float, static_cast<float>(c.value), static_cast<float>(c.maximum)), c.ok);
    EXPECT_EQ(as_float, c.ok ? static_cast<float>(c.value) : 7.0f);
  }
  int32_t whole = 7;
  // The maximum itself is allowed. The refused 4 below must leave -3 in place.
  EXPECT_TRUE(assign_checked_int(&whole, -3, -3));
  EXPECT_FALSE(assign_checked_int(&whole, 4, 3));
  EXPECT_EQ(whole, -3);
  int16_t small = 7;
  // The short form takes a minimum as well, and both bounds are inclusive.
  EXPECT_TRUE(assign_checked_short(&small, -2, -2, 2));
  EXPECT_FALSE(assign_checked_short(&small, 3, -2, 2));
  EXPECT_FALSE(assign_checked_short(&small, -3, -2, 2));
  EXPECT_EQ(small, -2);
  uint8_t byte = 7;
  EXPECT_TRUE(assign_checked_byte(&byte, 200, 255));
  EXPECT_FALSE(assign_checked_byte(&byte, 201, 200));
  EXPECT_EQ(byte, 200);
  EXPECT_TRUE(assign_int(&whole, std::numeric_limits<int32_t>::min()));
  EXPECT_EQ(whole, std::numeric_limits<int32_t>::min());
  EXPECT_FALSE(assign_int(nullptr, 1));
  EXPECT_FALSE(assign_checked_double(nullptr, 1.0, 2.0));
}

TEST(ConfigNumberCheck, NumberTextsKeepDigitsPointsAndMinusSigns) {
  // Characters are not all treated alike: the comma in "1,234.5" vanishes and joins the digits,
  // while the NUL between 4 and 2 becomes a space. Spaces inside the number stay, those at the
  // ends go. The literal "4\0" "2" is split because "\02" would be read as a single octal escape.
  const struct {
    std::string in;
    std::string out;
  } cases[] = {{"  -1,5 ", "-15"},    {"1,234.5 kg", "1234.5"}, {"$ 12 000", "12 000"},
               {"kg", ""},            {"", ""},                 {std::string("4\0" "2", 3), "4 2"},
               {"\t7.5\n", "7.5"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    std::string text = c.in;
    sanitize_number_text(text);
    EXPECT_EQ(text, c.out);
  }
}

}  // namespace
