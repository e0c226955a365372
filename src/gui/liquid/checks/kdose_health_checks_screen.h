// The kDose health-check hub (window 144) of one product (param1 0 or 1):
// the manual test (145) and the quick test (146), greyed and refused
// without kDose HD, the quick test yellow a season after the last kDose
// health check; Up ("Diag\nTab") opens the diagnostics tab, Down ("Pump\n
// Calibration") the product's pump calibration (148, param3), Enter and
// Back the previous window. GTK thread only.
#pragma once

#include <string>

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class KDoseHealthChecksScreen final : public HealthCheckHubScreen {
 public:
  explicit KDoseHealthChecksScreen(int32_t window_id);

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update_enter_label() override;
  void browse_enter() override;
  void browse_down() override;

  int product_index() const { return product_index_; }
  bool kdose_hd() const { return kdose_hd_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  uint32_t change_mask() const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  int product_index_ = 0;
  bool kdose_hd_ = false;
  std::string title_;  // of the last refresh
};

}  // namespace Gui
