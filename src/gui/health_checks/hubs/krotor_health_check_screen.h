// The kRotor health-check hub (window 139): the no-load and the loaded
// voltage/current tests (windows 140 and 141) and, after five Down
// releases in a row, the gyro/accelerometer test (window 153) for the rest
// of the run. Enter opens the kRotor level-two diagnostics. GTK thread only.
#pragma once

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class KRotorHealthCheckScreen final : public HealthCheckHubScreen {
 public:
  explicit KRotorHealthCheckScreen(int32_t window_id);

  void browse_down() override;

  bool electric_drives() const { return electric_drives_; }
  bool gyro_unlocked() const { return gyro_unlocked_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  bool electric_drives_ = false;
  bool gyro_unlocked_ = false;
};

}  // namespace Gui
