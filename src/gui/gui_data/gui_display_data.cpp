#include "gui/gui_data/gui_display_data.h"

namespace Gui {

namespace {
// The SRM status row byte that reads 1 until the row reports.
constexpr std::size_t kSrmStaleByte = 3;
}  // namespace

GuiDisplayData::GuiDisplayData() {
  gps_state.tractor_speed = -1.0f;
  for (auto& row : srm_status.rows) row[kSrmStaleByte] = 1;
}

}  // namespace Gui
