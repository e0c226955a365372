// The kRotor insecticide advanced setup screen (window 29): the
// non-seeding rows that still receive insecticide and, once Down has been
// released the unlock count of times in a row, the calibration volume and
// the product start and stop delays. Items 1 to 4 are their editors. GTK
// thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigKRotorInsecticideAdvancedScreen final : public ConfigScreen {
 public:
  static constexpr int kNonSeedingRows = 1;
  static constexpr int kCalVolume = 2;
  static constexpr int kStartDelay = 3;
  static constexpr int kStopDelay = 4;
  static constexpr int kButtons = 16;
  static constexpr int kFirstHiddenButton = 12;

  explicit ConfigKRotorInsecticideAdvancedScreen(int32_t window_id);
  ~ConfigKRotorInsecticideAdvancedScreen() override;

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
  bool unlocked() const { return unlocked_; }

 private:
  const veltrin::config::PlanterConfig& config() const;

  std::array<SettingButton, kButtons> buttons_;
  bool unlocked_ = false;
};

}  // namespace Gui
