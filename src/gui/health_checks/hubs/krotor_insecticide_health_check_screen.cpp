/*
 * Hub page with a single test button that works when the configuration names kRotor as the
 * insecticide system. Each refresh stores that answer in available_, and a later press reads the
 * stored flag rather than the configuration. A press therefore depends on an earlier refresh:
 * until one has run the flag is false and the press is refused with a popup.
 */
#include "gui/health_checks/hubs/krotor_insecticide_health_check_screen.h"

#include "PlanterConfig.pb.h"
#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kInsecticideLevelTwoWindow = 106;
constexpr int kInsecticideTestWindow = 155;

}  // namespace

KRotorInsecticideHealthCheckScreen::KRotorInsecticideHealthCheckScreen(int32_t window_id)
    : HealthCheckHubScreen(window_id, {kSingleTestHubButtons.data(), static_cast<int>(kSingleTestHubButtons.size()),
                                       kInsecticideHubBoxes.data(), static_cast<int>(kInsecticideHubBoxes.size()),
                                       kInsecticideLevelTwoWindow}) {}

TextArg KRotorInsecticideHealthCheckScreen::hub_title(const GuiDataImpl&) const {
  return TextSpec{0, "kRotor Insecticide Health Checks", nullptr};
}

void KRotorInsecticideHealthCheckScreen::hub_refresh(const GuiDataImpl& data) {
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  available_ =
      config.insecticide().insecticide_system() == veltrin::config::PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  // The same flag goes to the display and to open_health_check, so what the operator sees and what
  // a press does agree.
  show_due({0, 1}, available_, config.healthcheck_timestamps().krotor_insecticide());
}

void KRotorInsecticideHealthCheckScreen::open_health_check(int button) {
  if (button != 0) return;
  if (!available_) {
    post_refusal(translate("This Voltage/Current Health Check is only available on kRotor Insecticide systems."));
    return;
  }
  show_window(kInsecticideTestWindow, -1, -1, 1, -1);
}

}  // namespace Gui
