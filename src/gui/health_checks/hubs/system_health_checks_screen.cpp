/*
 * Hub page for the whole-system test that doubles as a previous-results page, told apart by the
 * selection window's active item: 0 is the hub, other items are previous results. Refreshing and
 * opening the test happen on item 0 alone. For other items open_editor sets the title and may
 * prompt for a selection, and back returns to item 0 before a further press leaves the window.
 */
#include "gui/health_checks/hubs/system_health_checks_screen.h"

#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"

namespace Gui {

namespace {

constexpr int kSystemLevelTwoWindow = 102;
constexpr int kSystemTestWindow = 151;

}  // namespace

SystemHealthChecksScreen::SystemHealthChecksScreen(int32_t window_id)
    : HealthCheckHubScreen(window_id,
                           {kSingleTestHubButtons.data(), static_cast<int>(kSingleTestHubButtons.size()),
                            kSystemHubBoxes.data(), static_cast<int>(kSystemHubBoxes.size()), kSystemLevelTwoWindow}) {}

TextArg SystemHealthChecksScreen::hub_title(const GuiDataImpl&) const {
  return TextSpec{0, "System Health Checks", nullptr};
}

void SystemHealthChecksScreen::hub_refresh(const GuiDataImpl& data) {
  if (selection_window().active_item() != 0) return;
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  // Either kind of equipment is enough. The result goes to the display and nowhere else:
  // open_health_check doesn't consult it.
  const bool available = ThreadComm::kalvorn_down_force(config) || ThreadComm::has_electric_drives(config);
  show_due({0, 1}, available, config.healthcheck_timestamps().system());
}

void SystemHealthChecksScreen::open_health_check(int button) {
  if (button == 0 && selection_window().active_item() == 0) show_window(kSystemTestWindow, -1, -1, 1, -1);
}

void SystemHealthChecksScreen::open_editor(int item, int sub) {
  // The base class runs first for every item, so the title set below is the last one applied.
  HealthCheckHubScreen::open_editor(item, sub);
  if (item == 0) return;
  set_title(TextSpec{0, "Previous Results", nullptr});
  if (item != open_item()) {
    post_refusal(translate("Please Select the Health Check from which to display the last results."));
  }
}

void SystemHealthChecksScreen::back() {
  if (selection_window().active_item() == 0) {
    show_previous_window(1);
    return;
  }
  select_item(0, -1, 0);
}

}  // namespace Gui
