/*
 * Runs a two-button health-check hub for one product on top of HealthCheckHubScreen. show_screen
 * picks the product, hub_refresh derives the title and the kDose HD flag from the configuration,
 * and the button and Down handlers pass the product on to the window they open.
 */
#include "gui/liquid/checks/kdose_health_checks_screen.h"

#include <glib-object.h>
#include <glib.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "gui/config_screen/health_check_hub_tables.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"

namespace Gui {

namespace {

constexpr uint32_t kKDoseHubMask0 = 0x41400;
constexpr int kKDoseHubButtonCount = 2;
constexpr int kKDoseManualTestWindow = 145;
constexpr int kKDoseQuickTestWindow = 146;
constexpr int kKDosePumpCalibrationWindow = 148;
constexpr int kKDoseHubTextColour = 1;
// A time stamp after now: the manual test is never due.
constexpr uint32_t kKDoseManualTestNeverDue = UINT32_MAX;

}  // namespace

KDoseHealthChecksScreen::KDoseHealthChecksScreen(int32_t window_id)
    : HealthCheckHubScreen(window_id, {kKRotorHubButtons.data(), kKDoseHubButtonCount, kKDoseHubBoxes.data(),
                                       static_cast<int>(kKDoseHubBoxes.size()), -1}) {}

void KDoseHealthChecksScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Without a widget, or with a param1 that kdose_product_param turns into a negative number, the
  // product shown before is kept.
  const int asked =
      widget != nullptr ? kdose_product_param(GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param1"))) : -1;
  if (asked >= 0) product_index_ = asked;
  HealthCheckHubScreen::show_screen(data, widget);
}

uint32_t KDoseHealthChecksScreen::change_mask() const { return kKDoseHubMask0; }

// The text points into a member string rather than a temporary; hub_refresh rebuilds that string.
TextArg KDoseHealthChecksScreen::hub_title(const GuiDataImpl&) const { return TextArg(title_.c_str()); }

void KDoseHealthChecksScreen::hub_refresh(const GuiDataImpl& data) {
  const veltrin::config::PlanterConfig& config = data.config().config.config();
  // The index is clamped before it is used for the product or the title.
  product_index_ = std::clamp(product_index_, 0, kKDoseProductCount - 1);
  create_missing_fertility_product(config, product_index_);
  title_ = kdose_product_title(config, product_index_, " Health Checks (");
  // The flag covers the whole fertility configuration, not just this product. open_health_check
  // reads the same flag, so a refusal agrees with what the last refresh showed.
  kdose_hd_ = veltrin::config::has_kdose_hd_system(config.fertility());
  show_due({0, 1}, kdose_hd_, kKDoseManualTestNeverDue);
  show_due({2, 3}, kdose_hd_, config.healthcheck_timestamps().kdose());
}

void KDoseHealthChecksScreen::open_health_check(int button) {
  if (button != 0 && button != 1) return;
  if (!kdose_hd_) {
    post_refusal(translate("This Health Check is only available on kDose HD systems."));
    return;
  }
  // The tests take the product as param1, whereas the pump calibration opened by browse_down takes
  // it as param3.
  show_window(button == 0 ? kKDoseManualTestWindow : kKDoseQuickTestWindow, product_index_, -1, 1, -1);
}

void KDoseHealthChecksScreen::update_enter_label() {
  HealthCheckHubScreen::update_enter_label();
  set_down_button(TextSpec{0, "Pump\nCalibration", nullptr}, kKDoseHubTextColour, 0);
}

void KDoseHealthChecksScreen::browse_enter() { show_previous_window(1); }

void KDoseHealthChecksScreen::browse_down() { show_window(kKDosePumpCalibrationWindow, -1, -1, 1, product_index_); }

}  // namespace Gui
