// The screenshot tour's pictures: one 640 x 480 file per page, paging a
// scrollable screen until it has no further page (dropping the old files
// of pages it no longer has) and any other by a Down release; the saver
// writes whole files only and always reports back; and a whole tour over
// the real entries pictures the screens that are built.
#include "gui/screen_set/screenshot_tour.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_fixture.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_base/scrollable_screen.h"
#include "gui/screen_set/screenshot_entry.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "support/temp_dir.h"
#include "support/test_display.h"

namespace {

// Drives single screenshot entries over two small fake screens, then a whole tour over the real
// ones, and reads the PNG files back to check them. Each fake page paints its own shade, so a
// picture proves which page was on show when it was taken. The fixture replaces the saver's
// starter with one that runs the saver at once in the calling thread, so files and reports can be
// checked without waiting. Relative file names land in a temporary working directory.
constexpr double kPageShades[] = {0.1, 0.5, 0.9};

// A screen of `pages` pages that fills the drawing with its page's shade.
class PagedTestScreen : public Gui::BaseScreen, public Gui::ScrollableScreen {
 public:
  explicit PagedTestScreen(int pages) : BaseScreen(99), pages_(pages) {}
  void show_screen(Gui::GuiData, GtkWidget* widget) override { attach(widget); }
  void update(Gui::GuiData, int) override {}
  void draw(cairo_t* cr) override {
    const double shade = kPageShades[page_ % 3];
    cairo_set_source_rgb(cr, shade, shade, shade);
    cairo_rectangle(cr, 100, 100, 50, 50);
    cairo_fill(cr);
  }
  void press(GtkWidget*, GdkEventButton*) override {}
  void release(GtkWidget*, GdkEventButton*) override {}
  bool can_scroll_up() const override { return page_ > 0; }
  // With 3 pages, page_ 0 and 1 can go down and 2 cannot, so paging stops on the last page without
  // wrapping.
  bool can_scroll_down() const override { return page_ + 1 < pages_; }
  void scroll_up() override { --page_; }
  void scroll_down() override { ++page_; }

 private:
  int pages_;
  int page_ = 0;
};

// A screen that counts its Down releases.
class DownCountingScreen : public Gui::BaseScreen {
 public:
  // The counter belongs to the test, because the entry owns the screen it builds and the count is
  // read after the pictures are done.
  explicit DownCountingScreen(int* downs) : BaseScreen(98), downs_(downs) {}
  void show_screen(Gui::GuiData, GtkWidget* widget) override { attach(widget); }
  void update(Gui::GuiData, int) override {}
  void draw(cairo_t*) override {}
  void press(GtkWidget*, GdkEventButton*) override {}
  void release(GtkWidget*, GdkEventButton*) override {}
  void down_release(GtkWidget*, GdkEventButton*) override { ++*downs_; }

 private:
  int* downs_;
};

// The defaults match no real picture: sizes of 0, an invalid format and -1, which no colour byte
// can be. A file that failed to load therefore fails the comparisons.
struct Picture {
  int width = 0;
  int height = 0;
  cairo_format_t format = CAIRO_FORMAT_INVALID;
  int grey_at_page_box = -1;  // red byte at (120, 120)
  int corner_red = -1;        // red byte at (0, 0): the tour's background
};

// Cairo reports a failed load through the status of the surface it returns, not through a null
// pointer. The surface is thus destroyed on both paths, and a failure returns the defaults.
Picture read_picture(const std::string& path) {
  cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
  Picture picture;
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    // Cairo asks for a flush before the pixel bytes are read directly.
    cairo_surface_flush(image);
    picture.width = cairo_image_surface_get_width(image);
    picture.height = cairo_image_surface_get_height(image);
    picture.format = cairo_image_surface_get_format(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    // A pixel takes 4 bytes, stored on a little-endian machine as blue, green, red, unused, hence
    // the + 2. With a stride of 2560 the red byte at (120, 120) is at 120 * 2560 + 120 * 4 + 2 =
    // 307682.
    const auto red_at = [&](int x, int y) { return static_cast<int>(data[y * stride + x * 4 + 2]); };
    picture.grey_at_page_box = red_at(120, 120);
    picture.corner_red = red_at(0, 0);
  }
  cairo_surface_destroy(image);
  return picture;
}

class ScreenshotTourTest : public GuiDataTest {
 protected:
  void SetUp() override {
    GuiDataTest::SetUp();
    // The skip returns from SetUp, so without a display the starter below is not replaced and the
    // test body does not run.
    if (!init_test_display()) GTEST_SKIP() << "no display";
    Gui::set_screenshot_saver_starter([](std::unique_ptr<Gui::ScreenshotSaver> saver) { saver->run(); });
  }
  // Pictures one entry to its end, as the tour's steps do.
  static void picture_all(Gui::ScreenshotEntry& entry) {
    while (!entry.finished()) entry.take_screenshot(Gui::gui_data());
  }
  static int saved_reports() {
    int reports = 0;
    for (int32_t type : take_gui_types()) reports += type == GUI_DATA_IN_SCREENSHOT_SAVED ? 1 : 0;
    return reports;
  }

  TempDir folder_;
  ScopedWorkingDir inside_{folder_.path()};
};

TEST_F(ScreenshotTourTest, AScrollableScreenIsPicturedPageByPageAndItsOldExtraPicturesGo) {
  // Stands for the files of an earlier, longer run: pages 4 to 15, none of which the three-page
  // screen will write.
  for (int n = 4; n <= 15; ++n) write_file_text("paged-" + std::to_string(n) + ".png", "old");
  Gui::ScreenshotEntry entry([] { return std::make_unique<PagedTestScreen>(3); }, "paged-%s.png");
  entry.set_shot_count(15);
  picture_all(entry);
  // The count reaches the full 15 after only three saved pictures, because running out of pages
  // finishes the entry. picture_all relies on this to end its loop.
  EXPECT_EQ(entry.shots_taken(), 15);
  EXPECT_EQ(saved_reports(), 3) << "one picture per page";
  const char* names[] = {"paged-1st.png", "paged-2.png", "paged-3.png"};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(names[page]);
    const Picture picture = read_picture(names[page]);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_EQ(picture.format, CAIRO_FORMAT_RGB24);
    // The point (120, 120) lies inside the box drawn from 100 to 150. The shades come to 25.5,
    // 127.5 and 229.5, which a whole byte cannot hold, hence the tolerance of 1.
    EXPECT_NEAR(picture.grey_at_page_box, kPageShades[page] * 255, 1.0);
    EXPECT_EQ(picture.corner_red, 246);
  }
  for (int n = 4; n <= 15; ++n) EXPECT_FALSE(std::filesystem::exists("paged-" + std::to_string(n) + ".png")) << n;
  EXPECT_FALSE(std::filesystem::exists("paged-1st.png.tmp"));
}

TEST_F(ScreenshotTourTest, AnyOtherScreenGetsADownReleaseBetweenItsPictures) {
  int downs = 0;
  Gui::ScreenshotEntry entry([&downs] { return std::make_unique<DownCountingScreen>(&downs); }, "plain-%s.png");
  entry.set_shot_count(2);
  picture_all(entry);
  // Two pictures have one gap between them, so a release before the first or after the last would
  // make this count wrong.
  EXPECT_EQ(downs, 1);
  EXPECT_TRUE(std::filesystem::exists("plain-1st.png"));
  EXPECT_TRUE(std::filesystem::exists("plain-2.png"));
  EXPECT_EQ(saved_reports(), 2);
}

// The folder does not exist and must not be created. The entry still finishes and its report still
// arrives, so a failed write cannot hold up whoever waits for the report.
TEST_F(ScreenshotTourTest, APictureThatCannotBeWrittenIsLoggedAndStillReported) {
  take_log_lines();
  Gui::ScreenshotEntry entry([] { return std::make_unique<PagedTestScreen>(1); }, "missing/folder/shot.png");
  picture_all(entry);
  EXPECT_EQ(saved_reports(), 1);
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("Screenshot not saved to missing/folder/shot.png: ")) << lines[0];
  EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(ScreenshotTourTest, ATourPicturesTheBuiltScreensAndLeavesNothingBehind) {
  ScopedOption enabled(opt::disable_screenshots, 0);
  start_clock();
  // Taken before the tour is scheduled, as the baseline for the check that its screens leave no
  // subscription behind.
  const std::size_t subscribers = model().subscribers().size();
  Gui::schedule_screenshots(0);
  // Waits for the tour to show as pending or to have entries. Without this, the next loop could
  // see neither and end before anything had started.
  for (int tick = 0; tick < 40 && !Gui::screenshots_pending() && Gui::screenshot_entries().empty(); ++tick) {
    tick_after(167'000);
  }
  // Runs until nothing is pending and the list is empty again. The limit of 400 ticks turns a tour
  // that never ends into a failed check instead of a hang.
  for (int tick = 0; tick < 400 && (Gui::screenshots_pending() || !Gui::screenshot_entries().empty()); ++tick) {
    tick_after(167'000);
  }
  EXPECT_TRUE(Gui::screenshot_entries().empty());
  const std::vector<std::string> lines = take_log_line_texts();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "Starting screenshots");
  EXPECT_EQ(lines.back(), "Screenshots complete");
  for (const char* name : {"log/screenshots/setup/planter-setup.png", "log/screenshots/setup/calibration.png",
                           "log/screenshots/setup/motor-setup.png", "log/screenshots/diagnose/lintrel-diagnostics-1st.png",
                           "log/screenshots/diagnose/lintrel-diagnostics-2.png"}) {
    SCOPED_TRACE(name);
    const Picture picture = read_picture(name);
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
  }
  EXPECT_EQ(model().subscribers().size(), subscribers) << "the tour's screens are gone with their subscriptions";
}

}  // namespace
