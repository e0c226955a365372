// The placeholder of a configuration screen not built yet, shown as window
// 20 after that window's switch: framed with its registry title, id and
// name, and its items edited as a wizard's steps expect.
#include "gui/config_screen/config_placeholder_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_screen_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"

namespace Gui::test {
namespace {

constexpr int kPlaceholderWindow = kRecordingWindow;

// Switches to the window (pushing the current one), then puts the
// placeholder in its place with the same parameters.
void show_placeholder(ConfigPlaceholderScreen& placeholder, int param1, int param2) {
  show_window(kPlaceholderWindow, param1, param2, 1, -1);
  GtkWidget* box = get_screen_widgets(nullptr, nullptr);
  g_object_set_data(G_OBJECT(box), "screen_object", &placeholder);
  g_object_notify(G_OBJECT(box), "user-data");
}

TEST_F(ConfigScreenTest, APlaceholderIsFramedWithItsRegistryTitleIdAndName) {
  ConfigPlaceholderScreen placeholder(kPlaceholderWindow);
  show_placeholder(placeholder, 0, 0);
  ConfigPlaceholderScreen* screen = &placeholder;
  EXPECT_EQ(current_screen(), screen);
  EXPECT_TRUE(screen->framed());
  EXPECT_STREQ(screen->title_box().text(), screen_title(kPlaceholderWindow));
  EXPECT_FALSE(screen->selection_window().is_open());

  ImageSurface surface;
  screen->draw(surface.cr());
  EXPECT_EQ(surface.at(20, 400), (Pixel{20, 20, 20}));
  int white = 0;
  for (int y = 200; y < 300; ++y) {
    for (int x = 100; x < 440; ++x) white += surface.at(x, y) == Pixel{255, 255, 255} ? 1 : 0;
  }
  EXPECT_GT(white, 50);  // the id and name
}

TEST_F(ConfigScreenTest, ThePlaceholdersItemsCloseOnEnterAndLeaveTheArrowsToAWizard) {
  RecordingWizard wizard;
  show_window(5, 0, 0, 1, -1);
  ConfigPlaceholderScreen placeholder(kPlaceholderWindow);
  show_placeholder(placeholder, -1, 22);
  EXPECT_TRUE(placeholder.selection_window().is_open());
  EXPECT_EQ(placeholder.selection_window().active_item(), 22);
  ImageSurface surface;
  placeholder.draw(surface.cr());

  set_current_wizard(&wizard);
  for (int i = 1; i <= 5; ++i) tap_down();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1}));
  tap_enter();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1, 0}));
  EXPECT_EQ(wizard.matched, (std::vector<std::vector<int>>{{kPlaceholderWindow, -1, 0}}));
  set_current_wizard(nullptr);

  // Without a wizard, Enter closes the editor and then leaves.
  tap_enter();
  EXPECT_FALSE(placeholder.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kPlaceholderWindow);
  tap_enter();
  EXPECT_EQ(get_current_window(), 5);
}

}  // namespace
}  // namespace Gui::test
