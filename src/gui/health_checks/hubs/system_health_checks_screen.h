// The whole-system health-check hub (window 150): the system
// voltage/current test (window 151), which it opens whatever the planter
// has; without Kalvorn down force or electric drives its texts are grey.
// Enter opens the system's level-two diagnostics. Shown with a param2
// above 0 it is in the previous-results mode, which Back leaves. GTK
// thread only.
#pragma once

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class SystemHealthChecksScreen final : public HealthCheckHubScreen {
 public:
  explicit SystemHealthChecksScreen(int32_t window_id);

  void back() override;
  void open_editor(int item, int sub) override;

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;
};

}  // namespace Gui
