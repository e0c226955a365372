// One left-to-right walk over the format, taking values from the front.
#include "util/format_check.h"

#include <algorithm>
#include <clocale>
#include <cstddef>
#include <string_view>
#include <utility>

#include "util/string_printf.h"

namespace {

bool is_skipped_in_conversion(char c) {
  return (c >= '0' && c <= '9') || c == ' ' || c == '#' || c == '+' || c == '-' || c == '.';
}

bool fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// The number of a numbered conversion ("2$" at *pos), past it; 0 when
// unnumbered (nothing read). Above count (or 0$) reads as count + 1.
std::size_t argument_number(std::string_view walk, std::size_t count, std::size_t* pos) {
  std::size_t end = *pos;
  std::size_t number = 0;
  while (end < walk.size() && walk[end] >= '0' && walk[end] <= '9') {
    if (number <= count) number = number * 10 + static_cast<std::size_t>(walk[end] - '0');
    ++end;
  }
  if (end == *pos || end == walk.size() || walk[end] != '$') return 0;
  *pos = end + 1;
  return number == 0 || number > count ? count + 1 : number;
}

}  // namespace

bool check_printf_args(std::string* error, const PrintfArgConversions& conversions, const TextArg& format) {
  const char* text = format.text();
  const std::string_view walk = text != nullptr ? std::string_view(text) : std::string_view();
  std::size_t next_arg = 0;
  std::string trace;
  bool in_conversion = false;
  // Whether the conversions are numbered ("%2$d"), once the first says.
  enum class Numbering { kUnknown, kSequential, kNumbered } numbering = Numbering::kUnknown;
  std::size_t number = 0;  // of the numbered conversion being read, from 1
  std::vector<bool> used(conversions.size(), false);
  std::size_t highest = 0;

  std::size_t pos = 0;
  while (pos < walk.size()) {
    const char c = walk[pos];
    if (!in_conversion) {
      in_conversion = c == '%';
      ++pos;
      if (in_conversion && pos < walk.size() && walk[pos] != '%') {
        number = argument_number(walk, conversions.size(), &pos);
        const Numbering kind = number != 0 ? Numbering::kNumbered : Numbering::kSequential;
        if (numbering != Numbering::kUnknown && numbering != kind) {
          return fail(error, "Numbered and unnumbered conversions mixed after " + trace);
        }
        numbering = kind;
        if (number > conversions.size()) return fail(error, "Too few arguments after " + trace);
      }
      continue;
    }
    if (c == '%') {
      in_conversion = false;
      ++pos;
      continue;
    }
    if (is_skipped_in_conversion(c)) {
      ++pos;
      continue;
    }
    const bool numbered = numbering == Numbering::kNumbered;
    if (!numbered && next_arg == conversions.size()) return fail(error, "Too few arguments after " + trace);
    const std::size_t arg = numbered ? number - 1 : next_arg;
    const std::vector<std::string>& accepted = conversions[arg];
    const std::string* matched = nullptr;
    for (const std::string& candidate : accepted) {
      if (!candidate.empty() && walk.substr(pos).starts_with(candidate)) {
        matched = &candidate;
        break;
      }
    }
    if (matched == nullptr) {
      const std::string first = accepted.empty() ? std::string() : accepted.front();
      return fail(error, "Type mismatch after " + trace + ": Argument " + first + " != format " + c);
    }
    trace += " %" + (numbered ? std::to_string(number) + "$" : std::string()) + *matched;
    if (numbered) {
      used[arg] = true;
      highest = std::max(highest, number);
    } else {
      ++next_arg;
    }
    in_conversion = false;
    pos += matched->size();
  }
  if (in_conversion) return fail(error, "Unterminated format after " + trace);
  for (std::size_t arg = 0; arg + 1 < highest; ++arg) {
    if (!used[arg]) {
      return fail(error, "Argument " + std::to_string(arg + 1) + " unused before argument " + std::to_string(highest));
    }
  }
  return true;
}

namespace {

template <typename... Values>
std::string format_with_value(const TextArg& format, const PrintfArgConversions& conversions, Values... values) {
  const char* english = format.translatable() ? format.text_spec().untranslated() : format.plain_text();
  for (const char* candidate : {format.text(), english}) {
    if (candidate == nullptr || !check_printf_args(nullptr, conversions, TextArg(candidate))) continue;
    std::string out;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    string_printf(&out, candidate, values...);
#pragma GCC diagnostic pop
    return out;
  }
  return english != nullptr ? english : "";
}

}  // namespace

std::string format_message_with_string(const TextArg& format, const char* text) {
  static const PrintfArgConversions kOneText = {{"s"}};
  return format_with_value(format, kOneText, text != nullptr ? text : "");
}

std::string format_with_texts(const TextArg& format, const char* first, const char* second) {
  static const PrintfArgConversions kTwoTexts = {{"s"}, {"s"}};
  return format_with_value(format, kTwoTexts, first != nullptr ? first : "", second != nullptr ? second : "");
}

std::string format_with_number(const TextArg& format, int value) {
  static const PrintfArgConversions kOneInt = {{"d", "i"}};
  return format_with_value(format, kOneInt, value);
}

std::string format_with_number(const TextArg& format, double value) {
  static const PrintfArgConversions kOneDouble = {{"f", "F", "lf", "g", "G", "lg", "e", "E"}};
  return format_with_value(format, kOneDouble, value);
}

std::string format_with_numbers(const TextArg& format, int first, int second) {
  static const PrintfArgConversions kTwoInts = {{"d", "i"}, {"d", "i"}};
  return format_with_value(format, kTwoInts, first, second);
}

std::string format_with_numbers(const TextArg& format, double first, double second) {
  static const std::vector<std::string> kDouble = {"f", "F", "lf", "g", "G", "lg", "e", "E"};
  static const PrintfArgConversions kTwoDoubles = {kDouble, kDouble};
  return format_with_value(format, kTwoDoubles, first, second);
}

std::string format_with_step_numbers(const TextArg& format, int step, int steps, double value, int percent) {
  static const std::vector<std::string> kInt = {"d", "i"};
  static const std::vector<std::string> kDouble = {"f", "F", "lf", "g", "G", "lg", "e", "E"};
  static const PrintfArgConversions kStepNumbers = {kInt, kInt, kDouble, kInt};
  return format_with_value(format, kStepNumbers, step, steps, value, percent);
}

std::string format_with_numbers_and_texts(const TextArg& format, int first, int second, const char* third,
                                          const char* fourth) {
  static const PrintfArgConversions kNumbersAndTexts = {{"d", "i"}, {"d", "i"}, {"s"}, {"s"}};
  return format_with_value(format, kNumbersAndTexts, first, second, third != nullptr ? third : "",
                           fourth != nullptr ? fourth : "");
}

std::string format_with_text_numbers_and_text(const TextArg& format, const char* first, int second, int third,
                                              const char* fourth) {
  static const PrintfArgConversions kTextNumbersText = {{"s"}, {"d", "i"}, {"d", "i"}, {"s"}};
  return format_with_value(format, kTextNumbersText, first != nullptr ? first : "", second, third,
                           fourth != nullptr ? fourth : "");
}

std::string format_with_number_text_and_number(const TextArg& format, int first, const char* text, int second) {
  static const PrintfArgConversions kNumberTextNumber = {{"d", "i"}, {"s"}, {"d", "i"}};
  return format_with_value(format, kNumberTextNumber, first, text != nullptr ? text : "", second);
}

namespace {

// Switches the calling thread to the "C" numeric locale for its lifetime.
class CNumericLocale {
 public:
  CNumericLocale() : previous_(c_numeric() != nullptr ? uselocale(c_numeric()) : nullptr) {}
  ~CNumericLocale() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  CNumericLocale(const CNumericLocale&) = delete;
  CNumericLocale& operator=(const CNumericLocale&) = delete;

 private:
  static locale_t c_numeric() {
    static const locale_t locale = newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return locale;
  }
  locale_t previous_;
};

const char* text_or_empty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

std::string format_message_with_range(const TextArg& format, const char* name, int decimals, double low, double high) {
  static const PrintfArgConversions kNameAndBounds = {{"s"}, {"*lf", "*f"}, {"*lf", "*f"}};
  const CNumericLocale c_numbers;
  return format_with_value(format, kNameAndBounds, text_or_empty(name), decimals, low, decimals, high);
}

std::string format_message_with_range_unit(const TextArg& format, const char* name, int decimals, double low,
                                           double high, const char* units) {
  static const PrintfArgConversions kNameBoundsAndUnit = {{"s"}, {"*lf", "*f"}, {"*lf", "*f"}, {"s"}};
  const CNumericLocale c_numbers;
  return format_with_value(format, kNameBoundsAndUnit, text_or_empty(name), decimals, low, decimals, high,
                           text_or_empty(units));
}

std::string fixed_number_text(double value, int decimals) {
  const CNumericLocale c_numbers;
  std::string text;
  string_printf(&text, "%.*f", decimals, value);
  return text;
}

std::string format_with_text_and_number(const TextArg& format, const char* text, int value) {
  static const PrintfArgConversions kTextAndInt = {{"s"}, {"d", "i"}};
  return format_with_value(format, kTextAndInt, text_or_empty(text), value);
}

std::string format_with_number_and_text(const TextArg& format, double value, const char* text) {
  static const PrintfArgConversions kDoubleAndText = {{"f", "F", "lf", "g", "G", "lg", "e", "E"}, {"s"}};
  return format_with_value(format, kDoubleAndText, value, text_or_empty(text));
}
