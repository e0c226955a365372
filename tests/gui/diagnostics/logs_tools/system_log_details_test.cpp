// The texts of the system log screen: the start and end cells of a listed
// entry and the details page of one event, for events of each kind, with
// and without definition texts and extra text.
#include "gui/diagnostics/logs_tools/system_log_details.h"

#include <gtest/gtest.h>

#include <string>

#include "syslog/event_definition.h"

namespace {

// Builds a record whose times print as time since startup, because the flags that mark them as
// absolute are left unset. The values are microseconds: 3,661 seconds is 01:01:01 and 7,322
// seconds is 02:02:02.
SyslogEventRecord since_startup(int32_t code, const char* text, bool active) {
  SyslogEventRecord r;
  r.event_code = code;
  r.text = text;
  r.active = active;
  r.start_time_absolute = 3'661'000'000;
  r.end_time_absolute = 7'322'000'000;
  return r;
}

TEST(SystemLogDetailsTest, TheCellsShowDateAndTimeOnTwoLinesAndNoEndWhileActive) {
  const SyslogEventRecord ended = since_startup(9, "x", false);
  EXPECT_EQ(system_log_start_cell(ended), "Startup +\n01:01:01");
  EXPECT_EQ(system_log_end_cell(ended), "Startup +\n02:02:02");
  // An active event still gets the line break, so its empty end cell keeps the two-line form.
  EXPECT_EQ(system_log_end_cell(since_startup(9, "x", true)), "\n");
}

TEST(SystemLogDetailsTest, TheDetailsFollowTheEventsKind) {
  // Codes 9 and 204 come from the real definition table, and the expected texts below quote its
  // wording.
  const system_log_event_definition_t* lasting = syslog_lookup_event(9);
  const system_log_event_definition_t* one_shot = syslog_lookup_event(204);
  ASSERT_NE(lasting, nullptr);
  ASSERT_NE(one_shot, nullptr);
  // These checks guard the premise of the cases: a lasting event shows start and end, a one-shot
  // event a single time.
  ASSERT_TRUE(lasting->lasting);
  ASSERT_FALSE(one_shot->lasting);
  struct Case {
    SyslogEventRecord record;
    const char* expected;
  };
  // The extra text lands between the definition's description and its closing advice.
  SyslogEventRecord with_extra = since_startup(204, "GPS Health Check completed.", false);
  with_extra.details = "Offsets kept";
  // Without a definition the page falls back to both times and the record's own texts.
  SyslogEventRecord unknown = since_startup(99999, "Something", false);
  unknown.details = "More";
  const Case cases[] = {
      {since_startup(9, "Loss of all SRM modules", true),
       "Event Code 9 - Active\nLoss of all SRM modules\n\n"
       "Start Time:  Startup + 01:01:01\nEnd Time:   \n"
       "\nThe system was unable to communicate with any SRM modules.\n"
       "\nCheck for a planter wiring harness problem or a break from the CAB.\n"},
      {with_extra,
       "Event Code 204\nGPS Health Check completed.\n\n"
       "Time:  Startup + 01:01:01\n"
       "\nUser may or may not have updated the offset values.\n"
       "\nOffsets kept\n"
       "\nThis Event is used to remind users to run this check periodically\n"},
      {unknown,
       "Event Code 99999\nSomething\n\n"
       "Start Time:  Startup + 01:01:01\nEnd Time:  Startup + 02:02:02\n"
       "\nMore\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.event_code);
    EXPECT_EQ(system_log_details_text(c.record, veltrin::config::ConfigRef()), c.expected);
  }
}

TEST(SystemLogDetailsTest, TheDescriptionsPlaceholdersAreFilledFromTheEvent) {
  SyslogEventRecord grounded = since_startup(6, "Daisy Chain Grounded", false);
  // With index -1 the description names the harness in the PDM as the place.
  grounded.component_index = -1;
  const std::string text = system_log_details_text(grounded, veltrin::config::ConfigRef());
  EXPECT_EQ(text.find("DAISYWHERE__"), std::string::npos);
  // A missing description would also lack the placeholder, so the filled-in wording is checked
  // too.
  EXPECT_NE(text.find("wiring harness in the PDM. The detected"), std::string::npos);
}

}  // namespace
