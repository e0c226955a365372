// The population set points screen (window 172): how the seeding rate is
// commanded (one setting, several settings, or set points on specific
// rows), the eight set points and the rows each of the first four plants.
// Every edit is one change set; leaving with rows no set point covers asks
// first. GTK thread only.
#pragma once

#include <array>
#include <functional>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigPopulationScreen final : public ConfigScreen {
 public:
  static constexpr int kSetPoints = 8;
  static constexpr int kRowButtons = 4;
  static constexpr int kButtons = kSetPoints + kRowButtons;
  // Editor items.
  static constexpr int kBrowsing = 0;
  static constexpr int kSetPointEditor = 1;
  static constexpr int kRowsOptionList = 2;
  static constexpr int kCustomRowList = 3;

  explicit ConfigPopulationScreen(int32_t window_id);
  ~ConfigPopulationScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void confirm_leave(std::function<void(int)> proceed) override;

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
  int current_set_point() const { return set_point_; }
  bool metric() const { return metric_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void show_set_point(const veltrin::config::PlanterConfig& config, int index);
  void show_rows_button(const veltrin::config::PlanterConfig& config, int index);
  void set_mode(int mode);
  void open_rows_option_list(const veltrin::config::PlanterConfig& config);
  void open_custom_row_list(const veltrin::config::PlanterConfig& config);

  std::array<SettingButton, kButtons> buttons_;
  int set_point_ = 0;
  bool metric_ = false;
  bool corn_crop_ = false;
  bool lintrel_present_ = false;
  bool electric_drives_ = false;
};

}  // namespace Gui
