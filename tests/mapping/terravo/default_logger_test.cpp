// The soil-map feature's loggers: which levels reach the debug log, and
// that only the format is interpreted.
#include "mapping/terravo/logging/default_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "options/options.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"

namespace {

using Lines = std::vector<std::string>;

TEST(DefaultLoggerTest, TracesReachTheDebugLogOnlyWithTheTerravoOption) {
  const struct {
    int d_terravo;
    int32_t level;
    Lines lines;
  } cases[] = {{0, 4, {"error 1"}}, {1, 5, {"error 1", "trace 5"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d_terravo);
    // Empties the captured log, so that lines written earlier do not count for this case.
    take_log_lines();
    // Set before the factory call and held to the end of the iteration, so that creation and both
    // log calls see the same value.
    const ScopedOption terravo(opt::d_terravo, c.d_terravo);
    const std::unique_ptr<::logging::ILogger> logger(terravo::logging::TVLoggerFactory::instance().create_logger());
    EXPECT_EQ(logger->level(), c.level);
    logger->log_error("error %d", 1);
    logger->log_trace("trace %d", 5);
    EXPECT_EQ(take_log_line_texts(), c.lines);
  }
}

// At level 4 above, errors still get through while traces do not; level 0 shuts out both.
TEST(DefaultLoggerTest, ALevelOfZeroSilencesErrorsToo) {
  take_log_lines();
  terravo::logging::DefaultLogger logger;
  logger.set_level(0);
  logger.log_error("not written");
  EXPECT_EQ(take_log_line_texts(), Lines{});
}

TEST(DefaultLoggerTest, PercentSignsInArgumentsAreCopiedUnchanged) {
  take_log_lines();
  terravo::logging::DefaultLogger logger;
  // The argument itself holds %s and %d; formatting the finished text a second time would look for
  // arguments that were never passed.
  logger.log_error("Unable to read: %s", "100%s %d.xml");
  EXPECT_EQ(take_log_line_texts(), Lines{"Unable to read: 100%s %d.xml"});
}

TEST(NullLoggerTest, WritesNothingAtAnyLevel) {
  take_log_lines();
  logging::NullLogger logger;
  EXPECT_EQ(logger.level(), 2);
  // Raising the level well above the initial 2 must still not make it write.
  logger.set_level(10);
  logger.log_error("error");
  logger.log_trace("trace");
  EXPECT_EQ(take_log_line_texts(), Lines{});
}

}  // namespace
