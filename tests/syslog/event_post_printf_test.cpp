// Posting a system event whose details are a format filled with one text.
#include <gtest/gtest.h>

#include <vector>

#include "i18n/text_spec.h"
#include "options/options.h"
#include "support/clean_bus.h"
#include "support/running_system_event_log.h"
#include "support/scoped_option.h"
#include "syslog/event_posting.h"
#include "test_event_codes.h"

namespace {

class SyslogPostPrintfTest : public BusTest {
 protected:
  RunningSystemEventLog log_;
};

TEST_F(SyslogPostPrintfTest, PostsTheEventActiveWithTheFilledFormatAsDetails) {
  EXPECT_EQ(syslog_post_event_printf(kRowFailure, 6, TextArg("Field \"%s\" not found"), "North 40"), 1);
  EXPECT_EQ(syslog_post_event_printf(kDaisyGrounded, -1, TextArg(TextSpec{0, "%s", nullptr}), "plain"), 1);
  const std::vector<SyslogEventRecord> events = RunningSystemEventLog::events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].event_code, kRowFailure);
  EXPECT_EQ(events[0].component_index, 6);
  EXPECT_TRUE(events[0].active);
  EXPECT_EQ(events[0].text, "");
  EXPECT_EQ(events[0].details, "Field \"North 40\" not found");
  EXPECT_EQ(events[1].event_code, kDaisyGrounded);
  EXPECT_EQ(events[1].details, "plain");
}

TEST_F(SyslogPostPrintfTest, PassesThePostsResultBack) {
  EXPECT_EQ(syslog_post_event_printf(-1, 0, TextArg("%s"), "x"), 0);
  EXPECT_EQ(syslog_post_event_printf(108, 0, TextArg("%s"), "x"), 0);  // not an event code
  {
    ScopedOption disabled(opt::disable_system_log, 1);
    EXPECT_EQ(syslog_post_event_printf(kRowFailure, 0, TextArg("%s"), "x"), 1);
  }
  EXPECT_TRUE(RunningSystemEventLog::events().empty());
}

}  // namespace
