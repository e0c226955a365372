// The kRotor insecticide health-check hub (window 154): the insecticide
// voltage/current test (window 155), available on a kRotor insecticide
// system. Enter opens the insecticide level-two diagnostics. GTK thread
// only.
#pragma once

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class KRotorInsecticideHealthCheckScreen final : public HealthCheckHubScreen {
 public:
  explicit KRotorInsecticideHealthCheckScreen(int32_t window_id);

  bool available() const { return available_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  bool available_ = false;
};

}  // namespace Gui
