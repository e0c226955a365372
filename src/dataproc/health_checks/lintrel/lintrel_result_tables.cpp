// The four Lintrel result field tables, composed from value forms (how one
// value is printed and read) and row shapes (a field, a list, an indexed
// list).
#include "dataproc/health_checks/lintrel/lintrel_result_tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

#include "config/text/enum_names/enum_names.h"
#include "dataproc/health_checks/lintrel/lintrel_result_text.h"
#include "dataproc/health_checks/result_value_forms.h"

namespace {

using result_value_forms::AnyInt32;
using result_value_forms::Date;
using result_value_forms::Enum;
using result_value_forms::Flag;
using result_value_forms::Float;
using result_value_forms::Int;
using result_value_forms::PlainFloat;

// The field of one list element: the element itself, or its Member.
template <auto Member, typename Element>
auto& element_field(Element& element) {
  // A Member of nullptr selects the element itself. The branch has to be if constexpr, because
  // element.*nullptr would not compile. The auto& return keeps constness, so print_list gets a
  // read-only value and parse_list a writable one from the same helper.
  if constexpr (std::is_same_v<decltype(Member), std::nullptr_t>) {
    return element;
  } else {
    return element.*Member;
  }
}

// Joins one text per element in array order. The position in the row is all that ties a value to
// its element, so every element is printed, including those that were never measured.
template <auto Member, typename Form, char Separator = ',', typename List>
std::string print_list(const List& list) {
  std::string text;
  for (const auto& element : list) {
    // The separator depends on text already being there, not on the element's index. A Form
    // therefore has to print at least one character, otherwise a leading separator would be lost
    // and later values would move down one element when read back.
    if (!text.empty()) text += Separator;
    text += Form::print(element_field<Member>(element));
  }
  return text;
}

// Pieces fill elements 0, 1, ... in order; extra pieces are ignored. An
// empty text has no piece; a separator at the end gives an empty last one.
template <auto Member, typename Form, char Separator = ',', typename List>
void parse_list(std::string_view text, List& list) {
  // An empty row leaves the whole list as it was. Without this return, element 0 would be handed
  // an empty piece to parse.
  if (text.empty()) return;
  std::size_t start = 0;
  // The loop ends at whichever runs out first, the array or the pieces. "Yes,No" read into three
  // elements sets elements 0 and 1, and element 2 keeps its earlier value.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::size_t end = text.find(Separator, start);
    // For the last piece end is npos, and substr cuts the oversized length down to the rest of the
    // text. start is at most text.size(), since it is one past a found separator, so substr cannot
    // throw. After a final separator it yields an empty piece.
    Form::parse(text.substr(start, end - start), element_field<Member>(list[i]));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// The four subtest values of one motor, joined by "/".
struct SubtestGroup {
  using Values = std::array<float, kLintrelStabilitySubtests>;
  // The inner separator must differ from the comma of the surrounding list. parse_list cuts the
  // row at commas first and hands each piece here, where it is cut at slashes: "a/b/c/d,e/f/g/h"
  // gives a to d to motor 0 and e to h to motor 1.
  static std::string print(const Values& values) { return print_list<nullptr, Float, '/'>(values); }
  static void parse(std::string_view text, Values& values) { parse_list<nullptr, Float, '/'>(text, values); }
};

// Row shapes. After, when given, runs after every parse of the row.
template <typename Record>
using After = void (*)(Record&);

// Builds a row for one plain field. Field, Form and Then are template arguments, so the lambdas
// capture nothing and convert to the function pointers of LintrelTestColumn, which lets the tables
// be compile-time constants. Then runs even if Form::parse left the field unchanged.
template <typename Record, auto Field, typename Form, After<Record> Then = nullptr>
constexpr LintrelTestColumn<Record> field(const char* name) {
  return {name,
          [](Record& record, std::string_view text) {
            Form::parse(text, record.*Field);
            if constexpr (Then != nullptr) Then(record);
          },
          [](const Record& record) { return Form::print(record.*Field); }};
}

// A list of values, or of one Member of each element of the array; groups
// of values when Form is a group form.
template <typename Record, auto Array, typename Form, auto Member = nullptr, After<Record> Then = nullptr>
constexpr LintrelTestColumn<Record> list(const char* name) {
  // Reading and printing must use the same Member and Form, or a row would not survive a round
  // trip. Then runs once, after the whole row has been read, so it can derive totals from the
  // complete array.
  return {name,
          [](Record& record, std::string_view text) {
            parse_list<Member, Form>(text, record.*Array);
            if constexpr (Then != nullptr) Then(record);
          },
          [](const Record& record) { return print_list<Member, Form>(record.*Array); }};
}

// One line per element of Array: the Member list of element N - 1.
template <typename Record, auto Array, auto Member, typename Form>
constexpr LintrelTestColumn<Record> indexed(const char* name) {
  // The plain pair stays null, which marks the row as indexed. The count comes from the array's
  // own size, so resizing the array changes the number of log lines too. The index is zero-based
  // and not checked here: callers must keep it within 0..count - 1, so the line ending in "_1"
  // uses index 0.
  return {name,
          nullptr,
          nullptr,
          [](Record& record, std::string_view text, int index) {
            parse_list<nullptr, Form>(text, (record.*Array)[static_cast<std::size_t>(index)].*Member);
          },
          [](const Record& record, int index) {
            return print_list<nullptr, Form>((record.*Array)[static_cast<std::size_t>(index)].*Member);
          },
          static_cast<int>(std::tuple_size_v<std::remove_cvref_t<decltype(std::declval<Record&>().*Array)>>)};
}

// "Complete" whatever the state; any text sets the complete state.
template <typename Record, int32_t Complete, After<Record> Then = nullptr>
constexpr LintrelTestColumn<Record> test_state() {
  // The log carries no state number, so reading ignores the text and sets the record kind's own
  // completed value. For the stability table that is 3, the value LintrelStabilityTest::_finish
  // sets just before it stores the record.
  return {"test_state",
          [](Record& record, std::string_view) {
            record.test_state = Complete;
            if constexpr (Then != nullptr) Then(record);
          },
          [](const Record&) { return std::string("Complete"); }};
}

// Counts the elements whose given member is nonzero, over the full array and not just the pieces
// present in the row. Flags 1, 0, 1 give 2.
template <typename Sections, typename Member>
int32_t count_set(const Sections& sections, Member member) {
  return static_cast<int32_t>(
      std::count_if(sections.begin(), sections.end(), [member](const auto& s) { return s.*member != 0; }));
}

// The wiring table has no row for the tested flag, so reading the passed row stands in for it.
// Every section is marked, including those for which the row had no piece.
template <typename Sections>
void mark_all_tested(Sections& sections) {
  for (auto& section : sections) section.tested = 1;
}

using Power = LintrelPowerTestResults;
using Stability = LintrelStabilityTestResults;
using Wiring = LintrelWiringTestResults;
using Orientation = LintrelOrientationTestResults;
using Reading = LintrelPowerReading;
using Motor = LintrelDriveMotorPowerResult;
using PowerSection = LintrelSectionPowerResult;
using WiringSection = LintrelWiringSectionResult;

// Neither the active motor nor the tested total has a row of its own. Both are rebuilt here from
// the flags just read: -1 matches no motor index, and flags 1, 1, 0 give a total of 2.
void after_drive_motor_tested(Power& r) {
  r.active_drive_motor = -1;
  r.drive_motors_tested = count_set(r.drive_motors, &Motor::tested);
}

// The same rebuilding for the swath sections, run after their tested row. It has to follow that
// row's parse, because the total is counted from the flags.
void after_swath_section_tested(Power& r) {
  r.active_swath_section = -1;
  r.swath_sections_tested = count_set(r.swath_sections, &PowerSection::tested);
}

// Puts the progress fields into a finished state, since the log does not hold them. active_subtest
// becomes one past the last index, which is also where LintrelStabilityTest::_next_subtest leaves
// it when the subtests run out, so it must not be used as an index.
void after_stability_complete(Stability& r) {
  r.active_subtest = kLintrelStabilitySubtests;
  r.percent_complete = 100;
}

// The total is the number of enabled sections, not the array size, and is derived because the
// table has no row for it.
void after_drive_motor_section_enabled(Wiring& r) {
  r.active_drive_motor_section = -1;
  r.drive_motor_section_total = count_set(r.drive_motor_sections, &WiringSection::enabled);
}

// Depends on the row being present, not on what it says: a section read as not passed is still
// marked tested.
void after_drive_motor_section_passed(Wiring& r) { mark_all_tested(r.drive_motor_sections); }

// swath_section_total is derived from the enabled flags here, while swath_section_count is a
// separate field with its own row at the end of the table.
void after_swath_section_enabled(Wiring& r) {
  r.active_swath_section = -1;
  r.swath_section_total = count_set(r.swath_sections, &WiringSection::enabled);
}

// Swath counterpart of the drive motor hook: the passed row implies that the sections were tested,
// whatever the flags are.
void after_swath_section_passed(Wiring& r) { mark_all_tested(r.swath_sections); }

// A decimal integer; a value outside 0..12, or no number, reads as 0.
struct OrientationCode {
  // The code is printed without a range check, while reading accepts only 0..12. A record holding
  // a larger code would therefore come back as 0.
  static std::string print(int32_t value) { return lintrel_int_text(value); }
  static void parse(std::string_view text, int32_t& value) {
    int64_t number = 0;
    // lintrel_int_value leaves number alone when it fails, so the explicit 0 is what overwrites an
    // earlier value. "7" reads as 7 and "13" as 0.
    value = lintrel_int_value(text, 0, 12, &number) ? static_cast<int32_t>(number) : 0;
  }
};

// Each load stage is an array of readings with one element per module. It is spread over seven
// rows, one per measured quantity, with the modules side by side in each row, followed by the
// stage's verdict. A new member of the reading needs a row in each of the three stages to be kept
// in the log. Only the two tested rows carry a hook.
constexpr LintrelTestColumn<Power> kPowerFields[] = {
    test_state<Power, 7>(),
    field<Power, &Power::test_date, Date>("test_date"),
    field<Power, &Power::lnm_count, Int<0, 2>>("lnm_count"),
    field<Power, &Power::swath_control_style, Enum<veltrin::config::kSwathControlStyleNames>>("swath_control_style"),
    field<Power, &Power::swath_clutch_type, Enum<veltrin::config::kClutchTypeNames>>("swath_clutch_type"),
    list<Power, &Power::lnm_hardware_id, Int<0, 255>>("lnm_hardware_id"),
    list<Power, &Power::no_load, Float, &Reading::battery_a_voltage>("no_load_battery_a_voltage"),
    list<Power, &Power::no_load, Float, &Reading::battery_a_current>("no_load_battery_a_current"),
    list<Power, &Power::no_load, Float, &Reading::battery_b_voltage>("no_load_battery_b_voltage"),
    list<Power, &Power::no_load, Float, &Reading::battery_b_current>("no_load_battery_b_current"),
    list<Power, &Power::no_load, Float, &Reading::protected_12v_voltage>("no_load_protected_12v_voltage"),
    list<Power, &Power::no_load, Float, &Reading::controller_12v_voltage>("no_load_controller_12v_voltage"),
    list<Power, &Power::no_load, Float, &Reading::aux_harness_ground_voltage>("no_load_aux_harness_ground_voltage"),
    field<Power, &Power::no_load_test_passed, Flag>("no_load_test_passed"),
    list<Power, &Power::full_load, Float, &Reading::battery_a_voltage>("full_load_battery_a_voltage"),
    list<Power, &Power::full_load, Float, &Reading::battery_a_current>("full_load_battery_a_current"),
    list<Power, &Power::full_load, Float, &Reading::battery_b_voltage>("full_load_battery_b_voltage"),
    list<Power, &Power::full_load, Float, &Reading::battery_b_current>("full_load_battery_b_current"),
    list<Power, &Power::full_load, Float, &Reading::protected_12v_voltage>("full_load_protected_12v_voltage"),
    list<Power, &Power::full_load, Float, &Reading::controller_12v_voltage>("full_load_controller_12v_voltage"),
    list<Power, &Power::full_load, Float, &Reading::aux_harness_ground_voltage>("full_load_aux_harness_ground_voltage"),
    field<Power, &Power::full_load_test_passed, Flag>("full_load_test_passed"),
    list<Power, &Power::sensor_output, Float, &Reading::battery_a_voltage>("sensor_output_battery_a_voltage"),
    list<Power, &Power::sensor_output, Float, &Reading::battery_a_current>("sensor_output_battery_a_current"),
    list<Power, &Power::sensor_output, Float, &Reading::battery_b_voltage>("sensor_output_battery_b_voltage"),
    list<Power, &Power::sensor_output, Float, &Reading::battery_b_current>("sensor_output_battery_b_current"),
    list<Power, &Power::sensor_output, Float, &Reading::protected_12v_voltage>("sensor_output_protected_12v_voltage"),
    list<Power, &Power::sensor_output, Float, &Reading::controller_12v_voltage>("sensor_output_controller_12v_voltage"),
    list<Power, &Power::sensor_output, Float, &Reading::aux_harness_ground_voltage>(
        "sensor_output_aux_harness_ground_voltage"),
    field<Power, &Power::sensor_output_test_passed, Flag>("sensor_output_test_passed"),
    list<Power, &Power::drive_motors, Flag, &Motor::tested, after_drive_motor_tested>("drive_motor_tested"),
    list<Power, &Power::drive_motors, Float, &Motor::pwm_voltage>("drive_motor_pwm_voltage"),
    list<Power, &Power::drive_motors, Float, &Motor::pwm_current>("drive_motor_pwm_current"),
    list<Power, &Power::drive_motors, Float, &Motor::sensor_voltage>("drive_motor_sensor_voltage"),
    field<Power, &Power::drive_motor_test_passed, Flag>("drive_motor_test_passed"),
    list<Power, &Power::swath_sections, Flag, &PowerSection::tested, after_swath_section_tested>(
        "swath_section_tested"),
    list<Power, &Power::swath_sections, AnyInt32, &PowerSection::clutch_count>("swath_section_clutch_count"),
    list<Power, &Power::swath_sections, Float, &PowerSection::pwm_voltage>("swath_section_pwm_voltage"),
    list<Power, &Power::swath_sections, Float, &PowerSection::pwm_current>("swath_section_pwm_current"),
    field<Power, &Power::swath_section_test_passed, Flag>("swath_section_test_passed"),
};

// The last three rows nest two levels: commas separate motors and slashes separate the subtests of
// one motor. The completion hook hangs on test_state, so the progress fields are set when that row
// is read. drive_motor_count is stored as such and not recounted from the tested flags.
constexpr LintrelTestColumn<Stability> kStabilityFields[] = {
    test_state<Stability, 3, after_stability_complete>(),
    field<Stability, &Stability::test_date, Date>("test_date"),
    field<Stability, &Stability::drive_motor_count, Int<0, kLintrelDriveMotors>>("drive_motor_count"),
    field<Stability, &Stability::test_passed, Flag>("test_passed"),
    list<Stability, &Stability::drive_motor_tested, Flag>("drive_motor_tested"),
    list<Stability, &Stability::drive_motor_stalled, Flag>("drive_motor_stalled"),
    list<Stability, &Stability::stability, SubtestGroup>("stability"),
    list<Stability, &Stability::average_error, SubtestGroup>("average_error"),
    list<Stability, &Stability::absolute_error, SubtestGroup>("absolute_error"),
};

// Enabled and passed take one line for all sections, while the expected and detected rows take one
// line per section, such as drive_motor_rows_expected_1 for element 0. The names are the log's own
// text, including the repeated word in swath_section_section_enabled, and must stay as they are
// for stored rows to match.
constexpr LintrelTestColumn<Wiring> kWiringFields[] = {
    test_state<Wiring, 4>(),
    field<Wiring, &Wiring::test_date, Date>("test_date"),
    list<Wiring, &Wiring::autoload_row_failed, Int<-128, 127>>("autoload_row_failed"),
    list<Wiring, &Wiring::drive_motor_sections, Flag, &WiringSection::enabled, after_drive_motor_section_enabled>(
        "drive_motor_section_enabled"),
    list<Wiring, &Wiring::drive_motor_sections, Flag, &WiringSection::passed, after_drive_motor_section_passed>(
        "drive_motor_section_passed"),
    indexed<Wiring, &Wiring::drive_motor_sections, &WiringSection::rows_expected, Flag>("drive_motor_rows_expected"),
    indexed<Wiring, &Wiring::drive_motor_sections, &WiringSection::rows_detected, Flag>("drive_motor_rows_detected"),
    field<Wiring, &Wiring::drive_motor_test_passed, Flag>("drive_motor_test_passed"),
    list<Wiring, &Wiring::swath_sections, Flag, &WiringSection::enabled, after_swath_section_enabled>(
        "swath_section_section_enabled"),
    list<Wiring, &Wiring::swath_sections, Flag, &WiringSection::passed, after_swath_section_passed>(
        "swath_section_section_passed"),
    indexed<Wiring, &Wiring::swath_sections, &WiringSection::rows_expected, Flag>("swath_section_rows_expected"),
    indexed<Wiring, &Wiring::swath_sections, &WiringSection::rows_detected, Flag>("swath_section_rows_detected"),
    field<Wiring, &Wiring::swath_section_test_passed, Flag>("swath_section_test_passed"),
    field<Wiring, &Wiring::swath_section_count, Int<0, kLintrelSwathSections>>("swath_section_count"),
};

// Each value has its own row and nothing is derived, so no hook is needed and the rows do not
// depend on one another.
constexpr LintrelTestColumn<Orientation> kOrientationFields[] = {
    test_state<Orientation, 4>(),
    field<Orientation, &Orientation::test_date, Date>("test_date"),
    field<Orientation, &Orientation::starting_max_accel, PlainFloat>("starting_max_accel"),
    field<Orientation, &Orientation::stopping_max_accel, PlainFloat>("stopping_max_accel"),
    field<Orientation, &Orientation::vertical_min_accel, PlainFloat>("vertical_min_accel"),
    field<Orientation, &Orientation::early_start_set, Flag>("early_start_set"),
    field<Orientation, &Orientation::lnm_orientation, OrientationCode>("lnm_orientation"),
};

}  // namespace

// A constexpr object at namespace scope normally has internal linkage. The extern declarations in
// the included header give these four external linkage, so the include has to stay for other files
// to link to them. The span takes its length from the array, so added rows need no change here,
// and the array's static storage keeps it valid.
constexpr LintrelResultTable<Power> lintrel_power_test_columns{"[Lintrel Health Check Voltage / Current Test]",
                                                               kPowerFields};
constexpr LintrelResultTable<Stability> lintrel_stability_test_columns{"[Lintrel Health Check Motor Stability Test]",
                                                                       kStabilityFields};
constexpr LintrelResultTable<Wiring> lintrel_wiring_test_columns{"[Lintrel Health Check Setup / Wiring Test]",
                                                                 kWiringFields};
constexpr LintrelResultTable<Orientation> lintrel_orientation_test_columns{"[Lintrel Health Check Orientation Test]",
                                                                           kOrientationFields};
