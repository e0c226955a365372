// The live picture of one Lintrel control module that screens paint on their
// own cairo context: the swath sections it drives, its lift switch and its
// CAN module box, each a box whose colour kind tells the state, with the
// colour legend and the highlight frames a screen asks for. The owner calls
// update from its GUI-data handler and draw from its draw handler; the
// diagram keeps no widget. GTK thread only.
#pragma once

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data.h"
#include "gui/widgets/rect.h"
#include "util/rgb_color.h"

namespace Gui {

struct GuiDisplayData;

// The colour kinds of the diagram's boxes.
enum class DiagramKind : int32_t {
  kPanel = 1,
  kGood = 2,
  kWarning = 3,
  kFailed = 4,
  kUnexpected = 5,
  kDisabled = 6,
};

RgbColor diagram_kind_fill(DiagramKind kind);
// White on the red and black kinds, black on the others.
RgbColor diagram_kind_text(DiagramKind kind);

// One value of a label-value row: its text, its unit (empty for none) and
// its colour kind.
struct DiagramValue {
  std::string text;
  std::string unit;
  DiagramKind kind = DiagramKind::kDisabled;
};

class LintrelModuleDiagram {
 public:
  LintrelModuleDiagram() = default;

  // Takes the unit flag, the configuration and the GUI data's views.
  void update(GuiData data);
  // Swath grid, lift switch and module box, then the legend and the
  // highlight frames asked for.
  void draw(cairo_t* cr);
  void draw_swath_grid(cairo_t* cr);

  // The kind of the swath grid's cell of section d (0 to 53 for a module).
  DiagramKind swath_cell_kind(int section) const;
  DiagramKind lift_switch_kind() const;
  DiagramKind module_kind() const;
  // The module's communication-state byte is neither 0 nor 3.
  bool module_communicating() const;
  // The CAN link's quality: 100 less the mean of its two error figures.
  DiagramValue comm_quality() const;
  // The rows of the speed panel: GPS, radar, forward acceleration.
  DiagramValue gps_speed() const;
  DiagramValue radar_speed() const;
  DiagramValue forward_acceleration() const;
  // The rows of the power input panel: volt A, draw A, volt B, draw B, the
  // CAN to auxiliary ground voltage and the sensor supply.
  DiagramValue power_value(int row) const;
  // The serial out box's kind, and the kind of serial drive 1 or 2 of the
  // module, from each drive's state and flag.
  DiagramKind serial_box_kind() const;
  DiagramKind serial_drive_kind(int drive) const;
  // The status of motor 0..2 of module position 0..1, for the motor boxes.
  DiagramKind motor_status(int module, int motor) const;
  // The large motor panel's value of motor 0..2 of the selected module in
  // table row 0 (pressure) to 9 (absolute error), and its oil temperature.
  DiagramValue motor_value(int motor, int row) const;
  DiagramValue oil_temperature() const;
  // The wiring check's six motor boxes with their highlight frames.
  void draw_small_motor_panel(cairo_t* cr);
  void set_motor_highlight(int motor, bool on);
  // The wiring of Tessik connector harness h in the caller's rectangle:
  // per branch the sensor and strip cells of its 16 positions, its bus
  // line and label box, then the connector box.
  void draw_harness(cairo_t* cr, const Rect& rect, int harness);
  // The strip cell frame of a row: 1 red, 2 white, 4 green, else none.
  void set_row_highlight(int row, int state);
  void set_show_harness_sensor_cells(bool on) { show_harness_sensor_cells_ = on; }

  void set_selected_module(int module);
  int selected_module() const { return selected_module_; }
  void set_show_legend(bool on) { show_legend_ = on; }
  void set_highlight_a(bool on) { highlight_a_ = on; }
  void set_highlight_b(bool on) { highlight_b_ = on; }
  void set_timing_calibration_mode(bool on) { timing_calibration_mode_ = on; }
  void set_show_stability_help(bool on) { show_stability_help_ = on; }
  void set_show_text_page(bool on) { show_text_page_ = on; }
  // The text page's first lines: voltages, height, lift, oil temperature
  // and speeds, then the three beside them.
  std::vector<std::string> text_page_lines() const;
  void set_timing_row_offset(int offset) { timing_row_offset_ = std::max(offset, 0); }
  // The planter rows of module position 0 or 1, rebuilt by every update.
  const std::vector<int>& rows_of_module(int position) const;

 private:
  bool event_active(int code) const;
  bool section_used(int section) const;
  bool planter_has_drive() const;
  void draw_lift_switch(cairo_t* cr);
  void draw_module(cairo_t* cr);
  void draw_speed(cairo_t* cr);
  void draw_serial_out(cairo_t* cr);
  // The kinds of the box and of the two drives.
  std::array<DiagramKind, 3> serial_kinds() const;
  void draw_power(cairo_t* cr);
  void draw_large_motor_panel(cairo_t* cr);
  void rebuild_module_rows();
  void draw_timing_panel(cairo_t* cr);
  void draw_stability_help(cairo_t* cr);
  void draw_text_page(cairo_t* cr);
  bool module_event_active(int module, int code) const;
  // The row at each position of connector branches 2h and 2h + 1, -1 for none.
  std::array<std::array<int, 16>, 2> harness_entries(int harness) const;
  void draw_harness_branch(cairo_t* cr, int harness, int branch, const std::array<int, 16>& entries);
  void draw_harness_connector(cairo_t* cr, int harness, const std::array<std::array<int, 16>, 2>& entries);
  bool row_active(int row) const;
  DiagramValue module_value(int position, const char* format, double factor, const char* unit) const;
  void draw_legend(cairo_t* cr);
  void draw_highlights(cairo_t* cr);

  GuiData data_;
  bool metric_ = false;
  int selected_module_ = 0;
  bool show_legend_ = false;
  bool highlight_a_ = false;
  bool highlight_b_ = false;
  std::array<bool, 6> motor_highlights_{};
  std::array<std::vector<int>, 2> module_rows_;
  bool timing_calibration_mode_ = false;
  bool show_stability_help_ = false;
  bool show_text_page_ = false;
  int timing_row_offset_ = 0;
  std::array<int, 54> row_highlights_{};
  bool show_harness_sensor_cells_ = true;
};

}  // namespace Gui
