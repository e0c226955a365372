/*
 * Checks the logger wrapper against the log4cplus logger of the same name, which both reach
 * through the library's registry. Levels are set on one side and read on the other, then tested
 * through inheritance, the global enable switch and the logging macro. That registry, the switch
 * and the shut-down state belong to the whole process, so the tests use separate logger names, put
 * the switch back, and shut down only in a child process.
 */
#include "logging/logger.h"

#include <gtest/gtest.h>
#include <log4cplus/logger.h>

#include "logging/log_macros.h"
#include "logging/loggable.h"
#include "logging/logging_properties.h"

using veltrin::logging::Logger;

TEST(LoggerTest, LevelsMapToTheLibraryAndBack) {
  struct Case {
    unsigned set;
    int library;
    unsigned read_back;
  };
  // The mapping is not one to one at its ends: 6 and 7 both become 0 in the library, so 7 reads
  // back as 6. Zero and everything tried above 7 become 60000, which reads back as 0.
  const Case cases[] = {{1, 50000, 1}, {2, 40000, 2}, {3, 30000, 3}, {4, 20000, 4}, {5, 10000, 5},
                        {6, 0, 6},     {7, 0, 6},     {0, 60000, 0}, {8, 60000, 0}, {1000, 60000, 0}};
  Logger logger("test.levels");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    logger.setLogLevel(c.set);
    EXPECT_EQ(log4cplus::Logger::getInstance("test.levels").getLogLevel(), c.library);
    EXPECT_EQ(logger.getLogLevel(), c.read_back);
  }
}

// The child has no level of its own and reads 0, the same number a logger set to 0 gives, so a
// zero alone does not mean silent. The enabled test walks up to the parent's 5 and therefore
// passes 5 and refuses 6.
TEST(LoggerTest, OwnLevelIsZeroWhileEnabledTestFollowsTheParent) {
  Logger parent("test.inherit");
  Logger child("test.inherit.child");
  parent.setLogLevel(5);
  EXPECT_EQ(child.getLogLevel(), 0u);
  EXPECT_TRUE(child.isEnabledFor(5));
  EXPECT_FALSE(child.isEnabledFor(6));
  EXPECT_EQ(child.getName(), "test.inherit.child");
}

// The switch overrides the levels without erasing them: once it is back on, level 6 is enabled
// again with no second call to set it.
TEST(LoggerTest, DisabledConfigurationSilencesEveryLevel) {
  Logger logger("test.disabled");
  logger.setLogLevel(6);
  veltrin::logging::logging_properties().setEnabled(false);
  for (unsigned level = 1; level <= 7; ++level) EXPECT_FALSE(logger.isEnabledFor(level)) << level;
  // The switch is shared by the process, so leaving it off would silence the loggers of later
  // tests.
  veltrin::logging::logging_properties().setEnabled(true);
  EXPECT_TRUE(logger.isEnabledFor(6));
}

TEST(LoggerTest, MessageIsBuiltOnlyWhenTheLoggerIsEnabled) {
  Logger logger("test.macro");
  int built = 0;
  // Counting its own calls shows whether the macro evaluated its argument: at limit 2 a level 5
  // message leaves the count at 0.
  auto expensive = [&] {
    ++built;
    return "text";
  };
  logger.setLogLevel(2);
  VLOG(logger, 5, expensive());
  EXPECT_EQ(built, 0);
  VLOG(logger, 2, expensive());
  EXPECT_EQ(built, 1);
}

TEST(LoggerTest, AddAppenderAttachesOnlyRegisteredClasses) {
  log4cplus::Logger library_logger = log4cplus::Logger::getInstance("test.appenders");
  // The library keeps its loggers for the whole process: take the appender off again.
  struct RemoveAppenders {
    log4cplus::Logger& logger;
    ~RemoveAppenders() { logger.removeAllAppenders(); }
  } remove_appenders{library_logger};
  Logger logger("test.appenders");
  logger.addAppender("no.such.Appender");
  EXPECT_TRUE(library_logger.getAllAppenders().empty());
  logger.addAppender("log4cplus::NullAppender");
  EXPECT_EQ(library_logger.getAllAppenders().size(), 1u);
}

TEST(LoggerTest, CurrentLoggersIncludeCreatedOnes) {
  Logger created("test.listed");
  bool found = false;
  // The list also holds loggers from other tests in the process, so the test looks for one name
  // and not for a fixed count.
  for (const Logger& logger : Logger::getCurrentLoggers()) found = found || logger.getName() == "test.listed";
  EXPECT_TRUE(found);
}

TEST(LoggerTest, EverythingIsInertAfterShutDown) {
  // The library runs threads of its own: re-run the binary rather than fork it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process cannot hand its expectations back to the parent, so all conditions are
  // folded into its exit code, and only 0 passes.
  EXPECT_EXIT(
      {
        Logger logger("test.shutdown");
        logger.setLogLevel(5);
        veltrin::logging::shutdown();
        veltrin::logging::shutdown();  // a second shut-down does nothing
        logger.setLogLevel(2);
        const bool inert = veltrin::logging::isShutDown() && logger.getName().empty() && logger.getLogLevel() == 0 &&
                           !logger.isEnabledFor(1) && Logger::getCurrentLoggers().empty();
        std::exit(inert ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(LoggableTest, NameCanBeReadAndReplaced) {
  veltrin::logging::Loggable loggable("com.veltrin.io.SocketDevice");
  EXPECT_EQ(loggable.getLoggerName(), "com.veltrin.io.SocketDevice");
  loggable.setLoggerName("");
  EXPECT_EQ(loggable.getLoggerName(), "");
}
