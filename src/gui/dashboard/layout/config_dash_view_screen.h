// The dashboard view screen (window 71): the classic or the full map run
// screen, the chart of the bottom strip and its auto scroll, and the ways
// into the three dashboard layout screens. Every choice but the three
// "Configure" buttons returns to the run screen. All work happens in the
// touch release; no editor is ever opened. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/screen_base/gui_image.h"

namespace Gui {

inline constexpr int kDashViewButtonCount = 20;
inline constexpr int kDashViewTextBoxCount = 7;
inline constexpr int kDashViewImageCount = 5;

// Button indices.
inline constexpr int kClassicViewButton = 0;
inline constexpr int kFullMapViewButton = 1;
inline constexpr int kConfigureButtonsButton = 2;
inline constexpr int kConfigureClassicButton = 3;
inline constexpr int kConfigureFullMapButton = 4;
inline constexpr int kFirstChartButton = 5;
inline constexpr int kNimbrelChartButton = 13;
inline constexpr int kKDoseChartButton1 = 15;
inline constexpr int kKDoseChartButton2 = 16;
inline constexpr int kLastChartButton = 18;
inline constexpr int kAutoScrollButton = 19;

// The strip tile of chart button index 0..11 (buttons 5..16).
int32_t dash_view_button_tile(int index);
// The chart button (5..16) of a strip tile; the Population button for
// any tile that has none.
int dash_view_tile_button(int32_t tile);

class ConfigDashViewScreen final : public ConfigScreen {
 public:
  explicit ConfigDashViewScreen(int32_t window_id);
  ~ConfigDashViewScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  // The highlights of the view, chart and auto-scroll buttons, the
  // Nimbrel/Kalvorn label and the kDose product buttons.
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  bool sidedress() const { return sidedress_; }

 private:
  void set_label_colour(int button, RgbColor colour);
  void show_kdose_buttons(const GuiDataImpl& data);

  std::array<SettingButton, kDashViewButtonCount> buttons_;
  std::array<TextBoxDescriptor, kDashViewTextBoxCount> text_box_rows_;
  std::array<TextBox, kDashViewTextBoxCount> text_boxes_;
  std::array<GuiImage, kDashViewImageCount> images_;
  bool sidedress_ = false;
};

}  // namespace Gui
