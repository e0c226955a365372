// The test stand's 14-run summary report drawn into a PDF surface (finished
// into a stream that keeps no bytes) beside the same page drawn into a
// 612 x 792 image surface; and one page of the test log screen (window 12)
// over a log of 10,000 runs drawn at run 9,990 beside the page at its first
// run. The screen is shown on a real drawing area (a private Xvfb is
// started when DISPLAY is unset).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/test_stand/config_calvex_ultra_test_log_screen.h"
#include "gui/test_stand_report/cx_ultra_print.h"
#include "packets/gui_live_records.h"
#include "packets/gui_packets.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Two pairs of drawing benchmarks, each on made-up runs that are set up before timing starts.
// SummaryReport fills a print object once, and the same draw call then goes to a new PDF or image
// surface in each iteration, so creating and closing the surface is timed too. LogPage owns the
// window, the global GUI data and the log screen; its rows go in through the GUI packet handler,
// and the screen is then drawn repeatedly into one image surface. GUI data must exist before rows
// are applied or the screen is shown.
constexpr int kReportRuns = 14;
constexpr int kReportUnitsPerInch = 72;
// At 72 units per inch this is a page of 8.5 x 11 inches, and the image surface gets one pixel per
// unit.
constexpr double kReportWidthPoints = 612.0;
constexpr double kReportHeightPoints = 792.0;
constexpr int kLogRuns = 10'000;

// The number makes the runs differ: run 14 gets row 15 and population 33014. Fields not set here
// stay zero, and snprintf cuts a text that would overrun its array.
CalvexUltraTestRecord report_run(uint32_t number) {
  CalvexUltraTestRecord run{};
  run.test_number = number;
  std::snprintf(run.customer_name.data(), run.customer_name.size(), "J. Smith & Sons %u", number);
  std::snprintf(run.planter_name.data(), run.planter_name.size(), "North 24");
  std::snprintf(run.row.data(), run.row.size(), "%u", number % 54 + 1);
  std::snprintf(run.crop_name.data(), run.crop_name.size(), "Corn");
  std::snprintf(run.seed_name.data(), run.seed_name.size(), "P1197AM");
  run.meter_type = 1;
  run.cells_per_revolution = 30;
  run.seeds_per_test = 1000;
  run.population = 33000.0 + number;
  run.population_set_point = 34000.0;
  run.singulation = 98.7F;
  run.seed_count = 1000;
  run.ground_speed = 5.0F;
  run.seed_release_index_0 = 12.5F;
  run.seed_release_index_1 = -1.0F;
  return run;
}

// The report of 14 runs in the summary format, its logo loaded from the runtime folder.
struct SummaryReport {
  SummaryReport() {
    veltrin::config::CalvexUltraSettings settings;
    settings.print_format = 1;
    std::snprintf(settings.header_information[0].data(), settings.header_information[0].size(), "Veltrin Seed");
    print.update_config(settings);
    for (int i = 1; i <= kReportRuns; ++i) print.add_test(report_run(static_cast<uint32_t>(i)));
    const std::filesystem::path here = std::filesystem::current_path();
    // Relative paths resolve against the working folder, so the first draw happens inside the
    // runtime folder and the old folder is restored afterwards. This also keeps that first draw
    // out of the timed loops.
    std::filesystem::current_path(ORV_RUNTIME_FOLDER);
    draw_image();
    std::filesystem::current_path(here);
  }
  void draw_image() {
    // A new surface per call means that no drawing carries over from the previous one.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 612, 792);
    cairo_t* cr = cairo_create(surface);
    print.draw(cr, kReportUnitsPerInch);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
  }

  CXUltraPrint print;
};

// Reporting success makes cairo go on producing the whole document, so the PDF work is measured
// without file output.
cairo_status_t discard_pdf_bytes(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

void BM_TestStandSummaryReportPdfSurface(benchmark::State& state) {
  SummaryReport report;
  if (report.print.test_count() != kReportRuns) state.SkipWithError("the report does not list 14 runs");
  for (auto _ : state) {
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(discard_pdf_bytes, nullptr, kReportWidthPoints, kReportHeightPoints);
    cairo_t* cr = cairo_create(surface);
    report.print.draw(cr, kReportUnitsPerInch);
    cairo_show_page(cr);
    cairo_destroy(cr);
    // Finishing writes out the rest of the document, so the status is read only after it; the
    // surface must still exist then and is destroyed last.
    cairo_surface_finish(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) state.SkipWithError("the PDF failed");
    cairo_surface_destroy(surface);
  }
}
BENCHMARK(BM_TestStandSummaryReportPdfSurface)->Unit(benchmark::kMillisecond);

void BM_TestStandSummaryReportImageSurface(benchmark::State& state) {
  SummaryReport report;
  for (auto _ : state) {
    report.draw_image();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TestStandSummaryReportImageSurface)->Unit(benchmark::kMillisecond);

// The packet is a 4-byte type followed directly by the summary. It is handed straight to the
// handler instead of being posted, so the row is applied before this returns. Copying with memcpy
// avoids relying on the alignment of the summary at offset 4.
void apply_log_row(const CalvexUltraTestSummary& summary) {
  const int32_t type = GUI_DATA_IN_CXULTRA_LOG_ROW;
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof summary));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &summary, sizeof summary);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// Window 12 over a log of runs 1 to 10,000, its table open.
struct LogPage {
  LogPage() {
    // Without a display toplevel stays null and no GUI data is created; the destructor and
    // draw_log_page_at both test for that.
    if (!init_test_display()) return;
    toplevel = gtk_window_new(GTK_WINDOW_POPUP);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 640, 480);
    gtk_container_add(GTK_CONTAINER(toplevel), area);
    Gui::create_gui_data();
    post_bench_planter_config(std::make_shared<veltrin::config::PlanterConfig>());
    for (int32_t number = 1; number <= kLogRuns; ++number) {
      CalvexUltraTestSummary summary{};
      summary.test_number = number;
      // Runs end 600 apart; run 10,000 gives 1,606,000,000, which still fits in 32 bits.
      summary.test_end_time = 1'600'000'000 + number * 600;
      std::snprintf(summary.customer_name.data(), summary.customer_name.size(), "Customer %d", number % 97);
      summary.singulation = 97.5F + static_cast<float>(number % 25) / 10.0F;
      summary.skips_count = number % 7;
      summary.doubles_count = number % 5;
      summary.seed_release_index = 11.0F + static_cast<float>(number % 9);
      apply_log_row(summary);
    }
    screen.show_screen(Gui::gui_data(), area);
    screen.update(Gui::gui_data(), 1);
  }
  ~LogPage() {
    if (toplevel == nullptr) return;
    Gui::destroy_gui_data();
    // The drawing area sits in the window and is destroyed with it.
    gtk_widget_destroy(toplevel);
  }
  // A copy would destroy the same window and GUI data a second time.
  LogPage(const LogPage&) = delete;
  LogPage& operator=(const LogPage&) = delete;

  GtkWidget* toplevel = nullptr;
  GtkWidget* area = nullptr;
  // Constructed before the constructor body runs, so before the display and GUI data exist, and
  // destroyed after the destructor body has removed them.
  Gui::ConfigCalvexUltraTestLogScreen screen{12};
};

void draw_log_page_at(benchmark::State& state, int run) {
  LogPage page;
  // The null test has to come first, because GUI data was not created when there is no display.
  if (page.toplevel == nullptr || Gui::gui_data()->test_log_rows().size() != kLogRuns) {
    state.SkipWithError("no display or no log");
    return;
  }
  page.screen.go_to_run(run);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  // One draw before the loop keeps first-time work out of the measurement.
  page.screen.draw(cr);
  for (auto _ : state) {
    page.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

void BM_TestLogPageAtRun9990(benchmark::State& state) { draw_log_page_at(state, 9'990); }
BENCHMARK(BM_TestLogPageAtRun9990)->Unit(benchmark::kMillisecond);

void BM_TestLogPageAtFirstRun(benchmark::State& state) { draw_log_page_at(state, 0); }
BENCHMARK(BM_TestLogPageAtFirstRun)->Unit(benchmark::kMillisecond);

}  // namespace
