/*
 * Fills in the kRotor parts of a shared hub screen: its button and box tables, title, due marks
 * and the window behind each button. hub_refresh() works out from the configuration whether the
 * drives are electric, and open_health_check() later relies on that flag to open a test or refuse
 * it. browse_down() sets the other flag, gyro_unlocked_, which both of them read.
 */
#include "gui/health_checks/hubs/krotor_health_check_screen.h"

#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr int kKRotorLevelTwoWindow = 105;
constexpr int kNoLoadTestWindow = 140;
constexpr int kLoadedTestWindow = 141;
constexpr int kGyroTestWindowOfHub = 153;
constexpr int kGyroButton = 2;
constexpr int kHubVisibleStyle = 11;

}  // namespace

KRotorHealthCheckScreen::KRotorHealthCheckScreen(int32_t window_id)
    : HealthCheckHubScreen(
          window_id, {kKRotorHubButtons.data(), static_cast<int>(kKRotorHubButtons.size()), kKRotorHubBoxes.data(),
                      static_cast<int>(kKRotorHubBoxes.size()), kKRotorLevelTwoWindow}) {}

TextArg KRotorHealthCheckScreen::hub_title(const GuiDataImpl& data) const {
  return TextSpec{0,
                  veltrin::config::is_kprism_or_wprism_drive(data.config().config.config())
                      ? "kPrism Select Health Checks"
                      : "kRotor Health Checks",
                  nullptr};
}

void KRotorHealthCheckScreen::hub_refresh(const GuiDataImpl& data) {
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  electric_drives_ = ThreadComm::has_electric_drives(config);
  const auto& stamps = config.healthcheck_timestamps();
  show_due({0, 1}, electric_drives_, stamps.krotor_noload());
  show_due({2, 3}, electric_drives_, stamps.krotor());
  // The gyro texts and button follow the same flag, so they appear together.
  text_box(4).set_hidden(!gyro_unlocked_);
  text_box(5).set_hidden(!gyro_unlocked_);
  button(kGyroButton).set_style(drawing_area(), gyro_unlocked_ ? kHubVisibleStyle : kHiddenButtonStyle, 0);
}

void KRotorHealthCheckScreen::open_health_check(int button) {
  if (button == kGyroButton) {
    // The flag is tested here as well, so a touch on the hidden button does nothing.
    if (gyro_unlocked_) show_window(kGyroTestWindowOfHub, -1, -1, 1, -1);
    return;
  }
  if (button != 0 && button != 1) return;
  // Uses the flag from the last refresh; it starts false, so the tests are refused until then.
  if (!electric_drives_) {
    post_refusal(translate("This Voltage/Current Health Check is only available on kRotor systems."));
    return;
  }
  show_window(button == 0 ? kNoLoadTestWindow : kLoadedTestWindow, -1, -1, 1, -1);
}

void KRotorHealthCheckScreen::browse_down() {
  if (gyro_unlocked_ || down_release_count() < kServiceChainDownReleases) return;
  // Nothing here clears the flag. The direct update() below shows the button without waiting for
  // new data.
  gyro_unlocked_ = true;
  if (GuiData data = gui_data()) update(data, 0);
}

}  // namespace Gui
