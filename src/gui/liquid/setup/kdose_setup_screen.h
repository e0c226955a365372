// The kDose setup hub (window 183): one or two product buttons over the
// planter drawing, each opening its product's setup (Meridox 189, else
// 186); up opens the calibrations hub on a kDose HD system, down the
// advanced setup. It edits nothing. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_screen.h"
#include "gui/planter_diagram/planter_diagram.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Gui {

class KDoseSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 2;

  explicit KDoseSetupScreen(int32_t window_id);
  ~KDoseSetupScreen() override;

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
  int product_button_count() const { return product_button_count_; }
  int products_in_use() const { return products_in_use_; }
  bool calibrations_available() const { return calibrations_available_; }

 private:
  const veltrin::config::PlanterConfig& config() const;
  void set_hub_title();
  void lay_out_buttons();
  void fill_button(int i);

  std::array<SettingButton, kButtons> buttons_;
  PlanterDiagram diagram_;
  int product_button_count_ = 1;
  int products_in_use_ = 0;
  bool calibrations_available_ = false;
  bool multiple_products_ = false;
  bool metric_ = false;
};

}  // namespace Gui
