// Key-table number readers, fixed-text fields and writers, and the rate
// conversions by drive kind.
#include "config/values/value_utils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>

#include "config/text/values/number_parse.h"

namespace veltrin::config {
namespace {

std::string value_utils_written(const std::function<void(std::FILE*)>& write) {
  std::FILE* file = std::tmpfile();
  write(file);
  std::rewind(file);
  std::string text;
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

}  // namespace

TEST(ValueUtilsTest, RangeReadersStoreOnlyAcceptedValues) {
  struct Case {
    const char* text;
    double minimum;
    double maximum;
    bool accepted;
    double stored;
  };
  const Case cases[] = {
      {"12", 0, 12, true, 12.0},  {"12.5", 0, 12, false, 7.0},      {"", 0, 12, false, 7.0},
      {"abc", 0, 12, false, 7.0}, {"-0.5", -1, 0, true, -0.5},      {"-1.01", -1, 0, false, 7.0},
      {"0", 0, 0, true, 0.0},     {"1,000", 0, 2000, true, 1000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double as_double = 7.0;
    EXPECT_EQ(parse_double_in_range(&as_double, c.text, c.minimum, c.maximum), c.accepted);
    EXPECT_DOUBLE_EQ(as_double, c.stored);
    float as_float = 7.0f;
    EXPECT_EQ(parse_float_in_range(&as_float, c.text, c.minimum, c.maximum), c.accepted);
    EXPECT_FLOAT_EQ(as_float, static_cast<float>(c.stored));
  }
}

TEST(ValueUtilsTest, ByteReaderChecksRangeAndWidth) {
  struct Case {
    const char* text;
    int minimum;
    int maximum;
    bool accepted;
    uint8_t stored;
  };
  const Case cases[] = {
      {"5", 0, 10, true, 5},      {"11", 0, 10, false, 9},    {"", 0, 10, false, 9},    {"x", 0, 10, false, 9},
      {"255", 0, 255, true, 255}, {"256", 0, 1000, false, 9}, {"-1", -5, 10, false, 9}, {"0", 1, 10, false, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint8_t value = 9;
    EXPECT_EQ(parse_byte_in_range(&value, c.text, c.minimum, c.maximum), c.accepted);
    EXPECT_EQ(value, c.stored);
  }
}

TEST(ValueUtilsTest, YesIsExact) {
  uint8_t flag = 7;
  EXPECT_EQ(parse_yes(&flag, "Yes"), 1);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(parse_yes(&flag, "yes"), 0);
  EXPECT_EQ(flag, 0);
  EXPECT_STREQ(print_yes_no(2), "Yes");
  EXPECT_STREQ(print_yes_no(0), "No");
}

TEST(ValueUtilsTest, FixedTextIsCutAndTerminated) {
  std::array<char, 4> field{'x', 'x', 'x', 'x'};
  copy_fixed_text(field, "abcdef");
  EXPECT_STREQ(field.data(), "abc");
  copy_fixed_text(field, "z");
  EXPECT_STREQ(field.data(), "z");
  const std::array<char, 3> unterminated{'a', 'b', 'c'};
  EXPECT_EQ(value_utils_written([&](std::FILE* file) { print_fixed_text(file, unterminated); }), "abc");
  EXPECT_EQ(value_utils_written([&](std::FILE* file) { print_fixed_text(file, field); }), "z");
}

TEST(ValueUtilsTest, WritersUseTheGivenFormats) {
  EXPECT_EQ(value_utils_written([](std::FILE* file) { print_double(file, 6, 2.5); }), "2.500000");
  EXPECT_EQ(value_utils_written([](std::FILE* file) { print_float(file, 2, 0.25f); }), "0.25");
  EXPECT_EQ(value_utils_written([](std::FILE* file) { print_int64(file, -9000000000LL); }), "-9000000000");
}

TEST(ValueUtilsTest, RatesByDriveKind) {
  struct Case {
    int kind;
    double imperial;
    double metric;
    bool valid;
    double fallback;
  };
  const Case cases[] = {
      {2, 10.0, 93.53957176208496, true, 5.0}, {3, 100.0, 112.08699941635132, true, 5.0},
      {1, 32000.0, 79074.0, true, 32000.0},    {0, 12.0, 0.0, true, 32000.0},
      {2, 500.5, 4681.656, false, 5.0},        {1, 1000001.0, 2471056.3, false, 32000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_NEAR(rate_to_metric(c.kind, c.imperial), c.metric, 1.0);
    if (c.kind != 0) {
      EXPECT_NEAR(rate_from_metric(c.kind, rate_to_metric(c.kind, c.imperial)), c.imperial, 1e-9);
    }
    EXPECT_EQ(rate_is_valid(c.kind, c.imperial), c.valid);
    EXPECT_EQ(rate_default(c.kind), c.fallback);
  }
  EXPECT_DOUBLE_EQ(rate_from_metric(0, 50.0), 0.0);
  EXPECT_FALSE(rate_is_valid(2, -0.1));
}

}  // namespace veltrin::config
