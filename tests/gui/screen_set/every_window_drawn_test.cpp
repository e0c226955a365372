// Every window of the window table shown in turn through the window manager,
// as a jump would, on a 16-row planter: each draws content of its own
// beyond the standard frame and title: more than the bare content a window
// without a screen of its own would show, its window id and name; and in
// either display units none gives a value box a value its format does not take.
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "PlanterConfig.pb.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/gui_data/gui_data_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_set/screen_table.h"
#include "gui/widgets/palette.h"
#include "gui/widgets/text_box.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"
#include "i18n/text_arg.h"
#include "support/debug_log_lines.h"
#include "util/rgb_color.h"

namespace Gui::test {
namespace {

constexpr int kWalkRows = 16;
// The content area under the title, left of the navigation column.
constexpr Rect kWalkContent{1, 51, 538, 428};
// The bare content, the window id and name centred over dark grey; the
// frame and title lie outside the content area.
constexpr RgbColor kBareContentColor{20 / 255.0, 20 / 255.0, 20 / 255.0};
// More pixels than the bare id and name would change.
constexpr int kOwnContentPixels = 2000;

void draw_bare_content(cairo_t* cr, int32_t window_id) {
  cairo_set_source_rgb(cr, kBareContentColor.red, kBareContentColor.green, kBareContentColor.blue);
  cairo_paint(cr);
  const std::string text = std::to_string(window_id) + "\n" + screen_name(window_id);
  const TextArg arg(text.c_str());
  TextBox label;
  label.set_geometry(nullptr, &kWalkContent, kAlignCentre, 24, 13, 0);
  label.set_appearance(0, 0, 0, kBareContentColor, kWhite);
  label.set_text(nullptr, &arg, nullptr);
  label.draw(cr);
}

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
    ImageSurface bare;
    draw_bare_content(bare.cr(), id);
    if (differing_pixels(drawn, bare) < kOwnContentPixels) title_only.insert(id);
    show_window(kDashboardWindow, 0, 0, 1, -1);
    drain();
  }
  std::string listed;
  for (int id : title_only) listed += std::to_string(id) + " ";
  EXPECT_TRUE(title_only.empty()) << "windows showing only their title: " << listed;
}

TEST_F(EveryWindowDrawnTest, NoWindowGivesAValueBoxAValueItsFormatDoesNotTake) {
  use_walk_planter();
  std::string errors;
  take_log_lines();
  for (int units : {0, 1}) {
    post_display_units(units);
    gui_data()->tick();
    for (int id = 0; id < kWindowCount; ++id) {
      BaseScreen* screen = get_screen_object(id);
      if (screen == nullptr || id == 1) continue;
      show_window(id, -1, -1, 1, -1);
      drain();
      ImageSurface drawn;
      screen->draw(drawn.cr());
      drain();
      show_window(kDashboardWindow, 0, 0, 1, -1);
      drain();
      for (const std::string& line : take_log_line_texts()) {
        if (line.find("TEXTBOX FORMAT ERROR") == std::string::npos) continue;
        errors += std::to_string(id) + (units != 0 ? " metric: " : ": ") + line + "\n";
      }
    }
  }
  EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace Gui::test
