// The Kalvorn health-check hub (window 119): the voltage/current (120),
// applied force (118), air purge (117) and advanced applied force (116)
// tests, each yellow when a season has passed since it last completed,
// the No Seed Logging switch and, after five Down releases in a row, the
// gyro/accelerometer test (153) for the rest of the run. Without Kalvorn
// (configured or detected) the Kalvorn tiles are grey and refuse. Enter
// opens the Kalvorn level-two diagnostics. GTK thread only.
#pragma once

#include <string>

#include "gui/config_screen/health_check_hub_screen.h"

namespace Gui {

class KalvornTestScreen final : public HealthCheckHubScreen {
 public:
  explicit KalvornTestScreen(int32_t window_id);

  void open_editor(int item, int sub) override;
  void browse_down() override;

  bool kalvorn_present() const { return kalvorn_present_; }
  bool no_seed_logging() const { return no_seed_logging_; }
  bool gyro_revealed() const { return gyro_revealed_; }
  const std::string& previous_field_uuid() const { return previous_field_uuid_; }

 protected:
  TextArg hub_title(const GuiDataImpl& data) const override;
  uint32_t change_mask() const override;
  void hub_refresh(const GuiDataImpl& data) override;
  void open_health_check(int button) override;

 private:
  void show_no_seed_logging_tile();
  void show_gyro_tile();
  void toggle_no_seed_logging();

  bool kalvorn_present_ = false;
  bool no_seed_logging_ = false;
  bool gyro_revealed_ = false;
  std::string current_field_uuid_;
  std::string previous_field_uuid_;
};

}  // namespace Gui
