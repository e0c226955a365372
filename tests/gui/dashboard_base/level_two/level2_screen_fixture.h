// Level-2 screens shown through the window manager: show one, tap it as
// GTK delivers a touch, and read a setting button's value with its units.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "gui/config_screen/setting_button.h"
#include "gui/dashboard_base/tiles/strip_tile_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/screen_handlers.h"
#include "gui/window/screen_of_window.h"
#include "packets/gui_row_quality_blocks.h"

namespace Gui::test {

class Level2ScreenFixture : public WindowTileTest {
 protected:
  template <typename Screen>
  Screen& show(int32_t window) {
    show_window(window, 0, 0, 1, -1);
    EXPECT_EQ(get_current_window(), window);
    return screen_of_window<Screen>(window);
  }

  // A touch of the main window at (x, y), as GTK delivers it.
  static void press(double x, double y) { deliver(GDK_BUTTON_PRESS, x, y); }
  static void release(double x, double y) { deliver(GDK_BUTTON_RELEASE, x, y); }
  static void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }

  static std::string value_text(SettingButton& button) {
    const char* text = button.value_box().text();
    const char* suffix = button.value_box().suffix();
    return std::string(text != nullptr ? text : "") + (suffix != nullptr ? suffix : "");
  }

  // Rows of equal singulation figures: 5 % multiples and skips.
  static SingulationBlock singulation(int rows, uint8_t status = kQualityNormal) {
    SingulationBlock block{};
    block.status = status;
    block.alert_limit = 90;
    block.row_count = static_cast<uint8_t>(rows);
    for (int i = 0; i < rows; ++i) block.rows[i] = {kQualityNormal, 0, 0, 0, 90, 5, 5, 1};
    return block;
  }

 private:
  static void deliver(GdkEventType type, double x, double y) {
    GtkWidget* event_box = nullptr;
    get_screen_widgets(&event_box, nullptr);
    GdkEventButton event{};
    event.type = type;
    event.x = x;
    event.y = y;
    if (type == GDK_BUTTON_PRESS) {
      on_btnBaseScreenDrawing_button_press_event(event_box, &event, nullptr);
    } else {
      on_btnBaseScreenDrawing_button_release_event(event_box, &event, nullptr);
    }
  }
};

}  // namespace Gui::test
