// The companion link's log file: one line per link log event with the time,
// the last position at six significant digits and the event's fields,
// appended to what the file held.
#include "mapping/recording/log_event_subscriber.h"

#include <gtest/gtest.h>

#include <string>

#include "companion/mfi_log_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "support/manual_clock.h"
#include "support/temp_dir.h"

namespace {

using veltrin::mfi::MFiLogEvent;
using veltrin::subscriber::LogEventSubscriber;

TEST(LogEventSubscriberTest, LinesCarryTimeLastPositionFlagAndValueAppendedToTheFile) {
  TempDir folder;
  const ScopedWorkingDir working(folder.path());
  {
    LogEventSubscriber first;
    MFiLogEvent earlier(false, 1);
    first.processLogEvent(&earlier);
  }
  ManualClock clock(1, 1'700'000'000'123'456);
  LogEventSubscriber subscriber(clock);
  MFiLogEvent before_fix(true, 7);
  subscriber.processLogEvent(&before_fix);
  veltrin::event::SystemLocationDataEvent location;
  location.message().mutable_gps()->mutable_location()->set_latitude(41.8781234);
  location.message().mutable_gps()->mutable_location()->set_longitude(-93.6012345);
  subscriber.processLocation(&location);
  clock.advance_us(5);
  MFiLogEvent after_fix(false, -3);
  subscriber.processLogEvent(&after_fix);

  const std::string text = read_file_text("log/orv_mfi.log");
  const std::size_t first_end = text.find('\n');
  ASSERT_NE(first_end, std::string::npos);
  EXPECT_TRUE(text.substr(0, first_end).ends_with(" 0,0 NO 1"));
  EXPECT_EQ(text.substr(first_end + 1),
            "1700000000123456 0,0 YES 7\n"
            "1700000000123461 41.8781,-93.6012 NO -3\n");
}

}  // namespace
