/*
 * Drives the Vellox hub: hub_refresh looks up whether Vellox is in use and keeps the answer in
 * vellox_present_, and a press of button 0 then opens the test window or posts a refusal.
 */
#include "gui/health_checks/voltage_tests/vellox_health_checks_screen.h"

#include "PlanterConfig.pb.h"
#include "dataproc/system_info/system_info_queries.h"
#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kVelloxLevelTwoWindow = 99;
constexpr int kVelloxTestWindow = 143;

}  // namespace

bool vellox_modules_present(const GuiDataImpl& data) { return feature_in_use(data.live().system_info, kFeatureVellox); }

VelloxHealthChecksScreen::VelloxHealthChecksScreen(int32_t window_id)
    : HealthCheckHubScreen(window_id,
                           {kSingleTestHubButtons.data(), static_cast<int>(kSingleTestHubButtons.size()),
                            kVelloxHubBoxes.data(), static_cast<int>(kVelloxHubBoxes.size()), kVelloxLevelTwoWindow}) {}

TextArg VelloxHealthChecksScreen::hub_title(const GuiDataImpl&) const {
  return TextSpec{0, "Vellox Health Checks", nullptr};
}

// The flag is renewed here and not at the press, so open_health_check acts on the last refresh and
// refuses before the first one.
void VelloxHealthChecksScreen::hub_refresh(const GuiDataImpl& data) {
  vellox_present_ = vellox_modules_present(data);
  show_due({0, 1}, vellox_present_, data.config().config.config().healthcheck_timestamps().vellox());
}

void VelloxHealthChecksScreen::open_health_check(int button) {
  // Button 0 is the one test of this hub; other indexes are ignored.
  if (button != 0) return;
  if (!vellox_present_) {
    post_refusal(translate("This Voltage/Current Health Check is only available on Vellox systems."));
    return;
  }
  show_window(kVelloxTestWindow, -1, -1, 1, -1);
}

}  // namespace Gui
