// The Lintrel diagnostics screen (window 79) on the real main window: the
// module diagram under the standard frame with a redraw only when the GUI
// data it shows changes, the touch areas that toggle one overlay at a time
// and the row list, the list pages, the two module pages and the raw value
// view behind five Down presses, and Enter into the health checks.
#include "gui/lintrel/setup/lintrel_diagnostics_screen.h"

#include <gtest/gtest.h>

#include "gui/lintrel/lintrel_health_check_fixture.h"
#include "packets/gui_lintrel_block.h"

namespace Gui::test {
namespace {

constexpr int kLintrelDiagnosticsWindow = 79;
constexpr int kDiagnosticsCaller = 43;

using Diagnostics = LintrelDiagnosticsScreen;

class LintrelDiagnosticsScreenTest : public LintrelHealthCheckTest {
 protected:
  // A planter of `rows` rows on drive section 0 (module 1), its module
  // active and the Lintrel state known (or not), in the system mode.
  Diagnostics& shown(int rows = 30, int system_mode = 1, bool state_known = true) {
    Config config = lintrel_planter(rows);
    for (int r = 0; r < rows; ++r) config.mutable_variable_rate()->add_row_section(0);
    use_config(config);
    system_info_data info{};
    info.lintrel_overrides = state_known ? 0x03 : 0x00;
    info.system_mode = static_cast<uint8_t>(system_mode);
    info.lnm[0].periph_state = PERIPH_ACTIVE;
    post_system_info(info);
    vr_drive_state_t drives{};
    drives.enabled_drives = 1;
    post_record(GUI_DATA_IN_MANUAL_RATE, drives);
    show_window(kDiagnosticsCaller, -1, -1, 1, -1);
    return shown_from<Diagnostics>(kDiagnosticsCaller, kLintrelDiagnosticsWindow, -1, -1);
  }
  static void touch(Diagnostics& screen, int area) {
    const Rect& rect = screen.area(area).rect();
    tap(rect.x + rect.w / 2, rect.y + rect.h / 2);
  }
};

TEST_F(LintrelDiagnosticsScreenTest, UnchangedTicksQueueNoRedrawAndAModuleChangeQueuesOne) {
  Diagnostics& screen = shown();
  for (int i = 0; i < 3; ++i) gui_data()->tick();
  const int settled = screen.redraws_queued();
  for (int i = 0; i < 5; ++i) gui_data()->tick();
  EXPECT_EQ(screen.redraws_queued(), settled);
  GuiLintrelBlock block{};
  block.modules[0].event_states[1] = 1;  // 701: module not present
  post_block(GUI_DATA_IN_MOTION_DATA, block);
  gui_data()->tick();
  EXPECT_EQ(screen.redraws_queued(), settled + 1);
  gui_data()->tick();
  EXPECT_EQ(screen.redraws_queued(), settled + 1);
  // The module box shows the missing module in red under the frame.
  ImageSurface image;
  screen.draw(image.cr());
  EXPECT_EQ(screen.diagram().module_kind(), DiagramKind::kFailed);
  EXPECT_EQ(image.at(173 + 4, 8 + 51 + 60), kRedPixel);
  EXPECT_EQ(text_in(screen.title_box()), "Lintrel Diagnostics");
  EXPECT_EQ(text_in(screen.enter_box()), "Health\nCheck");
}

TEST_F(LintrelDiagnosticsScreenTest, EachAreaTogglesItsOverlayAndOnlyOneIsOn) {
  Diagnostics& screen = shown();
  touch(screen, 4);
  EXPECT_TRUE(screen.overlay_on(4));
  touch(screen, 1);
  EXPECT_FALSE(screen.overlay_on(4));
  EXPECT_TRUE(screen.overlay_on(1));
  touch(screen, 1);
  EXPECT_FALSE(screen.overlay_on(1));
  touch(screen, 2);
  touch(screen, Diagnostics::kListArea);
  EXPECT_FALSE(screen.overlay_on(2));
  EXPECT_TRUE(screen.list_view());
  EXPECT_EQ(screen.area(4).style(), kHiddenButtonStyle);
  touch(screen, Diagnostics::kListArea);
  EXPECT_FALSE(screen.list_view());
  EXPECT_EQ(screen.area(4).style(), 12);
}

TEST_F(LintrelDiagnosticsScreenTest, TheRowListPagesByTwelveAndDoesNotOpenInSidedressMode) {
  Diagnostics& screen = shown(30);
  ASSERT_EQ(screen.diagram().rows_of_module(0).size(), 30u);
  touch(screen, Diagnostics::kListArea);
  ASSERT_TRUE(screen.list_view());
  const int offsets[] = {12, 24, 24};
  for (int offset : offsets) {
    tap_down();
    EXPECT_EQ(screen.list_offset(), offset);
  }
  tap_up();
  EXPECT_EQ(screen.list_offset(), 12);
  EXPECT_EQ(screen.page(), 0);

  Diagnostics& sidedress = shown(30, 2);
  touch(sidedress, Diagnostics::kListArea);
  EXPECT_FALSE(sidedress.list_view());
}

TEST_F(LintrelDiagnosticsScreenTest, FiveDownsInARowOpenTheRawValuesOfModuleOne) {
  Diagnostics& screen = shown();
  tap_down();
  EXPECT_EQ(screen.page(), 1);
  for (int i = 0; i < 3; ++i) tap_down();
  EXPECT_FALSE(screen.advanced_view());
  EXPECT_EQ(screen.page(), 1);
  tap_down();
  EXPECT_TRUE(screen.advanced_view());
  EXPECT_EQ(screen.page(), 0);
  touch(screen, 4);
  EXPECT_FALSE(screen.overlay_on(4));
  tap_up();
  EXPECT_FALSE(screen.advanced_view());
  EXPECT_EQ(screen.page(), 1);
  tap_back();
  EXPECT_EQ(get_current_window(), kDiagnosticsCaller);

  // An Up between the Downs starts the count again.
  Diagnostics& again = shown();
  EXPECT_FALSE(again.advanced_view());
  tap_down();
  tap_up();
  EXPECT_EQ(again.page(), 0);
  for (int i = 0; i < 4; ++i) tap_down();
  EXPECT_FALSE(again.advanced_view());
  tap_down();
  EXPECT_TRUE(again.advanced_view());
}

TEST_F(LintrelDiagnosticsScreenTest, UpOnModuleOneLeavesOnlyWhileTheLintrelStateIsKnown) {
  shown(30, 1, false);
  tap_up();
  EXPECT_EQ(get_current_window(), kLintrelDiagnosticsWindow);
  shown(30, 1, true);
  tap_up();
  EXPECT_EQ(get_current_window(), kDiagnosticsCaller);
}

TEST_F(LintrelDiagnosticsScreenTest, EnterOpensTheHealthChecksWithTheNavigationCleared) {
  Diagnostics& screen = shown();
  tap_down();
  touch(screen, 2);
  tap_enter();
  EXPECT_EQ(get_current_window(), Diagnostics::kHealthCheckHub);
  EXPECT_EQ(screen.page(), 0);
  EXPECT_FALSE(screen.overlay_on(2));
}

}  // namespace
}  // namespace Gui::test
