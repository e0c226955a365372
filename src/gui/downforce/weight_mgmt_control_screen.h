// The weight management control screen (window 132), as far as it is
// built: the standard frame and its six setting buttons laid out from
// weight_mgmt_control_buttons; the value button opens the automatic set-up
// screen (133) on its "Max Weight Off Planter" editor, to come back after
// it. GTK thread only.
#pragma once

#include <array>

#include "gui/config_screen/config_placeholder_screen.h"

namespace Gui {

inline constexpr int kWeightMgmtControlButtons = 6;

// The screen's setting-button table; its labels are translated when a
// button first shows them.
extern const std::array<SettingButtonDescriptor, kWeightMgmtControlButtons> weight_mgmt_control_buttons;

class WeightMgmtControlScreen final : public ConfigPlaceholderScreen {
 public:
  // Lays the buttons out before any text box is set, so their rectangles
  // move into the content area.
  explicit WeightMgmtControlScreen(int32_t window_id);

  // The frame and, while no editor is open, the buttons on the content
  // background.
  void draw(cairo_t* cr) override;

  SettingButton& button(int i) { return buttons_[i]; }

 private:
  SettingButton buttons_[kWeightMgmtControlButtons];
};

}  // namespace Gui
