// The two page formats of the test stand's report: the summary (up to 14
// runs as rows of label and value pairs) and the full format (up to 4 runs
// as panels of framed boxes with a finger table), both on one 8.5 x 11 inch
// page at the given units per inch, with the header lines and the logo.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "config/test_stand/test_stand_settings.h"
#include "packets/gui_live_records.h"

namespace Gui {

struct CxReportPage {
  const veltrin::config::CalvexUltraSettings& settings;
  const std::vector<CalvexUltraTestRecord>& runs;  // the runs drawn, at most the page limit
  cairo_surface_t* logo;                           // may be null
  int units_per_inch;
};

// A length in inches in device units: trunc(inches x S + 0.5).
int cx_page_length(double inches, int units_per_inch);
// "100" from 99.95 on, else "%.1f".
std::string cx_percentage_text(double value);
// "--" below 0, else a percentage.
std::string cx_spacing_text(double value);
// Thousands per acre, or per hectare on a metric display.
std::string cx_population_text(double seeds_per_acre, bool metric);

void draw_cx_summary_page(cairo_t* cr, const CxReportPage& page);
void draw_cx_full_page(cairo_t* cr, const CxReportPage& page);

}  // namespace Gui
