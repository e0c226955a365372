// The limits record: its setters, its check of a value (validator, then
// accept-all, then ranges and options) per value type, and its least and
// greatest allowed values.
#include "config/limits/value_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/limit_tables.h"
#include "ct_generated/ct_wrappers.h"
#include "support/allocation_probe.h"

namespace {

using veltrin::config::metric_units_shown;
using veltrin::config::PlanterConfig_CTGPS;
using veltrin::config::PlanterConfig_Planter_PlanterMake;
using veltrin::config::ValidationResult;
using veltrin::config::ValueLimits;

// Exercises the limits record for numbers, booleans, strings, enumerations and whole messages.
// Tests fill a record through its chained setters, pass values to validate(), and compare both the
// verdict and the exact sentence; others read the stored members or the lowest and highest bounds
// directly. Most verdicts go through expect_checks, which runs a list of cases against one record.
// The displayed label depends on the global metric_units_shown flag, so the fixture sets it to
// English before and after each test.
class ValueLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override { metric_units_shown.store(0); }
  // Some tests leave the flag on metric; without this reset, tests outside this fixture would
  // inherit it.
  void TearDown() override { metric_units_shown.store(0); }
};

// One value against one record: passes, or fails with the sentence.
template <class T>
struct CheckCase {
  const char* what;
  T value;
  bool ok;
  // Compared with the whole message, so a passing case must expect an empty string.
  const char* message;
};

// Checks the verdict and the text separately, because a failure may carry an empty sentence and a
// pass must not carry one. The trace names the case that broke.
template <class T>
void expect_checks(const ValueLimits<T>& limits, const std::vector<CheckCase<T>>& cases) {
  for (const CheckCase<T>& c : cases) {
    SCOPED_TRACE(c.what);
    const ValidationResult result = limits.validate(c.value);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.message, c.message);
  }
}

constexpr const char* kPass = "";

TEST_F(ValueLimitsTest, SignedAndUnsignedValuesCompareInTheirOwnOrder) {
  ValueLimits<unsigned int> counts;
  counts.set_label("count").add_range(0u, 100u);
  // The bounds themselves pass, as both ends of a range are inclusive.
  expect_checks<unsigned int>(counts,
                              {{"low bound", 0u, true, kPass},
                               {"high bound", 100u, true, kPass},
                               {"above", 101u, false, "The count must be between 0 and 100."},
                               {"largest unsigned", 4294967295u, false, "The count must be between 0 and 100."}});
  ValueLimits<int> offsets;
  // An option may lie outside the range and still be accepted: -5 passes while -1 fails. The
  // refusal names the range and leaves the option out.
  offsets.set_label("offset").add_range(0, 100).add_option(-5);
  expect_checks<int>(offsets, {{"minus one", -1, false, "The offset must be between 0 and 100."},
                               {"an option outside the range", -5, true, kPass},
                               {"inside", 50, true, kPass}});
  ValueLimits<unsigned int> everything;
  // Guards against comparing unsigned values as signed. Read as int, the upper bound 4294967295
  // would be -1, the range would run from 0 to -1, and nothing would pass.
  everything.add_range(0u, 4294967295u);
  expect_checks<unsigned int>(everything, {{"largest", 4294967295u, true, kPass}});
}

TEST_F(ValueLimitsTest, FloatingValuesCompareExactlyAndNaNMatchesNothing) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ValueLimits<double> ranged;
  // No decimals are set, so 2.5 is shown as 2 while the check still uses 2.5. That is why
  // 2.4999999999 is refused by a sentence that seems to allow it.
  ranged.set_label("rate").add_range(2.5, 3.0);
  expect_checks<double>(ranged, {{"low bound", 2.5, true, kPass},
                                 {"NaN", nan, false, "The rate must be between 2 and 3."},
                                 {"below", 2.4999999999, false, "The rate must be between 2 and 3."}});
  ValueLimits<double> options;
  // Options match by exact equality with no tolerance, so 2.5000000001 is refused. Minus zero
  // passes because it compares equal to 0.0.
  options.set_label("rate").add_option(2.5).add_option(0.0);
  expect_checks<double>(options,
                        {{"the option", 2.5, true, kPass},
                         {"near the option", 2.5000000001, false, "The rate is not one of the allowable options."},
                         {"minus zero equals zero", -0.0, true, kPass},
                         {"NaN", nan, false, "The rate is not one of the allowable options."}});
  ValueLimits<double> nan_bound;
  // Every ordered or equality comparison with NaN is false. A NaN bound therefore makes the range
  // match nothing, even 1.0, and a NaN option does not match a NaN value.
  nan_bound.set_label("rate").add_range(nan, 10.0).add_option(nan);
  expect_checks<double>(nan_bound,
                        {{"a NaN bound excludes", 1.0, false, "The rate must be between nan and 10."},
                         {"a NaN option matches no NaN", nan, false, "The rate must be between nan and 10."}});
  ValueLimits<float> gains;
  // The bound has to be compared as float. 0.01f is slightly less than the double 0.01, so a bound
  // held as the double would refuse its own low end. Both bounds print as 0 without decimals.
  gains.set_label("gain").add_range(0.01f, 0.5f);
  expect_checks<float>(
      gains, {{"float bound", 0.01f, true, kPass},
              {"float NaN", std::numeric_limits<float>::quiet_NaN(), false, "The gain must be between 0 and 0."}});
}

TEST_F(ValueLimitsTest, BoolStringAndEnumerationValues) {
  ValueLimits<bool> only_true;
  only_true.set_label("switch").add_option(true);
  expect_checks<bool>(only_true, {{"true", true, true, kPass},
                                  {"false", false, false, "The switch is not one of the allowable options."}});
  ValueLimits<bool> both;
  // False orders below true, so this range admits both values.
  both.add_range(false, true);
  expect_checks<bool>(both, {{"false", false, true, kPass}, {"true", true, true, kPass}});

  ValueLimits<std::string> letters;
  // Strings compare byte by byte, and a longer string sorts after its own prefix: "cz" is below
  // "d" and passes, "da" is above it and fails. The sentence for a string range does not quote the
  // bounds.
  letters.set_label("name").add_range("b", "d").add_option("ab");
  expect_checks<std::string>(
      letters, {{"b", "b", true, kPass},
                {"cz", "cz", true, kPass},
                {"d", "d", true, kPass},
                {"da", "da", false, "The name is not in the required range."},
                {"upper case sorts below", "B", false, "The name is not in the required range."},
                {"an option", "ab", true, kPass},
                {"longer than the option", "abc", false, "The name is not in the required range."},
                {"bytes above 0x7f sort last", "\xc3\xa9", false, "The name is not in the required range."}});
  ValueLimits<std::string> high_bytes;
  // Bytes must compare as unsigned. As signed chars, 0xff would be -1 and sort below "a", which is
  // 97, leaving the range empty.
  high_bytes.add_range("a", "\xff");
  expect_checks<std::string>(high_bytes, {{"unsigned bytes", "\xc3\xa9", true, kPass}});

  ValueLimits<PlanterConfig_Planter_PlanterMake> makes;
  makes.set_label("planter make").add_option(veltrin::config::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_KINZE);
  expect_checks<PlanterConfig_Planter_PlanterMake>(
      makes, {{"the option", veltrin::config::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_KINZE, true, kPass},
              {"an undeclared number", static_cast<PlanterConfig_Planter_PlanterMake>(-3), false,
               "The planter make is not one of the allowable options."}});
  ValueLimits<PlanterConfig_Planter_PlanterMake> signed_range;
  // Enumeration values are ordered by their signed numbers, so -1 falls between -2 and the upper
  // make even though neither negative number is declared.
  signed_range.add_range(static_cast<PlanterConfig_Planter_PlanterMake>(-2),
                         veltrin::config::PlanterConfig_Planter_PlanterMake_PLANTER_MAKE_DEERE);
  expect_checks<PlanterConfig_Planter_PlanterMake>(
      signed_range,
      {{"negative numbers order below", static_cast<PlanterConfig_Planter_PlanterMake>(-1), true, kPass}});
}

// One range gives a sentence with its bounds, even beside an option. Several ranges give a general
// sentence, and a record with no ranges or options calls the value invalid.
TEST_F(ValueLimitsTest, TheSentenceFollowsWhatTheRecordHolds) {
  ValueLimits<int> two_ranges;
  two_ranges.set_label("speed").add_range(0, 5).add_range(10, 20);
  ValueLimits<int> range_and_option;
  range_and_option.set_label("speed").add_range(0, 5).add_option(9);
  ValueLimits<int> nothing;
  nothing.set_label("speed");
  // Without a label the sentence falls back to the word "value".
  ValueLimits<int> unlabelled;
  ValueLimits<int> inverted;
  // Reversed bounds are neither swapped nor rejected when added. No number is both at least 10 and
  // at most 5, so nothing passes, and the sentence shows them as given.
  inverted.set_label("speed").add_range(10, 5);
  expect_checks<int>(two_ranges, {{"between the ranges", 7, false, "The speed is not in the required range."},
                                  {"first range", 5, true, kPass},
                                  {"second range", 10, true, kPass}});
  expect_checks<int>(range_and_option,
                     {{"the option", 9, true, kPass}, {"neither", 7, false, "The speed must be between 0 and 5."}});
  expect_checks<int>(nothing, {{"every value", 0, false, "The speed is invalid."}});
  expect_checks<int>(unlabelled, {{"no label", 0, false, "The value is invalid."}});
  expect_checks<int>(inverted, {{"low above high matches nothing", 7, false, "The speed must be between 10 and 5."}});
}

TEST_F(ValueLimitsTest, TheUnitSystemSwitchesOnlyBetweenEnglishAndMetric) {
  ValueLimits<int> depth;
  depth.set_labels("depth", "metric depth");
  // The order of the steps matters, since an unknown system keeps the current one: 2 and -1 follow
  // metric and stay metric, while 7 follows English and stays English.
  const std::vector<std::pair<int, const char*>> steps = {
      {1, "metric depth"}, {2, "metric depth"}, {-1, "metric depth"}, {0, "depth"}, {7, "depth"}, {1, "metric depth"}};
  for (const auto& [system, shown] : steps) {
    SCOPED_TRACE(system);
    veltrin::config::set_unit_system(system);
    // The record is labelled once, before the loop, so the name must be picked at the time of the
    // call.
    EXPECT_EQ(depth.get_display_name(), shown);
  }
}

TEST_F(ValueLimitsTest, TheValidatorDecidesFirstAndAcceptAllOnlySkipsTheLists) {
  // Passing values come back with text on purpose, to show that validate() discards a passing
  // validator's message.
  const auto refuse_seven = [](const int& value) {
    return value == 7 ? ValidationResult::failure("No sevens.") : ValidationResult{true, "kept text"};
  };
  ValueLimits<int> checked;
  // Passing the validator does not end the check: 11 gets through it and is then refused by the
  // range.
  checked.set_label("speed").add_range(0, 10).set_validator(refuse_seven);
  ValueLimits<int> checked_accept_all;
  // Accept-all bypasses the lists but not the validator, so -100 passes with no range present and
  // 7 is still refused.
  checked_accept_all.set_validator(refuse_seven).accept_all();
  ValueLimits<int> empty_failure;
  // The setters are called in the opposite order here, and the validator still decides first. Its
  // empty text must neither turn into a pass nor be replaced by a standard sentence.
  empty_failure.accept_all().set_validator([](const int&) { return ValidationResult::failure(""); });
  expect_checks<int>(checked, {{"refused inside the range", 7, false, "No sevens."},
                               {"a passing validator's text is dropped", 3, true, kPass},
                               {"accepted but out of range", 11, false, "The speed must be between 0 and 10."}});
  expect_checks<int>(checked_accept_all,
                     {{"refused despite accept-all", 7, false, "No sevens."}, {"anything else", -100, true, kPass}});
  expect_checks<int>(empty_failure, {{"an empty failure stays a failure", 1, false, ""}});

  ValueLimits<double> accept_all;
  accept_all.accept_all();
  // NaN and infinity pass because accept-all skips the comparisons that NaN could not satisfy.
  EXPECT_TRUE(accept_all.validate(std::numeric_limits<double>::quiet_NaN()).ok);
  EXPECT_TRUE(accept_all.validate(-std::numeric_limits<double>::infinity()).ok);
}

// A message type has no order or options to compare against, so a passing validator is not enough
// to accept it.
TEST_F(ValueLimitsTest, AMessageRecordPassesOnlyWithAcceptAll) {
  veltrin::config::PlanterConfig_GPS stored;
  const PlanterConfig_CTGPS gps(&stored, nullptr, {}, nullptr);
  // Captured by reference below, so it has to outlive the record that holds the validator.
  int calls = 0;
  ValueLimits<PlanterConfig_CTGPS> labelled;
  labelled.set_label("GPS").set_validator([&calls](const PlanterConfig_CTGPS&) {
    ++calls;
    return ValidationResult{};
  });
  const ValidationResult refused = labelled.validate(gps);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.message, "The GPS is invalid.");
  // The validator ran exactly once and passed, so the refusal above came from the step after it.
  EXPECT_EQ(calls, 1);

  ValueLimits<PlanterConfig_CTGPS> unlabelled;
  EXPECT_EQ(unlabelled.validate(gps).message, "The value is invalid.");
  unlabelled.accept_all();
  EXPECT_TRUE(unlabelled.validate(gps).ok);
  // Added after accept-all on the same record, and it overrides the earlier pass.
  unlabelled.set_validator([](const PlanterConfig_CTGPS&) { return ValidationResult::failure("Bad GPS."); });
  EXPECT_EQ(unlabelled.validate(gps).message, "Bad GPS.");
}

TEST_F(ValueLimitsTest, SettersStoreWhatTheyAreGiven) {
  // The starting state matters to records that set few members: factor and scale are 1, so they
  // change nothing when multiplied in, and accept-all is off, so an unfilled record refuses
  // values.
  ValueLimits<float> fresh;
  EXPECT_TRUE(fresh.english_text.label.empty() && fresh.metric_text.units.empty());
  EXPECT_EQ(fresh.english_text.decimals, 0);
  EXPECT_EQ(fresh.factor, 1.0);
  EXPECT_EQ(fresh.scale, 1.0);
  EXPECT_FALSE(fresh.accepts_all);
  EXPECT_TRUE(fresh.ranges.empty() && fresh.options.empty() && !fresh.validator);

  ValueLimits<float> limits;
  // Units and decimals are stored without checking, including the negative count of decimals.
  limits.set_labels("ears per bushel", "ears per metric ton")
      .set_units(2.54f, "in", "cm")
      .set_decimals(-3)
      .set_scale(0.01);
  // A repeated option is kept twice and reversed bounds stay reversed; the setters neither remove
  // duplicates nor sort.
  limits.add_option(1.0f).add_option(1.0f).add_range(3.0f, 1.0f);
  EXPECT_EQ(limits.get_display_name(), "ears per bushel");
  metric_units_shown.store(1);
  EXPECT_EQ(limits.get_display_name(), "ears per metric ton");
  // One label replaces both the English and the metric one. The metric name is read first, as the
  // flag is still on metric, and the English one is then read from its member.
  limits.set_label("row spacing");
  EXPECT_EQ(limits.get_display_name(), "row spacing");
  EXPECT_EQ(limits.english_text.label, "row spacing");
  // The factor is a double but was given as a float, so it holds the widened 2.54f, which is not
  // equal to 2.54.
  EXPECT_EQ(limits.factor, static_cast<double>(2.54f));
  EXPECT_EQ(limits.english_text.units, "in");
  EXPECT_EQ(limits.metric_text.units, "cm");
  EXPECT_EQ(limits.metric_text.decimals, -3);
  EXPECT_EQ(limits.scale, 0.01);
  EXPECT_EQ(limits.options, (std::vector<float>{1.0f, 1.0f}));
  // Asserted rather than expected, because front() on an empty vector is undefined.
  ASSERT_EQ(limits.ranges.size(), 1u);
  EXPECT_EQ(limits.ranges.front(), std::make_pair(3.0f, 1.0f));
}

TEST_F(ValueLimitsTest, EnumerationOptionsComeInDeclarationOrder) {
  ValueLimits<PlanterConfig_Planter_PlanterMake> makes;
  makes.add_enum_options();
  // Captures the record by reference, so the second call sees the options added in between.
  const auto numbers = [&makes] {
    std::vector<int> out;
    for (const auto make : makes.options) out.push_back(make);
    return out;
  };
  // 6 comes before 5: the options follow the order in which the values are declared, not their
  // numbers.
  EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4, 6, 5}));
  // A second call appends the whole list again rather than replacing it, so callers should add the
  // options once.
  makes.add_enum_options();
  EXPECT_EQ(numbers(), (std::vector<int>{0, 1, 2, 3, 4, 6, 5, 0, 1, 2, 3, 4, 6, 5}));
}

TEST_F(ValueLimitsTest, ACopyKeepsEveryMemberAndItsOwnValidator) {
  // Held on the heap so that it can be destroyed before the copy is examined.
  auto source = std::make_unique<ValueLimits<int>>();
  source->set_labels("a", "b").set_units(0.3048, "ft", "m").set_decimals(2).set_scale(0.5).accept_all();
  source->add_range(1, 2).add_option(4);
  std::string refusal = "Five is refused by this validator.";
  source->set_validator(
      [refusal](const int& value) { return value == 5 ? ValidationResult::failure(refusal) : ValidationResult{}; });
  // The lambda took its own copy of this string, so clearing it here must not change the sentence
  // checked below.
  refusal.clear();
  const ValueLimits<int> copy = *source;
  // From here on, a copy that still pointed into the source would be reading freed memory.
  source.reset();
  EXPECT_EQ(copy.english_text.label, "a");
  EXPECT_EQ(copy.metric_text.label, "b");
  EXPECT_EQ(copy.metric_text.units, "m");
  EXPECT_EQ(copy.english_text.decimals, 2);
  EXPECT_EQ(copy.factor, 0.3048);
  EXPECT_EQ(copy.scale, 0.5);
  EXPECT_TRUE(copy.accepts_all);
  EXPECT_EQ(copy.ranges, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(copy.options, std::vector<int>{4});
  // Accept-all was copied as well, yet 5 is refused, so the copied validator is present and still
  // runs first.
  EXPECT_EQ(copy.validate(5).message, "Five is refused by this validator.");
  // 6 is outside the range 1 to 2 and is not the option 4; it passes through the copied
  // accept-all.
  EXPECT_TRUE(copy.validate(6).ok);
}

TEST_F(ValueLimitsTest, APassingCheckAllocatesNothing) {
  ValueLimits<double> rate;
  rate.set_label("rate").set_units(1.12087f, "lbs/acre", "kg/hectare").add_range(0.0, 15.0).add_option(20.0);
  ValueLimits<std::string> name;
  name.set_label("name").add_range("a", "z");
  // Built before the probe starts, and too long for the usual in-place string buffer, so
  // validating through a copy would show up as an allocation.
  const std::string value = "a name long enough to live on the heap";
  // Placed after the setup, since filling the records allocates. The checks cover a range match,
  // an option match and a string range.
  AllocationProbe probe;
  EXPECT_TRUE(rate.validate(7.5).ok);
  EXPECT_TRUE(rate.validate(20.0).ok);
  EXPECT_TRUE(name.validate(value).ok);
  EXPECT_EQ(probe.count(), 0u);
}

// Ranges give the smallest low and the greatest high over all of them. Options count only when
// there are no ranges, and then the first and last are used as they stand: 3, 1, 2 gives 3 and 2,
// not 1 and 3.
TEST_F(ValueLimitsTest, TheBoundsComeFromTheRangesElseTheOptions) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> ranges;
    std::vector<double> options;
    bool found;
    double minimum;
    double maximum;
  };
  const Case cases[] = {
      {"one range", {{0.0, 15.0}}, {}, true, 0.0, 15.0},
      {"ranges in any order", {{5.0, 9.0}, {-2.0, 3.0}, {4.0, 12.0}}, {}, true, -2.0, 12.0},
      {"ranges win over options", {{1.0, 2.0}}, {7.0, 8.0}, true, 1.0, 2.0},
      {"options in their order", {}, {3.0, 1.0, 2.0}, true, 3.0, 2.0},
      {"neither", {}, {}, false, -1.0, -1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValueLimits<double> limits;
    for (const auto& [low, high] : c.ranges) limits.add_range(low, high);
    for (const double option : c.options) limits.add_option(option);
    // Both start at -1 so the case with neither ranges nor options can show that a failed lookup
    // leaves the output untouched.
    double low = -1.0;
    double high = -1.0;
    EXPECT_EQ(limits.lowest_allowed(&low), c.found);
    EXPECT_EQ(limits.highest_allowed(&high), c.found);
    EXPECT_EQ(low, c.minimum);
    EXPECT_EQ(high, c.maximum);
  }
}

TEST_F(ValueLimitsTest, AnInsecticideSectionRateLiesBetweenZeroAndFifteen) {
  const ValueLimits<double> limits =
      veltrin::config::PlanterConfig_Insecticide_CTInsecticideSection_application_rate_limits();
  // Starts away from the expected 0, so a lookup that wrote nothing could not pass for a correct
  // low bound.
  double low = -1.0;
  double high = -1.0;
  ASSERT_TRUE(limits.lowest_allowed(&low) && limits.highest_allowed(&high));
  EXPECT_EQ(low, 0.0);
  EXPECT_EQ(high, 15.0);
}

}  // namespace
