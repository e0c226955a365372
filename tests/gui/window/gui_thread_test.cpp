// Running code on the GTK thread (here the test's thread, which turns the
// main loop). A call runs at once on that thread and through the main loop
// from others, each caller returning after its own call ran. A worker's
// GUI-thread section runs on the GTK thread while the worker waits, nested
// sections stay there, and the worker goes on on its own thread after.
// Thread identities come from gettid(), which the compiler cannot keep
// across a move as it may pthread_self().
#include "gui/window/gui_thread.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <stdexcept>
#include <thread>
#include <vector>

#include "gui/window/gui_thread_section.h"
#include "platform/fiber.h"
#include "support/pending_sources.h"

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

bool context_owned() { return g_main_context_is_owner(g_main_context_default()) != FALSE; }

gboolean mark_ran(gpointer flag) {
  static_cast<std::atomic<bool>*>(flag)->store(true);
  return FALSE;
}

// Turns the main loop until done, which its setter follows with a wake-up.
void serve_until(const std::atomic<bool>& done) {
  while (!done.load()) g_main_context_iteration(nullptr, TRUE);
}

void finish_and_wake(std::atomic<bool>& done) {
  done.store(true);
  g_main_context_wakeup(nullptr);
}

TEST(GuiThreadSectionTest, AWorkersSectionRunsOnTheGtkThreadAndNestedOnesStayThere) {
  struct Seen {
    pid_t worker = 0;
    bool owner_inside = false;
    pid_t inside = 0;
    int depth_inside = 0;
    pid_t nested = 0;
    int depth_nested = 0;
    pid_t after_nested_leave = 0;
    bool loop_turned_inside = true;
    pid_t after = 0;
    bool owner_after = true;
    int depth_after = -1;
  } seen;
  std::atomic<bool> marker{false};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    seen.worker = gettid();
    enter_gui_thread();
    seen.owner_inside = context_owned();
    seen.inside = gettid();
    seen.depth_inside = gui_section_depth();
    // Runs at the main loop's next turn, which must wait for the section.
    g_idle_add(mark_ran, &marker);
    enter_gui_thread();
    seen.nested = gettid();
    seen.depth_nested = gui_section_depth();
    leave_gui_thread();
    seen.after_nested_leave = gettid();
    seen.loop_turned_inside = marker.load();
    leave_gui_thread();
    seen.after = gettid();
    seen.owner_after = context_owned();
    seen.depth_after = gui_section_depth();
    finish_and_wake(done);
  });
  serve_until(done);
  worker.join();
  while (!marker.load()) g_main_context_iteration(nullptr, TRUE);

  const pid_t gtk = gettid();
  EXPECT_NE(seen.worker, gtk);
  EXPECT_TRUE(seen.owner_inside);
  EXPECT_EQ(seen.inside, gtk);
  EXPECT_EQ(seen.depth_inside, 1) << "the GTK thread's depth";
  EXPECT_EQ(seen.nested, gtk);
  EXPECT_EQ(seen.depth_nested, 2);
  EXPECT_EQ(seen.after_nested_leave, gtk) << "the inner leave stays";
  EXPECT_FALSE(seen.loop_turned_inside);
  EXPECT_EQ(seen.after, seen.worker);
  EXPECT_FALSE(seen.owner_after);
  EXPECT_EQ(seen.depth_after, 0);
  EXPECT_EQ(gui_section_depth(), 0);
}

TEST(GuiThreadSectionTest, OnTheGtkThreadASectionRunsInPlace) {
  GMainContext* context = g_main_context_default();
  ASSERT_TRUE(g_main_context_acquire(context));
  // Only what the sections attach counts: the display's events may come
  // in at any time.
  const guint first_source = next_source_id();
  {
    const GuiThreadSection outer;
    const GuiThreadSection inner;
    EXPECT_EQ(gui_section_depth(), 2);
    EXPECT_TRUE(sources_attached_since(first_source).empty()) << "no idle callback was posted";
  }
  EXPECT_EQ(gui_section_depth(), 0);
  EXPECT_EQ(current_fiber_data(), nullptr);
  EXPECT_FALSE(convert_fiber_to_thread()) << "the thread is a plain thread again";
  g_main_context_release(context);
}

TEST(GuiThreadSectionTest, SectionsOfTwoWorkersAreServedOneAfterTheOther) {
  constexpr int kWorkers = 2;
  std::atomic<int> inside{0};
  int most_inside = 0;
  std::vector<int> served;
  bool owner[kWorkers] = {false, false};
  bool back_home[kWorkers] = {false, false};
  std::atomic<int> finished{0};
  std::atomic<bool> done{false};
  auto work = [&](int index) {
    const pid_t own = gettid();
    {
      const GuiThreadSection section;
      most_inside = std::max(most_inside, ++inside);
      owner[index] = context_owned();
      served.push_back(index);
      --inside;
    }
    back_home[index] = gettid() == own;
    if (++finished == kWorkers) finish_and_wake(done);
  };
  std::thread first(work, 0);
  std::thread second(work, 1);
  serve_until(done);
  first.join();
  second.join();
  EXPECT_EQ(most_inside, 1);
  std::sort(served.begin(), served.end());
  EXPECT_EQ(served, (std::vector<int>{0, 1}));
  for (int i = 0; i < kWorkers; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(owner[i]);
    EXPECT_TRUE(back_home[i]);
  }
}

TEST(GuiThreadSectionTest, AnExceptionLeavesTheSectionAndIsCaughtOnTheEnteringThread) {
  pid_t worker_thread = 0;
  pid_t thrown_on = 0;
  pid_t caught_on = 0;
  int uncaught_after = -1;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    worker_thread = gettid();
    try {
      const GuiThreadSection section;
      thrown_on = gettid();
      throw std::runtime_error("from the section");
    } catch (const std::runtime_error&) {
      caught_on = gettid();
    }
    uncaught_after = std::uncaught_exceptions();
    finish_and_wake(done);
  });
  serve_until(done);
  worker.join();
  EXPECT_EQ(thrown_on, gettid());
  EXPECT_EQ(caught_on, worker_thread);
  EXPECT_EQ(uncaught_after, 0);
  EXPECT_EQ(std::uncaught_exceptions(), 0);
}

}  // namespace
}  // namespace Gui
