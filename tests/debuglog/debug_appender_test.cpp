/*
 * Checks that init_debug_appender() hooks an appender named ODEBUG to the log4cplus root logger,
 * and that messages from a named logger and from GLib then arrive as lines in the debug log queue.
 */
#include "debuglog/debug_appender.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <log4cplus/logger.h>
#include <log4cplus/loggingmacros.h>

#include "support/debug_log_lines.h"

namespace {

// Accepts only one or more digits before the first ": ", and the rest must equal the text exactly,
// newline included.
bool has_time_prefix_and_text(const std::string& line, const std::string& text) {
  const std::size_t colon = line.find(": ");
  if (colon == std::string::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return line.substr(colon + 2) == text;
}

// Starts from an empty queue and takes the appender and the root level
// back at the end; GLib messages keep going to the debug log.
class DebugAppenderTest : public testing::Test {
 protected:
  DebugAppenderTest() { take_log_lines(); }
  ~DebugAppenderTest() override {
    root_.removeAppender("ODEBUG");
    root_.setLogLevel(saved_level_);
    take_log_lines();
  }

  log4cplus::Logger root_ = log4cplus::Logger::getRoot();
  log4cplus::LogLevel saved_level_ = root_.getLogLevel();
};


TEST_F(DebugAppenderTest, NamedLoggersAndGlibMessagesReachTheDebugLog) {
  init_debug_appender();
  log4cplus::Logger& root = root_;
  EXPECT_EQ(root.getLogLevel(), log4cplus::FATAL_LOG_LEVEL);
  ASSERT_TRUE(root.getAppender("ODEBUG"));

  log4cplus::Logger named = log4cplus::Logger::getInstance("test.appender");
  // The root stays at FATAL, and a logger without a level of its own inherits that, so the debug
  // message would be dropped.
  named.setLogLevel(log4cplus::DEBUG_LOG_LEVEL);
  LOG4CPLUS_DEBUG(named, "named logger message");
  EXPECT_TRUE(has_time_prefix_and_text(pop_line_text(), "named logger message\n"));

  g_message("glib message %d", 3);
  EXPECT_TRUE(has_time_prefix_and_text(pop_line_text(), "glib message 3\n"));
}

}  // namespace
