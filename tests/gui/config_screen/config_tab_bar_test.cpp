// The tab bar of the setup area: its drawing, its labels in each system
// mode, its hit rectangles, and the windows its tabs open once the screen
// may be left.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "config_screen_fixture.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/widgets/widget_test_support.h"

namespace Gui::test {
namespace {

using Calls = std::vector<std::string>;

// These colours are compared through near(), while the black outline and the white label text are
// compared exactly.
constexpr Pixel kTabPixel{9, 100, 33};
constexpr Pixel kSelectedTabPixel{102, 27, 24};
constexpr Pixel kLinePixel{220, 218, 213};

// Builds the packet in memory from the inbox's own allocator, with every field but the type and
// the mode at its default. The tick before returning takes the packet in, so the mode is in force
// for the caller's next touch.
void set_system_mode(uint8_t mode) {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  packet->record.system_mode = mode;
  ThreadComm::gui_in_post(packet);
  gui_data()->tick();
}

// A point inside tab i, below its label.
int tab_x(int i) { return 2 + 89 * i + 8; }
// The tabs start at row 51 and are 45 high, so row 92 is still inside them, near the lower edge.
constexpr int kBelowLabels = 92;

TEST(ConfigTabBarTest, TheFirstTabIsNamedForTheSystemMode) {
  struct Case {
    int mode;
    const char* first;
  };
  const Case cases[] = {{0, "Plant"}, {1, "Plant"}, {2, "Lintrel\nLiquid"}, {3, "Plant"}, {4, "Ultra"}};
  for (const Case& c : cases) {
    EXPECT_STREQ(ConfigScreen::tab_label(0, c.mode), c.first) << c.mode;
    const char* const others[] = {"Systems", "Crops", "Diagnose", "Data"};
    // Tab 0 is checked above, so tab 1 reads others[0]. The four entries suffice only while
    // kTabCount is at most 5.
    for (int tab = 1; tab < kTabCount; ++tab) EXPECT_STREQ(ConfigScreen::tab_label(tab, c.mode), others[tab - 1]);
  }
}

TEST_F(ConfigScreenTest, TheTabBarIsDrawnWithTheActiveTabSelected) {
  struct Case {
    int active;
    int selected;  // the tab drawn selected, -1 none
  };
  // The bar draws no tab for 5 and 6, and both show tab 0 as selected; -1 selects none.
  const Case cases[] = {{0, 0}, {3, 3}, {4, 4}, {5, 0}, {6, 0}, {-1, -1}};
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.active);
    screen.set_tab_bar(1, c.active);
    ImageSurface surface;
    screen.draw(surface.cr());
    for (int i = 0; i < kTabCount; ++i) {
      EXPECT_TRUE(near(surface.at(tab_x(i), kBelowLabels), i == c.selected ? kSelectedTabPixel : kTabPixel)) << i;
      EXPECT_EQ(surface.at(2 + 89 * i, kBelowLabels), (Pixel{0, 0, 0})) << i;  // the outline
    }
    EXPECT_TRUE(near(surface.at(500, kBelowLabels), kTabPixel));  // the filler
    EXPECT_TRUE(near(surface.at(300, 96), kLinePixel));
    EXPECT_TRUE(near(surface.at(3, 52), Pixel{0, 0, 0}));  // outside the rounded corner
  }
  screen.set_tab_bar(0, 0);
  ImageSurface hidden;
  screen.draw(hidden.cr());
  // The reference value comes from the same surface at (0, 470), so the strip must look like the
  // background there.
  EXPECT_EQ(hidden.count_changed({0, 51, 538, 47}, hidden.raw(0, 470), true), 0);
}

TEST_F(ConfigScreenTest, TheTabsAreLabelledInWhite) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  // With no tab active, all labels are searched on the same unselected background.
  screen.set_tab_bar(1, -1);
  ImageSurface surface;
  screen.draw(surface.cr());
  for (int i = 0; i < kTabCount; ++i) {
    // Starts one pixel right of the outline at 2 + 89 * i and ends before the next one: tab 0
    // covers columns 3 to 89, and the next outline is at 91.
    const Rect label{3 + 89 * i, 51, 87, 45};
    int white = 0;
    for (int y = label.y; y < label.y + label.h; ++y) {
      for (int x = label.x; x < label.x + label.w; ++x) white += surface.at(x, y) == Pixel{255, 255, 255} ? 1 : 0;
    }
    // Only pure white counts, not blended glyph edges, so the threshold is a low one that does not
    // depend on exact letter shapes.
    EXPECT_GT(white, 20) << i;
  }
}

TEST_F(ConfigScreenTest, DrawingTheTabBarRecordsTheTabsHitRectangles) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  screen.set_tab_bar(1, 0);
  ImageSurface surface;
  screen.draw(surface.cr());
  GtkWidget* drawing_area = nullptr;
  get_screen_widgets(nullptr, &drawing_area);
  GtkAllocation origin{};
  gtk_widget_get_allocation(drawing_area, &origin);
  for (int i = 0; i < kTabCount; ++i) {
    // Drawing uses surface coordinates, but the stored rectangles also carry the drawing area's
    // origin, as touches are tested against them.
    EXPECT_EQ(screen.tab_rects()[static_cast<std::size_t>(i)], (Rect{origin.x + 2 + 89 * i, origin.y + 51, 89, 45}));
  }
}

TEST_F(ConfigScreenTest, ATabOpensItsWindowOnceTheScreenMayBeLeft) {
  struct Case {
    uint8_t mode;
    int tab;
    int window;
  };
  // Only tab 0 depends on the mode here: it opens 11 in modes 0 and 2, and 59 in mode 4.
  const Case cases[] = {{0, 0, 11}, {0, 1, 63}, {0, 2, 32}, {0, 3, 88}, {0, 4, 64},
                        {2, 0, 11}, {4, 0, 59}, {4, 1, 63}, {4, 4, 64}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << " tab " << c.tab);
    set_system_mode(c.mode);
    for (int answer : {0, 1}) {
      // Window 5 is the starting point: a refused leave must stay on it, and a granted one must
      // put it last in the history.
      show_window(5, 0, 0, 1, -1);
      RecordingConfigScreen screen;
      show(screen, 0, 0);
      screen.set_tab_bar(1, 0);
      ImageSurface surface;
      // The hit rectangles are recorded while drawing, so this has to come before tab_rects() is
      // read.
      screen.draw(surface.cr());
      screen.take_calls();
      const Rect& tab = screen.tab_rects()[static_cast<std::size_t>(c.tab)];
      // The extra 1 makes up for the pixel the frame's handler takes off y.
      tap(tab.x + tab.w / 2.0, tab.y + 10 + 1);
      EXPECT_EQ(screen.take_calls(), (Calls{"confirm leave"}));
      // The touch alone switches nothing; the request waits in held_leave until it is called with
      // an answer.
      EXPECT_EQ(current_screen(), &screen);
      ASSERT_TRUE(screen.held_leave);
      // A wizard that lets every switch pass sees the window asked for.
      RecordingWizard wizard;
      wizard.matches = true;
      set_current_wizard(&wizard);
      screen.held_leave(answer);
      // The wizard is a local of this pass, so the global pointer is cleared before it goes out of
      // scope.
      set_current_wizard(nullptr);
      EXPECT_EQ(get_current_window(), answer == 1 ? c.window : 5);
      using Requests = std::vector<std::vector<int>>;
      EXPECT_EQ(wizard.matched, (answer == 1 ? Requests{{c.window, -1, -1}} : Requests{}));
      if (answer == 1) {
        EXPECT_EQ(box_int("param1"), -1);
        EXPECT_EQ(box_int("param2"), -1);
        ASSERT_FALSE(window_history().empty());
        EXPECT_EQ(window_history().back().window, 5);
      }
    }
  }
}

TEST_F(ConfigScreenTest, TabHitRectanglesIncludeTheirEdges) {
  struct Case {
    double x;
    double y;
    int tab;  // -1: the touch goes on to the buttons and the screen
  };
  // Tab 0 spans x 2 to 91 and y 51 to 96, tab 4 x 358 to 447, edges included. So 447 still hits
  // and 448 misses, as do points half a pixel outside.
  const Case cases[] = {{2, 51, 0},    {91, 70, 0},   {92, 70, 1},    {447, 96, 4},
                        {448, 70, -1}, {1.5, 70, -1}, {50, 96.5, -1}, {50, 50.5, -1}};
  RecordingConfigScreen screen;
  screen.choice_next = -1;
  show(screen, 0, 0);
  screen.set_tab_bar(1, 0);
  ImageSurface surface;
  screen.draw(surface.cr());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    screen.take_calls();
    // The event goes straight to release(), so y needs no extra pixel as it does with tap().
    GdkEventButton event = button_event(GDK_BUTTON_RELEASE, c.x, c.y);
    screen.release(event_box(), &event);
    if (c.tab >= 0) {
      EXPECT_EQ(screen.take_calls(), (Calls{"confirm leave"}));
    } else {
      EXPECT_EQ(screen.take_calls(), (Calls{"choice 0 -1 - -1", "label"}));
    }
  }
  // Without the bar the tabs take nothing.
  screen.set_tab_bar(0, 0);
  screen.take_calls();
  GdkEventButton event = button_event(GDK_BUTTON_RELEASE, 40, 70);
  screen.release(event_box(), &event);
  EXPECT_EQ(screen.take_calls(), (Calls{"choice 0 -1 - -1", "label"}));
}

TEST_F(ConfigScreenTest, OpenTabReachesTheHiddenTabsAndIgnoresOthers) {
  struct Case {
    int tab;
    int window;  // 5: no switch
  };
  // Tabs 5 and 6 are not in the bar, yet open_tab() switches to their windows at once, with no
  // leave question to answer first.
  const Case cases[] = {{5, 59}, {6, 11}, {7, 5}, {-1, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    // Shown again for each case, so that a window still at 5 proves that the tab number was
    // ignored.
    show_window(5, 0, 0, 1, -1);
    RecordingConfigScreen screen;
    show(screen, 0, 0);
    screen.open_tab(c.tab);
    EXPECT_EQ(get_current_window(), c.window);
  }
}

TEST_F(ConfigScreenTest, EditingHidesTheTabBar) {
  RecordingConfigScreen screen;
  show(screen, 0, 0);
  // Tab 0 is made active first, so a bar still drawn in the editor would show the selected colour
  // at the probed point.
  screen.set_tab_bar(1, 0);
  screen.select_item(2, -1, 0);
  ImageSurface surface;
  screen.draw(surface.cr());
  EXPECT_FALSE(near(surface.at(tab_x(0), kBelowLabels), kSelectedTabPixel));
}

}  // namespace
}  // namespace Gui::test
