// A field's value as a keypad shows it and reads it back: both bounds typed
// as shown are taken and stored as the bounds, one shown step past either is
// refused with the limits' own sentence, and a value shown and typed back
// moves by at most half a shown step; in both unit systems, over fields of
// the tables with different value types, scales and factors.
#include "config/limits/shown_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/limits/dependent/variable_rate_limits.h"
#include "config/limits/limit_tables.h"
#include "config/limits/limits_for_config.h"
#include "config/limits/value_limits.h"
#include "display_units_test_base.h"

namespace veltrin::config {
namespace {

// What typing a text gives, the stored value widened to double.
struct TypedText {
  // A common result type for the different value types of the fields. On a refusal the message
  // holds the sentence and the tests expect stored to be 0.
  bool ok;
  std::string message;
  double stored;
};

// One field's limits through the pair, whatever its value type.
struct KeypadField {
  // The functions hide the field's value type, so one table can mix float, double, signed and
  // unsigned fields. Each takes or returns stored units as double, apart from the text that is
  // shown or typed.
  double low;  // the stored bounds of its one range
  double high;
  // Converts to the field's type and back, so a fraction that an integer field can't keep is gone
  // before a test measures any movement.
  std::function<double(double)> held;       // a stored value as the field's type holds it
  std::function<ShownValue(double)> shown;  // of a value the type holds
  std::function<TypedText(std::string_view)> typed;
  std::function<std::string()> refusal;  // what the check says of a value above the range
  std::function<double()> shown_step;    // one shown unit of the last decimal, in stored units
};

template <KeypadNumber T>
KeypadField keypad_field(ValueLimits<T> limits) {
  // Takes the first range, so the limits must have at least one. The lambdas below capture their
  // own copies of the limits, so the returned field doesn't depend on the argument staying alive.
  const auto [low, high] = limits.ranges.front();
  return {static_cast<double>(low),
          static_cast<double>(high),
          [](double stored) { return static_cast<double>(static_cast<T>(stored)); },
          [limits](double stored) { return shown_value(limits, static_cast<T>(stored)); },
          [limits](std::string_view text) {
            const TypedValue<T> typed = typed_value(limits, text);
            return TypedText{typed.verdict.ok, typed.verdict.message, static_cast<double>(typed.stored)};
          },
          [limits, high = high] { return limits.validate(static_cast<T>(high + 1)).message; },
          [limits] {
            // The units are asked for when the function is called, not when the field is built, so
            // the step follows the current unit system.
            const ShownUnits units = limits.shown_units();
            // A stored value is multiplied by scale and factor to be shown, so a shown step is
            // divided by both to get back. With two decimals, a scale of 0.01 and a factor of 1,
            // the step is 0.01 / 0.01 = 1 stored unit.
            return std::pow(10.0, -units.text->decimals) / (units.scale * units.factor);
          }};
}

// Lets the value type be deduced from a builder that takes no arguments. Builders that need a
// configuration go through limits_for_config first and use the overload above.
template <KeypadNumber T>
KeypadField keypad_field(ValueLimits<T> (*builder)()) {
  return keypad_field(builder());
}

// One field in one unit system. The texts are what the keypad shows, while the stored bounds come
// from the field itself, so a row ties the two together. The sentence is shared by the typed
// refusals and the plain check.
struct KeypadBoundsCase {
  const char* what;
  KeypadField field;
  int metric;
  const char* low;  // the bounds as shown
  const char* high;
  const char* below;  // one shown step past each
  const char* above;
  const char* units;
  const char* sentence;
};

class ShownValueTest : public EnglishUnitsTest {};

std::vector<KeypadBoundsCase> bounds_cases() {
  const KeypadField application_rate = keypad_field(&PlanterConfig_CTInsecticide_application_rate_limits);
  // This rate's limits depend on the configuration, so they are built for a default one.
  const KeypadField manual_rate =
      keypad_field(limits_for_config(&PlanterConfig_CTVariableRate_saved_liquid_manual_rate_limits, PlanterConfig()));
  const KeypadField coverage_offset = keypad_field(&PlanterConfig_CTSwathControl_coverage_offset_limits);
  const KeypadField load_gain = keypad_field(&PlanterConfig_PlanterSensors_Load_CTRow_gain_limits);
  const KeypadField contact_time =
      keypad_field(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_msec_threshold_limits);
  const KeypadField contact_weight =
      keypad_field(&PlanterConfig_PlanterSensors_CTLoad_ground_contact_lost_lbs_threshold_limits);
  const KeypadField lowered = keypad_field(&PlanterConfig_PlanterSensors_CTLiftSwitch_lowered_percentage_limits);
  const KeypadField row_section = keypad_field(&PlanterConfig_CTVariableRate_row_section_limits);
  const KeypadField row_spacing = keypad_field(&PlanterConfig_CTPlanter_row_spacing_limits);
  const KeypadField speed_offset = keypad_field(&PlanterConfig_CTVellox_ground_speed_offset_limits);
  const KeypadField pressure = keypad_field(&PlanterConfig_PlanterSensors_CTLiquid_pressure_max_psi_limits);
  // English and metric rows share one field, since the limits look up their units when used. Some
  // metric bounds are rounded outwards: 255 lb is 115.67 kg and is shown as 116, which converts
  // back to about 255.7 lb, above the bound. Others are rounded inwards or below the lower bound,
  // as with 6 in shown as 15 cm.
  return {
      {"insecticide rate (double)", application_rate, 0, "0.00", "6553.40", "-0.01", "6553.41", "lbs/acre",
       "The kRotor Insecticide Application Rate must be between 0.00 and 6553.40 lbs/acre."},
      {"insecticide rate, metric", application_rate, 1, "0.00", "7345.51", "-0.01", "7345.52", "kg/ha",
       "The kRotor Insecticide Application Rate must be between 0.00 and 7345.51 kg/ha."},
      {"manual rate (double factor)", manual_rate, 0, "0", "500", "-1", "501", "gal/acre",
       "The liquid variable rate manual rate must be between 0 and 500 gal/acre."},
      {"manual rate, metric", manual_rate, 1, "0", "4677", "-1", "4678", "liters/hectare",
       "The liquid variable rate manual rate must be between 0 and 4677 liters/hectare."},
      {"coverage offset (unsigned, x0.01)", coverage_offset, 0, "0.00", "10.00", "-0.01", "10.01", "",
       "The swath coverage offset must be between 0.00 and 10.00."},
      {"coverage offset, metric", coverage_offset, 1, "0.00", "10.00", "-0.01", "10.01", "",
       "The swath coverage offset must be between 0.00 and 10.00."},
      {"load gain (float, x1000)", load_gain, 0, "10", "500", "9", "501", "",
       "The load sensor gain must be between 10 and 500."},
      {"contact time (unsigned, x0.001)", contact_time, 0, "0.000", "1.250", "-0.001", "1.251", "sec",
       "The loss of ground contact time threshold must be between 0.000 and 1.250 sec."},
      {"contact weight (unsigned)", contact_weight, 0, "0", "255", "-1", "256", "lb",
       "The loss of ground contact weight threshold must be between 0 and 255 lb."},
      {"contact weight, metric", contact_weight, 1, "0", "116", "-1", "117", "kg",
       "The loss of ground contact weight threshold must be between 0 and 116 kg."},
      {"lowered position (percentage)", lowered, 0, "0", "100", "-1", "101", "%",
       "The lift switch lowered percentage must be between 0 and 100 %."},
      {"row section (signed)", row_section, 0, "-1", "9", "-2", "10", "",
       "The row variable rate section must be between -1 and 9."},
      {"row spacing", row_spacing, 0, "6", "240", "5", "241", "in", "The row spacing must be between 6 and 240 in."},
      {"row spacing, metric", row_spacing, 1, "15", "610", "14", "611", "cm",
       "The row spacing must be between 15 and 610 cm."},
      {"speed offset (negative, 1 decimal)", speed_offset, 0, "-32.8", "32.8", "-32.9", "32.9", "mph",
       "The Vellox ground speed offset must be between -32.8 and 32.8 mph."},
      {"speed offset, metric", speed_offset, 1, "-52.7", "52.7", "-52.8", "52.8", "km/h",
       "The Vellox ground speed offset must be between -52.7 and 52.7 km/h."},
      {"maximum pressure (3 decimals)", pressure, 0, "0.001", "10000.000", "0.000", "10000.001", "psi",
       "The liquid maximum pressure must be between 0.001 and 10000.000 psi."},
      {"maximum pressure, metric", pressure, 1, "0.007", "68947.625", "0.006", "68947.626", "kPa",
       "The liquid maximum pressure must be between 0.007 and 68947.625 kPa."},
  };
}

TEST(ReadTypedNumberTest, OnlyAWholeFiniteDecimalNumberIsRead) {
  struct Case {
    const char* text;
    bool read;
    double value;
  };
  // Blanks around the number are skipped, but a blank inside it is not. Exponents, hexadecimal,
  // inf, nan and a leading plus are refused, though strtod would take them, and so is a decimal
  // comma.
  const Case cases[] = {
      {"12.5", true, 12.5}, {"-3", true, -3.0},   {"0", true, 0.0},      {" 12.5\t", true, 12.5},
      {"", false, 7.0},     {"abc", false, 7.0},  {"12abc", false, 7.0}, {"1,5", false, 7.0},
      {"1e3", false, 7.0},  {"1E-2", false, 7.0}, {"0x10", false, 7.0},  {"inf", false, 7.0},
      {"nan", false, 7.0},  {"-", false, 7.0},    {"+5", false, 7.0},    {"1 2", false, 7.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = 7.0;
    EXPECT_EQ(read_typed_number(c.text, &value), c.read);
    // The value is compared just when the text was read; a refused row's 7.0 is not looked at.
    if (c.read) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
  }
}

// Shows that the keypad and the limits agree at the edges in both unit systems. Whatever text a
// bound is shown as must be accepted when typed, and the next shown step outwards must not be.
TEST_F(ShownValueTest, BothBoundsTypedAsShownAreTakenAndOneStepPastIsRefused) {
  for (const KeypadBoundsCase& c : bounds_cases()) {
    SCOPED_TRACE(c.what);
    // Set before anything is shown or typed, because the fields were built before the loop and
    // pick up the unit system at each call.
    metric_units_shown.store(c.metric);
    const ShownValue low = c.field.shown(c.field.low);
    const ShownValue high = c.field.shown(c.field.high);
    EXPECT_EQ(low.text, c.low);
    EXPECT_EQ(high.text, c.high);
    EXPECT_EQ(high.units, c.units);
    for (const auto& [text, bound] : {std::pair{c.low, c.field.low}, std::pair{c.high, c.field.high}}) {
      SCOPED_TRACE(text);
      const TypedText typed = c.field.typed(text);
      EXPECT_TRUE(typed.ok) << typed.message;
      // Equality is exact because the typed text must give the bound itself, not its conversion.
      // Typing 610 cm would convert to about 240.16 in, yet 240 has to be stored.
      EXPECT_EQ(typed.stored, bound);
    }
    // Asks the plain check about a stored value one above the range. The keypad refusals below
    // must use the same sentence, so the user reads the same limits from either path.
    EXPECT_EQ(c.field.refusal(), c.sentence);
    for (const char* past : {c.below, c.above}) {
      SCOPED_TRACE(past);
      const TypedText typed = c.field.typed(past);
      EXPECT_FALSE(typed.ok);
      EXPECT_EQ(typed.message, c.sentence);
      // A refused text leaves no usable number: stored is 0 even where 0 itself lies outside the
      // range, as with row spacing.
      EXPECT_EQ(typed.stored, 0.0);
    }
  }
}

// Rounding to the nearest shown step can move a value by at most half a step. The step is
// converted to stored units first, since the comparison is made there.
TEST_F(ShownValueTest, AValueShownAndTypedBackMovesByAtMostHalfAShownStep) {
  for (const KeypadBoundsCase& c : bounds_cases()) {
    SCOPED_TRACE(c.what);
    metric_units_shown.store(c.metric);
    const double half_step = c.field.shown_step() / 2;
    // The parts run from one bound to the other. Both ends are included because they are the
    // values whose shown text may convert to something outside the range.
    for (const double part : {0.0, 0.013, 0.1, 0.37, 0.5, 0.618, 0.91, 0.999, 1.0}) {
      // Fitting the value to the field's type comes first. For a range of 0 to 255, part 0.37
      // gives 94.35, which an unsigned field holds as 94; the lost 0.35 must not count as
      // movement.
      const double stored = c.field.held(c.field.low + (c.field.high - c.field.low) * part);
      const ShownValue shown = c.field.shown(stored);
      SCOPED_TRACE(shown.text);
      const TypedText typed = c.field.typed(shown.text);
      ASSERT_TRUE(typed.ok) << typed.message;
      // The allowance has two parts: a millionth of the half step for rounding in the arithmetic,
      // and 1e-7 of the value for fields stored as float, which keep about seven digits.
      EXPECT_LE(std::fabs(typed.stored - stored), half_step * (1 + 1e-6) + std::fabs(stored) * 1e-7);
    }
  }
}

TEST_F(ShownValueTest, ABoundTypedAsShownIsTakenWhereItsPlainConversionIsRefused) {
  // 15 cm is 5.906 in, below the 6 in bound that metric shows as 15.
  metric_units_shown.store(1);
  const ValueLimits<float> limits = PlanterConfig_CTPlanter_row_spacing_limits();
  // The check itself stays strict about the converted value. Accepting the shown bound is the work
  // of typed_value, which stores 6 instead of 5.906.
  EXPECT_FALSE(limits.validate(static_cast<float>(15 / 2.54)).ok);
  const TypedValue<float> typed = typed_value(limits, "15");
  EXPECT_TRUE(typed.verdict.ok);
  EXPECT_EQ(typed.stored, 6.0f);
}

TEST_F(ShownValueTest, TheShownValueCarriesItsNumberDecimalsAndUnits) {
  const ValueLimits<double> limits = PlanterConfig_CTInsecticide_application_rate_limits();
  const ShownValue english = shown_value(limits, 12.345678);
  EXPECT_EQ(english.text, "12.35");
  // The number is the rounded one that the text shows, not the stored 12.345678, so the two agree.
  EXPECT_EQ(english.number, 12.35);
  EXPECT_EQ(english.decimals, 2);
  EXPECT_EQ(english.units, "lbs/acre");
  // The same limits object is used after the switch, without being built again, and its text and
  // units change with it.
  metric_units_shown.store(1);
  const ShownValue metric = shown_value(limits, 12.345678);
  EXPECT_EQ(metric.text, "13.84");
  EXPECT_EQ(metric.units, "kg/ha");
  ValueLimits<double> six;
  // Decimals of -1 give six places, and the shown value reports 6, not -1, so a caller can use the
  // count as it is.
  six.set_decimals(-1);
  EXPECT_EQ(shown_value(six, 0.5).text, "0.500000");
  EXPECT_EQ(shown_value(six, 0.5).decimals, 6);
}

TEST_F(ShownValueTest, TextThatIsNoNumberIsRefusedWithItsOwnSentence) {
  const ValueLimits<float> limits = PlanterConfig_CTPlanter_row_spacing_limits();
  // These texts get a sentence of their own, with no bounds in it, because there is no number to
  // compare with the range. Units typed after the number are refused as well.
  for (const char* text :
       {"", " ", "abc", "12abc", "1e2", "1,5", "+30", "--30", "0x1e", "inf", "-inf", "nan", "30 in", "3 0"}) {
    SCOPED_TRACE(text);
    const TypedValue<float> typed = typed_value(limits, text);
    EXPECT_FALSE(typed.verdict.ok);
    EXPECT_EQ(typed.verdict.message, "The row spacing must be a number.");
  }
  const TypedValue<float> spaced = typed_value(limits, " 30.5 ");
  EXPECT_TRUE(spaced.verdict.ok);
  EXPECT_EQ(spaced.stored, 30.5f);
  // The explicit length keeps the zero byte in the view. A reader that stopped at the zero byte
  // would see 30 and accept it, so the whole length has to be looked at.
  EXPECT_EQ(typed_value(limits, std::string_view("30\0", 3)).verdict.message, "The row spacing must be a number.");
}

// Without a single range there is no one pair of shown bounds to match, so the typed number is
// converted and judged as a stored value. The refusal is the sentence that fits the kind of
// limits: accept-all, several ranges or options.
TEST_F(ShownValueTest, LimitsWithoutOneRangeJudgeTheStoredValueAsTheirCheckDoes) {
  struct Case {
    const char* what;
    std::function<TypedValue<uint32_t>(std::string_view)> typed;
    const char* text;
    uint32_t stored;  // 0 with a sentence
    const char* sentence;
  };
  ValueLimits<uint32_t> any_count;
  any_count.set_label("count").accept_all();
  ValueLimits<uint32_t> two_ranges;
  two_ranges.set_label("count").add_range(0u, 1u).add_range(5u, 10u);
  const ValueLimits<uint32_t> window = PlanterConfig_CTPopulation_singulation_adjustment_meter_revs_limits();
  // Wraps limits into a function that owns a copy of them, so each table row can carry its own.
  const auto with = [](const ValueLimits<uint32_t>& limits) {
    return [limits](std::string_view text) { return typed_value(limits, text); };
  };
  // The number is rounded to the whole type, with 2.5 going to 3. A number the type can't hold is
  // refused even where everything is accepted: 4294967296 is one more than the largest 32-bit
  // value, and -1 must not wrap round to a large count.
  const Case cases[] = {
      {"accept-all, largest", with(any_count), "4294967295", 4294967295u, ""},
      {"accept-all, rounded", with(any_count), "2.5", 3u, ""},
      {"accept-all, too large", with(any_count), "4294967296", 0u, "The count is invalid."},
      {"accept-all, negative", with(any_count), "-1", 0u, "The count is invalid."},
      {"second range", with(two_ranges), "10", 10u, ""},
      {"between ranges", with(two_ranges), "3", 0u, "The count is not in the required range."},
      {"an option", with(window), "15", 15u, ""},
      {"no option", with(window), "3", 0u, "The population averaging window is not one of the allowable options."},
      {"below every option", with(window), "-1", 0u,
       "The population averaging window is not one of the allowable options."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TypedValue<uint32_t> typed = c.typed(c.text);
    // An empty sentence marks the cases that must be accepted.
    EXPECT_EQ(typed.verdict.ok, *c.sentence == '\0');
    EXPECT_EQ(typed.verdict.message, c.sentence);
    EXPECT_EQ(typed.stored, c.stored);
  }
}

TEST_F(ShownValueTest, AnEmptyRangeTakesNothing) {
  ValueLimits<uint32_t> limits;
  // The lower bound is above the upper one, so no value fits. Typing either bound as shown must
  // not be accepted through the shown-bound rule, and the sentence still names both bounds as they
  // were given.
  limits.set_label("calibration RPM").add_range(10u, 9u);
  for (const char* text : {"9", "10"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(typed_value(limits, text).verdict.message, "The calibration RPM must be between 10 and 9.");
  }
}

}  // namespace
}  // namespace veltrin::config
