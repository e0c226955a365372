// The Lintrel diagnostics screen (window 79) on the real main window: it
// hosts the module diagram over the content area and queues a redraw only
// when the GUI data the diagram shows changes.
#include "gui/lintrel/lintrel_diagnostics_screen.h"

#include <gtest/gtest.h>

#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/current_window.h"
#include "packets/gui_lintrel_block.h"

namespace Gui::test {
namespace {

constexpr int kLintrelDiagnosticsWindow = 79;

class LintrelDiagnosticsScreenTest : public ConfigScreenTest {};

TEST_F(LintrelDiagnosticsScreenTest, UnchangedTicksQueueNoRedrawAndAModuleChangeQueuesOne) {
  show_window(kLintrelDiagnosticsWindow, 0, 0, 1, -1);
  auto* screen = dynamic_cast<LintrelDiagnosticsScreen*>(get_screen_object(kLintrelDiagnosticsWindow));
  ASSERT_NE(screen, nullptr);
  for (int i = 0; i < 3; ++i) gui_data()->tick();
  const int settled = screen->redraws_queued();
  for (int i = 0; i < 5; ++i) gui_data()->tick();
  EXPECT_EQ(screen->redraws_queued(), settled);
  GuiLintrelBlock block{};
  block.modules[0].event_states[1] = 1;  // 701: module not present
  post_block(GUI_DATA_IN_MOTION_DATA, block);
  gui_data()->tick();
  EXPECT_EQ(screen->redraws_queued(), settled + 1);
  gui_data()->tick();
  EXPECT_EQ(screen->redraws_queued(), settled + 1);
  // The module box shows the missing module in red under the frame.
  ImageSurface image;
  screen->draw(image.cr());
  EXPECT_EQ(screen->diagram().module_kind(), DiagramKind::kFailed);
  EXPECT_EQ(image.at(173 + 4, 8 + 51 + 60), kRedPixel);
}

}  // namespace
}  // namespace Gui::test
