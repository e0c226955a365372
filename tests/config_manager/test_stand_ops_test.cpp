// The test stand's operations: setter ranges and their messages in both
// unit systems, the meter's cell counts, texts, steppers, the customer list
// and the copies handed out.
#include "config_manager/test_stand_ops.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "config/display/display_config.h"
#include "i18n/language.h"
#include "manager_test_support.h"
#include "support/written_text.h"

namespace config_test {
namespace {

using veltrin::config::CalvexUltraCustomer;
using veltrin::config::CalvexUltraCustomers;
using veltrin::config::CalvexUltraSettings;

// Column titles of the customer section: selected mark, customer, planter, with a tab after the
// last one. The entry lines fed in after it follow the same pattern, as in "No", "C0" and an empty
// planter.
constexpr const char* kTestStandOpsHeader =
    "calvex_ultra_customer_selected\tcalvex_ultra_customer_name\tcalvex_ultra_planter_name\t";

// Puts the whole display configuration back to its defaults and then sets the units, so no other
// display setting survives a call.
void set_test_stand_display_units(int8_t units) {
  std::lock_guard lock(display_config_mutex);
  display_config = display_config_defaults;
  display_config.display_units = units;
}

void reset_test_stand_state() {
  reset_test_stand();
  set_test_stand_display_units(0);
}

CalvexUltraSettings test_stand_now() {
  CalvexUltraSettings copy;
  ThreadComm::calvex_ultra_settings(&copy);
  return copy;
}

// The two text pointers belong to the static storage inside test_stand_list and hold until its
// next call.
struct TestStandEntry {
  const char* customer;
  const char* planter;
  int32_t selected;
};

std::vector<TestStandEntry> test_stand_list(const CalvexUltraCustomers& customers) {
  static std::vector<std::string> names;  // keeps the texts of the last call
  names.clear();
  // The reserve is needed for correctness, not speed. Short strings may keep their characters
  // inside the string object, so a growing vector would move them and leave the c_str pointers
  // dangling. Two texts per entry are stored, so 3 customers need room for 6.
  names.reserve(customers.size() * 2);
  std::vector<TestStandEntry> entries;
  for (const CalvexUltraCustomer& entry : customers) {
    names.emplace_back(entry.customer_name.data());
    const char* customer = names.back().c_str();
    names.emplace_back(entry.planter_name.data());
    entries.push_back({customer, names.back().c_str(), entry.selected});
  }
  return entries;
}

// Puts the list into one comparable string: customer, slash, planter, semicolon, with a star
// before the selected entry. An entry for Anna without a planter followed by a selected Bob with
// planter 1790 gives "Anna/;*Bob/1790;".
std::string test_stand_list_text() {
  std::string text;
  for (const TestStandEntry& entry : test_stand_list(ThreadComm::calvex_ultra_customers())) {
    text += std::string(entry.selected == 1 ? "*" : "") + entry.customer + "/" + entry.planter + ";";
  }
  return text;
}

class TestStandOpsTest : public ManagerTest {
 protected:
  // The stand's state is cleared before the manager starts and the defaults are loaded. The drain
  // comes last, so packets from this preparation are not counted as saves of the test.
  void SetUp() override {
    reset_test_stand_state();
    ManagerTest::SetUp();
    load_factory_defaults();
    drain_everything();
  }
  void TearDown() override {
    ManagerTest::TearDown();
    reset_test_stand_state();
  }

  // Every save ends with one screenshot-delay packet to the GUI.
  static int saves() { return static_cast<int>(take_posted_packets().screenshot_delays.size()); }

  // Adds the entries in order; each add selects its entry.
  void add_test_stand_customers(const std::vector<std::pair<const char*, const char*>>& entries) {
    // Two entries of one customer are passed as two pairs. An ASSERT in a helper leaves just the
    // helper, so a failed add shows up as a failure here while the calling test goes on.
    for (const auto& [customer, planter] : entries)
      ASSERT_EQ(ThreadComm::calvex_ultra_add_customer(customer, planter), 1);
    // Called for its side effect: taking the packets of these adds makes the next saves() start at
    // zero.
    saves();
  }
};

TEST_F(TestStandOpsTest, NumericSettersTakeTheirRangesAndSaveWhatTheyTake) {
  // Setter and getter both go through double, so one loop can serve integer and float settings.
  // step is the distance from a limit to the value that must be refused.
  struct Case {
    const char* name;
    std::function<int32_t(double, std::string*)> set;
    std::function<double(const CalvexUltraSettings&)> get;
    double minimum;
    double maximum;
    double step;
  };
  const Case cases[] = {
      {"test length", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_seeds_per_test(v, e); },
       [](const CalvexUltraSettings& s) { return s.seeds_per_test; }, 100, 5000, 1},
      {"meter type", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_meter_type(v, e); },
       [](const CalvexUltraSettings& s) { return s.meter_type; }, 0, 2, 1},
      {"cells", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_cells_per_revolution(v, e); },
       [](const CalvexUltraSettings& s) { return s.cells_per_revolution; }, 3, 200, 1},
      {"seeds per drop", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_seeds_per_drop(v, e); },
       [](const CalvexUltraSettings& s) { return s.seeds_per_drop; }, 1, 4, 1},
      {"population", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_population_set_point(v, e); },
       [](const CalvexUltraSettings& s) { return s.population_set_point; }, 1000, 1000000, 0.5},
      {"row spacing",
       [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_row_spacing(static_cast<float>(v), e); },
       [](const CalvexUltraSettings& s) { return s.row_spacing; }, 6, 240, 0.5},
      {"motor mode", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_motor_control_mode(v, e); },
       [](const CalvexUltraSettings& s) { return s.motor_control_mode; }, 0, 2, 1},
      {"blower mode", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_blower_control_mode(v, e); },
       [](const CalvexUltraSettings& s) { return s.blower_control_mode; }, 0, 1, 1},
      {"blower speed", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_blower_manual_target(v, e); },
       [](const CalvexUltraSettings& s) { return s.blower_manual_target; }, 0, 100, 1},
      {"target speed",
       [](double v, std::string* e) {
         // The limits and steps of the float settings, such as 0.5, 12 and 0.25, are exact in
         // binary. The cast loses nothing, and the loop can compare with EXPECT_EQ.
         return ThreadComm::calvex_ultra_set_ground_speed_target(static_cast<float>(v), e);
       },
       [](const CalvexUltraSettings& s) { return s.ground_speed_target; }, 0.5, 12, 0.25},
      {"spacing", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_spacing_metric(v, e); },
       [](const CalvexUltraSettings& s) { return s.spacing_metric; }, 0, 2, 1},
      {"vacuum",
       [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_vacuum_target(static_cast<float>(v), e); },
       [](const CalvexUltraSettings& s) { return s.vacuum_target; }, 1, 30, 0.5},
      {"print format", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_print_format(v, e); },
       [](const CalvexUltraSettings& s) { return s.print_format; }, 0, 1, 1},
      {"completion page", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_completion_duv(v, e); },
       [](const CalvexUltraSettings& s) { return s.completion_duv; }, 0, 2, 1},
      {"kPrism tank", [](double v, std::string* e) { return ThreadComm::calvex_ultra_set_kprism_select_tank(v, e); },
       [](const CalvexUltraSettings& s) { return s.kprism_select_tank; }, 0, 1, 1},
      {"test number", [](double v, std::string*) { return ThreadComm::calvex_ultra_set_test_number(v); },
       [](const CalvexUltraSettings& s) { return s.test_number; }, 0, 10000000, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = c.get(test_stand_now());
    std::string error;
    // Ranges that begin at 0 skip the probe below the minimum, as it would be negative. Row
    // spacing tries 6 - 0.5 = 5.5, while meter type would need -1 and is tried above its range
    // only.
    if (c.minimum - c.step >= 0) {
      EXPECT_EQ(c.set(c.minimum - c.step, &error), 0);
      EXPECT_EQ(c.get(test_stand_now()), before);
    }
    EXPECT_EQ(c.set(c.maximum + c.step, &error), 0);
    // saves() takes the packets it counts, so it reports what was saved since its last call. Here
    // it covers both refused values.
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(c.get(test_stand_now()), before);
    // The maximum comes first, so the first minimum is a real change and the second one repeats
    // it. Unlike the steppers, these setters save without comparing with the old value.
    for (double value : {c.maximum, c.minimum, c.minimum}) {  // the same value again saves too
      EXPECT_EQ(c.set(value, &error), 1);
      EXPECT_EQ(saves(), 1);
      EXPECT_EQ(c.get(test_stand_now()), value);
    }
  }
}

// Messages are compared word for word, including the thousands separators and the number of
// decimals.
TEST_F(TestStandOpsTest, RefusedValuesTellTheirRangeInTheDisplayUnits) {
  struct Case {
    std::function<int32_t(std::string*)> set;
    int8_t units;
    const char* message;
  };
  // Units 1 converts the limits for display: 1,000 seeds per acre becomes 2,471 per hectare, 6 in
  // × 2.54 = 15.24 is shown as 15 cm, and 240 in as 610 cm. The argument itself is not in display
  // units: 12.5 is refused although the message allows up to 19.3 km/h, because the limit applied
  // is 12. The vacuum range reads the same in both systems.
  const Case cases[] = {
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_population_set_point(999, e); }, 0,
       "Error setting the population set point.  Please enter a value between 1,000 and 1,000,000 seeds/acre."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_population_set_point(999, e); }, 1,
       "Error setting the population set point.  Please enter a value between 2,471 and 2,471,054 seeds/hectare."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_row_spacing(5, e); }, 0,
       "Error setting the row spacing.  Please enter a value between 6 and 240 in."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_row_spacing(5, e); }, 1,
       "Error setting the row spacing.  Please enter a value between 15 and 610 cm."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_ground_speed_target(12.5F, e); }, 1,
       "Error setting the target speed.  Please enter a value between 0.8 and 19.3 km/h."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_seeds_per_test(50, e); }, 0,
       "Error setting the test length.  Please enter a value between 100 and 5,000."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_cells_per_revolution(2, e); }, 0,
       "Error setting the cells per revolution.  Please enter a value between 3 and 200."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_blower_manual_target(101, e); }, 1,
       "Error setting the blower motor speed.  Please enter a value between 0 and 100 %."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_vacuum_target(31, e); }, 1,
       "Error setting the target vacuum.  Please enter a value between 1.0 and 30.0 in."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_meter_type(3, e); }, 0,
       "Error setting the meter type."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_motor_control_mode(3, e); }, 0,
       "Error setting the motor control mode."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_spacing_metric(3, e); }, 0,
       "Error setting the spacing parameter."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_completion_duv(3, e); }, 0,
       "Error setting the completion dmc.  Please enter a value between 0 and 2."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_torque_adjustment(7, e); }, 1,
       "Error setting the motor torque adjustment.  Please enter a value between -955 and 7."},
      {[](std::string* e) { return ThreadComm::calvex_ultra_set_kprism_select_tank(2, e); }, 0,
       "The specified kPrism Select tank is invalid."},
  };
  for (const Case& c : cases) {
    // Units are set anew for each case, since the message is built from the display configuration
    // at the time of the call.
    set_test_stand_display_units(c.units);
    std::string error;
    EXPECT_EQ(c.set(&error), 0);
    EXPECT_EQ(error, c.message);
  }
  EXPECT_EQ(saves(), 0);
  // Settings still equal to a default-constructed object show that no refusal in the table changed
  // any field.
  EXPECT_EQ(test_stand_now(), CalvexUltraSettings{});
}

TEST_F(TestStandOpsTest, TheVacuumMessageNamesPressureForTheWhiteMeter) {
  // The error text is optional: the setters are called with a null pointer here and in later
  // tests.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_meter_type(2, nullptr), 1);
  std::string error;
  // Meter type 2 changes the word "vacuum" to "pressure" in the message; range and unit stay as
  // they are for the other types.
  EXPECT_EQ(ThreadComm::calvex_ultra_set_vacuum_target(0.5F, &error), 0);
  EXPECT_EQ(error, "Error setting the target pressure.  Please enter a value between 1.0 and 30.0 in.");
}

TEST_F(TestStandOpsTest, ANewMeterTypeBringsTheCellCountInLine) {
  struct Case {
    uint32_t meter_type;
    uint32_t cells_before;
    uint32_t cells_after;
  };
  // The cases run in order, and each starts from the meter type the one before left. Moving to
  // type 1 turns 12 cells into 30, and moving to type 0 turns 30 back into 12. Other counts are
  // taken as the user's own and kept: 45 survives the changes to types 2 and 1, and 6 the change
  // to type 0.
  const Case cases[] = {{1, 12, 30}, {0, 30, 12}, {2, 45, 45}, {1, 45, 45}, {0, 6, 6}, {0, 6, 6}};
  for (const Case& c : cases) {
    // The count is set before the type, because changing the type is what may replace it.
    ASSERT_EQ(ThreadComm::calvex_ultra_set_cells_per_revolution(c.cells_before, nullptr), 1);
    EXPECT_EQ(ThreadComm::calvex_ultra_set_meter_type(c.meter_type, nullptr), 1);
    EXPECT_EQ(test_stand_now().meter_type, c.meter_type);
    EXPECT_EQ(test_stand_now().cells_per_revolution, c.cells_after) << c.meter_type << " " << c.cells_before;
  }
  // The same meter type keeps any count.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_cells_per_revolution(7, nullptr), 1);
  // Type 0 is already in force from the last case, so this call changes nothing about the meter
  // and must leave 7 alone.
  ASSERT_EQ(ThreadComm::calvex_ultra_set_meter_type(0, nullptr), 1);
  EXPECT_EQ(test_stand_now().cells_per_revolution, 7U);
}

TEST_F(TestStandOpsTest, TheTorqueAdjustmentMapsToTheOffset) {
  EXPECT_EQ(ThreadComm::calvex_ultra_set_torque_adjustment(-500, nullptr), 1);
  const CalvexUltraSettings settings = test_stand_now();
  // A lower adjustment gives a higher offset: for -500 it is 0.0686 + 500 / 96.201, about 5.266.
  // The tolerance allows for float rounding.
  EXPECT_NEAR(settings.torque_zero_offset, 0.0686 + 500 / 96.201, 1e-5);
  // Computing the adjustment back from the stored offset must return the value that was set, so
  // the two conversions have to be changed together.
  EXPECT_NEAR(veltrin::config::torque_adjustment(settings), -500, 1e-3);
  // -956 is one below the lower limit of -955. At the upper end 6.5 is taken here while 7 is
  // refused in the message test, so that limit lies between the two.
  EXPECT_EQ(ThreadComm::calvex_ultra_set_torque_adjustment(-956, nullptr), 0);
  EXPECT_EQ(ThreadComm::calvex_ultra_set_torque_adjustment(6.5F, nullptr), 1);
  // One save for each of the two accepted values, none for the refused one.
  EXPECT_EQ(saves(), 2);
}

TEST_F(TestStandOpsTest, TextSettersTakeOnlyCheckedTexts) {
  // length is the longest text the setting accepts, and label is the wording its error message
  // uses.
  struct Case {
    std::function<int32_t(const char*, std::string*)> set;
    std::function<std::string(const CalvexUltraSettings&)> get;
    const char* label;
    std::size_t length;
  };
  const Case cases[] = {
      {ThreadComm::calvex_ultra_set_memo, [](const auto& s) { return std::string(s.memo.data()); }, "memo text", 30},
      {ThreadComm::calvex_ultra_set_row, [](const auto& s) { return std::string(s.row.data()); }, "planter row", 3},
      {ThreadComm::calvex_ultra_set_brush_setting, [](const auto& s) { return std::string(s.brush_setting.data()); },
       "brush setting", 10},
      {ThreadComm::calvex_ultra_set_singulator_setting,
       [](const auto& s) { return std::string(s.singulator_setting.data()); }, "singulator setting", 10},
      {ThreadComm::calvex_ultra_set_disk_setting, [](const auto& s) { return std::string(s.disk_setting.data()); },
       "disk setting", 10},
      {ThreadComm::calvex_ultra_set_plate_setting, [](const auto& s) { return std::string(s.plate_setting.data()); },
       "plate setting", 10},
      {[](const char* t, std::string* e) { return ThreadComm::calvex_ultra_set_header_information(5, t, e); },
       [](const auto& s) { return std::string(s.header_information[5].data()); }, "header information", 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string longest(c.length, 'm');
    EXPECT_EQ(c.set(longest.c_str(), nullptr), 1);
    EXPECT_EQ(c.get(test_stand_now()), longest);
    // One character too many, a tab, double quotes and a control character. For the planter row,
    // with its limit of 3, the text with the tab is exactly 3 long, so it is the tab that gets it
    // refused.
    for (const std::string& refused :
         {longest + "m", std::string("a\tb"), std::string("\"ab\""), std::string("x\x7f")}) {
      std::string error;
      EXPECT_EQ(c.set(refused.c_str(), &error), 0);
      EXPECT_EQ(error, std::string("Error setting the ") + c.label + ".");
    }
    std::string error;
    // Null and empty differ: null is refused and keeps the stored text, while "" is accepted and
    // clears it.
    EXPECT_EQ(c.set(nullptr, &error), 0);
    EXPECT_EQ(c.get(test_stand_now()), longest);
    EXPECT_EQ(c.set("", nullptr), 1);
    EXPECT_EQ(c.get(test_stand_now()), "");
    // The longest text and the empty one were saved. The five refused calls in between posted
    // nothing.
    EXPECT_EQ(saves(), 2);
  }
  std::string error;
  EXPECT_EQ(ThreadComm::calvex_ultra_set_header_information(6, "x", &error), 0);
  EXPECT_EQ(error, "Error setting the header information.");
  EXPECT_EQ(ThreadComm::calvex_ultra_set_header_information(-1, "x", nullptr), 0);
  // A shorter text leaves no trace of the longer one.
  ThreadComm::calvex_ultra_set_memo("abcdef", nullptr);
  ThreadComm::calvex_ultra_set_memo("ab", nullptr);
  // Starting from the defaults works because each case above ended by clearing its text and the
  // refused header lines stored nothing.
  CalvexUltraSettings expected;
  veltrin::config::assign_fixed_text(&expected.memo, "ab");
  EXPECT_EQ(test_stand_now(), expected);
}

// A stepper takes a number of steps, positive or negative, and returns the value reached after
// limiting it to the range.
TEST_F(TestStandOpsTest, SteppersStayInRangeAndSaveOnlyAChange) {
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_ground_speed_target(-100, 12), 0.5F);
  EXPECT_EQ(saves(), 1);
  // The target already stands at its lower limit, so the step changes nothing and no save follows.
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_ground_speed_target(-1, 12), 0.5F);
  EXPECT_EQ(saves(), 0);
  // The second argument is an upper limit given by the caller: 100 steps stop at 8 here, below the
  // 12 the setter would allow.
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_ground_speed_target(100, 8), 8.0F);
  // Five steps down from 8.0 give 7.5, so one step is 0.1.
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_ground_speed_target(-5, 12), 7.5F);
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_vacuum_target(3), 15.3F);
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_vacuum_target(-1000), 1.0F);
  EXPECT_FLOAT_EQ(ThreadComm::calvex_ultra_step_vacuum_target(1000), 30.0F);
  EXPECT_EQ(ThreadComm::calvex_ultra_step_blower_manual_target(-30), 0);
  // Even the largest possible step count ends at the upper limit of 100.
  EXPECT_EQ(ThreadComm::calvex_ultra_step_blower_manual_target(INT32_MAX), 100);
  EXPECT_EQ(ThreadComm::calvex_ultra_step_blower_manual_target(-1), 99);
  // Eight calls since the last count, from the ground speed step up to 8 to the blower step down
  // to 99, and each one changed its value.
  EXPECT_EQ(saves(), 8);
  // Zero steps read the current value without saving it.
  EXPECT_EQ(ThreadComm::calvex_ultra_step_blower_manual_target(0), 99);
  EXPECT_EQ(saves(), 0);
  EXPECT_FLOAT_EQ(test_stand_now().ground_speed_target, 7.5F);
}

TEST_F(TestStandOpsTest, AddedCustomersAreSortedAndTheNewOneIsCurrent) {
  // Added as bob, Anna, Bob, but listed as Anna, Bob, bob. Names that differ only in case are
  // separate customers, and the selection follows the entry added last, wherever sorting puts it.
  add_test_stand_customers({{"bob", "DB60"}, {"Anna", ""}, {"Bob", "1790"}});
  EXPECT_EQ(test_stand_list_text(), "Anna/;*Bob/1790;bob/DB60;");
  struct Case {
    const char* name;
    const char* customer;
    const char* planter;
  };
  // The limit for a name is 30 characters, so 31 are refused. A null planter is refused too,
  // although an empty one is fine, as Anna's entry shows. "None" goes through translate because
  // the name refused is the one in the current language.
  const Case refused[] = {
      {"same entry", "Bob", "1790"},
      {"no customer", nullptr, "x"},
      {"empty", "", "x"},
      {"None", translate("None"), "x"},
      {"quoted", "\"Q\"", ""},
      {"31 characters", "0123456789012345678901234567890", ""},
      {"planter with tab", "Carl", "a\tb"},
      {"no planter", "Carl", nullptr},
  };
  for (const Case& c : refused) EXPECT_EQ(ThreadComm::calvex_ultra_add_customer(c.customer, c.planter), 0) << c.name;
  EXPECT_EQ(saves(), 0);
  // A refused add leaves the selection where it was, including the attempt to add the entry that
  // is already selected.
  EXPECT_EQ(test_stand_list_text(), "Anna/;*Bob/1790;bob/DB60;");

  CalvexUltraSettings copy;
  bool changed = false;
  // The optional second argument tells whether the settings changed since they were last fetched
  // this way. The adds raised it, and this fetch uses it up.
  ThreadComm::calvex_ultra_settings(&copy, &changed);
  EXPECT_TRUE(changed);
  EXPECT_STREQ(copy.customer_name.data(), "Bob");
  EXPECT_STREQ(copy.planter_name.data(), "1790");
  // Cleared by hand, so the check after the next fetch fails if that fetch raises the flag again.
  changed = false;
  ThreadComm::calvex_ultra_settings(&copy, &changed);
  EXPECT_FALSE(changed);
  // Selecting another customer counts as a change of the settings, because the selected names are
  // part of the copy handed out.
  ASSERT_EQ(ThreadComm::calvex_ultra_select_customer("bob", "DB60", nullptr), 1);
  ThreadComm::calvex_ultra_settings(&copy, &changed);
  EXPECT_TRUE(changed);
  EXPECT_STREQ(copy.customer_name.data(), "bob");
}

TEST_F(TestStandOpsTest, TheListHoldsAtMostFiveThousandEntries) {
  bool seen = false;
  // The list is filled through the section reader, as on loading, since calvex_ultra_add_customer
  // would save after each of the 5000 entries. The header line has to come first, with the same
  // seen flag passed to all the calls.
  ThreadComm::calvex_ultra_read_customer_line(kTestStandOpsHeader, &seen);
  for (int i = 0; i < 5000; ++i) {
    ThreadComm::calvex_ultra_read_customer_line("No\tC" + std::to_string(i) + "\t\t", &seen);
  }
  ASSERT_EQ(ThreadComm::calvex_ultra_customers().size(), 5000U);
  EXPECT_EQ(ThreadComm::calvex_ultra_add_customer("One more", ""), 0);
  EXPECT_EQ(ThreadComm::calvex_ultra_customers().size(), 5000U);
  // Removing one entry brings the list to 4999, and the add refused before now fits.
  EXPECT_EQ(ThreadComm::calvex_ultra_delete_customer("C17"), 1);
  EXPECT_EQ(ThreadComm::calvex_ultra_add_customer("One more", ""), 1);
}

TEST_F(TestStandOpsTest, SelectingFindsExactNamesOrTheCustomersFirstEntry) {
  add_test_stand_customers({{"Ann", "P2"}, {"Ann", "P1"}, {"Bob", ""}});
  struct Case {
    const char* customer;
    const char* planter;
    int32_t result;
    const char* list;
  };
  // Each case starts from the selection the one before left. Without a planter the first entry in
  // sorted order is taken, so "Ann" picks P1. Names must match in case, so "ann" finds nothing.
  // Null for both names clears the selection and counts as success, while a planter without a
  // customer is refused.
  const Case cases[] = {
      {"Bob", "", 1, "Ann/P1;Ann/P2;*Bob/;"},       {"Ann", nullptr, 1, "*Ann/P1;Ann/P2;Bob/;"},
      {"Ann", "P2", 1, "Ann/P1;*Ann/P2;Bob/;"},     {"ann", "P2", 0, "Ann/P1;*Ann/P2;Bob/;"},
      {"Ann", "P3", 0, "Ann/P1;*Ann/P2;Bob/;"},     {nullptr, "P1", 0, "Ann/P1;*Ann/P2;Bob/;"},
      {nullptr, nullptr, 1, "Ann/P1;Ann/P2;Bob/;"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ThreadComm::calvex_ultra_select_customer(c.customer, c.planter, &error), c.result);
    // The result doubles as the expected number of saves: 1 for a selection made, 0 for a refusal.
    EXPECT_EQ(saves(), c.result);
    EXPECT_EQ(error, c.result == 0 ? "Error selecting the specified customer." : "");
    // After a refusal the star stays on the entry selected before.
    EXPECT_EQ(test_stand_list_text(), c.list);
  }
}

TEST_F(TestStandOpsTest, RenamingACustomerRenamesEachOfItsEntries) {
  add_test_stand_customers({{"Ann", "P1"}, {"Ann", "P2"}, {"Bob", ""}});
  struct Case {
    const char* customer;
    const char* new_name;
    int32_t result;
    int saves;
    const char* error;
    const char* list;
  };
  // Kept in a string of its own, since the cases hold just a pointer to its characters.
  const std::string none = translate("None");
  // A missing or reserved name gets its own message, and a malformed one the general message.
  // Renaming to the same name succeeds without a save. Renaming Ann to Zed changes both of her
  // entries and sorts them behind Bob, who stays selected. A customer not in the list still
  // returns 1 and saves, with the list unchanged.
  const Case cases[] = {
      {"", "X", 0, 0, "A customer must be selected.", "Ann/P1;Ann/P2;*Bob/;"},
      {"Ann", "", 0, 0,
       "A new customer name must be specified.  To clear the customer name, select None from the list of options.",
       "Ann/P1;Ann/P2;*Bob/;"},
      {"Ann", none.c_str(), 0, 0,
       "A new customer name must be specified.  To clear the customer name, select None from the list of options.",
       "Ann/P1;Ann/P2;*Bob/;"},
      {"Ann", "Ann", 1, 0, "", "Ann/P1;Ann/P2;*Bob/;"},
      {"Ann", "\"Q\"", 0, 0, "Error updating the customer name.", "Ann/P1;Ann/P2;*Bob/;"},
      {"Ann", "Zed", 1, 1, "", "*Bob/;Zed/P1;Zed/P2;"},
      {"Nobody", "Yan", 1, 1, "", "*Bob/;Zed/P1;Zed/P2;"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ThreadComm::calvex_ultra_rename_customer(c.customer, c.new_name, &error), c.result) << c.new_name;
    EXPECT_EQ(saves(), c.saves);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(test_stand_list_text(), c.list);
  }
}

TEST_F(TestStandOpsTest, RenamingAPlanterKeepsPlanterNamesUniquePerCustomer) {
  // Both customers have a P1 on purpose: planter names have to be unique within one customer, not
  // across the list.
  add_test_stand_customers({{"Ann", "P1"}, {"Ann", "P2"}, {"Bob", "P1"}});
  struct Case {
    const char* customer;
    const char* planter;
    const char* new_planter;
    int32_t result;
    int saves;
    const char* error;
    const char* list;
  };
  // P1 cannot become P2, since Ann has a P2 already, but keeping P1 as P1 is accepted without a
  // save. Renaming P2 to A0 sorts that entry ahead of P1. A planter the customer does not have
  // returns 1 and saves, and the list stays the same.
  const Case cases[] = {
      {nullptr, "P1", "P9", 0, 0, "A customer must be selected.", "Ann/P1;Ann/P2;*Bob/P1;"},
      {"Ann", "P1", "", 0, 0,
       "A new planter name must be specified.  To clear the planter name, select None from the list of options.",
       "Ann/P1;Ann/P2;*Bob/P1;"},
      {"Ann", "P1", "P1", 1, 0, "", "Ann/P1;Ann/P2;*Bob/P1;"},
      {"Ann", "P1", "P2", 0, 0, "The specified new planter name already exists for this customer.",
       "Ann/P1;Ann/P2;*Bob/P1;"},
      {"Ann", "P1", "0123456789012345678901234567890", 0, 0, "Error updating the planter name.",
       "Ann/P1;Ann/P2;*Bob/P1;"},
      {"Ann", "P2", "A0", 1, 1, "", "Ann/A0;Ann/P1;*Bob/P1;"},
      {"Ann", "P7", "P8", 1, 1, "", "Ann/A0;Ann/P1;*Bob/P1;"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(ThreadComm::calvex_ultra_rename_planter(c.customer, c.planter, c.new_planter, &error), c.result)
        << c.new_planter;
    EXPECT_EQ(saves(), c.saves);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(test_stand_list_text(), c.list);
  }
}

TEST_F(TestStandOpsTest, DeletingCustomersAndPlanters) {
  add_test_stand_customers({{"Ann", ""}, {"Ann", "P1"}, {"Bob", "Z"}, {"Bob", "A"}});
  EXPECT_EQ(test_stand_list_text(), "Ann/;Ann/P1;*Bob/A;Bob/Z;");
  struct Case {
    const char* name;
    std::function<int32_t()> run;
    int32_t result;
    const char* list;
  };
  // The cases build on each other. Deleting a planter keeps its customer: Bob/Z turns into an
  // entry without a planter, as Bob had none, and the star stays on Bob/A. Ann already has such an
  // entry, so her P1 goes entirely and the selection moves to that entry. An empty planter name
  // returns 1 and removes nothing.
  const Case cases[] = {
      {"missing planter", [] { return ThreadComm::calvex_ultra_delete_planter("Ann", "P9"); }, 0,
       "Ann/;Ann/P1;*Bob/A;Bob/Z;"},
      {"null planter", [] { return ThreadComm::calvex_ultra_delete_planter("Ann", nullptr); }, 0,
       "Ann/;Ann/P1;*Bob/A;Bob/Z;"},
      {"empty planter", [] { return ThreadComm::calvex_ultra_delete_planter("Ann", ""); }, 1,
       "Ann/;Ann/P1;*Bob/A;Bob/Z;"},
      {"the current planter without a planterless entry",
       [] { return ThreadComm::calvex_ultra_delete_planter("Bob", "Z"); }, 1, "Ann/;Ann/P1;Bob/;*Bob/A;"},
      {"select Ann P1", [] { return ThreadComm::calvex_ultra_select_customer("Ann", "P1", nullptr); }, 1,
       "Ann/;*Ann/P1;Bob/;Bob/A;"},
      {"the current planter with a planterless entry",
       [] { return ThreadComm::calvex_ultra_delete_planter("Ann", "P1"); }, 1, "*Ann/;Bob/;Bob/A;"},
      {"unknown customer", [] { return ThreadComm::calvex_ultra_delete_customer("Carl"); }, 0, "*Ann/;Bob/;Bob/A;"},
      {"the current customer", [] { return ThreadComm::calvex_ultra_delete_customer("Ann"); }, 1, "Bob/;Bob/A;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.run(), c.result) << c.name;
    EXPECT_EQ(test_stand_list_text(), c.list) << c.name;
  }
  // Deleting the selected customer selects nobody else, so the names in the settings are empty
  // afterwards.
  CalvexUltraSettings copy;
  ThreadComm::calvex_ultra_settings(&copy);
  EXPECT_STREQ(copy.customer_name.data(), "");
}

TEST_F(TestStandOpsTest, TheUpgradeLooksForTheTestLogInTheWorkingFolder) {
  ASSERT_EQ(ThreadComm::calvex_ultra_set_test_number(55), 1);
  // With 1 as the second argument the test number stays at 55.
  ThreadComm::calvex_ultra_upgrade(3, 1);
  EXPECT_EQ(test_stand_now().test_number, 55U);
  std::filesystem::create_directories("data");
  write_file_text(veltrin::config::kTestStandLogPath, "log");
  // With 0 the log file decides: while it exists the number is kept, and once it has been removed
  // the same call sets it back to 1.
  ThreadComm::calvex_ultra_upgrade(3, 0);
  EXPECT_EQ(test_stand_now().test_number, 55U);
  std::filesystem::remove(veltrin::config::kTestStandLogPath);
  ThreadComm::calvex_ultra_upgrade(3, 0);
  EXPECT_EQ(test_stand_now().test_number, 1U);
}

TEST_F(TestStandOpsTest, WrittenSectionsReloadTheSameSettingsAndList) {
  add_test_stand_customers({{"Ann", "P1"}, {"Bob", ""}});
  ThreadComm::calvex_ultra_set_memo("Memo", nullptr);
  ThreadComm::calvex_ultra_set_seeds_per_test(300, nullptr);
  const CalvexUltraSettings settings = test_stand_now();
  const CalvexUltraCustomers customers = ThreadComm::calvex_ultra_customers();
  // Captured before the reset, because the settings and the list are written from the state in
  // force.
  const std::string text = written_text([](std::FILE* file) { ThreadComm::calvex_ultra_write_sections(file); });
  reset_test_stand_state();
  // Makes sure that the reset really changed the settings; otherwise the comparison at the end
  // would pass even if nothing had been read back.
  ASSERT_NE(test_stand_now(), settings);

  bool settings_seen = false;
  bool customers_seen = false;
  bool in_customers = false;
  std::size_t start = 0;
  while (start < text.size()) {
    // Relies on each line ending in a newline, since the next start is the position after it, and
    // on there being no empty lines, since front() needs a character.
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.front() == '[') {
      // A section line switches the reader: the customer section goes to the list, any other
      // section to the settings. The column titles that follow are passed on as an ordinary
      // customer line.
      in_customers = line == veltrin::config::kTestStandCustomersSection;
    } else if (in_customers) {
      ThreadComm::calvex_ultra_read_customer_line(line, &customers_seen);
    } else {
      // Splits at the first equals sign, so a value that contains one itself stays whole.
      const std::size_t equals = line.find('=');
      ThreadComm::calvex_ultra_read_setting(line.substr(0, equals), line.substr(equals + 1), &settings_seen);
    }
  }
  EXPECT_EQ(test_stand_now(), settings);
  // Comparing the full entries covers the selected mark and the order as well as the names.
  EXPECT_EQ(ThreadComm::calvex_ultra_customers(), customers);
}

}  // namespace
}  // namespace config_test
