// The report's print preview (window 13): the page drawn small at its
// place, drawn again only for a changed report, the last run or all runs
// dropped, and Enter printing into the USB folder.
#include "gui/test_stand/calvex_ultra_print_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gui/config_screen/settings_screen_fixture.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/test_stand_report/cx_ultra_print.h"
#include "options/options.h"
#include "support/temp_dir.h"
#include "support/text_field.h"

namespace Gui::test {
namespace {

// Queues made-up test runs in the GUI data's print list, opens the screen over window 1 and checks
// what it draws, clears and prints. The fixture empties that list before and after a test, since a
// leftover run would change the counts and file names. The first test follows one preview surface
// through draw, update and clear; the second follows two Enter presses to the PDF names in the
// folder.
constexpr int kCxPrintWindow = 13;

CalvexUltraTestRecord print_run(uint32_t number) {
  CalvexUltraTestRecord record{};
  record.test_number = number;
  copy_text_field(record.customer_name, "Ann");
  record.population = 33000.0;
  return record;
}

class CalvexUltraPrintScreenTest : public SettingsScreenTest {
 protected:
  void SetUp() override {
    SettingsScreenTest::SetUp();
    opt::document_viewer = g_strdup("true");
    gui_data()->test_print().clear_tests();
  }
  void TearDown() override {
    gui_data()->test_print().clear_tests();
    SettingsScreenTest::TearDown();
  }
  CalvexUltraPrintScreen& open() {
    show_window(1, 0, 0, 1, -1);
    return shown<CalvexUltraPrintScreen>(kCxPrintWindow, 0, 0);
  }
  // Samples each second pixel in both directions and counts it once if one colour channel is below
  // 200, so white paper and very light edges add nothing.
  int non_white_in_preview() {
    int count = 0;
    for (int y = kCxPreviewRect.y; y < kCxPreviewRect.y + kCxPreviewRect.h; y += 2) {
      for (int x = kCxPreviewRect.x; x < kCxPreviewRect.x + kCxPreviewRect.w; x += 2) {
        const Pixel p = at(x, y);
        if (p.red < 200 || p.green < 200 || p.blue < 200) ++count;
      }
    }
    return count;
  }
};

TEST_F(CalvexUltraPrintScreenTest, ThePreviewIsDrawnAtItsPlaceAndAgainOnlyForAChangedReport) {
  gui_data()->test_print().add_test(print_run(3));
  gui_data()->test_print().add_test(print_run(5));
  CalvexUltraPrintScreen& screen = open();
  EXPECT_EQ(std::string(screen.title_box().text()), "Calvex Ultra Print Preview");
  screen.draw(surface_.cr());
  EXPECT_TRUE(near(at(kCxPreviewRect.x + 5, kCxPreviewRect.y + 5), {255, 255, 255}));
  EXPECT_GT(non_white_in_preview(), 50);
  // The surface is fetched after the draw, and its pointer is kept to tell a reused preview from a
  // new one.
  cairo_surface_t* first = screen.preview();
  ASSERT_NE(first, nullptr);
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.preview(), first) << "an unchanged report keeps its preview";

  tap_up();  // "Clear\nLast\nTest"
  ASSERT_EQ(gui_data()->test_print().test_count(), 1);
  EXPECT_EQ(uint32_t{gui_data()->test_print().entries()[0].test_number}, 3u);
  screen.update(gui_data(), 0);
  EXPECT_EQ(screen.preview(), nullptr);
  tap_down();  // "Clear\nAll"
  EXPECT_EQ(gui_data()->test_print().test_count(), 0);
  // Dropping the last run from an empty list must leave the count at 0.
  tap_up();
  EXPECT_EQ(gui_data()->test_print().test_count(), 0);
}

TEST_F(CalvexUltraPrintScreenTest, EnterPrintsIntoTheUsbFolderAndASecondPrintTakesTheNextName) {
  gui_data()->test_print().add_test(print_run(5));
  open();
  tap_enter();
  // The same run is printed twice: number 5 is padded to 0005, and the second file gains _01
  // instead of replacing the first.
  tap_enter();
  EXPECT_EQ(folder_tree("usb"), (std::vector<std::string>{"Ann_Run0005_.pdf", "Ann_Run0005__01.pdf"}));
}

}  // namespace
}  // namespace Gui::test
