// The number and date texts of the counter panels: figures with a ","
// before every third digit left of the point, areas and volumes in the
// display's unit system, and reset or start dates in local time.
#pragma once

#include <cstdint>
#include <string>

namespace Gui {

// Acres, or hectares when metric, as "%.1lf" with separators.
std::string counter_area_text(double acres, bool metric);
// "%.2lf" with separators.
std::string counter_units_text(double units);
// "%.0lf" with separators.
std::string counter_seeds_text(double seeds);
// "%d" with separators.
std::string counter_seeds_text(int32_t seeds);
// Gallons, or litres when metric.
double counter_volume(double gallons, bool metric);
// The same as "%.2lf" with separators.
std::string counter_volume_text(double gallons, bool metric);
// Local time as " %a %b %d %Y %H:%M:%S"; empty for a time of 0 or less.
std::string counter_date_text(int32_t seconds);
// " %02d:%02d:%02d" of hours, minutes and seconds; negative times as 0.
std::string counter_duration_text(int32_t seconds);

}  // namespace Gui
