/*
 * Formats counter figures by converting units first, then rounding with printf, and last inserting
 * the separators into the finished digits. The functions keep no state, so the panels can call
 * them in any order.
 */
#include "gui/sections/service/counter_texts.h"

#include <ctime>

#include "platform/local_time.h"
#include "util/string_printf.h"
#include "util/thousands_text.h"

namespace Gui {

namespace {

constexpr double kCounterHectaresPerAcre = 0.404685642;
constexpr double kCounterLitresPerGallon = 3.785412;

}  // namespace

// Takes acres whatever the display shows: 10000 acres in metric become 4046.85642 and read
// "4,046.9".
std::string counter_area_text(double acres, bool metric) {
  std::string text;
  string_printf(&text, "%.1lf", metric ? acres * kCounterHectaresPerAcre : acres);
  return insert_thousands_separators(text);
}

std::string counter_units_text(double units) {
  std::string text;
  string_printf(&text, "%.2lf", units);
  return insert_thousands_separators(text);
}

std::string counter_seeds_text(double seeds) {
  std::string text;
  string_printf(&text, "%.0lf", seeds);
  return insert_thousands_separators(text);
}

std::string counter_seeds_text(int32_t seeds) {
  std::string text;
  string_printf(&text, "%d", seeds);
  return insert_thousands_separators(text);
}

double counter_volume(double gallons, bool metric) { return metric ? gallons * kCounterLitresPerGallon : gallons; }

std::string counter_volume_text(double gallons, bool metric) {
  std::string text;
  string_printf(&text, "%.2lf", counter_volume(gallons, metric));
  return insert_thousands_separators(text);
}

std::string counter_date_text(int32_t seconds) {
  if (seconds <= 0) return {};
  const std::time_t time = seconds;
  std::tm local{};
  // A time that cannot be converted gives the same empty text as an unset one, so the date box
  // goes blank.
  if (!local_time(time, &local)) return {};
  char text[64];
  const std::size_t length = std::strftime(text, sizeof text, " %a %b %d %Y %H:%M:%S", &local);
  return std::string(text, length);
}

// Hours are not wrapped into days: 3725 seconds give " 01:02:05" and 90000 give " 25:00:00".
std::string counter_duration_text(int32_t seconds) {
  const int32_t total = seconds > 0 ? seconds : 0;
  std::string text;
  string_printf(&text, " %02d:%02d:%02d", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace Gui
