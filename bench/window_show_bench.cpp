// The time to show each screen of the window table on a 16-row planter:
// the screen object built (and freed), the switch to it with its first
// update, and one expose into a 640x480 image surface, every screen in one
// run. The counters give the screens measured ("windows") and the five
// slowest ("w<id>_ms"); a screen the switch did not reach fails the run.
// Beside it, the floor: the run screen's own expose. The pictures come from
// the runtime folder; a private Xvfb is started when DISPLAY is unset.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlanterConfig.pb.h"
#include "bench_folder.h"
#include "bench_gui_config.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_set/screen_set.h"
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
// The window table's screens: 202 windows, window 1 sharing window 0's and window 4 without one.
constexpr std::size_t kScreensInTable = 200;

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
    Gui::install_screen_set();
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

void expose_window(Gui::BaseScreen& screen, cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  screen.draw(cr);
  cairo_destroy(cr);
}

// The windows with a screen class of their own: all but window 1 (it shows
// window 0's object) and window 4 (none).
std::vector<int> windows_with_screens() {
  std::vector<int> ids;
  for (int id = 0; id < Gui::kWindowCount; ++id) {
    if (Gui::create_screen(id) != nullptr) ids.push_back(id);
  }
  return ids;
}

// Build, switch with the first update, expose; in milliseconds. None when
// the switch did not make the window current with its screen object.
std::optional<double> show_time_ms(int id, cairo_surface_t* surface) {
  const ShowClock::time_point start = ShowClock::now();
  benchmark::DoNotOptimize(Gui::create_screen(id));
  Gui::show_window(id, -1, -1, 1, -1);
  Gui::BaseScreen* screen = Gui::get_screen_object(id);
  if (Gui::get_current_window() != id || screen == nullptr) return std::nullopt;
  expose_window(*screen, surface);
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
  const std::vector<int> ids = windows_with_screens();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  std::vector<double> fastest(ids.size(), 1e30);
  int not_shown = -1;
  for (auto _ : state) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::optional<double> ms = show_time_ms(ids[i], surface);
      if (!ms) {
        not_shown = ids[i];
        continue;
      }
      fastest[i] = std::min(fastest[i], *ms);
      Gui::show_window(Gui::kDashboardWindow, 0, 0, 1, -1);
      drain_show_inboxes();
    }
  }
  cairo_surface_destroy(surface);
  char text[64];
  if (not_shown >= 0) {
    std::snprintf(text, sizeof text, "window %d was not shown", not_shown);
    state.SkipWithError(text);
    return;
  }
  std::vector<std::pair<double, int>> order;
  for (std::size_t i = 0; i < ids.size(); ++i) order.emplace_back(fastest[i], ids[i]);
  std::sort(order.rbegin(), order.rend());
  for (int i = 0; i < kSlowestShown && i < static_cast<int>(order.size()); ++i) {
    std::snprintf(text, sizeof text, "w%d_ms", order[static_cast<std::size_t>(i)].second);
    state.counters[text] = order[static_cast<std::size_t>(i)].first;
  }
  state.counters["windows"] = static_cast<double>(order.size());
  if (order.size() != kScreensInTable) {
    std::snprintf(text, sizeof text, "measured %zu screens of %zu", order.size(), kScreensInTable);
    state.SkipWithError(text);
  }
}
BENCHMARK(BM_ShowEveryWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RunScreenExposeFloor(benchmark::State& state) {
  ShownWindows windows;
  if (!windows.ready()) {
    state.SkipWithError("no display");
    return;
  }
  Gui::show_window(Gui::kDashboardWindow, 0, 0, 1, -1);
  drain_show_inboxes();
  Gui::BaseScreen* screen = Gui::get_screen_object(Gui::kDashboardWindow);
  if (Gui::get_current_window() != Gui::kDashboardWindow || screen == nullptr) {
    state.SkipWithError("the run screen is not shown");
    return;
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 640, 480);
  for (auto _ : state) expose_window(*screen, surface);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RunScreenExposeFloor)->Unit(benchmark::kMillisecond);

}  // namespace
