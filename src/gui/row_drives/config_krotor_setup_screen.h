// The kRotor advanced setup screen (window 114): the electric drives'
// turn-rate source, PDM mounting, unjamming, swath output, section-based
// rate, quick start delay, Glimora updates, the kPrism Select blower and
// flow-reducer settings, the wPrism tank settings and, behind the Down
// unlock, four rarely changed settings. Up leads to the Vellox setup
// (window 115) while a Vellox system is reported. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigKRotorSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 18;
  static constexpr int kAutoUnjamButton = 3;
  static constexpr int kSectionVrButton = 5;
  static constexpr int kGlimoraButton = 7;
  static constexpr int kBlowerButton = 8;
  static constexpr int kFlowModeButton = 9;
  static constexpr int kOrangeButton = 10;
  static constexpr int kFlowOffsetButton = 11;
  static constexpr int kBlueButton = 12;
  static constexpr int kTransitionButton = 13;
  static constexpr int kAlternatorButton = 14;
  static constexpr int kRevsButton = 15;
  static constexpr int kGlimoraQuestionTag = 0;

  explicit ConfigKRotorSetupScreen(int32_t window_id);
  ~ConfigKRotorSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void on_popup_answer(int tag, int button) override;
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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  bool unlocked() const { return locked_settings_unlocked_; }
  bool vellox_present() const { return vellox_present_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void set_active(int button, bool active);

  std::array<SettingButton, kButtons> buttons_;
  bool locked_settings_unlocked_ = false;
  bool vellox_present_ = false;
  int32_t units_ = 0;
};

}  // namespace Gui
