// The Setup tab (window 11), the first tab of the setup area: four panels
// summing up the planter, the field, the population set points and the
// hybrids, each opening its screen, over the planter row diagram. It edits
// nothing. In sidedress mode it shows the configuration of planting time,
// veils the three planting panels and answers their presses with a popup.
// GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class ConfigPlantTabScreen final : public ConfigScreen {
 public:
  static constexpr int kPlanterPanel = 0;
  static constexpr int kFieldPanel = 1;
  static constexpr int kPopulationPanel = 2;
  static constexpr int kHybridsPanel = 3;
  static constexpr int kPanels = 4;
  static constexpr int kTextBoxes = 9;

  explicit ConfigPlantTabScreen(int32_t window_id);
  ~ConfigPlantTabScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  bool sidedress() const { return sidedress_; }
  bool metric() const { return metric_; }
  // The current field's planted acres from the GUI data, below 0 while unknown.
  double planted_acres() const { return planted_acres_; }
  SettingButton& panel(int i) { return panels_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }

 private:
  // The planting-time configuration in sidedress mode, else the current one.
  const veltrin::config::PlanterConfig& panel_config() const;
  // The Planter panel's four values, set at each update so that a draw
  // queues nothing.
  void show_planter_values(const veltrin::config::PlanterConfig& config);
  void press_panel(int panel);

  std::array<SettingButton, kPanels> panels_;
  std::array<TextBoxDescriptor, kTextBoxes> text_box_rows_;
  std::array<TextBox, kTextBoxes> text_boxes_;
  bool sidedress_ = false;
  bool metric_ = false;
  double planted_acres_ = -1.0;
};

}  // namespace Gui
