// The dashboard layout screen of the right-hand grid (window 72): the 2/4
// split of the grid's halves, its default tiles, and the tiles of slots 6
// to 13 chosen from the grid preview. GTK thread only.
#pragma once

#include <array>

#include "gui/home/display/dashboard_layout_screen.h"

namespace Gui {

inline constexpr int kGridButtonCount = 11;
inline constexpr int kGridTextBoxCount = 4;
// Buttons: the four grid choices 1..4, the defaults and the preview.
inline constexpr int kFirstGridChoice = 1;
inline constexpr int kLastGridChoice = 4;
inline constexpr int kGridDefaultsButton = 6;
inline constexpr int kGridPreviewButton = 9;
// The tile that asks for the Low Speed Start notice.
inline constexpr int kQuickStartTile = 18;

class ConfigDashboardButtonsScreen final : public DashboardLayoutScreen {
 public:
  explicit ConfigDashboardButtonsScreen(int32_t window_id);

 protected:
  int chooser_mode() const override;
  // Tiles 6 to 42, to 47 with the control module present.
  void add_chooser_tiles(SelectionWindow& chooser) const override;
  bool accepts_tile(int tile) const override;
  std::string stored_notice(int tile) const override;
  void apply_button(int index, GdkEventButton* event, EditResult* result) override;
  // The icons of the four grid choices.
  void draw_under_preview(cairo_t* cr) override;

 private:
  std::array<SettingButton, kGridButtonCount> buttons_;
  std::array<TextBoxDescriptor, kGridTextBoxCount> text_box_rows_;
  std::array<TextBox, kGridTextBoxCount> text_boxes_;
};

}  // namespace Gui
