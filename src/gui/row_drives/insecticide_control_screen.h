// The kRotor insecticide product's control screen (window 31), as far as it
// is built: the standard frame and its eight text boxes laid out from
// insecticide_control_text_boxes. GTK thread only.
#pragma once

#include <array>

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

inline constexpr int kInsecticideControlBoxes = 8;

// The screen's text-box table, built on first use with its labels
// translated then; the screen's constructor is its first user.
std::array<TextBoxDescriptor, kInsecticideControlBoxes>& insecticide_control_text_boxes();

class ConfigKRotorInsecticideControlScreen final : public PlaceholderScreen {
 public:
  explicit ConfigKRotorInsecticideControlScreen(int32_t window_id);

  // The frame and the boxes on the content background.
  void draw(cairo_t* cr) override;

  TextBox& box(int i) { return boxes_[i]; }

 private:
  TextBox boxes_[kInsecticideControlBoxes];
};

}  // namespace Gui
