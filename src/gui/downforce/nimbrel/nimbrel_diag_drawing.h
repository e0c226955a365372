// The pages of the Nimbrel diagnostics screen drawn from the GUI data: the
// module diagram coloured by status code with its live values, a log
// page's table and the hour counters. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <string>

#include "dataproc/down_force/nimbrel/nimbrel_log_view.h"

struct DownForceControlState;

namespace Gui {

// What the diagram shows.
struct NimbrelDiagramInputs {
  const DownForceControlState* block = nullptr;
  bool detected = false;       // the module reported present
  int lift_switch_status = 0;  // 0 no lift input
  std::string lift_text;       // the planter lift state
  bool electric_compressor = false;
  bool metric = false;
  float water_filter_hours = 0.0f;
};

// The status code of diagram area 7..22; 0 for any other.
int nimbrel_area_status(const NimbrelDiagramInputs& in, int area);

void draw_nimbrel_diagram(cairo_t* cr, const NimbrelDiagramInputs& in);

// Draws up to eight rows of log 0..4 from first_row; "--" for values of
// 10000 or more.
void draw_nimbrel_log_page(cairo_t* cr, int log, const NimbrelLogRows& rows, int first_row);

void draw_nimbrel_hour_counters(cairo_t* cr, const NimbrelHourCounters& counters);

// A log value as its column shows it.
std::string nimbrel_log_cell_text(const char* format, float value);

}  // namespace Gui
