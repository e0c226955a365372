// The test stand's records in text: reading settings and customer lines,
// writing both sections back, sorting customers and the after-load upgrade.
#include "config/test_stand/test_stand_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "config/test_stand/test_stand_speed_limit.h"
#include "support/written_text.h"

namespace {

using veltrin::config::CalvexUltraCustomer;
using veltrin::config::CalvexUltraCustomers;
using veltrin::config::CalvexUltraSettings;

// Goes through assign_fixed_text, so names in expected entries are cut in the same way as names
// that were read. Entries are not selected unless the caller says so.
CalvexUltraCustomer test_stand_entry(const char* customer, const char* planter, int32_t selected = 0) {
  CalvexUltraCustomer entry;
  entry.selected = selected;
  veltrin::config::assign_fixed_text(&entry.customer_name, customer);
  veltrin::config::assign_fixed_text(&entry.planter_name, planter);
  return entry;
}

// Feeds the lines in order, as a load would, into a copy of the starting list and returns that
// copy. Passing a list that already has entries shows whether the load replaces it.
CalvexUltraCustomers test_stand_read_customers(const std::vector<std::string>& lines, CalvexUltraCustomers start = {}) {
  // State and the seen flag live outside the loop because they link the lines: the header line
  // settles the column order that later lines are read by. Creating them anew for each line would
  // lose that order.
  veltrin::config::TestStandCustomerReadState state;
  bool seen = false;
  for (const std::string& line : lines) {
    veltrin::config::read_test_stand_customer_line(&start, &state, &seen, line, "None");
  }
  return start;
}

// Splits written text into its lines.
std::vector<std::string> test_stand_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    // Without a further newline, end is npos and the substring runs to the end of the text; the
    // break is then needed because end + 1 would wrap to 0 and start over. A closing newline adds
    // no empty last line.
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

constexpr const char* kTestStandHeader =
    "calvex_ultra_customer_selected\tcalvex_ultra_customer_name\tcalvex_ultra_planter_name\t";

// Every record starts at its defaults, so a refused value shows up as the default, as with seeds
// per test, where 99 leaves 1000. The key still counts as handled and the reader returns true.
TEST(TestStandSettingsTest, EachKeyReadsItsFormAndRefusesWhatLiesOutside) {
  using Field = std::function<double(const CalvexUltraSettings&)>;
  struct Case {
    const char* key;
    const char* value;
    Field field;
    double expected;
  };
  // The fields differ in type, so each accessor returns double, which holds any 32-bit integer or
  // float exactly. One table can then cover them all.
  const Field test_number = [](const CalvexUltraSettings& s) { return s.test_number; };
  const Field meter = [](const CalvexUltraSettings& s) { return s.meter_type; };
  const Field population = [](const CalvexUltraSettings& s) { return s.population_set_point; };
  const Field speed = [](const CalvexUltraSettings& s) { return s.ground_speed_target; };
  const Field motor = [](const CalvexUltraSettings& s) { return s.motor_control_mode; };
  const Field print = [](const CalvexUltraSettings& s) { return s.print_format; };
  const Field duv = [](const CalvexUltraSettings& s) { return s.completion_duv; };
  const Field offset = [](const CalvexUltraSettings& s) { return s.torque_zero_offset; };
  // Choices match by their full, case-sensitive text, with one pair of quotes allowed; some also
  // take a number, such as print format 1. The torque value is converted as 0.0686 - value /
  // 96.201: -955.4 gives about 9.9999 and is taken, while -956 would give about 10.006 and 7 about
  // -0.004, and both fall back to 0.0686.
  const Case cases[] = {
      {"calvex_ultra_test_number", "10000000", test_number, 10000000},
      {"calvex_ultra_test_number", "10000001", test_number, 1},
      {"calvex_ultra_seeds_per_test", "99", [](const CalvexUltraSettings& s) { return s.seeds_per_test; }, 1000},
      {"calvex_ultra_seeds_per_test", "5000", [](const CalvexUltraSettings& s) { return s.seeds_per_test; }, 5000},
      {"calvex_ultra_meter_type", "White", meter, 2},
      {"calvex_ultra_meter_type", "white", meter, 0},
      {"calvex_ultra_meter_type", "\"Vacuum\"", meter, 1},
      {"calvex_ultra_cells_per_revolution", "201", [](const CalvexUltraSettings& s) { return s.cells_per_revolution; },
       12},
      {"calvex_ultra_seeds_per_drop", "4", [](const CalvexUltraSettings& s) { return s.seeds_per_drop; }, 4},
      {"calvex_ultra_population_set_point", "999.5", population, 33000},
      {"calvex_ultra_population_set_point", "1000000", population, 1000000},
      {"calvex_ultra_row_spacing", "22.5", [](const CalvexUltraSettings& s) { return s.row_spacing; }, 22.5},
      {"calvex_ultra_motor_control_mode", "Meter and Blower Auto Off", motor, 2},
      {"calvex_ultra_motor_control_mode", "Meter and Blower Auto Offx", motor, 0},
      {"calvex_ultra_blower_control_mode", "Manual", [](const CalvexUltraSettings& s) { return s.blower_control_mode; },
       1},
      {"calvex_ultra_blower_manual_target", "101", [](const CalvexUltraSettings& s) { return s.blower_manual_target; },
       25},
      {"calvex_ultra_ground_speed_target", "0.5", speed, 0.5},
      {"calvex_ultra_ground_speed_target", "12.5", speed, 5},
      {"calvex_ultra_vacuum_target", "30", [](const CalvexUltraSettings& s) { return s.vacuum_target; }, 30},
      {"calvex_ultra_spacing_metric", "Coeff. of Precision",
       [](const CalvexUltraSettings& s) { return s.spacing_metric; }, 1},
      {"calvex_ultra_print_format", "Summary", print, 1},
      {"calvex_ultra_print_format", "1", print, 1},
      {"calvex_ultra_print_format", "2", print, 0},
      {"calvex_ultra_completion_duv", "Live Seeds", duv, 2},
      {"calvex_ultra_completion_duv", "1", duv, 1},
      {"calvex_ultra_torque_zero_offset", "0.000000", offset, 0.0686F},
      {"calvex_ultra_torque_zero_offset", "not a number", offset, 0.0686F},
      {"calvex_ultra_torque_zero_offset", "-955.4", offset, 0.0686F - (-955.4F / 96.201F)},
      {"calvex_ultra_torque_zero_offset", "-956", offset, 0.0686F},
      {"calvex_ultra_torque_zero_offset", "7", offset, 0.0686F},
      {"calvex_ultra_kprism_select_tank", "1", [](const CalvexUltraSettings& s) { return s.kprism_select_tank; }, 1},
      {"calvex_ultra_kprism_select_tank", "2", [](const CalvexUltraSettings& s) { return s.kprism_select_tank; }, 0},
  };
  for (const Case& c : cases) {
    CalvexUltraSettings settings;
    settings.torque_zero_offset = 5.0F;  // the torque key always sets the offset
    // With seen already true the reader does not restore the defaults first. Otherwise the 5.0 set
    // above would vanish before the torque key was applied, and the refused torque cases would
    // prove nothing.
    bool seen = true;
    EXPECT_TRUE(veltrin::config::read_test_stand_setting(&settings, c.key, c.value, &seen));
    if (std::string(c.key) == "calvex_ultra_torque_zero_offset") {
      // The conversion divides in floating point, so a small tolerance is allowed. The other
      // expected values are stored exactly and are compared as such.
      EXPECT_NEAR(c.field(settings), c.expected, 1e-5) << c.key << "=" << c.value;
    } else {
      EXPECT_DOUBLE_EQ(c.field(settings), c.expected) << c.key << "=" << c.value;
    }
  }
}

// The length limit belongs to each field: 30 characters for the memo but 3 for the row, so 12345
// becomes 123. A control character ends the text early, and the header keys count from 1 while the
// array counts from 0.
TEST(TestStandSettingsTest, TextsAreCutToTheirFieldAndLoseOnePairOfQuotes) {
  struct Case {
    const char* key;
    const char* value;
    std::function<std::string(const CalvexUltraSettings&)> field;
    const char* expected;
  };
  const Case cases[] = {
      {"calvex_ultra_memo", "\"quoted memo\"", [](const auto& s) { return std::string(s.memo.data()); }, "quoted memo"},
      {"calvex_ultra_memo", "0123456789012345678901234567890123",
       [](const auto& s) { return std::string(s.memo.data()); }, "012345678901234567890123456789"},
      {"calvex_ultra_row", "12345", [](const auto& s) { return std::string(s.row.data()); }, "123"},
      {"calvex_ultra_plate_setting", "plate\x01rest", [](const auto& s) { return std::string(s.plate_setting.data()); },
       "plate"},
      {"calvex_ultra_header_information_6", "Line six",
       [](const auto& s) { return std::string(s.header_information[5].data()); }, "Line six"},
  };
  for (const Case& c : cases) {
    CalvexUltraSettings settings;
    bool seen = true;
    veltrin::config::read_test_stand_setting(&settings, c.key, c.value, &seen);
    EXPECT_EQ(c.field(settings), c.expected) << c.key;
  }
}

// The bytes C3 A9 form one letter in UTF-8. Cutting between them would leave half a character in
// the field, so the whole letter is dropped when it does not fit.
TEST(TestStandSettingsTest, AFixedTextCutEndsOnACharacterBoundary) {
  veltrin::config::FixedText<veltrin::config::kTestStandNameLength> name{};
  veltrin::config::assign_fixed_text(&name, std::string(29, 'a') + "\xC3\xA9");  // the letter would need bytes 30 and 31
  EXPECT_EQ(std::string(name.data()), std::string(29, 'a'));
  // Here 28 letters and the two bytes make exactly 30, so nothing is cut.
  veltrin::config::assign_fixed_text(&name, std::string(28, 'a') + "\xC3\xA9");
  EXPECT_EQ(std::string(name.data()), std::string(28, 'a') + "\xC3\xA9");
}

// The flag remembers that the notice was given. A target of 7 at a maximum of 6.8 raises it once,
// and a drop to 6 clears the flag so that it can be raised again. A target of 12.5, which the
// settings reader refuses, gives no notice, and neither does a maximum that sets no limit; the
// last case shows that this also clears the flag.
TEST(TestStandSettingsTest, TheSpeedNoticeIsDueOnceAtTheMaximumAndNeverWithoutALimit) {
  struct Case {
    float target;
    float maximum;
    bool given_before;
    bool due;
    bool given_after;
  };
  const Case cases[] = {
      {7.0F, 6.8F, false, true, true},   {7.0F, 6.8F, true, false, true},    {6.0F, 6.8F, true, false, false},
      {12.5F, 6.8F, false, false, false}, {5.0F, 0.0F, false, false, false}, {5.0F, 0.5F, false, false, false},
      {5.0F, std::numeric_limits<float>::quiet_NaN(), false, false, false}, {5.0F, -3.0F, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target << " at " << c.maximum);
    // The function both reads and updates the flag, so each case works on its own copy and checks
    // it after the call.
    bool given = c.given_before;
    EXPECT_EQ(max_speed_notice_due(c.target, c.maximum, &given), c.due);
    EXPECT_EQ(given, c.given_after);
  }
  // Twelve cells at 0.5 ft cover 6 ft, and 6.818 mph is 10 ft per second or 600 ft per minute, 100
  // times that distance.
  EXPECT_NEAR(max_ground_speed_mph(12, 0.5F), 6.818F, 0.001F);
}

TEST(TestStandSettingsTest, OnlyAMaximumAboveTheLowestTargetLimitsAndADamagedRecordGivesNone) {
  EXPECT_FALSE(ground_speed_limited(0.5F));
  EXPECT_TRUE(ground_speed_limited(0.6F));
  struct Case {
    int32_t cells;
    float spacing_ft;
  };
  // Zero, negative and NaN inputs go through the calculation and the check together, so what
  // counts is that no limit comes out, not which number the calculation returns.
  for (const Case& c : {Case{0, 0.5F}, Case{12, 0.0F}, Case{12, -1.0F}, Case{-12, 0.5F},
                        Case{12, std::numeric_limits<float>::quiet_NaN()}}) {
    SCOPED_TRACE(testing::Message() << c.cells << " cells, " << c.spacing_ft << " ft");
    EXPECT_FALSE(ground_speed_limited(max_ground_speed_mph(c.cells, c.spacing_ft)));
  }
}

// Restoring the defaults is tied to the first recognised key, so a file without this section
// leaves the current settings as they are.
TEST(TestStandSettingsTest, TheFirstKnownKeyOfALoadRestoresTheDefaults) {
  CalvexUltraSettings settings;
  settings.seeds_per_test = 4000;
  // Changing a text as well as a number shows that the restore covers the whole record.
  settings.memo[0] = 'x';
  bool seen = false;
  // An unknown key is refused without setting the flag. If it did set it, the next known key would
  // skip the restore and keep the 4000.
  EXPECT_FALSE(veltrin::config::read_test_stand_setting(&settings, "calvex_ultra_unknown", "1", &seen));
  EXPECT_FALSE(seen);
  EXPECT_EQ(settings.seeds_per_test, 4000U);
  EXPECT_TRUE(veltrin::config::read_test_stand_setting(&settings, "calvex_ultra_test_number", "7", &seen));
  EXPECT_TRUE(seen);
  // Comparing with a default record that differs only in the test number also catches fields this
  // test does not name.
  CalvexUltraSettings expected;
  expected.test_number = 7;
  EXPECT_EQ(settings, expected);
  // The flag is now set, so a value changed after the first key must survive the second; restoring
  // on each key would leave only the last setting of a file.
  settings.seeds_per_test = 4000;
  veltrin::config::read_test_stand_setting(&settings, "calvex_ultra_seeds_per_drop", "2", &seen);
  EXPECT_EQ(settings.seeds_per_test, 4000U);
}

// Values here are accepted ones that mostly differ from the defaults, so a key that is not written
// or not read back shows up in the final comparison. The fractions used, such as 22.5 and
// 34567.25, survive being written with six decimals.
TEST(TestStandSettingsTest, WrittenSectionsReadBackIntoEqualRecords) {
  CalvexUltraSettings settings;
  settings.test_number = 41;
  settings.seeds_per_test = 250;
  settings.meter_type = 1;
  settings.cells_per_revolution = 48;
  settings.seeds_per_drop = 3;
  settings.row_spacing = 22.5F;
  settings.population_set_point = 34567.25;
  settings.motor_control_mode = 2;
  settings.blower_control_mode = 1;
  settings.blower_manual_target = 80;
  settings.spacing_metric = 2;
  settings.ground_speed_target = 6.5F;
  settings.vacuum_target = 12.5F;
  settings.torque_zero_offset = 0.5F;
  veltrin::config::assign_fixed_text(&settings.memo, "Spring check");
  veltrin::config::assign_fixed_text(&settings.row, "12");
  veltrin::config::assign_fixed_text(&settings.brush_setting, "B2");
  veltrin::config::assign_fixed_text(&settings.singulator_setting, "S3");
  veltrin::config::assign_fixed_text(&settings.disk_setting, "D4");
  veltrin::config::assign_fixed_text(&settings.plate_setting, "P5");
  for (int line = 0; line < veltrin::config::kTestStandHeaderLines; ++line) {
    veltrin::config::assign_fixed_text(&settings.header_information[line], "Header " + std::to_string(line));
  }
  settings.kprism_select_tank = 1;
  settings.print_format = 1;
  settings.completion_duv = 2;
  // Anders appears twice with different planters. Both must survive, since entries count as
  // duplicates only when customer and planter agree.
  const CalvexUltraCustomers customers = {test_stand_entry("Anders", ""), test_stand_entry("Anders", "1790", 1),
                                          test_stand_entry("Berg", "DB60")};

  const std::string text =
      written_text([&](std::FILE* file) { veltrin::config::write_test_stand_sections(file, settings, customers); });
  const std::vector<std::string> lines = test_stand_lines(text);
  // The sum follows the layout: settings title, 29 settings, customers title, column header and
  // three customers. The fixed indexes below rely on it, so the test stops here if the count is
  // off.
  ASSERT_EQ(lines.size(), 1U + 29U + 1U + 1U + 3U);
  EXPECT_EQ(lines[0], "[Calvex Ultra Configuration]");
  EXPECT_EQ(lines[1], "calvex_ultra_test_number=41");
  EXPECT_EQ(lines[3], "calvex_ultra_meter_type=Vacuum");
  EXPECT_EQ(lines[6], "calvex_ultra_population_set_point=34567.250000");
  EXPECT_EQ(lines[30], "[Calvex Ultra Customers]");
  EXPECT_EQ(lines[31], kTestStandHeader);
  EXPECT_EQ(lines[33], "Yes\tAnders\t1790\t");

  CalvexUltraSettings read;
  bool seen = false;
  for (int i = 1; i <= 29; ++i) {
    const std::size_t equals = lines[i].find('=');
    ASSERT_TRUE(
        veltrin::config::read_test_stand_setting(&read, lines[i].substr(0, equals), lines[i].substr(equals + 1), &seen))
        << lines[i];
  }
  // The offset is written in the form its key reads and is converted back, which can cost a
  // rounding step. It is checked with a tolerance and then copied over, so that the exact
  // comparison of the whole record can follow.
  EXPECT_NEAR(read.torque_zero_offset, settings.torque_zero_offset, 1e-6);
  read.torque_zero_offset = settings.torque_zero_offset;
  EXPECT_EQ(read, settings);
  EXPECT_EQ(test_stand_read_customers({lines.begin() + 31, lines.end()}), customers);
}

// A header with known keys clears the existing list and sets the column order; without one the
// list stays and the lines are not added. A repeated customer and planter is dropped along with
// its Yes, and a second selected customer is kept but not selected.
TEST(TestStandSettingsTest, CustomerLinesFollowTheHeaderAndDropWhatTheListCannotHold) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    CalvexUltraCustomers expected;
  };
  const CalvexUltraCustomers existing = {test_stand_entry("Kept", "")};
  // An empty planter needs its own closing tab: the line for Short has too few columns, while the
  // one for Bob is complete. Quotes come off before the blanks, so a quoted Cal with spaces inside
  // ends up as Cal. The lower-case yes in that line does not select the entry.
  const Case cases[] = {
      {"no known key keeps the list", {"name\tplanter\t", "Yes\tNew\t\t"}, existing},
      {"a short line is ignored", {kTestStandHeader, "Yes\tShort\t", "No\tFull\tP\t"}, {test_stand_entry("Full", "P")}},
      {"same customer and planter keep the first",
       {kTestStandHeader, "No\tAnn\tP1\t", "Yes\tAnn\tP1\t"},
       {test_stand_entry("Ann", "P1")}},
      {"the first of two selected stays current",
       {kTestStandHeader, "Yes\tAnn\tP1\t", "Yes\tBob\t\t"},
       {test_stand_entry("Ann", "P1", 1), test_stand_entry("Bob", "")}},
      {"empty and None customers are dropped", {kTestStandHeader, "Yes\t  \tP\t", "Yes\tNone\tP\t"}, {}},
      {"names trimmed after one pair of quotes",
       {kTestStandHeader, "yes\t\" Cal \"\t  Row 9  \t"},
       {test_stand_entry("Cal", "Row 9")}},
      {"keys in another order",
       {"calvex_ultra_planter_name\tcalvex_ultra_customer_selected\tcalvex_ultra_customer_name", "P\tYes\tDee"},
       {test_stand_entry("Dee", "P", 1)}},
      {"a name is cut to 30 characters",
       {kTestStandHeader, "No\t0123456789012345678901234567890123\t\t"},
       {test_stand_entry("012345678901234567890123456789", "")}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(test_stand_read_customers(c.lines, existing), c.expected) << c.name;
  }
}

// The names are all different, so only the limit can drop an entry. Customers 0 to 4999 fill the
// list and number 5000 is left out.
TEST(TestStandSettingsTest, TheListStopsAtFiveThousandEntries) {
  std::vector<std::string> lines = {kTestStandHeader};
  for (int i = 0; i < 5001; ++i) lines.push_back("No\tCustomer " + std::to_string(i) + "\t\t");
  const CalvexUltraCustomers customers = test_stand_read_customers(lines);
  // Stops the test on a wrong size, because back() on an empty list would be undefined.
  ASSERT_EQ(customers.size(), veltrin::config::kTestStandCustomerLimit);
  EXPECT_STREQ(customers.back().customer_name.data(), "Customer 4999");
}

// Names are compared first and then planters, both without regard to case: planter a comes before
// Z, although Z has the lower character code. The selection is settled after sorting, so ann with
// planter b stays current and not bob, who came first before.
TEST(TestStandSettingsTest, SortingIgnoresCaseAndKeepsOnlyTheFirstCurrentEntry) {
  CalvexUltraCustomers customers = {test_stand_entry("bob", "Z", 1), test_stand_entry("Bob", "a", 1),
                                    test_stand_entry("ANN", "", 0), test_stand_entry("ann", "b", 1)};
  veltrin::config::sort_test_stand_customers(&customers);
  const CalvexUltraCustomers expected = {test_stand_entry("ANN", "", 0), test_stand_entry("ann", "b", 1),
                                         test_stand_entry("Bob", "a", 0), test_stand_entry("bob", "Z", 0)};
  EXPECT_EQ(customers, expected);
  // Comparing addresses shows that the result points into the list itself, so it holds only as
  // long as the list is not resized or reordered.
  EXPECT_EQ(veltrin::config::current_test_stand_customer(customers), &customers[1]);
}

// A count the meter type does not offer is replaced by that type's own fallback: 30 for types 1
// and 2, 12 for type 0. So 30 cells are right for one type and replaced for another.
TEST(TestStandSettingsTest, MeterTypesKeepOnlyCellCountsTheirMetersHave) {
  struct Case {
    uint32_t meter_type;
    uint32_t cells;
    uint32_t expected;
  };
  const Case cases[] = {{1, 12, 30}, {1, 108, 108}, {2, 24, 24}, {2, 25, 30}, {0, 30, 12}, {0, 6, 6}, {0, 12, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(veltrin::config::cells_for_meter_type(c.meter_type, c.cells), c.expected)
        << c.meter_type << " " << c.cells;
  }
}

// Two rules depend on the version. Before 3.1 the test number restarts at 1 unless a test log is
// present, and before 3.4 the cell count is fitted to the meter type, which turns 30 into 12 for
// the default type. Sorting the customers happens for each version listed.
TEST(TestStandSettingsTest, UpgradeDependsOnTheFileVersionAndTheTestLog) {
  struct Case {
    int major;
    int minor;
    bool test_log_present;
    uint32_t test_number;
    uint32_t cells;
  };
  const Case cases[] = {
      {2, 9, false, 1, 12},  {3, 0, false, 1, 12},  {3, 0, true, 77, 12},
      {3, 1, false, 77, 12}, {3, 3, false, 77, 12}, {3, 4, false, 77, 30},
  };
  for (const Case& c : cases) {
    CalvexUltraSettings settings;
    settings.test_number = 77;
    settings.cells_per_revolution = 30;
    // Both entries are selected and out of order, so the expected list shows that sorting comes
    // first and that A, then at the front, keeps the selection.
    CalvexUltraCustomers customers = {test_stand_entry("b", "", 1), test_stand_entry("A", "", 1)};
    veltrin::config::upgrade_test_stand_settings(&settings, &customers, c.major, c.minor, c.test_log_present);
    EXPECT_EQ(settings.test_number, c.test_number) << c.major << "." << c.minor;
    EXPECT_EQ(settings.cells_per_revolution, c.cells) << c.major << "." << c.minor;
    // The expected list is in parentheses because the macro would otherwise split it into several
    // arguments at the comma between its braces.
    EXPECT_EQ(customers, (CalvexUltraCustomers{test_stand_entry("A", "", 1), test_stand_entry("b", "", 0)}));
  }
  // Version 3.0 is old enough for the cell count to be fitted, but 30 suits meter type 1 and
  // stays. The customer list is empty, so the upgrade must also cope with nothing to sort or
  // select.
  CalvexUltraSettings vacuum;
  vacuum.meter_type = 1;
  vacuum.cells_per_revolution = 30;
  CalvexUltraCustomers none;
  veltrin::config::upgrade_test_stand_settings(&vacuum, &none, 3, 0, true);
  EXPECT_EQ(vacuum.cells_per_revolution, 30U);
}

}  // namespace
