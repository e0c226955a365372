// The Vellox advanced setup screen (window 115), class
// ConfigRaveltSetupScreen, named after the Vellox belt (Ravelt): automatic
// unjamming and belt overspeed, and behind the Down unlock the stop when
// lifted, seed learning start value, overspeed flights per seed and the belt's
// ground speed settings, with the way to the per-row overrides (window 179).
// Items 1 to 6 are its editors. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig_Vellox;
}  // namespace veltrin::config

namespace Gui {

class ConfigRaveltSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kGroundSpeedMin = 1;
  static constexpr int kGroundSpeedOffset = 2;
  static constexpr int kGroundSpeedGain = 3;
  static constexpr int kSeedDetection = 4;
  static constexpr int kSoySeedsPerPound = 5;
  static constexpr int kFlightsPerSeed = 6;
  static constexpr int kButtons = 16;
  static constexpr int kAutoUnjamButton = 0;
  static constexpr int kOverspeedButton = 1;
  static constexpr int kStopWhenLiftedButton = 8;
  static constexpr int kPerRowButton = 15;

  explicit ConfigRaveltSetupScreen(int32_t window_id);
  ~ConfigRaveltSetupScreen() override;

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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool unlocked() const { return locked_settings_unlocked_; }

 private:
  const veltrin::config::PlanterConfig_Vellox& vellox() const;

  std::array<SettingButton, kButtons> buttons_;
  bool locked_settings_unlocked_ = false;
  int32_t units_ = 0;
};

}  // namespace Gui
