// The dashboard layout screen of the full map view (window 74): the three
// tiles beside the map (slots 6, 8 and 10), chosen from the preview, and
// their defaults. GTK thread only.
#pragma once

#include <array>

#include "gui/home/display/dashboard_layout_screen.h"

namespace Gui {

inline constexpr int kMapButtonCount = 3;
inline constexpr int kMapTextBoxCount = 1;
// Buttons.
inline constexpr int kMapPreviewButton = 1;
inline constexpr int kMapDefaultsButton = 2;

class ConfigDashboardMapButtonsScreen final : public DashboardLayoutScreen {
 public:
  explicit ConfigDashboardMapButtonsScreen(int32_t window_id);

 protected:
  int chooser_mode() const override;
  void add_chooser_tiles(SelectionWindow& chooser) const override;
  bool accepts_tile(int tile) const override;
  void apply_button(int index, GdkEventButton* event, EditResult* result) override;

 private:
  std::array<SettingButton, kMapButtonCount> buttons_;
  std::array<TextBoxDescriptor, kMapTextBoxCount> text_box_rows_;
  std::array<TextBox, kMapTextBoxCount> text_boxes_;
};

}  // namespace Gui
