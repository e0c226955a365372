// The kDose Meridox product setup screen (window 189): control style,
// nickname, tank volume, placement, active rows, the row-by-row target,
// the application position and the Meridox sensor of one fertility
// product, with a diagram that shows and sets which sensor on the row
// modules measures it. Up opens the tank mix, down the flow-rate
// adjustment. Every edit is one change set. GTK thread only.
#pragma once

#include <array>

#include "gui/liquid/product/kdose_product_screen.h"

namespace Gui {

class KDoseMeridoxProductSetupScreen final : public KDoseProductScreen {
 public:
  static constexpr int kButtons = 8;
  // Editor items.
  static constexpr int kPage = 0;
  static constexpr int kControlStyleList = 1;
  static constexpr int kNicknameList = 2;
  static constexpr int kCustomNickname = 3;
  static constexpr int kTankVolumeEntry = 4;
  static constexpr int kPlacementList = 5;
  static constexpr int kCustomPlacement = 6;
  static constexpr int kActiveRowsList = 7;
  static constexpr int kActiveRowsChecks = 8;
  static constexpr int kMeridoxIdList = 11;
  // Buttons that open another window.
  static constexpr int kTargetButton = 5;
  static constexpr int kPositionButton = 6;
  static constexpr int kMeridoxIdButton = 7;
  // The diagram's boxes, in screen coordinates.
  static constexpr Rect kSrmBox{55, 359, 108, 43};
  static constexpr Rect kFirstSensorBox{216, 402, 108, 43};
  static constexpr Rect kSecondSensorBox{378, 402, 108, 43};

  explicit KDoseMeridoxProductSetupScreen(int32_t window_id);
  ~KDoseMeridoxProductSetupScreen() override;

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
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  int item() const;
  int associated_sensor() const { return associated_sensor_; }

 private:
  void fill_values();
  void draw_sensor_diagram(cairo_t* cr);

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBoxDescriptor, 3> text_box_rows_;
  std::array<TextBox, 3> text_boxes_;
  int associated_sensor_ = -1;
};

}  // namespace Gui
