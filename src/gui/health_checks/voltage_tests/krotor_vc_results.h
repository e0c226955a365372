// The results table of the kRotor voltage/current tests (seed drives, one
// or two tanks a row, and the insecticide drives, one a row): a three-line
// header of column groups coloured by the test's column flags, then per
// planter row one line per tank (tank 1 above tank 0) with the pass/fail,
// the supply volts and, per test speed, amps, duty cycle and stability.
#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <string>

#include "packets/gui_test_records.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

struct KRotorResultsView {
  int tanks = 1;
  const GuiKRotorOverall* overall = nullptr;
  std::array<float, 2> wanted_rps{};         // the stability's wanted speeds
  std::array<std::string, 2> speed_headers;  // the line-0 texts of the speed groups
  int row_count = 0;
  int first_row = 0;
  const veltrin::config::PlanterConfig* config = nullptr;
  std::function<const GuiKRotorDriveRecord&(int row, int tank)> drive;
  std::function<bool(int row, int tank)> tank_pass;
  std::function<bool(int row)> row_pass;
};

// A tank block with volts, amps, duty and speed readings at both speeds.
bool krotor_drive_complete(const GuiKRotorDriveRecord& drive);
// The tank cell's text: padded to 6 characters, cut to 8.
std::string krotor_tank_label(std::string name);
void draw_krotor_results(cairo_t* cr, const KRotorResultsView& view);

}  // namespace Gui
