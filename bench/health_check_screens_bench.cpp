// The kRotor voltage/current test screen on a full results page (four rows
// of two tanks, every cell with readings), drawn into a 640x480 image
// surface: a GUI data update that brings a new test record followed by the
// expose, beside the expose of the unchanged page alone. The screen is shown
// on a real drawing area (a private Xvfb is started when DISPLAY is unset).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <new>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "config/change_set/config_ref.h"
#include "gui/config_screen/config_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/health_checks/voltage_tests/krotor_voltage_current_test_screen.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "packets/gui_test_records.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kBenchRows = 16;
constexpr int kBenchComplete = 3;

// Lays the packet out as a four-byte type followed by the record's bytes, copied with memcpy
// because the record need not be aligned at that offset. The packet is applied directly and not
// posted to the inbox, so no queue or GUI tick stands between a new record and the screen update
// that follows.
void apply_krotor_record(const GuiKRotorVoltageCurrentTestRecord& record) {
  const int32_t type = GUI_DATA_IN_KROTOR_VOLTAGE_CURRENT_TEST;
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof record));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &record, sizeof record);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// Readings in every cell; `step` moves the values.
void fill_record(GuiKRotorVoltageCurrentTestRecord& record, int step) {
  // Each minimum stays below its fixed maximum for any step from 0 up: voltage 520 to 539 under
  // 560, duty 500 to 539 under 600, speed 140 to 149 under 155. For row 3 at step 18 the voltage
  // minimum is 520 + 21 % 20 = 521.
  for (int row = 0; row < kBenchRows; ++row) {
    for (auto& tank : record.rows[row].tanks) {
      GuiKRotorDriveRecord& drive = tank.drive;
      drive.voltage_min = static_cast<uint16_t>(520 + (row + step) % 20);
      drive.voltage_max = 560;
      drive.voltage_seen = drive.voltage_recorded = 10;
      // The sum over 10 recorded readings gives a mean of 540 to 549.9, between the largest
      // minimum, 539, and the maximum, 560.
      drive.voltage_sum = static_cast<uint32_t>(5400 + step % 100);
      for (GuiKRotorSpeedRecord& speed : drive.speeds) {
        // The factor 7 spreads the rows apart: at step 0, row 0 has 1500 and row 15 has 1605, or
        // means of 150 and 160.5 over 10 readings.
        speed.current_sum = static_cast<uint32_t>(1500 + (row * 7 + step) % 300);
        speed.current_recorded = speed.current_seen = 10;
        speed.duty_min = static_cast<uint16_t>(500 + step % 40);
        speed.duty_max = 600;
        speed.duty_seen = speed.duty_recorded = 10;
        speed.speed_min = static_cast<uint16_t>(140 + step % 10);
        speed.speed_max = 155;
        speed.speed_seen = speed.speed_recorded = 10;
      }
    }
  }
  // One tank is marked as not passed on every call; the other pass fields are left as the record
  // holds them.
  record.rows[2].tanks[1].pass = 0;
}

// Owns the window, the GUI data and the screen for one benchmark run. The constructor leads the
// screen through a whole test to its results; without a display it returns early with toplevel
// null, so callers check gui_state() before they time anything.
struct ResultsPage {
  ResultsPage() {
    if (!init_test_display()) return;
    toplevel = gtk_window_new(GTK_WINDOW_POPUP);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 640, 480);
    gtk_container_add(GTK_CONTAINER(toplevel), area);
    // The GUI data must exist before the configuration is posted, the screen is shown or a record
    // is applied, since the later steps read it through gui_data().
    Gui::create_gui_data();
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(kBenchRows);
    planter->mutable_planter()->set_drive_system(veltrin::config::PlanterConfig_Planter::DRIVE_SYSTEM_KSORT);
    // Adds one active flag per row, so the list is as long as the row count set above.
    for (int row = 0; row < kBenchRows; ++row) planter->mutable_planter()->add_row_active(true);
    post_bench_planter_config(planter);
    screen.show_screen(Gui::gui_data(), area);
    record->overall.pre_speed_us = 1'000'000;
    record->overall.settle_us = 3'000'000;
    record->overall.data_us = 10'000'000;
    record->overall.total_us = 58'000'000;
    record->speed_rps[0] = 30;
    record->speed_rps[1] = 80;
    record->tank_count = 2;
    record->row_count = record->reporting_count = kBenchRows;
    // Started, waiting, active, then complete, as the screen follows a test.
    screen.select_item(1, -1, 0);
    record->state = 1;
    apply_krotor_record(*record);
    screen.update(Gui::gui_data(), 0);
    record->state = 2;
    apply_krotor_record(*record);
    screen.update(Gui::gui_data(), 0);
    // The readings are filled in before the state turns complete, so the update that brings the
    // results already finds full cells.
    fill_record(*record, 0);
    record->state = kBenchComplete;
    apply_krotor_record(*record);
    screen.update(Gui::gui_data(), 0);
  }
  // A null toplevel means the constructor stopped before it created the GUI data, so there is
  // nothing to undo. Otherwise this body runs before the members are destroyed: screen and record
  // still exist while the GUI data and the window go.
  ~ResultsPage() {
    if (toplevel == nullptr) return;
    Gui::destroy_gui_data();
    gtk_widget_destroy(toplevel);
  }
  // A copy would hold the same widget pointers and destroy them a second time.
  ResultsPage(const ResultsPage&) = delete;
  ResultsPage& operator=(const ResultsPage&) = delete;

  GtkWidget* toplevel = nullptr;
  // Owned by the toplevel it was added to, and destroyed with it.
  GtkWidget* area = nullptr;
  Gui::KRotorVoltageCurrentNoLoadTestScreen screen{140};
  std::unique_ptr<GuiKRotorVoltageCurrentTestRecord> record = std::make_unique<GuiKRotorVoltageCurrentTestRecord>();
};

void BM_KRotorResultsPageUpdateExpose(benchmark::State& state) {
  ResultsPage page;
  if (page.screen.gui_state() != kBenchComplete) state.SkipWithError("the screen shows no results");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  int step = 0;
  for (auto _ : state) {
    // The step is raised before use: the constructor filled the page with step 0, so the first
    // timed record is already different, and each later one moves on by one. Filling and applying
    // the record are timed along with the update and the draw.
    fill_record(*page.record, ++step);
    apply_krotor_record(*page.record);
    page.screen.update(Gui::gui_data(), 0);
    page.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_KRotorResultsPageUpdateExpose)->Unit(benchmark::kMillisecond);

void BM_KRotorResultsPageExpose(benchmark::State& state) {
  ResultsPage page;
  if (page.screen.gui_state() != kBenchComplete) state.SkipWithError("the screen shows no results");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  // One draw before timing keeps the one-time work of a first draw, such as loading fonts, out of
  // the figures.
  page.screen.draw(cr);
  for (auto _ : state) {
    page.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_KRotorResultsPageExpose)->Unit(benchmark::kMillisecond);

}  // namespace
