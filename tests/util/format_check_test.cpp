// check_printf_args over the conversion lists the value text boxes use.
#include "util/format_check.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n/text_spec.h"

namespace {

const std::vector<std::string> kInt = {"d", "i", "o"};
const std::vector<std::string> kFloat = {"f", "F", "g", "G", "e", "E"};
const std::vector<std::string> kDouble = {"lf", "lg", "le"};

struct FormatCase {
  const char* format;
  PrintfArgConversions conversions;
  const char* error;  // null: the check passes
};

TEST(CheckPrintfArgsTest, WalksTheFormatAgainstTheValues) {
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
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.format);
    std::string error = "untouched";
    const bool ok = check_printf_args(&error, c.conversions, TextArg(c.format));
    EXPECT_EQ(ok, c.error == nullptr);
    EXPECT_EQ(error, c.error == nullptr ? "untouched" : c.error);
    EXPECT_EQ(check_printf_args(nullptr, c.conversions, TextArg(c.format)), ok);
  }
}

TEST(CheckPrintfArgsTest, ChecksTheTextOfTranslatableArguments) {
  const TextArg translatable(TextSpec{0, "%d rows at %.1f mph", nullptr});
  EXPECT_TRUE(check_printf_args(nullptr, {kInt, kFloat}, translatable));
  std::string error;
  EXPECT_FALSE(check_printf_args(&error, {kInt, kInt}, translatable));
  EXPECT_EQ(error, "Type mismatch after  %d: Argument d != format f");

  EXPECT_TRUE(check_printf_args(&error, {kInt}, TextArg(static_cast<const char*>(nullptr))));
  EXPECT_TRUE(check_printf_args(&error, {kInt}, TextArg()));
}

}  // namespace
