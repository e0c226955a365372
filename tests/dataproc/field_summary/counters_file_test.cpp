#include "dataproc/field_summary/counters_file.h"

#include <gtest/gtest.h>

#include <string>

TEST(CountersFile, WritesEveryKeyInTableOrderWithItsDigits) {
  CounterFileValues values;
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
