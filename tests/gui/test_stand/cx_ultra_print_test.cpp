// The test stand's report: the list of runs in the order added, its file
// name, the two page formats drawn into images, and the PDF written into a
// folder without overwriting and removed when its write fails.
#include "gui/test_stand_report/cx_ultra_print.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "gui/test_stand/cx_ultra_pdf.h"
#include "gui/test_stand_report/cx_ultra_report_pages.h"
#include "gui/test_stand_report/cx_ultra_text.h"
#include "gui/widgets/widget_test_support.h"
#include "options/options.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "support/temp_dir.h"
#include "support/text_field.h"
#include "thread_comm/thread_inboxes.h"

namespace Gui::test {
namespace {

// The tests build a print list from small run records and check its order, its limit per page, and
// the stamp and packet that mark each real change. Free functions that make the file name and the
// figures are checked by tables of cases. The page is drawn at 72 dots per inch into an image and
// judged by counting dark pixels in chosen places. The PDF tests add one run, write into a
// temporary folder and check the name, the content and what remains after a failure.
CalvexUltraTestRecord cx_run(uint32_t number, const char* customer = "", const char* row = "") {
  CalvexUltraTestRecord record{};
  record.test_number = number;
  copy_text_field(record.customer_name, customer);
  copy_text_field(record.row, row);
  record.population = 33000.0;
  return record;
}

// The GUI packets posted since the last call that tell of a changed report.
int take_print_changes() {
  int changes = 0;
  // Packets of other types are taken out and released as well, so each call starts the count
  // afresh.
  while (void* packet = ThreadComm::gui_in_pop()) {
    if (*static_cast<const int32_t*>(packet) == GUI_DATA_IN_CXULTRA_PRINT_CHANGED) ++changes;
    release_gui_packet(packet);
  }
  return changes;
}

class CxUltraPrintTest : public ::testing::Test {
 protected:
  void SetUp() override { take_print_changes(); }
  void TearDown() override {
    take_print_changes();
    // Options are global, so a value set by a derived fixture, such as the document viewer, would
    // carry over into later tests.
    reset_options_to_defaults();
  }
  CXUltraPrint print_;
};

TEST_F(CxUltraPrintTest, RunsKeepTheirOrderAndEveryChangeIsStampedAndPosted) {
  EXPECT_EQ(print_.add_test(cx_run(9)), 1);
  EXPECT_EQ(print_.add_test(cx_run(3)), 1);
  // The return value is the number of runs added, so a second run 9 gives 0, and the count of two
  // packets below shows that it posted nothing.
  EXPECT_EQ(print_.add_test(cx_run(9)), 0) << "a listed test number";
  ASSERT_EQ(print_.test_count(), 2);
  EXPECT_EQ(uint32_t{print_.entries()[0].test_number}, 9u);
  EXPECT_EQ(uint32_t{print_.entries()[1].test_number}, 3u);
  EXPECT_EQ(take_print_changes(), 2);

  const TimePair before = print_.change_stamp();
  print_.update_test(cx_run(3));  // the same record
  print_.update_test(cx_run(5));  // not listed
  // Position 2 is just past the two listed runs. Like the other three calls here it changes
  // nothing, so neither the stamp nor the inbox may move.
  print_.remove_test(2);
  print_.delete_test(7);
  EXPECT_EQ(take_print_changes(), 0);
  EXPECT_EQ(print_.change_stamp().seconds, before.seconds);
  EXPECT_EQ(print_.change_stamp().microseconds, before.microseconds);

  CalvexUltraTestRecord changed = cx_run(3);
  changed.memo[0] = 'm';
  print_.update_test(changed);
  EXPECT_EQ(char{print_.entries()[1].memo[0]}, 'm');
  EXPECT_EQ(uint32_t{print_.entries()[0].test_number}, 9u) << "an update is no insertion";
  print_.remove_test(1);
  EXPECT_EQ(print_.test_count(), 1);
  EXPECT_EQ(print_.clear_tests(), 1);
  EXPECT_EQ(print_.clear_tests(), 0);
  // The three are the update, the removal and the first clear; clearing an empty list posts
  // nothing.
  EXPECT_EQ(take_print_changes(), 3);
}

TEST_F(CxUltraPrintTest, ALowerPageLimitDropsTheLastRunsAndTells) {
  veltrin::config::CalvexUltraSettings summary;
  summary.print_format = 1;
  print_.update_config(summary);
  EXPECT_EQ(print_.tests_per_page(), 14);
  // Five runs fit the summary format's limit of 14 but not the default format's 4, so going back
  // to the default drops run 5 and posts a single change.
  for (uint32_t n = 1; n <= 5; ++n) print_.add_test(cx_run(n));
  take_print_changes();
  print_.update_config(veltrin::config::CalvexUltraSettings{});
  EXPECT_EQ(print_.tests_per_page(), 4);
  ASSERT_EQ(print_.test_count(), 4);
  EXPECT_EQ(uint32_t{print_.entries()[3].test_number}, 4u);
  EXPECT_EQ(take_print_changes(), 1);
  print_.update_config(veltrin::config::CalvexUltraSettings{});
  EXPECT_EQ(take_print_changes(), 0);
}

TEST(CxUltraReportName, CustomerRowAndRunOrTheDateOfAnEmptyList) {
  std::tm day{};
  // std::tm counts years from 1900 and months from 0, so 117, 2 and 16 give 20170316.
  day.tm_year = 117;
  day.tm_mon = 2;
  day.tm_mday = 16;
  struct Case {
    std::vector<CalvexUltraTestRecord> runs;
    const char* name;
  };
  // Each character that is not a letter or digit becomes an underscore, so no path separator gets
  // into the name: "a/../b" turns into "a____b". A customer made only of symbols is left out,
  // while such a row is kept. Run numbers are padded to four digits and longer ones stay whole.
  const Case cases[] = {
      {{cx_run(12, "J. Smith & Sons", "4")}, "J__Smith___Sons_Row4_Run0012_"},
      {{cx_run(105)}, "Run0105_"},
      {{cx_run(7, "***", "3")}, "Row3_Run0007_"},
      {{cx_run(7, "a/../b", "../")}, "a____b_Row____Run0007_"},
      {{cx_run(123456, "Ann")}, "Ann_Run123456_"},
      {{}, "CalvexUltra_20170316"},
  };
  for (const Case& c : cases) EXPECT_EQ(cx_ultra_report_name(c.runs, day), c.name);
}

TEST(CxUltraReportFigures, NumberRulesOfThePages) {
  EXPECT_EQ(cx_percentage_text(99.96), "100");
  EXPECT_EQ(cx_percentage_text(-5.0), "-5.0");
  EXPECT_EQ(cx_spacing_text(-1.0), "--");
  EXPECT_EQ(cx_population_text(150000.0, false), "150");
  EXPECT_EQ(cx_population_text(33333.0, false), "33.3");
  // 33,333 per acre times 2.47105 is about 82,367 per hectare, shown in thousands as 82.4.
  EXPECT_EQ(cx_population_text(33333.0, true), "82.4");
  // 0.09375 inch at 72 dots per inch is 6.75, which is rounded to 7 and not cut to 6.
  EXPECT_EQ(cx_page_length(0.09375, 72), 7);
}

// The darkest pixel's count in a rectangle of the image.
int dark_pixels(const cairo_surface_t* surface, const Rect& r) {
  // The cairo calls take a non-const surface, though nothing here changes the image.
  auto* image = const_cast<cairo_surface_t*>(surface);
  // Cairo requires a flush before the pixels are read directly, or pending drawing could be absent
  // from them.
  cairo_surface_flush(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  int count = 0;
  for (int y = r.y; y < r.y + r.h; ++y) {
    for (int x = r.x; x < r.x + r.w; ++x) {
      uint32_t v = 0;
      std::memcpy(&v, data + y * stride + x * 4, 4);
      // Tests the green byte alone, which is enough for black on white. An unpainted transparent
      // pixel is zero and counts as dark, so a check for no dark pixels also proves that the white
      // page was painted.
      if (((v >> 8) & 0xFF) < 128) ++count;
    }
  }
  return count;
}

void draw_page(CXUltraPrint& print, cairo_surface_t* page) {
  cairo_t* cr = cairo_create(page);
  // At 72 dots per inch one point is one pixel, so the 612 by 792 image is a whole letter page and
  // the rectangles below are in points.
  print.draw(cr, 72);
  cairo_destroy(cr);
}

TEST_F(CxUltraPrintTest, TheFullPageDrawsAPanelPerRunAndTheSummaryABlockPerRun) {
  // The working directory becomes the parent of the runtime images, because drawing must find the
  // logo that is checked below.
  ScopedWorkingDir runtime(std::string(ORV_RUNTIME_IMAGES) + "/..");
  cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 612, 792);
  print_.add_test(cx_run(1, "Ann", "2"));
  draw_page(print_, page);
  // White page; the first panel's information frame at (37, 144); none at the second panel's place.
  EXPECT_EQ(dark_pixels(page, Rect{300, 20, 1, 1}), 0);
  EXPECT_GT(dark_pixels(page, Rect{37, 144, 179, 2}), 100);
  EXPECT_EQ(dark_pixels(page, Rect{37, 297, 179, 2}), 0);
  EXPECT_GT(dark_pixels(page, Rect{40, 45, 100, 60}), 0) << "the logo";

  veltrin::config::CalvexUltraSettings summary;
  summary.print_format = 1;
  print_.update_config(summary);
  print_.add_test(cx_run(2));
  // The same image is used again, so the summary has to paint over the panel before it. Its blocks
  // are 43 pixels apart: 144, 187, and 230 for the third, which must stay empty.
  draw_page(print_, page);
  EXPECT_GT(dark_pixels(page, Rect{39, 144, 200, 9}), 0);
  EXPECT_GT(dark_pixels(page, Rect{39, 187, 200, 9}), 0);
  EXPECT_EQ(dark_pixels(page, Rect{39, 230, 500, 36}), 0) << "no third block";
  cairo_surface_destroy(page);
}

TEST(CxUltraFieldText, AFieldEndsOnACharacterBoundary) {
  struct Case {
    const char* name;
    std::string bytes;  // at most 10, the rest zero
    std::string shown;
  };
  const Case cases[] = {
      {"plain", "852434", "852434"},
      {"whole letters", "M\xC3\xBCller", "M\xC3\xBCller"},
      {"letter cut by the field", "abcdefghi\xC3", "abcdefghi"},
      {"three-byte sign cut", "abcdefgh\xE2\x82", "abcdefgh"},
      {"no zero byte", "0123456789\xC3", "0123456789"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<char, 11> field{};
    // The copy stops at the 11 bytes of the field. The last case fills all of them, so the text
    // has to end at the array's size and cannot rely on a zero byte.
    std::copy_n(c.bytes.begin(), std::min(c.bytes.size(), field.size()), field.begin());
    EXPECT_EQ(cx_fixed_text(field), c.shown);
  }
}

std::string file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Tells only whether the file can be opened for reading, which is enough for files this process
// writes itself.
bool exists(const std::string& path) { return std::ifstream(path).good(); }

class CxUltraPdfTest : public CxUltraPrintTest {
 protected:
  void SetUp() override {
    CxUltraPrintTest::SetUp();
    // The command "true" does nothing and succeeds, so a print opens no viewer during the test.
    opt::document_viewer = g_strdup("true");
    print_.add_test(cx_run(5, "Ann", "4"));
  }
  TempDir folder_;
};

TEST_F(CxUltraPdfTest, APrintIsOneLetterPageAndASecondPrintTakesTheNextName) {
  std::string path;
  ASSERT_EQ(write_cx_ultra_pdf(print_, folder_.path(), &path), CxPdfResult::kWritten);
  EXPECT_EQ(path, folder_.file("Ann_Row4_Run0005_.pdf"));
  const std::string pdf = file_bytes(path);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);
  ASSERT_EQ(write_cx_ultra_pdf(print_, folder_.path(), &path), CxPdfResult::kWritten);
  // The base name already ends in an underscore, so the copy number "_01" makes two in a row.
  EXPECT_EQ(path, folder_.file("Ann_Row4_Run0005__01.pdf"));
  // The text check runs only where pdftotext is installed; elsewhere the test still covers the
  // names and the page size.
  if (std::system("command -v pdftotext > /dev/null 2>&1") == 0) {
    const std::string text_path = folder_.file("page.txt");
    ASSERT_EQ(std::system(("pdftotext '" + path + "' '" + text_path + "'").c_str()), 0);
    EXPECT_NE(file_bytes(text_path).find("Ann"), std::string::npos);
  }
}

TEST_F(CxUltraPdfTest, WithEveryNameTakenNothingIsOverwritten) {
  write_file_text(folder_.file("Ann_Row4_Run0005_.pdf"), "kept");
  // With the plain name and the copies 01 to 99 all present, 100 files take every name the writer
  // may try.
  for (int copy = 1; copy <= 99; ++copy) {
    char name[64];
    std::snprintf(name, sizeof name, "Ann_Row4_Run0005__%02d.pdf", copy);
    write_file_text(folder_.file(name), "kept");
  }
  std::string path;
  EXPECT_EQ(write_cx_ultra_pdf(print_, folder_.path(), &path), CxPdfResult::kNoFreeName);
  EXPECT_EQ(read_file_text(folder_.file("Ann_Row4_Run0005_.pdf")), "kept");
  EXPECT_EQ(read_file_text(folder_.file("Ann_Row4_Run0005__99.pdf")), "kept");
}

TEST_F(CxUltraPdfTest, APdfThatCannotBeWrittenWholeIsRemoved) {
  // A file size limit stands for a full drive: writes beyond it fail.
  struct sigaction ignore {};
  struct sigaction previous {};
  ignore.sa_handler = SIG_IGN;
  // A write beyond the limit raises SIGXFSZ, which ends the process by default. When the signal is
  // ignored, the write fails with an error the writer can handle.
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the old value can be set again
  // without special rights.
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  std::string path;
  const CxPdfResult result = write_cx_ultra_pdf(print_, folder_.path(), &path);
  // The limit and the signal handler are put back before any check, because the limit covers the
  // whole process and would also cut a log file of the test run.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(result, CxPdfResult::kWriteFailed);
  EXPECT_FALSE(exists(folder_.file("Ann_Row4_Run0005_.pdf")));
}

}  // namespace
}  // namespace Gui::test
