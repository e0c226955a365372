// The Lintrel result field tables: their shape, the printed forms, and how
// section lines are read back into a record.
#include "dataproc/health_checks/lintrel/lintrel_result_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>

#include "dataproc/health_checks/lintrel/lintrel_test_log.h"

namespace {

template <typename Record>
const LintrelTestColumn<Record>& row(const LintrelResultTable<Record>& table, const std::string& name) {
  const auto found = std::find_if(table.fields.begin(), table.fields.end(),
                                  [&name](const LintrelTestColumn<Record>& f) { return f.name == name; });
  if (found == table.fields.end()) throw std::runtime_error("no row " + name);
  return *found;
}

template <typename Record>
void expect_well_formed(const LintrelResultTable<Record>& table, std::size_t rows) {
  SCOPED_TRACE(table.header);
  EXPECT_EQ(table.fields.size(), rows);
  std::set<std::string> names;
  for (const LintrelTestColumn<Record>& f : table.fields) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(names.insert(f.name).second);
    const bool plain = f.parse != nullptr && f.print != nullptr;
    const bool indexed = f.parse_indexed != nullptr && f.print_indexed != nullptr && f.count > 0;
    EXPECT_NE(plain, indexed);
    if (plain) {
      EXPECT_TRUE(f.parse_indexed == nullptr && f.print_indexed == nullptr && f.count == 0);
    }
    if (indexed) {
      EXPECT_TRUE(f.parse == nullptr && f.print == nullptr);
    }
  }
}

TEST(LintrelResultTables, TablesHaveTheirRows) {
  expect_well_formed(lintrel_power_test_columns, 40);
  expect_well_formed(lintrel_stability_test_columns, 9);
  expect_well_formed(lintrel_wiring_test_columns, 14);
  expect_well_formed(lintrel_orientation_test_columns, 7);
  EXPECT_EQ(row(lintrel_wiring_test_columns, "drive_motor_rows_expected").count, 6);
  EXPECT_EQ(row(lintrel_wiring_test_columns, "swath_section_rows_detected").count, 54);
}

TEST(LintrelResultTables, EmptyPowerRecordPrints) {
  const LintrelPowerTestResults empty;
  const auto& t = lintrel_power_test_columns;
  EXPECT_EQ(row(t, "test_state").print(empty), "Complete");
  EXPECT_EQ(row(t, "test_date").print(empty), "1970-01-01T00:00:00Z");
  EXPECT_EQ(row(t, "swath_clutch_type").print(empty), "Air Clutches");
  EXPECT_EQ(row(t, "swath_control_style").print(empty), "Disabled");
  EXPECT_EQ(row(t, "lnm_hardware_id").print(empty), "0,0");
  EXPECT_EQ(row(t, "no_load_battery_a_voltage").print(empty), "0.000000,0.000000");
  EXPECT_EQ(row(t, "no_load_test_passed").print(empty), "No");
  LintrelPowerTestResults odd;
  odd.swath_clutch_type = 200;
  EXPECT_EQ(row(t, "swath_clutch_type").print(odd), "Unknown");
}

TEST(LintrelResultTables, NestedAndIndexedRowsPrint) {
  LintrelStabilityTestResults stability;
  stability.stability[0] = {1.5f, 2, 3, 4};
  EXPECT_EQ(row(lintrel_stability_test_columns, "stability").print(stability),
            "1.500000/2.000000/3.000000/4.000000,0.000000/0.000000/0.000000/0.000000,"
            "0.000000/0.000000/0.000000/0.000000,0.000000/0.000000/0.000000/0.000000,"
            "0.000000/0.000000/0.000000/0.000000,0.000000/0.000000/0.000000/0.000000");
  LintrelWiringTestResults wiring;
  wiring.drive_motor_sections[5].rows_expected[1] = 1;
  const std::string text = row(lintrel_wiring_test_columns, "drive_motor_rows_expected").print_indexed(wiring, 5);
  EXPECT_EQ(text.substr(0, 11), "No,Yes,No,N");
  EXPECT_EQ(std::count(text.begin(), text.end(), ','), 53);
  LintrelOrientationTestResults orientation;
  EXPECT_EQ(row(lintrel_orientation_test_columns, "vertical_min_accel").print(orientation),
            "340282346638528859811704183484516925440.000000");
}

template <typename Record>
Record read(const LintrelResultTable<Record>& table, const std::string& text, Record record = Record{}) {
  LintrelTestLog::read_section(table, text, record);
  return record;
}

TEST(LintrelResultTables, TestStateLineMeansComplete) {
  EXPECT_EQ(read(lintrel_power_test_columns, "test_state=,Stopped\n").test_state, 7);
  EXPECT_EQ(read(lintrel_wiring_test_columns, "test_state=\n").test_state, 4);
  EXPECT_EQ(read(lintrel_orientation_test_columns, "test_state=,x\n").test_state, 4);
  const LintrelStabilityTestResults stability = read(lintrel_stability_test_columns, "test_state=,Complete");
  EXPECT_EQ(stability.test_state, 3);
  EXPECT_EQ(stability.active_subtest, 4);
  EXPECT_EQ(stability.percent_complete, 100);
}

TEST(LintrelResultTables, PowerValuesReadWithinTheirRanges) {
  LintrelPowerTestResults before;
  before.lnm_count = 1;
  before.lnm_hardware_id = {11, 12};
  before.no_load[0].battery_a_voltage = 9.0f;
  before.no_load[1].battery_a_voltage = 9.0f;
  before.swath_sections[1].clutch_count = 4;
  for (LintrelDriveMotorPowerResult& motor : before.drive_motors) motor.tested = 1;
  struct Case {
    std::string line;
    std::function<void(const LintrelPowerTestResults&)> check;
  } cases[] = {
      {"lnm_count=,3", [](const auto& r) { EXPECT_EQ(r.lnm_count, 1); }},
      {"lnm_count=,2", [](const auto& r) { EXPECT_EQ(r.lnm_count, 2); }},
      {"lnm_count=,-1", [](const auto& r) { EXPECT_EQ(r.lnm_count, 1); }},
      {"lnm_count=,", [](const auto& r) { EXPECT_EQ(r.lnm_count, 1); }},
      {"lnm_count=0", [](const auto& r) { EXPECT_EQ(r.lnm_count, 0); }},
      {"lnm_hardware_id=,7",
       [](const auto& r) {
         EXPECT_EQ(r.lnm_hardware_id, (std::array<uint8_t, 2>{7, 12}));
       }},
      {"lnm_hardware_id=,1,2,3",
       [](const auto& r) {
         EXPECT_EQ(r.lnm_hardware_id, (std::array<uint8_t, 2>{1, 2}));
       }},
      {"lnm_hardware_id=,256,5",
       [](const auto& r) {
         EXPECT_EQ(r.lnm_hardware_id, (std::array<uint8_t, 2>{11, 5}));
       }},
      {"lnm_hardware_id=,,255",
       [](const auto& r) {
         EXPECT_EQ(r.lnm_hardware_id, (std::array<uint8_t, 2>{11, 255}));
       }},
      {"swath_clutch_type=,air clutches", [](const auto& r) { EXPECT_EQ(r.swath_clutch_type, 1); }},
      {"swath_clutch_type=,Electric Merger", [](const auto& r) { EXPECT_EQ(r.swath_clutch_type, 3); }},
      {"swath_clutch_type=,Unknown", [](const auto& r) { EXPECT_EQ(r.swath_clutch_type, 1); }},
      {"swath_control_style=,kRotor", [](const auto& r) { EXPECT_EQ(r.swath_control_style, 4); }},
      {"no_load_battery_a_voltage=,12.5,abc",
       [](const auto& r) {
         EXPECT_EQ(r.no_load[0].battery_a_voltage, 12.5f);
         EXPECT_EQ(r.no_load[1].battery_a_voltage, 9.0f);
       }},
      {"no_load_battery_a_voltage=,1" + std::string(39, '0') + ",-3",
       [](const auto& r) {
         EXPECT_EQ(r.no_load[0].battery_a_voltage, 9.0f);  // beyond the float range
         EXPECT_EQ(r.no_load[1].battery_a_voltage, -3.0f);
       }},
      {"no_load_test_passed=,yes", [](const auto& r) { EXPECT_EQ(r.no_load_test_passed, 0); }},
      {"no_load_test_passed=,Yes", [](const auto& r) { EXPECT_EQ(r.no_load_test_passed, 1); }},
      {"swath_section_clutch_count=,-5,2147483648",
       [](const auto& r) {
         EXPECT_EQ(r.swath_sections[0].clutch_count, -5);
         EXPECT_EQ(r.swath_sections[1].clutch_count, 4);
       }},
      {"drive_motor_tested=,Yes,No,Yes",
       [](const auto& r) {
         EXPECT_EQ(r.active_drive_motor, -1);
         EXPECT_EQ(r.drive_motors_tested, 5);
         EXPECT_EQ(r.drive_motors[2].tested, 1);
       }},
      {"swath_section_tested=,Yes,Yes,,Yes",
       [](const auto& r) {
         EXPECT_EQ(r.active_swath_section, -1);
         EXPECT_EQ(r.swath_sections_tested, 3);
         EXPECT_EQ(r.swath_sections[2].tested, 0);
       }},
      {"drive_motor_tested=,Yes,",  // a separator at the end gives an empty last piece
       [](const auto& r) {
         EXPECT_EQ(r.drive_motors[0].tested, 1);
         EXPECT_EQ(r.drive_motors[1].tested, 0);
         EXPECT_EQ(r.drive_motors[2].tested, 1);
       }},
      {"test_date=,2017-07-14T02:40:00Z", [](const auto& r) { EXPECT_EQ(r.test_date, 1500000000); }},
      {"test_date=,July", [](const auto& r) { EXPECT_EQ(r.test_date, 0); }},
      {"test_date=,2100-01-01T00:00:00Z", [](const auto& r) { EXPECT_EQ(r.test_date, 0); }},
      {"test_date=,1901-12-13T20:45:52Z", [](const auto& r) { EXPECT_EQ(r.test_date, INT32_MIN); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.check(read(lintrel_power_test_columns, c.line, before));
  }
}

TEST(LintrelResultTables, WiringElementLinesAndCounts) {
  LintrelWiringTestResults r;
  r.swath_section_count = 10;
  r.autoload_row_failed[2] = 9;
  r = read(lintrel_wiring_test_columns,
           "drive_motor_rows_expected_1=,Yes,No,Yes\n"
           "drive_motor_rows_expected_7=,Yes\n"
           "drive_motor_rows_expected_0=,Yes\n"
           "drive_motor_rows_expected_-1=,Yes\n"
           "drive_motor_rows_expected_99999999999=,Yes\n"
           "drive_motor_rows_expected_2x=,Yes\n"
           "drive_motor_rows_expectedX6=,Yes\n"
           "swath_section_rows_detected_54=,No,Yes\n"
           "swath_section_section_passed=,Yes\n"
           "drive_motor_section_enabled=,Yes,Yes,No\n"
           "autoload_row_failed=,-128,127,128,-3\n"
           "swath_section_count=,55\n",
           r);
  EXPECT_EQ(r.drive_motor_sections[0].rows_expected[0], 1);
  EXPECT_EQ(r.drive_motor_sections[0].rows_expected[1], 0);
  EXPECT_EQ(r.drive_motor_sections[0].rows_expected[2], 1);
  for (std::size_t s = 1; s < r.drive_motor_sections.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(r.drive_motor_sections[s].rows_expected, LintrelWiringSectionResult{}.rows_expected);
  }
  EXPECT_EQ(r.swath_sections[53].rows_detected[1], 1);
  EXPECT_TRUE(
      std::all_of(r.swath_sections.begin(), r.swath_sections.end(), [](const auto& s) { return s.tested == 1; }));
  EXPECT_EQ(r.swath_sections[53].passed, 0);
  EXPECT_EQ(r.swath_sections[0].passed, 1);
  EXPECT_EQ(r.active_drive_motor_section, -1);
  EXPECT_EQ(r.drive_motor_section_total, 2);
  EXPECT_EQ(r.autoload_row_failed[0], -128);
  EXPECT_EQ(r.autoload_row_failed[1], 127);
  EXPECT_EQ(r.autoload_row_failed[2], 9);
  EXPECT_EQ(r.autoload_row_failed[3], -3);
  EXPECT_EQ(r.swath_section_count, 10);
  EXPECT_EQ(read(lintrel_wiring_test_columns, "swath_section_count=,54").swath_section_count, 54);
}

TEST(LintrelResultTables, StabilityGroups) {
  LintrelStabilityTestResults r;
  r.stability[0][2] = 8.0f;
  r = read(lintrel_stability_test_columns,
           "stability=,1.5/2.5,3/4/5/6/7,,x/9\n"
           "drive_motor_count=,7\n"
           "drive_motor_stalled=,No,Yes\n"
           "average_error=,1,2,3,4,5,6,7\n",
           r);
  EXPECT_EQ(r.stability[0], (std::array<float, 4>{1.5f, 2.5f, 8.0f, 0.0f}));
  EXPECT_EQ(r.stability[1], (std::array<float, 4>{3, 4, 5, 6}));
  EXPECT_EQ(r.stability[3], (std::array<float, 4>{0, 9, 0, 0}));
  EXPECT_EQ(r.drive_motor_count, 0);
  EXPECT_EQ(r.drive_motor_stalled[1], 1);
  EXPECT_EQ(r.average_error[5][0], 6.0f);
  EXPECT_EQ(r.test_state, 0);  // no test_state line
}

TEST(LintrelResultTables, OrientationValues) {
  struct Case {
    const char* line;
    std::function<void(const LintrelOrientationTestResults&)> check;
  } cases[] = {
      {"lnm_orientation=,13", [](const auto& r) { EXPECT_EQ(r.lnm_orientation, 0); }},
      {"lnm_orientation=,12", [](const auto& r) { EXPECT_EQ(r.lnm_orientation, 12); }},
      {"lnm_orientation=,-1", [](const auto& r) { EXPECT_EQ(r.lnm_orientation, 0); }},
      {"lnm_orientation=,none", [](const auto& r) { EXPECT_EQ(r.lnm_orientation, 0); }},
      {"early_start_set=,yes", [](const auto& r) { EXPECT_EQ(r.early_start_set, 0); }},
      {"early_start_set=,Yes", [](const auto& r) { EXPECT_EQ(r.early_start_set, 1); }},
      {"starting_max_accel=,abc", [](const auto& r) { EXPECT_EQ(r.starting_max_accel, 0.0f); }},
      {"starting_max_accel=,1.5e2", [](const auto& r) { EXPECT_EQ(r.starting_max_accel, 150.0f); }},
      {"vertical_min_accel=,1e39", [](const auto& r) { EXPECT_EQ(r.vertical_min_accel, 0.0f); }},
      {"vertical_min_accel=,-0.25", [](const auto& r) { EXPECT_EQ(r.vertical_min_accel, -0.25f); }},
  };
  LintrelOrientationTestResults before;
  before.lnm_orientation = 5;
  before.early_start_set = 1;
  before.starting_max_accel = 3.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    c.check(read(lintrel_orientation_test_columns, c.line, before));
  }
}

TEST(LintrelResultTables, LineSplitting) {
  const auto count_of = [](const std::string& text) { return read(lintrel_power_test_columns, text).lnm_count; };
  EXPECT_EQ(count_of("lnm_count 2\nlnm_count=,2\n"), 2);  // a line without "=" is skipped
  EXPECT_EQ(count_of("lnm_count=2=3"), 2);                // split at the first "="
  EXPECT_EQ(count_of(" lnm_count=,2"), 0);                // keys match exactly
  EXPECT_EQ(count_of("lnm_count=,1\nlnm_count=,2"), 2);   // a later line wins
  std::string filler;
  for (int i = 0; i < 499; ++i) filler += "other=,1\n";
  EXPECT_EQ(count_of(filler + "lnm_count=,2\n"), 2);         // line 500
  EXPECT_EQ(count_of(filler + "other\nlnm_count=,2\n"), 0);  // line 501
}

}  // namespace
