/*
 * Loads log4cplus settings from a file together with entries set in code, and reads the outcome
 * back as logger levels. The entries are set before the load, which applies both to the library at
 * once. That configuration is process-wide, so each test uses logger names of its own.
 */
#include "logging/logging_properties.h"

#include <gtest/gtest.h>

#include "logging/logger.h"
#include "support/temp_dir.h"

using veltrin::logging::LoggingProperties;

TEST(LoggingPropertiesTest, FileConfiguresLevelsAndOverridesWin) {
  TempDir dir;
  const std::string file = dir.file("log4cplus.properties");
  write_file_text(file,
                  "log4cplus.logger.test.props.a=ERROR\n"
                  "log4cplus.logger.test.props.b=ERROR\n");
  LoggingProperties properties;
  // Logger b is ERROR in the file but reads 5 because the entry set here wins; c is absent from
  // the file and still gets its level.
  properties.setProperty("log4cplus.logger.test.props.b", "DEBUG");
  properties.setProperty("log4cplus.logger.test.props.c", "TRACE");
  properties.load(file);

  EXPECT_EQ(veltrin::logging::Logger("test.props.a").getLogLevel(), 2u);
  EXPECT_EQ(veltrin::logging::Logger("test.props.b").getLogLevel(), 5u);
  EXPECT_EQ(veltrin::logging::Logger("test.props.c").getLogLevel(), 6u);
}

TEST(LoggingPropertiesTest, MissingFileConfiguresFromOverridesAlone) {
  LoggingProperties properties;
  properties.setProperty("log4cplus.logger.test.props.only", "WARN");
  // A missing file is no error: the entry set above is still applied, and WARN reads back as 3.
  properties.load("/nonexistent/log4cplus.properties");
  EXPECT_EQ(veltrin::logging::Logger("test.props.only").getLogLevel(), 3u);
  EXPECT_TRUE(properties.isEnabled());
}
