// The weight management automatic setup screen (window 133): sixteen
// buttons for the hitch mode, the desired and centre free weights, the
// wing share, the cylinder pressure limits and the load pin gains and
// offsets, each opening its list or keypad; item 17 (the maximum weight off
// the planter) is opened by the control screen through the window
// parameters and returns there. Metric entries are converted back to pounds
// and psi before they are stored. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"
#include "gui/widgets/text_box.h"

namespace Gui {

class WeightMgmtAutoSetupScreen final : public ConfigScreen {
 public:
  static constexpr int kButtons = 16;
  static constexpr int kBoxes = 2;
  static constexpr int kHitchModeItem = 1;
  static constexpr int kWingPercentItem = 4;
  static constexpr int kLastItem = 17;

  explicit WeightMgmtAutoSetupScreen(int32_t window_id);
  ~WeightMgmtAutoSetupScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  // The content panel; browsing, a white rule above the bottom row, the
  // setting buttons and the frame; editing, the editor and the frame.
  void draw(cairo_t* cr) override;
  // With an editor open it closes it, else one window back.
  void back() override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  // Item 1 stores the chosen row's key 0 to 2 as the hitch mode; other
  // keys and items change nothing.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

  SettingButton& button(int i) { return buttons_[static_cast<std::size_t>(i)]; }

 private:
  bool metric_display() const;

  std::array<SettingButton, kButtons> buttons_;
  std::array<TextBox, kBoxes> boxes_;
};

}  // namespace Gui
