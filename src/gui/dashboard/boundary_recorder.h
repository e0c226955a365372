// The field boundary recorder's state as the GUI data model keeps it.
// GTK thread only.
#pragma once

#include <cstdint>

#include "gui/screen_base/gui_data_subscriber.h"

namespace Gui {

class BoundaryRecorder : public GuiDataConfigBase {
 public:
  using GuiDataConfigBase::GuiDataConfigBase;

  // A state 0..6 (0, 1 and 6 are idle) into the model's boundary state,
  // with word 1 bit 0x1000; other and repeated values are ignored.
  void set_state(int32_t state);
};

}  // namespace Gui
