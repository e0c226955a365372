// The results table of the Vellox voltage/current test: a three-line
// header coloured by the test's column flags, then one line per tested row
// with its pass/fail, supply volts and, per test speed, amps, duty cycle
// and belt-speed stability. Rows switched off draw in the panel colour.
#pragma once

#include <cairo.h>

#include "packets/gui_test_records.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

// A row with volts, amps, duty and speed readings at both speeds.
bool vellox_row_complete(const GuiVelloxRowRecord& row);
void draw_vellox_results(cairo_t* cr, const GuiVelloxVoltageCurrentTestRecord& record,
                         const veltrin::config::PlanterConfig& config, int row_count, int first_row);

}  // namespace Gui
