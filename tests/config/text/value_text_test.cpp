// Every reader and text operation of the configuration values over one table
// of inputs: each case names the operation, the input and the printed result
// ("fail" for a cleared ok flag, "none" for an offset left unset).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/cff/text/cff_text_values.h"
#include "config/text/enum_names/enum_names.h"
#include "config/text/values/number_parse.h"
#include "config/text/values/string_parse.h"

namespace {

using veltrin::config::clean_value_text;
using veltrin::config::enum_from_name;
using veltrin::config::kActiveRowsNames;
using veltrin::config::lookup_enum_text;
using veltrin::config::parse_double;
using veltrin::config::parse_float;
using veltrin::config::parse_int;
using veltrin::config::parse_int32;
using veltrin::config::parse_offset;
using veltrin::config::parse_uint32;
using veltrin::config::parse_uint64;
using veltrin::config::planter_make_names;
using veltrin::config::PlanterConfig_Offset;
using veltrin::config::product_pressure_sensor_type_names;
using veltrin::config::sanitize_identifier;

template <typename Number>
std::string printed(Number value, bool ok) {
  return ok ? std::to_string(value) : "fail";
}

std::string printed_double(double value, bool ok) {
  char text[64];
  std::snprintf(text, sizeof text, "%.12g", value);
  return ok ? text : "fail";
}

std::string offset_of(std::string_view text) {
  PlanterConfig_Offset offset;
  parse_offset(&offset, text);
  if (!offset.has_x()) return "none";
  char out[96];
  std::snprintf(out, sizeof out, "%g,%g,%g", offset.x(), offset.y(), offset.z());
  return out;
}

const std::map<std::string, std::function<std::string(const std::string&)>>& operations() {
  static const std::map<std::string, std::function<std::string(const std::string&)>> kOperations = {
      {"int",
       [](const std::string& t) {
         bool ok = false;
         const auto v = parse_int(t, &ok);
         return printed(v, ok);
       }},
      {"int32",
       [](const std::string& t) {
         bool ok = false;
         const auto v = parse_int32(t, &ok);
         return printed(v, ok);
       }},
      {"uint32",
       [](const std::string& t) {
         bool ok = false;
         const auto v = parse_uint32(t, &ok);
         return printed(v, ok);
       }},
      {"uint64",
       [](const std::string& t) {
         bool ok = false;
         const auto v = parse_uint64(t, &ok);
         return printed(v, ok);
       }},
      {"double",
       [](const std::string& t) {
         bool ok = false;
         const double v = parse_double(t, &ok);
         return printed_double(v, ok);
       }},
      {"float",
       [](const std::string& t) {
         bool ok = true;
         const float v = parse_float(t, &ok);
         return printed_double(v, ok);
       }},
      {"offset", [](const std::string& t) { return offset_of(t); }},
      {"clean", [](const std::string& t) { return clean_value_text(t); }},
      {"sanitize",
       [](const std::string& t) {
         std::string s = t;
         sanitize_identifier(s, '_');
         return s;
       }},
      {"escape", [](const std::string& t) { return FieldConfig::escape_text(t); }},
      {"unescape", [](const std::string& t) { return FieldConfig::unescape_text(t); }},
  };
  return kOperations;
}

TEST(ValueText, EveryOperationOverItsCases) {
  struct Case {
    const char* operation;
    std::string in;
    std::string out;
  };
  const Case cases[] = {
      {"int", "-9223372036854775808", "-9223372036854775808"},
      {"int", "9223372036854775807", "9223372036854775807"},
      {"int", "9223372036854775808", "fail"},
      {"int", "18446744073709551616", "fail"},
      {"int", "1,234", "1234"},
      {"int", "12, 34", "12"},
      {"int", "abc12", "12"},
      {"int", "5-3", "5"},
      {"int", "-x5", "fail"},
      {"int", "-", "fail"},
      {"int", "x", "fail"},
      {"int", "", "fail"},
      {"int32", "4294967297", "1"},
      {"int32", "-1", "-1"},
      {"int32", "2147483648", "-2147483648"},
      {"int32", "9223372036854775808", "fail"},
      {"uint32", "-0", "fail"},
      {"uint32", "4294967296", "0"},
      {"uint32", "  12 apples", "12"},
      {"uint32", "-7", "fail"},
      {"uint64", "18446744073709551615", "18446744073709551615"},
      {"uint64", "18446744073709551616", "fail"},
      {"double", "12,345.5", "12345.5"},
      {"double", "0.1234567891", "0.1234567891"},
      {"double", "1.5.2", "1.5"},
      {"double", "-.5", "-0.5"},
      {"double", ".-5", "fail"},
      {"double", "1e5", "1"},
      {"double", ".", "fail"},
      {"double", "-2.50abc", "-2.5"},
      {"double", "98.500000%", "98.5"},
      {"float", "", "fail"},
      {"float", "0.1", "0.10000000149"},
      {"offset", "1.5,-2,250", "1.5,-2,250"},
      {"offset", "1,2,3,", "1,2,3"},
      {"offset", "1,,3", "none"},
      {"offset", "1,2,250.5", "none"},
      {"offset", "1,2", "none"},
      {"offset", "1,2,3,4", "none"},
      {"offset", "", "none"},
      {"clean", "  \"Hybrid A\"  ", "Hybrid A"},
      {"clean", "\"", "\""},
      {"clean", "abc\tdef", "abc"},
      {"clean", "caf\xe9", "caf"},
      {"sanitize", "Field #1 (north)", "Field__1__north_"},
      {"sanitize", "caf\xc3\xa9", "caf__"},
      {"escape", "\xe9", "\\351"},
      {"escape", "\t", "\\t"},
      {"escape", "a\"b\\", "a\\\"b\\\\"},
      {"escape", "\x7f", "\\177"},
      {"unescape", "\\351", "\xe9"},
      {"unescape", "\\q\\", "q\\"},
      {"unescape", "\\1012", "A2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.operation) + " of \"" + c.in + "\"");
    EXPECT_EQ(operations().at(c.operation)(c.in), c.out);
  }
}

TEST(ValueText, EscapedTextIsPrintableAsciiAndReadsBackForEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string escaped = FieldConfig::escape_text(all);
  for (const char c : escaped) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << static_cast<int>(c);
  EXPECT_EQ(FieldConfig::unescape_text(escaped), all);
}

TEST(ValueText, EnumNamesByValueAndBack) {
  EXPECT_STREQ(lookup_enum_text(kActiveRowsNames, 7).untranslated(), "Unknown");
  int32_t value = -1;
  EXPECT_TRUE(enum_from_name(planter_make_names, "White 9000", &value));
  EXPECT_EQ(value, 6);
  EXPECT_FALSE(enum_from_name(planter_make_names, "white 9000", &value));
  EXPECT_EQ(value, 6);
  EXPECT_TRUE(enum_from_name(product_pressure_sensor_type_names, "Custom", &value));
  EXPECT_EQ(value, 4);
}

}  // namespace
