// The weight management automatic setup screen (window 133), as far as it
// is built: its drawing, the storing of a chosen hitch mode (item 1) and
// of the entered targets, pressure limits and load pin calibrations
// (items 2 to 17), and its navigation. Metric entries are converted back
// to pounds and psi before they are stored. Show, update and the opening
// of the editors are still the placeholder's. GTK thread only.
#pragma once

#include "gui/config_screen/config_placeholder_screen.h"

namespace Gui {

class WeightMgmtAutoSetupScreen final : public ConfigPlaceholderScreen {
 public:
  static constexpr int kHitchModeItem = 1;
  static constexpr int kWingPercentItem = 4;
  static constexpr int kLastItem = 17;

  using ConfigPlaceholderScreen::ConfigPlaceholderScreen;

  // The content panel; browsing, a white rule above the bottom row, the
  // setting buttons and the frame; editing, the editor and the frame.
  void draw(cairo_t* cr) override;
  // With an editor open it closes it, else one window back.
  void back() override;

  // Item 1 stores the chosen row's key 0 to 2 as the hitch mode; other
  // keys and items change nothing.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  int scroll(int direction, int accelerated) override;

 private:
  bool metric_display() const;
};

}  // namespace Gui
