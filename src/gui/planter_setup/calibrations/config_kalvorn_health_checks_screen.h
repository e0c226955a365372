// The Kalvorn health-check settings screen (window 170), the second hidden
// Kalvorn page: switches the applied-force diagnostics and the low supply
// pressure popup, and sets the pressures and times of the applied-force,
// advanced applied-force and air purge tests. Every edit is one change
// set. Its up arrow leads back to window 169. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigKalvornHealthChecksScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kDiagnosticsButton = 0;
  static constexpr int kSupplyPopupButton = 1;
  // Editor items 1 to 8, in the order of the number entries.
  static constexpr int kForceHoldPressureEntry = 1;
  static constexpr int kPurgeHoldPressureEntry = 6;
  static constexpr int kLastEntry = 8;

  explicit ConfigKalvornHealthChecksScreen(int32_t window_id);
  ~ConfigKalvornHealthChecksScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool metric() const { return metric_; }

 private:
  const veltrin::config::PlanterConfig& config() const;

  std::array<SettingButton, kButtons> buttons_;
  bool metric_ = false;
};

}  // namespace Gui
