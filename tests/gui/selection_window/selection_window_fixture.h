// A selection window bound to a shown 640 x 480 drawing area over the
// content area of a configuration screen, with the keyboards' shared Shift
// and Caps Lock state and the options cleared, and helpers that fill it,
// draw it and touch it.
#pragma once

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/keyboard/key_images.h"
#include "gui/keyboard/on_screen_keyboard.h"
#include "gui/screen_base/base_screen.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/widget_test_support.h"
#include "support/clean_options_test.h"
#include "support/test_display.h"

namespace Gui::test {

inline constexpr Pixel kWindowGreen{9, 100, 33};
inline constexpr Pixel kSelectedBandPixel{102, 27, 24};
inline constexpr Pixel kButtonFace{20, 20, 20};
inline constexpr Pixel kUncheckedPixel{64, 64, 64};
inline constexpr Pixel kBluePixel{0, 0, 255};

inline GdkEventButton button_event(GdkEventType type, double x, double y) {
  GdkEventButton event{};
  event.type = type;
  event.x = x;
  event.y = y;
  event.button = 1;
  return event;
}

// The middle of a rectangle.
inline GdkEventButton release_at(const Rect& rect) {
  return button_event(GDK_BUTTON_RELEASE, rect.x + rect.w / 2, rect.y + rect.h / 2);
}

class SelectionWindowTest : public CleanOptionsTest {
 protected:
  void SetUp() override {
    CleanOptionsTest::SetUp();
    if (!init_test_display()) GTEST_SKIP() << "no display";
    keyboard_state() = KeyboardState{};
    release_key_images();
    probe_ = std::make_unique<RedrawProbe>();
    window_.init(42, probe_->widget(), kConfigContent);
  }
  void TearDown() override {
    keyboard_state() = KeyboardState{};
    release_key_images();
    CleanOptionsTest::TearDown();
  }

  // Opens the window in a mode with rows "Row 0", "Row 1", ... valued 100 + i.
  void open_with_rows(int32_t mode, int rows, const char* message = nullptr) {
    window_.open(7, mode, message, 100, 50);
    for (int i = 0; i < rows; ++i) {
      const std::string text = "Row " + std::to_string(i);
      window_.add_item(100 + i, text.c_str(), nullptr, 0, kSelectionTextColour, kSelectionButtonColour, nullptr, 0);
    }
  }

  // Draws the window on the surface (filled blue first) and returns what draw said.
  bool draw() {
    surface_.fill(kBlue);
    return window_.draw(surface_.cr());
  }

  Pixel at(int x, int y) const { return surface_.at(x, y); }

  std::unique_ptr<RedrawProbe> probe_;
  SelectionWindow window_;
  ImageSurface surface_;
};

}  // namespace Gui::test
