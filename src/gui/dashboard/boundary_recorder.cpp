/*
 * Forwards a boundary state to the data model when one exists.
 */
#include "gui/dashboard/boundary_recorder.h"

#include "gui/gui_data/gui_data_impl.h"

namespace Gui {

void BoundaryRecorder::set_state(int32_t state) {
  if (data()) data()->set_boundary_state(state);
}

}  // namespace Gui
