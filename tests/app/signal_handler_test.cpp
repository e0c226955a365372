// The signal sources: while installed, SIGINT and SIGTERM leave the process
// running and reach the handler, however often they come; removing them
// gives both signals their default action back.
#include "app/signal_handler.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "support/debug_log_lines.h"

namespace {

constexpr gint64 kHangLimitUs = 20 * G_USEC_PER_SEC;

// Runs the default main context until the handler has logged a line.
std::vector<std::string> dispatch_until_logged() {
  const gint64 deadline = g_get_monotonic_time() + kHangLimitUs;
  std::vector<std::string> lines;
  while (lines.empty() && g_get_monotonic_time() < deadline) {
    g_main_context_iteration(nullptr, FALSE);
    lines = take_log_lines();
    if (lines.empty()) g_usleep(1000);
  }
  return lines;
}

bool default_action(int signum) {
  struct sigaction action {};
  sigaction(signum, nullptr, &action);
  return action.sa_handler == SIG_DFL;
}

}  // namespace

TEST(SignalSourcesTest, WhileInstalledEverySignalReachesTheHandlerAndNoneEndsTheProcess) {
  take_log_lines();
  install_signal_sources();
  struct Case {
    int signum;
    const char* line;
  };
  // Before any main loop runs, then twice more, as a second Ctrl-C would.
  const Case cases[] = {
      {SIGTERM, "Received signal 15\n"},
      {SIGINT, "Received signal 2\n"},
      {SIGINT, "Received signal 2\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_EQ(std::raise(c.signum), 0);
    EXPECT_EQ(dispatch_until_logged(), std::vector<std::string>{c.line});
  }
  remove_signal_sources();
  EXPECT_TRUE(default_action(SIGINT));
  EXPECT_TRUE(default_action(SIGTERM));
}
