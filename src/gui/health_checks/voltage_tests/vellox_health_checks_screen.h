// The Vellox health-check hub (window 142): the Vellox voltage/current
// test (window 143), available when the system reports Vellox modules.
// Enter opens the Vellox level-two diagnostics. GTK thread only.
#pragma once

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class VelloxHealthChecksScreen final : public HealthCheckHubScreen {
 public:
  explicit VelloxHealthChecksScreen(int32_t window_id);

  bool vellox_present() const { return vellox_present_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  bool vellox_present_ = false;
};

// Whether the system information reports Vellox modules.
bool vellox_modules_present(const GuiDataImpl& data);

}  // namespace Gui
