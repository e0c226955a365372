// What the GUI data model hands on to the parts above it: the screens'
// once-a-second work and the ends of the data screens' swath transfers.
// Given to it at start-up by the GUI's set-up; until then nothing is
// handed on. GTK thread only.
#pragma once

#include <cstdint>

namespace Gui {

class GuiDataLinks {
 public:
  virtual ~GuiDataLinks() = default;
  // Once a second, after the popups and the screenshot schedule.
  virtual void every_second() = 0;
  // GUI_DATA_IN_SWATH_EXPORT_DONE and GUI_DATA_IN_SWATH_IMPORT_DONE:
  // success is 1 when the job succeeded.
  virtual void swath_export_done(int32_t success) = 0;
  virtual void swath_import_done(int32_t success) = 0;
};

// Null while none is set.
GuiDataLinks* gui_data_links();
void set_gui_data_links(GuiDataLinks* links);

}  // namespace Gui
