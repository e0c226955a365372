// The kDose HD product advanced setup screen (window 187): the dealer-level
// settings of one pump-controlled product (pressure sensor and limits,
// section flow limits, pump PWM), and, after the fifth Down press of each
// visit, the flow meter, end-row, hold pressure, encoder, calibration mass
// and flow source settings. A "Custom" pressure sensor opens window 188.
// The end-row list stands under the planter diagram with the end rows marked.
// Every edit is one change set. GTK thread only.
#pragma once

#include <array>
#include <string>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/planter_diagram/planter_diagram.h"

namespace Gui {

class KDoseHDProductAdvancedSetupScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kFirstHiddenButton = 8;
  static constexpr int kSensorList = 1;
  static constexpr int kPressureMaxEntry = 2;
  static constexpr int kEndRowList = 10;
  static constexpr int kFlowSourceList = 16;

  explicit KDoseHDProductAdvancedSetupScreen(int32_t window_id);
  ~KDoseHDProductAdvancedSetupScreen() override;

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
  bool unlocked() const;
  int item() const;
  const PlanterDiagram& diagram() const { return diagram_; }

 private:
  // The maximum pressure shown and proposed: the stored one, or the
  // pump's recommendation while it is unset.
  float pressure_maximum() const;
  float recommended_maximum() const;
  std::string value_text(int button) const;

  std::array<SettingButton, kButtons> buttons_;
  PlanterDiagram diagram_;
  int down_count_ = 0;
};

}  // namespace Gui
