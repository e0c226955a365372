// check_printf_args over the conversion lists the value text boxes use.
#include "util/format_check.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n/text_spec.h"

namespace {

// The first entry of a list is the name that error messages give the value, as in "Argument d !=
// format f", so the order matters.
const std::vector<std::string> kInt = {"d", "i", "o"};
const std::vector<std::string> kFloat = {"f", "F", "g", "G", "e", "E"};
const std::vector<std::string> kDouble = {"lf", "lg", "le"};
const std::vector<std::string> kText = {"s"};

struct FormatCase {
  const char* format;
  // One list for each value, in argument order, with the conversion texts that value accepts.
  PrintfArgConversions conversions;
  const char* error;  // null: the check passes
};

// The text after "after" lists the conversions matched so far, each behind a space and without
// flags, width or precision: "%d %5.1lf %d" with two values gives " %d %lf". A mismatch names the
// single format character where matching stopped, so "%ld" against an int reports l.
TEST(CheckPrintfArgsTest, WalksTheFormatAgainstTheValues) {
  // Values left over at the end are fine, but numbered conversions may not skip one: "%1$s" passes
  // with two values while "%2$d" leaves value 1 unused and fails. Numbers start at 1, so "%0$d"
  // has no value. 18446744073709551617 is 2^64 + 1 and must not wrap round to value 1.
  const FormatCase cases[] = {
      {"", {}, nullptr},
      {"", {kInt, kDouble}, nullptr},
      {"no conversions at all", {kInt}, nullptr},
      {"%5.2f", {kFloat}, nullptr},
      {"%d%%", {kInt}, nullptr},
      {"100%% of %d", {kInt}, nullptr},
      {"%d", {kInt, kInt}, nullptr},
      {"%lf", {kDouble}, nullptr},
      {"%d, %i and %o", {kInt, kInt, kInt}, nullptr},
      {"%+08.3E / %# -5lg", {kFloat, kDouble}, nullptr},
      {"%5.2f", {kInt}, "Type mismatch after : Argument d != format f"},
      {"%f", {kDouble}, "Type mismatch after : Argument lf != format f"},
      {"%ld", {kInt}, "Type mismatch after : Argument d != format l"},
      {"%d %g", {kInt, kInt}, "Type mismatch after  %d: Argument d != format g"},
      {"%*d", {kInt}, "Type mismatch after : Argument d != format *"},
      {"%I64d", {kInt}, "Type mismatch after : Argument d != format I"},
      {"%l", {kDouble}, "Type mismatch after : Argument lf != format l"},
      {"%d %d", {kInt}, "Too few arguments after  %d"},
      {"%% %s", {}, "Too few arguments after "},
      {"%d %5.1lf %d", {kInt, kDouble}, "Too few arguments after  %d %lf"},
      {"50%", {kInt}, "Unterminated format after "},
      {"%-5", {kInt}, "Unterminated format after "},
      {"%d then %", {kInt, kInt}, "Unterminated format after  %d"},
      // The first accepted text that fits wins, even a shorter one.
      {"%lf %d", {{"l", "lf"}}, "Too few arguments after  %l"},
      // An empty accepted text, or none at all, never matches.
      {"%d", {{""}}, "Type mismatch after : Argument  != format d"},
      {"%d", {{}}, "Type mismatch after : Argument  != format d"},
      // Numbered conversions check against the value of their number.
      {"%1$s Step %2$d of %3$d\n%4$s", {kText, kInt, kInt, kText}, nullptr},
      {"%4$s: %2$d/%3$d (%1$s)", {kText, kInt, kInt, kText}, nullptr},
      {"%1$s and %1$s again, %2$-5.1f%%", {kText, kFloat}, nullptr},
      {"%1$s", {kText, kInt}, nullptr},
      {"%2$s %1$d", {kText, kInt}, "Type mismatch after : Argument d != format s"},
      {"%1$s %2$s", {kText, kInt}, "Type mismatch after  %1$s: Argument d != format s"},
      {"%2$d", {kText, kInt}, "Argument 1 unused before argument 2"},
      {"%1$s %d", {kText, kInt}, "Numbered and unnumbered conversions mixed after  %1$s"},
      {"%s %2$d", {kText, kInt}, "Numbered and unnumbered conversions mixed after  %s"},
      {"%3$d", {kInt, kInt}, "Too few arguments after "},
      {"%0$d", {kInt}, "Too few arguments after "},
      {"%1$s %18446744073709551617$d", {kText, kInt}, "Too few arguments after  %1$s"},
      {"%1$", {kInt}, "Unterminated format after "},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    // A passing check must not write to the error text, which this marker would reveal.
    std::string error = "untouched";
    const bool ok = check_printf_args(&error, c.conversions, TextArg(c.format));
    EXPECT_EQ(ok, c.error == nullptr);
    EXPECT_EQ(error, c.error == nullptr ? "untouched" : c.error);
    // The error text is optional, and leaving it out must not change the verdict.
    EXPECT_EQ(check_printf_args(nullptr, c.conversions, TextArg(c.format)), ok);
  }
}

TEST(CheckPrintfArgsTest, ChecksTheTextOfTranslatableArguments) {
  // The check reads the text inside the TextSpec, so a translatable format is held to the same
  // rules as a plain one.
  const TextArg translatable(TextSpec{0, "%d rows at %.1f mph", nullptr});
  EXPECT_TRUE(check_printf_args(nullptr, {kInt, kFloat}, translatable));
  std::string error;
  EXPECT_FALSE(check_printf_args(&error, {kInt, kInt}, translatable));
  EXPECT_EQ(error, "Type mismatch after  %d: Argument d != format f");

  // A null text and a default TextArg both count as an empty format, which passes because unused
  // values are allowed.
  EXPECT_TRUE(check_printf_args(&error, {kInt}, TextArg(static_cast<const char*>(nullptr))));
  EXPECT_TRUE(check_printf_args(&error, {kInt}, TextArg()));
}

TEST(FormatWithTextTest, FillsOnlyAFormatThatTakesOneText) {
  struct Case {
    const char* name;
    TextArg format;
    const char* text;
    const char* expected;
  };
  // The format is checked before it is filled, and one that fails comes back unchanged instead of
  // reading values that were not passed. A null text fills in as nothing. The count in the
  // TextSpec picks the wording: 1 takes "row %s" and 3 takes "rows %s".
  const Case cases[] = {
      {"plain", TextArg("Field %s imported"), "North 40", "Field North 40 imported"},
      {"translatable", TextArg(TextSpec{0, "%s.", nullptr}), "done", "done."},
      {"plural of one", TextArg(TextSpec{1, "row %s", "rows %s"}), "3", "row 3"},
      {"plural of three", TextArg(TextSpec{3, "row %s", "rows %s"}), "3, 5, 7", "rows 3, 5, 7"},
      {"no conversion", TextArg("Nothing to fill"), "x", "Nothing to fill"},
      {"null text", TextArg("[%s]"), nullptr, "[]"},
      // A format that would read other values is never filled.
      {"integer", TextArg("%d acres"), "x", "%d acres"},
      {"two texts", TextArg(TextSpec{0, "%s and %s", nullptr}), "x", "%s and %s"},
      {"null format", TextArg(static_cast<const char*>(nullptr)), "x", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_message_with_string(c.format, c.text), c.expected);
  }
}

TEST(FormatWithTextsTest, FillsOnlyAFormatThatTakesTwoTexts) {
  struct Case {
    TextArg format;
    const char* first;
    const char* second;
    const char* expected;
  };
  // Using fewer texts than given is allowed, so "only %s" drops the second. "%s of %d" fails on
  // its second conversion and is not filled even in part.
  const Case cases[] = {
      {TextArg(TextSpec{0, "%s rows %s failed", nullptr}), "Blue", "4 and 6", "Blue rows 4 and 6 failed"},
      {TextArg("%s and %s"), nullptr, "b", " and b"},
      {TextArg("only %s"), "a", "b", "only a"},
      {TextArg("%s of %d"), "a", "b", "%s of %d"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_with_texts(c.format, c.first, c.second), c.expected);
}

TEST(FormatWithNumberTest, FillsOnlyAFormatThatTakesTheNumbersType) {
  EXPECT_EQ(format_with_number(TextArg(TextSpec{0, "Row %d", nullptr}), 7), "Row 7");
  EXPECT_EQ(format_with_number(TextArg("%i%%"), 40), "40%");
  // 2.25 is exact in binary, so one decimal is a true tie and rounds to the even digit, 2.2.
  EXPECT_EQ(format_with_number(TextArg(TextSpec{0, "%.1lf lbs", nullptr}), 2.25), "2.2 lbs");
  EXPECT_EQ(format_with_number(TextArg("+%.01f\nAdjust"), 0.5), "+0.5\nAdjust");
  // A format that would read another type, or more values, is never filled.
  EXPECT_EQ(format_with_number(TextArg("%s rows"), 3), "%s rows");
  // The type of the number picks the accepted conversions: %d would be fine for 3 but not for the
  // double 3.0.
  EXPECT_EQ(format_with_number(TextArg("%d rows"), 3.0), "%d rows");
  // The second conversion has no value behind it, so the format stays unfilled.
  EXPECT_EQ(format_with_number(TextArg("%.0f of %.0f"), 1.0), "%.0f of %.0f");
  EXPECT_EQ(format_with_number(TextArg(static_cast<const char*>(nullptr)), 1), "");
}

TEST(FormatWithNumbersTest, FillsOnlyAFormatThatTakesTwoInts) {
  EXPECT_EQ(format_with_numbers(TextArg(TextSpec{0, "%d of %d", nullptr}), 3, 14), "3 of 14");
  // A format may use just the first of the two numbers.
  EXPECT_EQ(format_with_numbers(TextArg("%i only"), 3, 14), "3 only");
  EXPECT_EQ(format_with_numbers(TextArg("%d of %s"), 3, 14), "%d of %s");
  EXPECT_EQ(format_with_numbers(TextArg("%d %d %d"), 3, 14), "%d %d %d");
}

TEST(FormatWithTextNumbersAndTextTest, FillsOnlyAFormatThatTakesATextTwoIntsAndAText) {
  EXPECT_EQ(format_with_text_numbers_and_text(TextArg(TextSpec{0, "%1$s Step %2$d of %3$d\n%4$s", nullptr}),
                                              "Leak Check", 1, 4, "Holding Tank Pressure"),
            "Leak Check Step 1 of 4\nHolding Tank Pressure");
  // Numbered conversions let a translation reorder the values. The null fourth text prints as
  // nothing, which leaves the leading space.
  EXPECT_EQ(format_with_text_numbers_and_text(TextArg("%4$s (%2$d/%3$d, %1$s)"), "a", 1, 2, nullptr), " (1/2, a)");
  EXPECT_EQ(format_with_text_numbers_and_text(TextArg("%s %d"), "a", 1, 2, "b"), "a 1");
  // printf can find a numbered value only if the types of all values before it are known, so a
  // format that skips value 1 is left unfilled.
  EXPECT_EQ(format_with_text_numbers_and_text(TextArg("%2$s"), "a", 1, 2, "b"), "%2$s");
  EXPECT_EQ(format_with_text_numbers_and_text(TextArg("%3$d"), "a", 1, 2, "b"), "%3$d") << "values 1 and 2 unused";
}

TEST(FormatWithNumbersTest, FillsOnlyAFormatThatTakesTwoDoubles) {
  EXPECT_EQ(format_with_numbers(TextArg(TextSpec{0, "%.1lf  of  %.1lf", nullptr}), 12.5, 80.0), "12.5  of  80.0");
  // The double arguments select the overload that accepts %f and %lf. The unused second value is
  // dropped, as with ints.
  EXPECT_EQ(format_with_numbers(TextArg("%.0f"), 1.0, 2.0), "1");
  EXPECT_EQ(format_with_numbers(TextArg("%.0f of %d"), 1.0, 2.0), "%.0f of %d");
  EXPECT_EQ(format_with_numbers(TextArg("%.0f %.0f %.0f"), 1.0, 2.0), "%.0f %.0f %.0f");
}

TEST(FormatWithRangeTest, FillsOnlyAFormatThatTakesANameAndTwoBoundsWithTheirDecimals) {
  struct Case {
    const char* format;
    const char* units;  // null: the form without units
    const char* expected;
  };
  // Each "*" takes an int of its own, so the values are the name, decimals, lower bound, decimals,
  // upper bound and, in the second form, the units. "%s %.2lf" fails because an int comes after
  // the name where it expects a double. A final %s has a value only in the form with units.
  const Case cases[] = {
      {"The %s must be between %.*lf and %.*lf.", nullptr, "The gap must be between 1.50 and -2.00."},
      {"%s: %.*f..%.*f", nullptr, "gap: 1.50..-2.00"},
      {"%s only", nullptr, "gap only"},
      {"The %s must be between %.*lf and %.*lf %s.", "in", "The gap must be between 1.50 and -2.00 in."},
      {"%s %.*lf %.*lf %s", nullptr, "%s %.*lf %.*lf %s"},
      {"%s %.2lf", nullptr, "%s %.2lf"},
      {"%.*lf %s", "in", "%.*lf %s"},
      {"%s %.*lf %.*lf %s %s", "in", "%s %.*lf %.*lf %s %s"},
      {"%s %.*lf %.*lf %d", "in", "%s %.*lf %.*lf %d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    const std::string out = c.units == nullptr
                                ? format_message_with_range(TextArg(c.format), "gap", 2, 1.5, -2.0)
                                : format_message_with_range_unit(TextArg(c.format), "gap", 2, 1.5, -2.0, c.units);
    EXPECT_EQ(out, c.expected);
  }
  // A null name and null units both print as nothing, and zero decimals drop the point.
  EXPECT_EQ(format_message_with_range_unit(TextArg("%s %.*lf %.*lf %s"), nullptr, 0, 1.0, 2.0, nullptr), " 1 2 ");
}

TEST(FixedNumberTextTest, PrintsANumberAsTheRangeFormatsPrintABound) {
  struct Case {
    double value;
    int decimals;
  };
  // The rows include the ties 0.125 and 2.5, a negative value that rounds to zero, a negative
  // number of decimals and a value with more than twenty digits.
  const Case cases[] = {{6553.4, 2}, {0.125, 2}, {2.5, 0}, {-0.001, 2}, {7345.5098, 2}, {0.5, -1}, {1e20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // The empty name leaves only the two numbers in the output, so it can be compared directly
    // with fixed_number_text.
    EXPECT_EQ(format_message_with_range(TextArg("%s%.*lf %.*lf"), "", c.decimals, c.value, 0.0),
              fixed_number_text(c.value, c.decimals) + " " + fixed_number_text(0.0, c.decimals));
  }
  // 0.125 is exact in binary, so this is a true tie and goes to the even digit.
  EXPECT_EQ(fixed_number_text(0.125, 2), "0.12");
  // printf treats a negative precision as if none were given, which means six decimals.
  EXPECT_EQ(fixed_number_text(0.5, -1), "0.500000");
}

}  // namespace
