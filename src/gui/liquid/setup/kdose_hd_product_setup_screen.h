// The kDose HD product setup screen (window 186): control style, nickname,
// active rows, tank volume, pump style, placement hardware and the target
// and default rates of one fertility product, with the cells that open its
// position, swath, tank mix and flow-rate adjustment screens. Up opens the
// calibrations hub (with the Default Rate editor open it flips "Out of
// Rx"), down the product's advanced setup. Every edit is one change set.
// GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"
#include "gui/liquid/setup/kdose_hd_product_setup_buttons.h"

namespace Gui {

class KDoseHDProductSetupScreen final : public KDoseProductScreen {
 public:
  // Editor items.
  static constexpr int kPage = 0;
  static constexpr int kControlStyleList = 1;
  static constexpr int kNicknameList = 2;
  static constexpr int kCustomNickname = 3;
  static constexpr int kActiveRowsList = 4;
  static constexpr int kActiveRowsChecks = 5;
  static constexpr int kTankVolumeEntry = 7;
  static constexpr int kPumpStyleList = 8;
  static constexpr int kPressureMaxEntry = 9;
  static constexpr int kConstantPwmEntry = 10;
  static constexpr int kPlacementList = 11;
  static constexpr int kCustomPlacement = 12;
  static constexpr int kTargetRateMinimumEntry = 13;
  static constexpr int kDefaultRateEntry = 14;
  static constexpr int kTargetRateMaximumEntry = 15;
  // Buttons that open another window.
  static constexpr int kPositionButton = 3;
  static constexpr int kSwathButton = 4;
  static constexpr int kTankMixButton = 11;
  static constexpr int kFlowAdjustmentButton = 12;

  explicit KDoseHDProductSetupScreen(int32_t window_id);
  ~KDoseHDProductSetupScreen() override;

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
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& out_of_rx_box() { return text_boxes_[0]; }
  int item() const;
  // The pressure the Pressure Max editor recommends, psi.
  int recommended_pressure() const;

 private:
  void fill_values();
  void open_list(int item);
  void open_entry(int item);
  // The list row's stored value, -1 for none.
  int row_value(int row);
  int choose(int item, int value, EditResult* result);

  std::array<SettingButton, kKDoseHDProductSetupButtonCount> buttons_;
  std::array<TextBoxDescriptor, 1> text_box_rows_;
  std::array<TextBox, 1> text_boxes_;
  int chosen_pump_style_ = -1;
};

}  // namespace Gui
