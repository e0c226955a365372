// The Nimbrel downforce control center (window 76) drawn into a 640x480
// image surface: one GUI tick with a changed downforce control block (the
// update, then the expose of the regions it changes: the chart, the mode
// row and the gauges), beside a full expose of the window. The screen is
// shown on a real drawing area (a private Xvfb is started when DISPLAY is
// unset).
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <cstring>
#include <memory>
#include <new>

#include "PlanterConfig.pb.h"
#include "bench_gui_config.h"
#include "config/change_set/config_ref.h"
#include "gui/downforce/down_force/down_force_chart.h"
#include "gui/downforce/down_force/down_force_control_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "packets/down_force_blocks.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
#include "support/test_display.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// Sends one control block along the GUI's packet path: a four-byte type, then the raw bytes of the
// block straight after it. It dereferences the current GUI data, so create_gui_data() has to run
// first.
void apply_control_block(const DownForceControlState& control) {
  const int32_t type = GUI_DATA_IN_DOWN_FORCE_CONTROL;
  auto* packet = static_cast<unsigned char*>(ThreadComm::gui_in_alloc(sizeof type + sizeof control));
  std::memcpy(packet, &type, sizeof type);
  std::memcpy(packet + sizeof type, &control, sizeof control);
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

struct ControlCenter {
  ControlCenter() {
    // Without a display the constructor stops here and toplevel stays null, which the destructor
    // and both benchmarks test.
    if (!init_test_display()) return;
    toplevel = gtk_window_new(GTK_WINDOW_POPUP);
    area = gtk_drawing_area_new();
    gtk_widget_set_size_request(area, 640, 480);
    gtk_container_add(GTK_CONTAINER(toplevel), area);
    Gui::create_gui_data();
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(16);
    planter->mutable_down_force()->set_down_force_system(
        veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_VT_AIRBAGS);
    planter->mutable_down_force()->set_control_mode(veltrin::config::PlanterConfig_DownForce::CONTROL_MODE_STANDARD);
    planter->mutable_nimbrel()->set_air_spring_type(
        veltrin::config::PlanterConfig_Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT);
    // The configuration goes in before the first control block and before the screen is shown, so
    // the first update already has 16 rows and an airbag system.
    post_bench_planter_config(planter);
    control->enabled = 1;
    control->active = 1;
    apply_control_block(*control);
    screen.show_screen(Gui::gui_data(), area);
    screen.update(Gui::gui_data(), 1);
  }
  ~ControlCenter() {
    // A null toplevel means the GUI data were never created either. Otherwise destroying the
    // toplevel also destroys the drawing area inside it.
    if (toplevel == nullptr) return;
    Gui::destroy_gui_data();
    gtk_widget_destroy(toplevel);
  }
  ControlCenter(const ControlCenter&) = delete;
  ControlCenter& operator=(const ControlCenter&) = delete;

  // New pressures and compressor figures, as one tick brings them.
  void change(int step) {
    // Each step alters all four figures, so no update sees an unchanged block. Step 50 gives tank
    // 100, down 60, lift 30 and duty cycle 50; the combination repeats after 300 steps.
    control->tank_pressure = 100.0f + static_cast<float>(step % 50);
    control->down_pressure = 40.0f + static_cast<float>(step % 30);
    control->lift_pressure = 20.0f + static_cast<float>(step % 20);
    control->compressor_duty_cycle = static_cast<float>(step % 100);
    apply_control_block(*control);
  }

  GtkWidget* toplevel = nullptr;
  GtkWidget* area = nullptr;
  Gui::DownForceControlScreen screen{76};
  // Kept between steps and sent whole, so enabled and active stay 1 while change() rewrites only
  // the figures.
  std::unique_ptr<DownForceControlState> control = std::make_unique<DownForceControlState>();
};

// Only adds a rectangle to the current path; nothing is clipped until the caller runs cairo_clip.
void clip_to(cairo_t* cr, const Gui::Rect& r) { cairo_rectangle(cr, r.x, r.y, r.w, r.h); }

void BM_DownForceControlTickExpose(benchmark::State& state) {
  ControlCenter center;
  if (center.toplevel == nullptr) state.SkipWithError("no display");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  center.screen.draw(cr);
  int step = 0;
  for (auto _ : state) {
    center.change(++step);
    center.screen.update(Gui::gui_data(), 0);
    // cairo_clip can only shrink the clip, so the save and restore pair gives each iteration the
    // whole surface to start from.
    cairo_save(cr);
    clip_to(cr, Gui::kDownForceChartRegion);
    clip_to(cr, Gui::kDownForceModeRowRegion);
    clip_to(cr, Gui::kDownForceGaugeRegion);
    // One clip over the three collected rectangles keeps their union. Clipping after each one
    // would leave only their intersection.
    cairo_clip(cr);
    center.screen.draw(cr);
    cairo_restore(cr);
    // Completes any pending drawing inside the iteration, so that its cost is counted.
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_DownForceControlTickExpose)->Unit(benchmark::kMillisecond);

// Redraws the same state each time with no clip and no update, so only drawing is timed.
void BM_DownForceControlFullExpose(benchmark::State& state) {
  ControlCenter center;
  // After SkipWithError the timing loop runs zero times, and the cairo objects are still released
  // below.
  if (center.toplevel == nullptr) state.SkipWithError("no display");
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  cairo_t* cr = cairo_create(surface);
  for (auto _ : state) {
    center.screen.draw(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_DownForceControlFullExpose)->Unit(benchmark::kMillisecond);

}  // namespace
