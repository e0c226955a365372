// The placeholder of a configuration screen not built yet, on window 48:
// framed with its registry title, id and name, and its items edited as a
// wizard's steps expect.
#include "gui/config_screen/config_placeholder_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config_screen_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"

namespace Gui::test {
namespace {

constexpr int kLintrelHiddenWindow = 48;

TEST_F(ConfigScreenTest, Window48IsAConfigurationScreenPlaceholder) {
  show_window(kLintrelHiddenWindow, 0, 0, 1, -1);
  auto* screen = dynamic_cast<ConfigPlaceholderScreen*>(get_screen_object(kLintrelHiddenWindow));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(current_screen(), screen);
  EXPECT_TRUE(screen->framed());
  EXPECT_STREQ(screen->title_box().text(), screen_title(kLintrelHiddenWindow));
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
  show_window(kLintrelHiddenWindow, -1, 22, 1, -1);
  BaseScreen* screen = get_screen_object(kLintrelHiddenWindow);
  auto& placeholder = dynamic_cast<ConfigPlaceholderScreen&>(*screen);
  EXPECT_TRUE(placeholder.selection_window().is_open());
  EXPECT_EQ(placeholder.selection_window().active_item(), 22);
  ImageSurface surface;
  placeholder.draw(surface.cr());

  set_current_wizard(&wizard);
  for (int i = 1; i <= 5; ++i) tap_down();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1}));
  tap_enter();
  EXPECT_EQ(wizard.next_steps, (std::vector<int>{1, 0}));
  EXPECT_EQ(wizard.matched, (std::vector<std::vector<int>>{{kLintrelHiddenWindow, -1, 0}}));
  set_current_wizard(nullptr);

  // Without a wizard, Enter closes the editor and then leaves.
  tap_enter();
  EXPECT_FALSE(placeholder.selection_window().is_open());
  EXPECT_EQ(get_current_window(), kLintrelHiddenWindow);
  tap_enter();
  EXPECT_EQ(get_current_window(), 5);
}

}  // namespace
}  // namespace Gui::test
