// The dashboard layout screen of the left block (window 73): four or six
// large tiles, their default tiles, and the tiles of the changeable places
// chosen from the preview; the fixed places are veiled. GTK thread only.
#pragma once

#include <array>

#include "gui/home/display/dashboard_layout_screen.h"

namespace Gui {

inline constexpr int kLeftButtonCount = 5;
inline constexpr int kLeftTextBoxCount = 1;
// Buttons.
inline constexpr int kLeftPreviewButton = 0;
inline constexpr int kSixButtonsButton = 2;
inline constexpr int kFourButtonsButton = 3;
inline constexpr int kLeftDefaultsButton = 4;

class ConfigDashboardLeftButtonsScreen final : public DashboardLayoutScreen {
 public:
  explicit ConfigDashboardLeftButtonsScreen(int32_t window_id);

 protected:
  // Two by two large tiles for the four-tile layouts, two by three for the others.
  int chooser_mode() const override;
  void add_chooser_tiles(SelectionWindow& chooser) const override;
  bool accepts_tile(int tile) const override;
  void apply_button(int index, GdkEventButton* event, EditResult* result) override;
  // The grey veil over the places that cannot be changed.
  void draw_over_preview(cairo_t* cr) override;

 private:
  std::array<SettingButton, kLeftButtonCount> buttons_;
  std::array<TextBoxDescriptor, kLeftTextBoxCount> text_box_rows_;
  std::array<TextBox, kLeftTextBoxCount> text_boxes_;
};

}  // namespace Gui
