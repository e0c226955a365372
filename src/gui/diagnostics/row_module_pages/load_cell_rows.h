// How the load sensor page reads a row's load sensor from the GUI data:
// which module reads it, whether its reading is shown, and the reading as
// the page's first column shows it. GTK thread only.
#pragma once

#include <cstdint>
#include <string>

namespace Gui {

class ConfigDiagnosticInfo;
struct GuiDisplayData;

struct LoadCellRows {
  const GuiDisplayData* live = nullptr;
  const ConfigDiagnosticInfo* diag = nullptr;
  bool kalvorn = false;  // the down-force system is Kalvorn

  // Every answer is 0, -1 or false for a row outside 0..53 or without data.
  uint8_t sensor_flags(int row) const;
  // The row's single row module (-1 none).
  int row_module(int row) const;
  bool load_on_srm(int row) const;
  bool load_on_rum(int row) const;
  // Neither the out-of-range nor the intermittent event is raised.
  bool fault_free(int row) const;
  bool reading_shown(int row) const;
  // "%d" of the load in pounds, or in kilograms when metric; false while the
  // reading is not shown.
  bool reading_text(int row, bool metric, std::string& text) const;
};

}  // namespace Gui
