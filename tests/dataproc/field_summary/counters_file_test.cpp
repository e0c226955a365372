/*
 * Checks the text form of the counters, written as one key=value line each and parsed back.
 * Writing has a fixed key order and number format; parsing passes over lines it does not know,
 * takes malformed values as zero, and can also list the keys whose figures were out of range.
 */
#include "dataproc/field_summary/files/counters_file.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

TEST(CountersFile, WritesEveryKeyInTableOrderWithItsDigits) {
  CounterFileValues values;
  // Figures are written with six significant digits, so 12.3456789 becomes 12.3457 and 1234567
  // becomes 1.23457e+06. Tank levels get nine.
  values.a = {12.3456789, 410000, 5.125, 1700000000};
  values.b = {0.5, 17, 0.0, 0};
  values.unarchived = {1234567.0, 3, 1e-7, 9};
  values.tank_levels = {123.456789012, 2.5};
  EXPECT_EQ(counters_file_text(values),
            "acres_a=12.3457\nseeds_a=410000\nunits_a=5.125\ndate_reset_a=1700000000\n"
            "acres_b=0.5\nseeds_b=17\nunits_b=0\ndate_reset_b=0\n"
            "unarchived_acres=1.23457e+06\nunarchived_seeds=3\nunarchived_units=1e-07\nunarchived_date_reset=9\n"
            "liquid_product_1_tank_level=123.456789\nliquid_product_2_tank_level=2.5\n");
}

TEST(CountersFile, ReadsBackWhatItWrites) {
  CounterFileValues values;
  // All the figures here fit the written digits; longer ones would not come back equal.
  values.a = {2.5, 41, 0.25, 77};
  values.b = {1.0, 2, 3.0, 4};
  values.unarchived = {8.0, 9, 10.0, 11};
  values.tank_levels = {100.125, 0.5};
  EXPECT_EQ(parse_counters_file(counters_file_text(values)), values);
}

TEST(CountersFile, SkipsWhatIsNotAKnownKeyAndReadsMalformedValuesAsZero) {
  struct Case {
    const char* name;
    std::string text;
    double acres_a;
    int32_t seeds_a;
  };
  // "x=" and 97 letters make 99 characters, so the seeds key starts a line of its own. A hundred
  // empty lines use up the line limit before the key is reached. The split literal keeps the 5 out
  // of the \x01 escape.
  const Case cases[] = {
      {"comment", "#acres_a=5\nseeds_a=3\n", 0.0, 3},
      {"blank before the equals sign", "acres_a =5\nseeds_a=3\n", 0.0, 3},
      {"unknown key and no equals sign", "acres_c=5\nacres_a\nseeds_a=3\n", 0.0, 3},
      {"CR-LF line ends", "acres_a=1.5\r\nseeds_a=3\r\n", 1.5, 3},
      {"malformed values", "acres_a=abc\nseeds_a=x9\n", 0.0, 0},
      {"value cut at a control character", "acres_a=2\x01" "5\nseeds_a=7\n", 2.0, 7},
      {"a line longer than 99 characters goes on as the next line",
       "x=" + std::string(97, 'y') + "seeds_a=4\n", 0.0, 4},
      {"at most 100 lines", std::string(100, '\n') + "seeds_a=4\n", 0.0, 0},
      {"empty", "", 0.0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CounterFileValues values = parse_counters_file(c.text);
    EXPECT_EQ(values.a.acres, c.acres_a);
    EXPECT_EQ(values.a.seeds, c.seeds_a);
  }
}

TEST(CountersFile, DamagedFiguresReadAsZeroAndNameTheirKeysOnce) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string_view> damaged;
    CounterFileValues expected;
  };
  CounterFileValues seeds_7;
  seeds_7.a.seeds = 7;
  CounterFileValues acres_2_5;
  acres_2_5.b.acres = 2.5;
  CounterFileValues tank_below_zero;
  tank_below_zero.tank_levels[0] = -3.5;
  CounterFileValues int32_bounds;
  int32_bounds.a.seeds = 2147483647;
  int32_bounds.b.seeds = 12;
  int32_bounds.unarchived.seeds = 5;
  // A damaged figure is a number that was read but cannot be used: infinite, NaN, beyond 32 bits,
  // or negative where only tank levels may be. Text without a number, such as "+-5", gives zero
  // and is not named.
  const Case cases[] = {
      {"an acre figure beyond a double", "acres_a=1e400\nseeds_a=7\n", {"acres_a"}, seeds_7},
      {"infinity and NaN",
       "units_a=inf\nunits_b=-inf\nunarchived_units=nan\nacres_b=2.5\n",
       {"units_a", "units_b", "unarchived_units"},
       acres_2_5},
      {"negative figures",
       "seeds_a=-5\nacres_b=-0.25\ndate_reset_b=-1\nunarchived_acres=-1e-9\n",
       {"seeds_a", "acres_b", "date_reset_b", "unarchived_acres"},
       CounterFileValues{}},
      {"integers beyond 32 bits",
       "seeds_a=2147483648\ndate_reset_a=99999999999999999999999999999\n",
       {"seeds_a", "date_reset_a"},
       CounterFileValues{}},
      {"the same key damaged twice", "seeds_a=-1\nseeds_a=-2\n", {"seeds_a"}, CounterFileValues{}},
      {"a tank level below zero is kept, an infinite one is not",
       "liquid_product_1_tank_level=-3.5\nliquid_product_2_tank_level=1e999\n",
       {"liquid_product_2_tank_level"},
       tank_below_zero},
      {"largest integer, leading blanks and sign, text after the digits",
       "seeds_a=2147483647\nseeds_b= +12\nunarchived_seeds=5 seeds\n",
       {},
       int32_bounds},
      {"malformed text is not a damaged figure", "seeds_a=+-5\nacres_a=x\nseeds_b=-\n", {}, CounterFileValues{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string_view> damaged;
    EXPECT_EQ(parse_counters_file(c.text, &damaged), c.expected);
    EXPECT_EQ(damaged, c.damaged);
    // Parsing also works without a list, and a damaged figure is written back as a plain zero.
    EXPECT_EQ(counters_file_text(parse_counters_file(c.text)), counters_file_text(c.expected));
  }
}
