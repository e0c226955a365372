// string_printf across the sizing boundary, argument-list reuse, and
// string_appendf.
#include "util/string_printf.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

namespace {

TEST(StringPrintfTest, YieldsExactlyTheFormattedTextAtEverySize) {
  // The first attempt has room for 99 characters; longer texts need a second one.
  for (const std::size_t length : {0u, 1u, 98u, 99u, 100u, 101u, 199u, 250u, 4096u, 100000u}) {
    SCOPED_TRACE(length);
    const std::string body(length, 'x');
    std::string out = "previous content that must go";
    string_printf(&out, "%s", body.c_str());
    EXPECT_EQ(out, body);
    EXPECT_EQ(out.size(), length);
  }
}

TEST(StringPrintfTest, FollowsPrintfRules) {
  std::string out;
  string_printf(&out, "%d|%5.2f|%-4s|%c|%x|%%|%lld", -42, 3.14159, "ab", 'z', 255u, -9000000000LL);
  EXPECT_EQ(out, "-42| 3.14|ab  |z|ff|%|-9000000000");
  string_printf(&out, "%s", "");
  EXPECT_EQ(out, "");
}

TEST(StringPrintfTest, AppendKeepsWhatIsThereAtEverySize) {
  for (const std::size_t length : {0u, 99u, 100u, 4096u}) {
    SCOPED_TRACE(length);
    const std::string body(length, 'x');
    std::string out = "kept ";
    string_appendf(&out, "%s|%d", body.c_str(), 7);
    EXPECT_EQ(out, "kept " + body + "|7");
  }
}

[[gnu::format(printf, 3, 4)]] void format_twice(std::string* first, std::string* second, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vstring_printf(first, format, args);
  vstring_printf(second, format, args);
  va_end(args);
}

TEST(StringPrintfTest, LeavesTheArgumentListUsableAgain) {
  const std::string long_text(300, 'q');
  std::string first;
  std::string second;
  format_twice(&first, &second, "%d:%s:%d", 7, long_text.c_str(), 8);
  EXPECT_EQ(first, "7:" + long_text + ":8");
  EXPECT_EQ(second, first);
}

TEST(StringPrintfTest, AnEncodingErrorGivesAnEmptyTextInsteadOfGrowingForever) {
  // A lone surrogate has no multibyte form in any locale.
  const wchar_t bad[] = {static_cast<wchar_t>(0xD800), 0};
  std::string out = "previous";
  string_printf(&out, "before %ls after", bad);
  EXPECT_EQ(out, "");
}

}  // namespace
