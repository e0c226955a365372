// A tour of every window of the window table, each shown through the window
// manager and drawn into a picture, while other threads keep logging and a
// CPU hog competes for the cores: the debug log the writer thread writes
// holds a switch line for every switch, and one for each window shown.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "debuglog/debug_log.h"
#include "debuglog/debug_log_writer.h"
#include "gui/config_screen/config_screen_fixture.h"
#include "gui/navigation/current_window.h"
#include "gui/screen_set/screen_table.h"
#include "gui/widgets/widget_test_support.h"
#include "gui/window/screen_registry.h"
#include "options/options.h"
#include "platform/clock.h"
#include "support/temp_dir.h"

namespace Gui::test {
namespace {

constexpr int kLoggingThreads = 3;
constexpr int kHogThreads = 2;
// A logging thread's pace: a busy thread's, not a flood.
constexpr auto kLinePause = std::chrono::microseconds(200);
// The hog ends by itself after this, whatever the walk does.
constexpr auto kHogLimit = std::chrono::seconds(120);

// Threads that log lines of their own, and threads that only spin, until
// stopped.
class Competitors {
 public:
  Competitors() {
    for (int t = 0; t < kLoggingThreads; ++t) {
      threads_.emplace_back([this, t] {
        for (int32_t i = 0; !stop_.load(); ++i) {
          debug_printf(DLOG_TS "Other thread %d: line %d of %s\n", get_current_time_us(), t, i, "a competing thread");
          std::this_thread::sleep_for(kLinePause);
        }
      });
    }
    const auto limit = std::chrono::steady_clock::now() + kHogLimit;
    for (int t = 0; t < kHogThreads; ++t) {
      threads_.emplace_back([this, limit] {
        while (!stop_.load() && std::chrono::steady_clock::now() < limit) {
        }
      });
    }
  }
  ~Competitors() {
    stop_.store(true);
    for (std::thread& thread : threads_) thread.join();
  }
  Competitors(const Competitors&) = delete;
  Competitors& operator=(const Competitors&) = delete;

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> threads_;
};

using EveryWindowLoggedTest = ConfigScreenTest;

TEST_F(EveryWindowLoggedTest, EachWindowShownUnderLoadLogsItsSwitchLine) {
  TempDir folder;
  std::string log = folder.file("debug.txt");
  opt::d_window = 1;
  opt::d_flush_log = 1;
  opt::d_logfile = log.data();
  ASSERT_TRUE(debug_log_start_writer(nullptr));
  // What earlier code queued comes before the mark.
  debug_printf(DLOG_TS "Window walk starts\n", get_current_time_us());
  std::vector<int> shown;
  const unsigned switches_before = window_switch_count();
  {
    const Competitors competitors;
    for (int id = 0; id < kWindowCount; ++id) {
      if (get_screen_object(id) == nullptr || id == 1) continue;
      show_window(id, -1, -1, 1, -1);
      drain();
      ImageSurface picture;
      get_screen_object(id)->draw(picture.cr());
      drain();
      shown.push_back(id);
      show_window(kDashboardWindow, 0, 0, 1, -1);
      drain();
    }
  }
  const unsigned switches = window_switch_count() - switches_before;
  debug_log_close();
  opt::d_logfile = nullptr;
  const std::string written = read_file_text(log);
  const std::size_t mark = written.find("Window walk starts");
  ASSERT_NE(mark, std::string::npos);
  const std::string text = written.substr(mark);
  // Some windows move on to others when shown: every switch has its line.
  const std::regex any_switch("Window: do_switch\\(");
  EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), any_switch), std::sregex_iterator()),
            static_cast<long>(switches));
  for (const int id : shown) {
    const std::regex line("Window: do_switch\\(" + std::to_string(id) + "=");
    EXPECT_TRUE(std::regex_search(text, line)) << "window " << id;
  }
}

}  // namespace
}  // namespace Gui::test
