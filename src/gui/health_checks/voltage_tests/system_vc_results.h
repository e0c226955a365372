// The results table of the whole-system voltage/current test: by module
// slot (location) and planter row, with the column pairs of the systems the
// test ran (Kalvorn active and idle volts per location, Vellox volts per
// row, the kRotor drives' volts per row and tank). The table fills its
// lines with locations in slot order; a page is the locations that fit
// from its first one, so paging follows the drawn locations.
#pragma once

#include <cairo.h>

#include <vector>

#include "packets/gui_test_records.h"

struct system_info_data;

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

struct SystemResultsView {
  const GuiSystemVoltageCurrentTestRecord* record = nullptr;
  const system_info_data* system_info = nullptr;
  const veltrin::config::PlanterConfig* config = nullptr;
  int tanks = 1;
  int location_count = 0;  // rows listed + 1
  int first_location = 0;
};

// One location of a page and its first line.
struct SystemPageLine {
  int location;
  int line;
};

// The planter row (0..53) of a module slot, -1 for none.
int system_slot_row(const system_info_data& info, int location);
// The module slot of a planter row, -1 when it has none.
int system_row_slot(const system_info_data& info, int row);
// The table's line count: 11 on the first page with the Kalvorn flag, else 10.
int system_results_lines(const SystemResultsView& view);
// The locations of the page, from its first one while they fit.
std::vector<SystemPageLine> system_page(const SystemResultsView& view);
void draw_system_results(cairo_t* cr, const SystemResultsView& view);

}  // namespace Gui
