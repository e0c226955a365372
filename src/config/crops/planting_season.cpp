// The season rule of the advanced settings.
#include "config/crops/planting_season.h"

namespace veltrin::config {

int planting_season(int year, int month, uint32_t start_month) {
  return static_cast<int64_t>(month) < static_cast<int64_t>(start_month) ? year - 1 : year;
}

}  // namespace veltrin::config
