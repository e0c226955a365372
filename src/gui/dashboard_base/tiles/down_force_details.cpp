/*
 * Picks one of two level-2 windows by the configured down-force system and opens it. Without GUI
 * data the null check ends the test early and the Nimbrel window is the answer.
 */
#include "gui/dashboard_base/tiles/down_force_details.h"

#include "PlanterConfig.pb.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"

namespace Gui {

int32_t down_force_details_window(GuiData data) {
  const bool kalvorn = data && data->config().config.config().down_force().down_force_system() ==
                                   veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  return kalvorn ? kLevel2KalvornWindow : kLevel2NimbrelWindow;
}

void show_down_force_details() { show_window(down_force_details_window(gui_data()), 0, 0, 1, -1); }

}  // namespace Gui
