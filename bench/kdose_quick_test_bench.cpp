// The kDose quick test screen while its test runs, drawn into a 640x480
// image surface: a GUI data update that brings a new test record followed
// by the expose (chart, rate profile, status box and sentence), beside the
// expose of the unchanged frame alone. The screen is shown on a real drawing area (a
// private Xvfb is started when DISPLAY is unset).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "config/change_set/config_ref.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/liquid/checks/kdose_quick_test_screen.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"
#include "platform/clock.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Times the quick test screen in two ways on one prepared fixture. QuickTestInProgress opens the
// display, creates the GUI data, posts a planter configuration, shows the screen and then feeds it
// a first record through the same packet path the loop uses. The update benchmark repeats fill,
// apply, update and draw in that order, so every frame shows new data, while the frame benchmark
// repeats the draw alone. The GUI data is global state reached through Gui::gui_data(), so the
// fixture has to live as long as the loop.
constexpr int kQuickBenchRows = 24;
constexpr int kQuickBenchInProgress = 1;

// Lays the packet out as a 4-byte type, a 4-byte zero and then the raw bytes of the record from
// offset 8, and hands it straight to apply_gui_packet on the calling thread.
void apply_quick_record(const KDoseQuickTestRecord& record) {
  const int32_t type = GUI_DATA_IN_KDOSE_QUICK_TEST;
  const uint32_t zero = 0;
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof zero + sizeof record));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &zero, sizeof zero);
  std::memcpy(packet + sizeof type + sizeof zero, &record, sizeof record);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// A running test at its step: nine stages of 6 s, every row responding.
void fill_quick_record(KDoseQuickTestRecord& record, int step) {
  record.state = 1;
  record.switches_ok = 1;
  record.rate_max = 10;
  record.total_duration = record.duration = 54'000'000;
  // The step wraps at 50, so the remaining time runs from 54 s down to 5 s and cannot drop below
  // zero in the unsigned field. Step 13 gives 41 s remaining, a start 13 s ago and stage 2.
  record.remaining = static_cast<uint32_t>(54'000'000 - (step % 50) * 1'000'000);
  record.start_time = static_cast<uint64_t>(get_monotonic_time_us() - (step % 50) * 1'000'000);
  // The largest wrapped step is 49 and 49 / 6 is 8, the last of the nine stages.
  record.stage = static_cast<uint32_t>((step % 50) / 6);
  record.commanded_rate = 4.0f + static_cast<float>(step % 7);
  record.commanded_speed = 5;
  record.rows_targeted = kQuickBenchRows;
  const float rates[kKDoseQuickStageCount] = {0, 0, 4, 4, 10, 10, 2, 2, 0};
  for (int i = 0; i < kKDoseQuickStageCount; ++i) {
    KDoseQuickTestRecord::Stage& stage = record.stage_table[i];
    // A stage begins at the rate the one before ended on: stage 2 ramps from 0 to 4 and stage 3
    // holds 4.
    stage.rate_begin = i > 0 ? rates[i - 1] : 0;
    stage.rate_end = rates[i];
    stage.start_offset = static_cast<uint32_t>(i) * 6'000'000;
    stage.duration = 6'000'000;
    stage.rows_reached = static_cast<uint32_t>(step % kQuickBenchRows);
  }
  for (int row = 0; row < kQuickBenchRows; ++row) {
    record.targeted_row[row] = row;
    record.row[row].responses = 5;
  }
}

struct QuickTestInProgress {
  QuickTestInProgress() {
    // Without a display toplevel stays null, which tells the destructor that there is nothing to
    // tear down.
    if (!init_test_display()) return;
    toplevel = gtk_window_new(GTK_WINDOW_POPUP);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 640, 480);
    gtk_container_add(GTK_CONTAINER(toplevel), area);
    Gui::create_gui_data();
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(kQuickBenchRows);
    auto* product = planter->mutable_fertility()->add_product();
    product->set_control_style(veltrin::config::PlanterConfig_Fertility_Product::CONTROL_STYLE_KDOSE_HD);
    post_bench_planter_config(planter);
    screen.show_screen(Gui::gui_data(), area);
    fill_quick_record(*record, 0);
    apply_quick_record(*record);
    screen.update(Gui::gui_data(), 0);
  }
  ~QuickTestInProgress() {
    if (toplevel == nullptr) return;
    Gui::destroy_gui_data();
    gtk_widget_destroy(toplevel);
  }
  QuickTestInProgress(const QuickTestInProgress&) = delete;
  QuickTestInProgress& operator=(const QuickTestInProgress&) = delete;

  GtkWidget* toplevel = nullptr;
  GtkWidget* area = nullptr;
  Gui::KDoseQuickTestScreen screen{146};
  std::unique_ptr<KDoseQuickTestRecord> record = std::make_unique<KDoseQuickTestRecord>();
};

void BM_KDoseQuickTestUpdateExpose(benchmark::State& state) {
  QuickTestInProgress test;
  // After SkipWithError the loop runs no iterations, so a screen in another state yields an error
  // and not a timing.
  if (test.screen.gui_state() != kQuickBenchInProgress) state.SkipWithError("the test is not in progress");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  int step = 0;
  for (auto _ : state) {
    // The step rises before its use, so the first pass already differs from the step 0 record of
    // the fixture.
    fill_quick_record(*test.record, ++step);
    apply_quick_record(*test.record);
    test.screen.update(Gui::gui_data(), 0);
    test.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_KDoseQuickTestUpdateExpose)->Unit(benchmark::kMillisecond);

void BM_KDoseQuickTestFrameExpose(benchmark::State& state) {
  QuickTestInProgress test;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  if (test.screen.gui_state() != kQuickBenchInProgress) state.SkipWithError("the test is not in progress");
  // One draw ahead of the loop keeps any work of a first draw out of the timing.
  test.screen.draw(cr);
  for (auto _ : state) {
    test.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_KDoseQuickTestFrameExpose)->Unit(benchmark::kMillisecond);

}  // namespace
