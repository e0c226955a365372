// The time to show each window of the window table on a 16-row planter:
// the screen object built (and freed), the switch to it with its first
// update, and one expose into a 640x480 image surface, every window in one
// run. The counters give the five slowest windows ("w<id>_ms") and the
// slowest of all; beside it, the floor: the run screen's own expose. The
// pictures come from the runtime folder; a private Xvfb is started when
// DISPLAY is unset.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "bench_folder.h"
#include "bench_gui_config.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_set/screen_table.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "support/test_display.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int kShowBenchRows = 16;
constexpr int kSlowestShown = 5;

using ShowClock = std::chrono::steady_clock;

void drain_show_inboxes() {
  while (void* packet = ThreadComm::gui_in_pop()) release_gui_packet(packet);
  while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  while (void* packet = ThreadComm::audio_in_pop()) release_packet(packet);
}

// The main window with every screen built, in a working folder whose
// images are the runtime folder's.
class ShownWindows {
 public:
  ShownWindows() : folder_("window-show"), old_folder_(std::filesystem::current_path()) {
    if (!folder_.ready() || !init_test_display()) return;
    std::filesystem::create_directory_symlink(std::filesystem::path(ORV_RUNTIME_FOLDER) / "images",
                                              folder_.file("images"));
    std::filesystem::current_path(folder_.file(""));
    Gui::create_gui_data();
    auto planter = std::make_shared<veltrin::config::PlanterConfig>();
    planter->mutable_planter()->set_num_rows(kShowBenchRows);
    for (int row = 0; row < kShowBenchRows; ++row) planter->mutable_planter()->add_row_active(true);
    post_bench_planter_config(planter);
    Gui::initialize_windows();
    ready_ = true;
  }
  ~ShownWindows() {
    if (ready_) {
      Gui::destroy_windows();
      Gui::destroy_gui_data();
      drain_show_inboxes();
    }
    std::filesystem::current_path(old_folder_);
  }
  ShownWindows(const ShownWindows&) = delete;
  ShownWindows& operator=(const ShownWindows&) = delete;

  bool ready() const { return ready_; }

 private:
  BenchFolder folder_;
  std::filesystem::path old_folder_;
  bool ready_ = false;
};

void expose_window(int id, cairo_surface_t* surface) {
  Gui::BaseScreen* screen = Gui::get_screen_object(id);
  if (screen == nullptr) return;
  cairo_t* cr = cairo_create(surface);
  screen->draw(cr);
  cairo_destroy(cr);
}

// Build, switch with the first update, expose; in milliseconds.
double show_time_ms(int id, cairo_surface_t* surface) {
  const ShowClock::time_point start = ShowClock::now();
  benchmark::DoNotOptimize(Gui::create_screen(id));
  Gui::show_window(id, -1, -1, 1, -1);
  expose_window(Gui::get_current_window(), surface);
  const double ms = std::chrono::duration<double, std::milli>(ShowClock::now() - start).count();
  drain_show_inboxes();
  return ms;
}

void BM_ShowEveryWindow(benchmark::State& state) {
  ShownWindows windows;
  if (!windows.ready()) {
    state.SkipWithError("no display");
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  std::vector<double> fastest(Gui::kWindowCount, 1e30);
  for (auto _ : state) {
    for (int id = 0; id < Gui::kWindowCount; ++id) {
      if (Gui::get_screen_object(id) == nullptr) continue;
      fastest[static_cast<std::size_t>(id)] = std::min(fastest[static_cast<std::size_t>(id)], show_time_ms(id, surface));
      Gui::show_window(Gui::kDashboardWindow, 0, 0, 1, -1);
      drain_show_inboxes();
    }
  }
  cairo_surface_destroy(surface);
  std::vector<std::pair<double, int>> order;
  for (int id = 0; id < Gui::kWindowCount; ++id) {
    if (fastest[static_cast<std::size_t>(id)] < 1e30) order.emplace_back(fastest[static_cast<std::size_t>(id)], id);
  }
  std::sort(order.rbegin(), order.rend());
  for (int i = 0; i < kSlowestShown && i < static_cast<int>(order.size()); ++i) {
    state.counters["w" + std::to_string(order[static_cast<std::size_t>(i)].second) + "_ms"] =
        order[static_cast<std::size_t>(i)].first;
  }
  state.counters["windows"] = static_cast<double>(order.size());
}
BENCHMARK(BM_ShowEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunScreenExposeFloor(benchmark::State& state) {
  ShownWindows windows;
  if (!windows.ready()) {
    state.SkipWithError("no display");
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  Gui::show_window(Gui::kDashboardWindow, 0, 0, 1, -1);
  drain_show_inboxes();
  for (auto _ : state) expose_window(Gui::kDashboardWindow, surface);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenExposeFloor)->Unit(benchmark::kMillisecond);

}  // namespace
