// The kDose setup alerts screen (window 185): for the active crop and one
// fertility product, the flow alert band, the flow alarm, the tank alert
// and alarm, the low-pressure warning (each switched on and off with up),
// the actions on a row failure and a low tank, and the Meridox row-by-row
// target; without a product given and not exactly one in use, a chooser of
// the products in use. Every edit is one change set. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"

namespace veltrin::config {
class PlanterConfig;
class PlanterConfig_Crop_Product;
}  // namespace veltrin::config

namespace Gui {

class KDoseSetupAlertsScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 9;
  // Items: each alert's list, then its "Other" entry.
  static constexpr int kPage = 0;
  static constexpr int kFlowAlertList = 1;
  static constexpr int kFlowAlertEntry = 2;
  static constexpr int kFlowAlarmList = 3;
  static constexpr int kFlowAlarmEntry = 4;
  static constexpr int kTankAlertList = 5;
  static constexpr int kTankAlertEntry = 6;
  static constexpr int kTankAlarmList = 7;
  static constexpr int kTankAlarmEntry = 8;
  static constexpr int kLowPressureList = 9;
  static constexpr int kLowPressureEntry = 10;
  static constexpr int kRowFailureList = 11;
  static constexpr int kTankActionList = 12;
  static constexpr int kTargetButton = 8;

  explicit KDoseSetupAlertsScreen(int32_t window_id);
  ~KDoseSetupAlertsScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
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
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  // 0 or 1, -1 while the chooser shows.
  int product_index() const { return product_index_; }
  int item() const;

 private:
  const veltrin::config::PlanterConfig& config() const;
  const veltrin::config::PlanterConfig_Crop_Product& crop_product() const;
  void fill_page();
  void fill_chooser();

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 2> text_box_rows_;
  std::array<TextBox, 2> text_boxes_;
  int product_index_ = -1;
  int tank_action_parent_ = kTankAlertList;
  bool metric_ = false;
};

}  // namespace Gui
