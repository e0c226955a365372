/*
 * Writes and reads the counters text through one key table, so both directions share names, order
 * and number formats. Writing walks the table and calls each entry's get. Reading cuts the text
 * into bounded lines, splits each at its first equals sign and lets apply find the entry, convert
 * the value with read_value and store it through set. Keys that the text lacks keep the zero they
 * start with.
 */
#include "dataproc/field_summary/files/counters_file.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "dataproc/field_summary/files/leading_integer.h"
#include "dataproc/field_summary/files/printable_line.h"

namespace {

constexpr int kCounterDigits = 6;
constexpr int kTankLevelDigits = 9;
constexpr std::size_t kMaxCounterLines = 100;
constexpr std::size_t kMaxCounterLineChars = 99;
// Room for every line of the written file at once.
constexpr std::size_t kCountersTextReserve = 512;

// One entry of the key table: how its value is read and set, and written.
// The counters are packed, so their members are copied, never pointed at.
struct CounterKey {
  const char* key;
  double (*get)(const CounterFileValues&);
  // Integers pass through as doubles without loss, since a double holds every 32-bit integer
  // exactly.
  void (*set)(CounterFileValues&, double);
  int digits;            // 0: an integer
  bool may_be_negative;  // a tank level falls below 0 when more is applied than was filled
};

// The member is a template argument so that the lambdas capture nothing; only then do they convert
// to the plain function pointers of CounterKey.
template <Counter CounterFileValues::*Which>
constexpr std::array<CounterKey, 4> counter_keys(const char* acres, const char* seeds, const char* units,
                                                 const char* date) {
  return {
      CounterKey{acres, [](const CounterFileValues& v) { return (v.*Which).acres; },
                 [](CounterFileValues& v, double x) { (v.*Which).acres = x; }, kCounterDigits, false},
      CounterKey{seeds, [](const CounterFileValues& v) { return static_cast<double>((v.*Which).seeds); },
                 [](CounterFileValues& v, double x) { (v.*Which).seeds = static_cast<int32_t>(x); }, 0, false},
      CounterKey{units, [](const CounterFileValues& v) { return (v.*Which).units; },
                 [](CounterFileValues& v, double x) { (v.*Which).units = x; }, kCounterDigits, false},
      CounterKey{date, [](const CounterFileValues& v) { return static_cast<double>((v.*Which).date_reset); },
                 [](CounterFileValues& v, double x) { (v.*Which).date_reset = static_cast<int32_t>(x); }, 0, false}};
}

template <std::size_t Tank>
constexpr CounterKey tank_key(const char* key) {
  return {key, [](const CounterFileValues& v) { return v.tank_levels[Tank]; },
          [](CounterFileValues& v, double x) { v.tank_levels[Tank] = x; }, kTankLevelDigits, true};
}

// Built once, on the first call. Three groups of four keys and two tank levels fill the 14 places,
// so a new key needs a larger array in each place that names the size. The order here is the order
// of the written lines.
const std::array<CounterKey, 14>& key_table() {
  static const std::array<CounterKey, 14> table = [] {
    std::array<CounterKey, 14> keys{};
    const auto a = counter_keys<&CounterFileValues::a>("acres_a", "seeds_a", "units_a", "date_reset_a");
    const auto b = counter_keys<&CounterFileValues::b>("acres_b", "seeds_b", "units_b", "date_reset_b");
    const auto u = counter_keys<&CounterFileValues::unarchived>("unarchived_acres", "unarchived_seeds",
                                                                "unarchived_units", "unarchived_date_reset");
    std::size_t n = 0;
    for (const auto* group : {&a, &b, &u}) {
      for (const CounterKey& key : *group) keys[n++] = key;
    }
    keys[n++] = tank_key<0>("liquid_product_1_tank_level");
    keys[n] = tank_key<1>("liquid_product_2_tank_level");
    return keys;
  }();
  return table;
}

// A value as its key reads it. Malformed text reads as 0; so does a figure
// that cannot be one (not finite, beyond 32 bits, or negative where the key
// never is), which is marked damaged.
struct ValueRead {
  double value = 0.0;
  bool damaged = false;
};

ValueRead read_value(const CounterKey& entry, const std::string& text) {
  ValueRead read;
  if (entry.digits > 0) {
    // Reads a decimal point whatever the locale. Trailing text is ignored, so "12.5abc" gives 12.5
    // and is not marked damaged.
    read.value = g_ascii_strtod(text.c_str(), nullptr);
  } else {
    const LeadingInt32 number = leading_int32(text);
    read.value = number.value;
    read.damaged = number.status == LeadingInt32::Status::kOutOfRange;
  }
  // A value of "-3" becomes a damaged 0 for acres but stays -3 for a tank level; "inf" is damaged
  // for both.
  if (!std::isfinite(read.value) || (read.value < 0.0 && !entry.may_be_negative)) read = ValueRead{0.0, true};
  return read;
}

// When a key appears twice the later value wins, but a key once listed as damaged stays listed
// even if the later value is good.
void apply(CounterFileValues& values, std::string_view key, const std::string& value,
           std::vector<std::string_view>* damaged_keys) {
  for (const CounterKey& entry : key_table()) {
    if (key != entry.key) continue;
    const ValueRead read = read_value(entry, value);
    entry.set(values, read.value);
    if (read.damaged && damaged_keys != nullptr &&
        std::find(damaged_keys->begin(), damaged_keys->end(), entry.key) == damaged_keys->end()) {
      // Stores the table's own text and not the key argument, which points into the parsed text
      // and may not live as long.
      damaged_keys->emplace_back(entry.key);
    }
    return;
  }
}

}  // namespace

// Compares exact values, not their written form: acres of 1234.5678 are written as 1234.57, so a
// value read back can differ from the one saved.
bool CounterFileValues::operator==(const CounterFileValues& other) const {
  const auto same = [](const Counter& x, const Counter& y) {
    return x.acres == y.acres && x.seeds == y.seeds && x.units == y.units && x.date_reset == y.date_reset;
  };
  return same(a, other.a) && same(b, other.b) && same(unarchived, other.unarchived) && tank_levels == other.tank_levels;
}

std::string counters_file_text(const CounterFileValues& values) {
  std::string text;
  text.reserve(kCountersTextReserve);
  // Far longer than a number of nine significant digits with sign and exponent, so to_chars has
  // room for each value.
  std::array<char, kMaxCounterLineChars> number;
  for (const CounterKey& entry : key_table()) {
    text += entry.key;
    text += '=';
    // As "%.*g" and "%d" in the C locale.
    const std::to_chars_result written =
        entry.digits > 0
            ? std::to_chars(number.begin(), number.end(), entry.get(values), std::chars_format::general, entry.digits)
            : std::to_chars(number.begin(), number.end(), static_cast<int32_t>(entry.get(values)));
    text.append(number.data(), written.ptr);
    text += '\n';
  }
  return text;
}

CounterFileValues parse_counters_file(std::string_view text, std::vector<std::string_view>* damaged_keys) {
  CounterFileValues values;
  std::size_t lines = 0;
  while (!text.empty() && lines < kMaxCounterLines) {
    const std::size_t end = text.find('\n');
    // Without a newline, end is npos and substr takes the rest, so an unfinished last line is read
    // too.
    std::string_view line = text.substr(0, end);
    // A longer line goes on as the next line, as with a bounded line read.
    if (line.size() > kMaxCounterLineChars) {
      line = line.substr(0, kMaxCounterLineChars);
      // The newline stays in the text to end the remainder: a line of 150 characters is read as 99
      // and then 51, and uses two of the 100 lines.
      text.remove_prefix(kMaxCounterLineChars);
    } else {
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    ++lines;
    line = printable_ascii_prefix(line);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // The value is copied into a string because g_ascii_strtod needs a terminating null, which a
    // view into the text lacks. Later equals signs stay in the value.
    apply(values, line.substr(0, equals), std::string(line.substr(equals + 1)), damaged_keys);
  }
  return values;
}
