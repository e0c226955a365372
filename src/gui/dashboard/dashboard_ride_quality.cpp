/*
 * Builds the ride quality tile by binding its member boxes, already constructed, to the static
 * tables.
 */
#include "gui/dashboard/dashboard_ride_quality.h"

#include "gui/dashboard/tile_text_box_tables.h"

namespace Gui {

DashboardRideQuality::DashboardRideQuality() : DashboardButton(8) {
  set_text_boxes(ride_quality_rows.data(), ride_quality_layouts.data(), boxes_, kBoxCount);
}

}  // namespace Gui
