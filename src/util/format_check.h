// Checks a printf format (often a translated one) against the values that
// will be formatted with it, before it is used for display.
#pragma once

#include <string>
#include <vector>

#include "i18n/text_arg.h"

// One entry per value to be formatted, in order; each entry lists the
// conversion texts that value accepts, tried in list order, for example
// {"d", "i", "o"} for an integer or {"lf", "lg", "le"} for a double.
using PrintfArgConversions = std::vector<std::vector<std::string>>;

// True when the format uses, in order, only conversions its values accept
// and no more values than are offered (fewer is fine). The format is the
// argument's plain text, else its kept translation, else the translation
// of its TextSpec; a null text checks as empty. On failure *error, when
// given, receives why:
//   "Too few arguments after <trace>"
//   "Type mismatch after <trace>: Argument <first accepted> != format <char>"
//   "Unterminated format after <trace>"
// where the trace is " %" plus each conversion matched so far. Flags,
// widths and precisions (digits, ' ', '#', '+', '-', '.') are skipped;
// anything else, length modifiers included, must be part of an accepted
// text. An empty accepted text never matches. Numbered conversions
// ("%2$d", traced so) check against the value of their number, in any
// order and as often as they like, but not mixed with unnumbered ones, and
// every value up to the highest number used must be used:
//   "Numbered and unnumbered conversions mixed after <trace>"
//   "Argument <n> unused before argument <highest>"
bool check_printf_args(std::string* error, const PrintfArgConversions& conversions, const TextArg& format);

// The format's text (its translation when translatable) filled with one
// text (null: empty); the English format when the translation takes other
// values, and the English format as it stands when that does too.
std::string format_message_with_string(const TextArg& format, const char* text);
// The same with two texts.
std::string format_with_texts(const TextArg& format, const char* first, const char* second);

// The same with one number: an int takes "%d" or "%i", a double "%f",
// "%lf", "%g", "%e" and their upper-case forms.
std::string format_with_number(const TextArg& format, int value);
std::string format_with_number(const TextArg& format, double value);
// The same with a text ("%s") and then an int.
std::string format_with_text_and_number(const TextArg& format, const char* text, int value);
// The same with a double and then a text ("%.2f %s").
std::string format_with_number_and_text(const TextArg& format, double value, const char* text);
// The same with two ints, or two doubles.
std::string format_with_numbers(const TextArg& format, int first, int second);
std::string format_with_numbers(const TextArg& format, double first, double second);
// The same with two ints, a double and an int ("%d", "%d", "%f", "%d").
std::string format_with_step_numbers(const TextArg& format, int step, int steps, double value, int percent);
// The same with two ints and then two texts ("%d", "%d", "%s", "%s"); a
// format may use fewer of them.
std::string format_with_numbers_and_texts(const TextArg& format, int first, int second, const char* third,
                                          const char* fourth);
// The same with a text, two ints and a text ("%s", "%d", "%d", "%s").
std::string format_with_text_numbers_and_text(const TextArg& format, const char* first, int second, int third,
                                              const char* fourth);
// The same with an int, a text and an int ("%d", "%s", "%d").
std::string format_with_number_text_and_number(const TextArg& format, int first, const char* text, int second);

// The same with a name and two bounds, each printed with the given decimals
// ("%s" then twice "%.*lf"), and a unit text ("%s") for the unit form. The
// numbers are formatted in the "C" numeric locale.
std::string format_message_with_range(const TextArg& format, const char* name, int decimals, double low, double high);
std::string format_message_with_range_unit(const TextArg& format, const char* name, int decimals, double low,
                                           double high, const char* units);

// A number as the range formats print a bound: "%.*f" in the "C" numeric
// locale (a negative count prints 6 decimals, as printf does).
std::string fixed_number_text(double value, int decimals);
