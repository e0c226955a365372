/*
 * Colours by age in whole seconds: 21,023,999 is still white, 21,024,000 is yellow, and a negative
 * age is white.
 */
#include "gui/shared/service/health_check_due.h"

namespace Gui {

namespace {

constexpr RgbColor kHealthCheckDueWhite{1, 1, 1};
constexpr RgbColor kHealthCheckDueYellow{1, 1, 0};

}  // namespace

RgbColor health_check_label_colour(int64_t now_s, int64_t timestamp_s) {
  const int64_t age = now_s - timestamp_s;
  return age < kHealthCheckSeasonSeconds ? kHealthCheckDueWhite : kHealthCheckDueYellow;
}

}  // namespace Gui
