// The time to show each screen of the window table on a 16-row planter
// whose row modules each report a kRotor insecticide meter, with a client,
// farm and field selected: the screen object built (and freed), the switch
// to it with its first update, and one expose into a 640x480 image surface,
// every screen in one run; a screen that goes on to another window at its
// show (a wizard to its first step) is timed with that one, and a popup it
// posts is closed between the windows. The counters give the screens
// measured ("windows"), how many of them went on to another window
// ("went_on") and the five slowest ("w<id>_ms"); a screen never shown fails
// the run. Beside it, the floor: the run screen's own expose. The pictures
// come from the runtime folder; a private Xvfb is started when DISPLAY is
// unset.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "bench_folder.h"
#include "bench_gui_config.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_info/system_info_shared.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/gui_data/gui_data_packets.h"
#include "gui/navigation/current_window.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/popups/popup_manager.h"
#include "gui/screen_base/base_screen.h"
#include "gui/screen_set/screen_set.h"
#include "gui/screen_set/screen_table.h"
#include "gui/window/window_manager.h"
#include "packets/data_proc_packets.h"
#include "packets/gui_config_packets.h"
#include "packets/gui_packets.h"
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

// Each row on a row module of its own with a kRotor insecticide meter, for
// the screens that need one (the insecticide calibration goes back without).
void post_bench_row_modules() {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiSystemInfoPacket))) GuiSystemInfoPacket{};
  packet->type = GUI_DATA_IN_SYSTEM_INFO;
  system_info_data& info = packet->record;
  for (int row = 0; row < kShowBenchRows; ++row) {
    const auto module = static_cast<std::size_t>(row);
    info.row_srm[module] = static_cast<uint8_t>(row);
    info.srm[module].periph_state = PERIPH_ACTIVE;
    info.insecticide[module].periph_state = PERIPH_ACTIVE;
  }
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
}

// A client, farm and field selected, for the screens that go to the
// client's or farm's pick without one.
void post_bench_selection() {
  auto* packet = new (ThreadComm::gui_in_alloc(sizeof(GuiClientFarmFieldPacket))) GuiClientFarmFieldPacket{};
  packet->type = GUI_DATA_IN_CLIENT_FARM_FIELD;
  packet->current.mutable_client()->set_name("Ann");
  packet->current.mutable_farm()->set_name("Home");
  packet->current.mutable_field()->set_name("North");
  Gui::apply_gui_packet(*Gui::gui_data(), packet);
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
    post_bench_row_modules();
    post_bench_selection();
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

// A popup a screen posted is answered as an operator who closes it would:
// while one shows, the window manager refuses every switch.
void close_shown_popups() {
  for (int answered = 0; answered < 20 && Gui::popup_shown(); ++answered) {
    Gui::popup_manager().on_popup_button_pressed(Gui::popup_manager().window().window, -1);
  }
}

struct ShowTime {
  double ms;
  bool went_on;  // the expose was of the window the screen went on to
};

// Build, switch with the first update, expose of the window then current
// (the switch's own, or the one its screen went on to, a wizard's step
// among them). None when the window manager refused the switch, or a
// wizard still running would have taken it.
std::optional<ShowTime> show_time(int id, cairo_surface_t* surface) {
  if (Gui::current_wizard() != nullptr) return std::nullopt;
  const ShowClock::time_point start = ShowClock::now();
  benchmark::DoNotOptimize(Gui::create_screen(id));
  if (Gui::show_window(id, -1, -1, 1, -1) == 0) return std::nullopt;
  const int shown = Gui::get_current_window();
  Gui::BaseScreen* screen = Gui::get_screen_object(shown);
  if (screen == nullptr) return std::nullopt;
  expose_window(*screen, surface);
  const double ms = std::chrono::duration<double, std::milli>(ShowClock::now() - start).count();
  drain_show_inboxes();
  return ShowTime{ms, shown != id};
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
  std::vector<bool> went_on(ids.size(), false);
  for (auto _ : state) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      if (const std::optional<ShowTime> shown = show_time(ids[i], surface)) {
        fastest[i] = std::min(fastest[i], shown->ms);
        if (shown->went_on) went_on[i] = true;
      }
      // Home, as an operator goes between two windows: it ends a wizard too.
      close_shown_popups();
      Gui::show_window(Gui::kDashboardWindow, 0, 0, 1, -1);
      close_shown_popups();
      drain_show_inboxes();
    }
  }
  cairo_surface_destroy(surface);
  std::vector<std::pair<double, int>> order;
  int first_missing = -1;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    if (fastest[i] < 1e30) {
      order.emplace_back(fastest[i], ids[i]);
    } else if (first_missing < 0) {
      first_missing = ids[i];
    }
  }
  std::sort(order.rbegin(), order.rend());
  char text[80];
  for (int i = 0; i < kSlowestShown && i < static_cast<int>(order.size()); ++i) {
    std::snprintf(text, sizeof text, "w%d_ms", order[static_cast<std::size_t>(i)].second);
    state.counters[text] = order[static_cast<std::size_t>(i)].first;
  }
  state.counters["windows"] = static_cast<double>(order.size());
  state.counters["went_on"] = static_cast<double>(std::count(went_on.begin(), went_on.end(), true));
  if (order.size() != kScreensInTable) {
    std::snprintf(text, sizeof text, "measured %zu screens of %zu; window %d was never shown", order.size(),
                  kScreensInTable, first_missing);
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
