// The lenient decimal and integer scans of the configuration texts.
#include "config/text/values/number_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using veltrin::config::parse_double;
using veltrin::config::parse_int;

TEST(NumberParse, Decimals) {
  struct Case {
    std::string in;
    bool ok;
    double value;
  } cases[] = {
      {"12.5", true, 12.5},
      {"-3", true, -3},
      {"1,234.5", true, 1234.5},
      {"x-7.25y", true, -7.25},
      {".5", true, 0.5},
      {"abc", false, 0},
      {"", false, 0},
      {"- 4", false, 0},
      {"1.2.3", true, 1.2},
      {"--9", false, 0},
      {"12,345.5", true, 12345.5},
      {"0.1234567891", true, 0.1234567891},
      {".", false, 0},
      {"-2.50abc", true, -2.5},
      {"1e5", true, 1},
      {std::string(400, '9'), false, 0},
      {"0." + std::string(400, '0') + "1", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    bool ok = !c.ok;
    EXPECT_DOUBLE_EQ(parse_double(c.in, &ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }
}

TEST(NumberParse, Integers) {
  struct Case {
    std::string in;
    bool ok;
    int64_t value;
  } cases[] = {
      {"42", true, 42},
      {"-42", true, -42},
      {"1,000", true, 1000},
      {"9223372036854775807", true, INT64_MAX},
      {"-9223372036854775808", true, INT64_MIN},
      {"9223372036854775808", false, 0},
      {"18446744073709551616", false, 0},
      {"none", false, 0},
      {"", false, 0},
      {"12abc", true, 12},
      {"12 34", true, 12},
      {"  12 apples", true, 12},
      {"5-3", true, 5},
      {"4294967297", true, 4294967297},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    bool ok = !c.ok;
    EXPECT_EQ(parse_int(c.in, &ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }
}

}  // namespace
