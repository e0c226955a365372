// Every window of the window table shown in turn through the window manager,
// as a jump would, on a 16-row planter: each draws content of its own
// beyond the standard frame and title, where a placeholder would show only
// its window id and name; no screen object is a placeholder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/screen_base/placeholder_screen.h"
#include "gui/window/current_window.h"
#include "gui/window/screen_table.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

constexpr int kWalkRows = 16;
// The content area under the title, left of the navigation column.
constexpr Rect kWalkContent{1, 51, 538, 428};
// More pixels than a placeholder's id and name would change.
constexpr int kOwnContentPixels = 2000;

class EveryWindowDrawnTest : public ConfigScreenTest {
 protected:
  static void use_walk_planter() {
    veltrin::config::PlanterConfig config;
    config.mutable_planter()->set_num_rows(kWalkRows);
    for (int row = 0; row < kWalkRows; ++row) config.mutable_planter()->add_row_active(true);
    post_config_data(config);
    gui_data()->tick();
  }
  // The pixels of the content area that differ between the two drawings.
  static int differing_pixels(const ImageSurface& a, const ImageSurface& b) {
    int count = 0;
    for (int y = kWalkContent.y; y < kWalkContent.y + kWalkContent.h; ++y) {
      for (int x = kWalkContent.x; x < kWalkContent.x + kWalkContent.w; ++x) count += a.raw(x, y) != b.raw(x, y);
    }
    return count;
  }
};

TEST_F(EveryWindowDrawnTest, EachWindowDrawsContentOfItsOwn) {
  use_walk_planter();
  std::set<int> title_only;
  for (int id = 0; id < kWindowCount; ++id) {
    BaseScreen* screen = get_screen_object(id);
    if (screen == nullptr || id == 1) continue;
    SCOPED_TRACE(id);
    show_window(id, -1, -1, 1, -1);
    drain();
    ImageSurface drawn;
    screen->draw(drawn.cr());
    drain();  // a popup a draw posts (window 82 without a boundary file) is not shown
    PlaceholderScreen placeholder(id);
    ImageSurface bare;
    placeholder.draw(bare.cr());
    const bool is_placeholder = dynamic_cast<PlaceholderScreen*>(screen) != nullptr;
    if (is_placeholder || differing_pixels(drawn, bare) < kOwnContentPixels) title_only.insert(id);
    show_window(kDashboardWindow, 0, 0, 1, -1);
    drain();
  }
  std::string listed;
  for (int id : title_only) listed += std::to_string(id) + " ";
  EXPECT_TRUE(title_only.empty()) << "windows showing only their title: " << listed;
}

}  // namespace
}  // namespace Gui::test
