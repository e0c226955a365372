// How screens, tiles and panels hear of changes in the GUI data model: they
// register with a window id and four change masks, and the model calls
// on_gui_data_changed on the GTK thread at the tick that set one of their
// bits.
#pragma once

#include "gui/gui_data/gui_data.h"

namespace Gui {

class GuiDataSubscriber {
 public:
  virtual ~GuiDataSubscriber() = default;
  virtual void on_gui_data_changed(GuiData data) = 0;
};

// The holder of the model handle, a base of every screen, tile and panel.
class GuiDataConfigBase {
 public:
  GuiDataConfigBase() : gui_data_(gui_data()) {}
  explicit GuiDataConfigBase(GuiData data) : gui_data_(data) {}

  GuiData data() const { return gui_data_; }

 private:
  GuiData gui_data_;
};

}  // namespace Gui
