// The gyro and accelerometer test screen. Until it is built it shows the
// placeholder frame; it keeps the detail level its down-arrow button raises.
#pragma once

#include "gui/screen_base/placeholder_screen.h"

namespace Gui {

class GyroAccelerometerTestScreen final : public PlaceholderScreen {
 public:
  using PlaceholderScreen::PlaceholderScreen;

  static constexpr int kDetailsLevel = 5;

  // A press of the down-arrow button: one level more, up to kDetailsLevel.
  void down_arrow_pressed() {
    if (detail_level_ < kDetailsLevel) ++detail_level_;
  }
  bool details_shown() const { return detail_level_ >= kDetailsLevel; }

 private:
  int detail_level_ = 0;
};

}  // namespace Gui
