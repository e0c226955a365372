// Running code on the GTK thread: at once on that thread, through the main
// loop from others, each caller returning after its own call ran.
#include "gui/window/gui_thread.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Gui {
namespace {

TEST(GuiThreadTest, OnTheGtkThreadTheCallRunsAtOnce) {
  GMainContext* context = g_main_context_default();
  ASSERT_TRUE(g_main_context_acquire(context));
  int calls = 0;
  // Ran before the call returned, with no pass of the main loop.
  run_on_gui_thread([&calls] { ++calls; });
  EXPECT_EQ(calls, 1);
  g_main_context_release(context);
}

TEST(GuiThreadTest, OtherThreadsReturnOnceTheirCallRanOnTheGtkThread) {
  const std::thread::id gtk_thread = std::this_thread::get_id();
  std::atomic<int> finished{0};
  std::thread::id ran_on[2];
  int runs[2] = {0, 0};
  auto caller = [&](int index) {
    run_on_gui_thread([&, index] {
      ran_on[index] = std::this_thread::get_id();
      ++runs[index];
    });
    // The call has run before the caller goes on.
    EXPECT_EQ(runs[index], 1);
    ++finished;
  };
  std::thread first(caller, 0);
  std::thread second(caller, 1);
  while (finished.load() < 2) g_main_context_iteration(nullptr, FALSE);
  first.join();
  second.join();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(runs[i], 1);
    EXPECT_EQ(ran_on[i], gtk_thread);
  }
}

}  // namespace
}  // namespace Gui
