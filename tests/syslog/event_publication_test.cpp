// Publication of store entries on the event bus: the fields of the
// published SystemLogEntry by the state of the entry, the values it leaves
// out, what the store publishes when it stores or completes an entry, and
// the trace line.
#include "syslog/event_publication.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "options/options.h"
#include "published_entries.h"
#include "support/debug_log_lines.h"
#include "support/running_system_event_log.h"
#include "syslog/event_store.h"
#include "test_event_codes.h"

namespace {

using veltrin::protobuf::SystemLog;
using veltrin::protobuf::SystemLogEntry;

constexpr int64_t kWallClock = 1'500'000'000'000'000;

SyslogEventRecord record_of(int32_t code, int32_t component_index) {
  SyslogEventRecord record;
  record.internal_id = 4;
  record.event_code = code;
  record.system_id = SystemLog::SYSTEM_ID_ROW_UNIT_MODULE;
  record.component_index = component_index;
  record.start_time_since_startup = 100;
  record.start_time_absolute = kWallClock + 1;
  record.start_absolute_valid = true;
  record.end_time_since_startup = 900;
  record.end_time_absolute = kWallClock + 9;
  record.end_absolute_valid = true;
  return record;
}

system_log_event_definition_t definition_of(bool lasting) {
  system_log_event_definition_t definition;
  definition.lasting = lasting;
  return definition;
}

class EventPublicationTest : public BusTest {
 protected:
  void SetUp() override { take_log_lines(); }

  // The one entry that publishing the record gave.
  SystemLogEntry publish(const SyslogEventRecord& record, const system_log_event_definition_t* definition) {
    syslog_publish_record(record, definition);
    std::vector<SystemLogEntry> entries = published_.take();
    if (entries.size() != 1) {
      ADD_FAILURE() << entries.size() << " entries published";
      return {};
    }
    return entries.front();
  }

  PublishedEntries published_;
};

TEST_F(EventPublicationTest, TimesAndTextsFollowTheStateOfTheEntry) {
  struct Case {
    const char* name;
    bool lasting;
    bool active;
    bool clock_set;
    const char* text;
    const char* details;
    SystemLogEntry::EventState state;
    bool start_times;  // else end times
    bool sends_text;
    bool sends_details;
  };
  constexpr auto kInstantaneousState = SystemLogEntry::EVENT_STATE_INSTANTANEOUS;
  constexpr auto kActive = SystemLogEntry::EVENT_STATE_ACTIVE;
  constexpr auto kInactive = SystemLogEntry::EVENT_STATE_INACTIVE;
  const Case cases[] = {
      {"instantaneous", false, false, true, "text", "details", kInstantaneousState, true, true, true},
      {"instantaneous, clock never set", false, false, false, "text", "", kInstantaneousState, true, true, false},
      {"instantaneous without texts", false, false, true, "", "", kInstantaneousState, true, false, false},
      {"instantaneous with details only", false, false, true, "", "details", kInstantaneousState, true, false, true},
      {"lasting start", true, true, true, "text", "details", kActive, true, true, true},
      {"lasting start, clock never set", true, true, false, "", "details", kActive, true, false, true},
      {"lasting end", true, false, true, "text", "details", kInactive, false, false, false},
      {"lasting end, clock never set", true, false, false, "text", "details", kInactive, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyslogEventRecord record = record_of(kRowFailure, 6);
    record.active = c.active;
    record.start_absolute_valid = c.clock_set;
    record.end_absolute_valid = c.clock_set;
    record.text = c.text;
    record.details = c.details;
    const system_log_event_definition_t definition = definition_of(c.lasting);
    const SystemLogEntry entry = publish(record, &definition);

    EXPECT_EQ(entry.internal_id(), 4u);
    EXPECT_EQ(entry.state(), c.state);
    EXPECT_TRUE(entry.has_state());
    // Absent fields read as 0 and "".
    const bool start_absolute = c.start_times && c.clock_set;
    const bool end_absolute = !c.start_times && c.clock_set;
    EXPECT_EQ(entry.has_start_time_since_startup(), c.start_times);
    EXPECT_EQ(entry.has_start_time_absolute(), start_absolute);
    EXPECT_EQ(entry.has_end_time_since_startup(), !c.start_times);
    EXPECT_EQ(entry.has_end_time_absolute(), end_absolute);
    EXPECT_EQ(entry.start_time_since_startup(), c.start_times ? 100 : 0);
    EXPECT_EQ(entry.start_time_absolute(), start_absolute ? kWallClock + 1 : 0);
    EXPECT_EQ(entry.end_time_since_startup(), c.start_times ? 0 : 900);
    EXPECT_EQ(entry.end_time_absolute(), end_absolute ? kWallClock + 9 : 0);
    EXPECT_EQ(entry.has_text(), c.sends_text);
    EXPECT_EQ(entry.has_details(), c.sends_details);
    EXPECT_EQ(entry.text(), c.sends_text ? c.text : "");
    EXPECT_EQ(entry.details(), c.sends_details ? c.details : "");
  }
}

TEST_F(EventPublicationTest, ValuesTheMessageCannotCarryAreLeftOut) {
  struct Case {
    const char* name;
    int32_t event_code;
    int32_t system_id;
    int32_t component_id;
    int32_t component_index;
    bool sends_code;
    bool sends_system;
    bool sends_component;
    std::vector<uint32_t> indexes;
  };
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const auto pdm_word = static_cast<int32_t>(0xC8001234u);  // bits 31 and 30: the PDM, with a row
  const Case cases[] = {
      {"every value in range", kRowFailure, 4, 2, 6, true, true, true, {6}},
      {"no component index", kRowFailure, 4, 2, -1, true, true, true, {}},
      {"component index 0", kRowFailure, 4, 2, 0, true, true, true, {0}},
      {"largest component index", kRowFailure, 4, 2, kMax, true, true, true, {0x7FFFFFFFu}},
      {"negative packed word", kRowFailure, 4, 2, pdm_word, true, true, true, {0xC8001234u}},
      {"lowest component index", kRowFailure, 4, 2, kMin, true, true, true, {0x80000000u}},
      {"code outside the enumeration", 108, 4, 2, 6, false, true, true, {6}},
      {"negative code", -1, 4, 2, 6, false, true, true, {6}},
      {"code without a definition", 13, 4, 2, 6, true, true, true, {6}},
      {"system 0", kRowFailure, 0, 2, 6, true, true, true, {6}},
      {"system 13", kRowFailure, 13, 2, 6, true, true, true, {6}},
      {"system 14", kRowFailure, 14, 2, 6, true, false, true, {6}},
      {"system 9998", kRowFailure, 9998, 2, 6, true, false, true, {6}},
      {"system 9999", kRowFailure, 9999, 2, 6, true, true, true, {6}},
      {"system 10000", kRowFailure, 10000, 2, 6, true, false, true, {6}},
      {"negative system", kRowFailure, -1, 2, 6, true, false, true, {6}},
      {"component 0", kRowFailure, 4, 0, 6, true, true, true, {6}},
      {"negative component", kRowFailure, 4, -1, 6, true, true, false, {6}},
  };
  const system_log_event_definition_t instantaneous = definition_of(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyslogEventRecord record = record_of(c.event_code, c.component_index);
    record.system_id = c.system_id;
    record.component_id = c.component_id;
    const SystemLogEntry entry = publish(record, &instantaneous);
    // Absent fields read as 0.
    EXPECT_EQ(entry.has_event_code(), c.sends_code);
    EXPECT_EQ(entry.event_code(), c.sends_code ? c.event_code : 0);
    EXPECT_EQ(entry.has_system_id(), c.sends_system);
    EXPECT_EQ(entry.system_id(), c.sends_system ? c.system_id : 0);
    EXPECT_EQ(entry.has_component_id(), c.sends_component);
    EXPECT_EQ(entry.component_id(), c.sends_component ? static_cast<uint32_t>(c.component_id) : 0u);
    EXPECT_EQ(component_indexes(entry), c.indexes);
  }
}

TEST_F(EventPublicationTest, WithoutADefinitionTheCodeIsLookedUp) {
  struct Case {
    const char* name;
    int32_t event_code;
    bool active;
    SystemLogEntry::EventState state;
  };
  const Case cases[] = {
      {"lasting, ended", kRowFailure, false, SystemLogEntry::EVENT_STATE_INACTIVE},
      {"lasting, active", kRowFailure, true, SystemLogEntry::EVENT_STATE_ACTIVE},
      {"instantaneous", kDaisyGrounded, false, SystemLogEntry::EVENT_STATE_INSTANTANEOUS},
      {"no definition", 13, false, SystemLogEntry::EVENT_STATE_INSTANTANEOUS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SyslogEventRecord record = record_of(c.event_code, 6);
    record.active = c.active;
    EXPECT_EQ(publish(record, nullptr).state(), c.state);
  }
}

TEST_F(EventPublicationTest, TracesTheTextFormWithTheOption) {
  SyslogEventRecord record = record_of(kRowFailure, 6);
  record.active = true;
  record.text = "Row 7 Failed";
  const system_log_event_definition_t lasting = definition_of(true);
  {
    ScopedOption trace(opt::d_system_log, 1);
    syslog_publish_record(record, &lasting);
  }
  EXPECT_EQ(take_log_lines(), std::vector<std::string>{
                                  "SYSLOG: Dispatched (9 lines):\n"
                                  "internal_id: 4\n"
                                  "event_code: EVENT_CODE_ROW_FAILURE\n"
                                  "system_id: SYSTEM_ID_ROW_UNIT_MODULE\n"
                                  "component_id: 0\n"
                                  "component_index: 6\n"
                                  "start_time_absolute: 1500000000000001\n"
                                  "start_time_since_startup: 100\n"
                                  "state: EVENT_STATE_ACTIVE\n"
                                  "text: \"Row 7 Failed\"\n"});

  syslog_publish_record(record, &lasting);
  EXPECT_TRUE(take_log_lines().empty());
}

SyslogEventRecord start(int32_t code, int32_t index, int64_t time, const char* text) {
  SyslogEventRecord record = record_of(code, index);
  record.active = true;
  record.start_time_since_startup = time;
  record.end_time_since_startup = 0;
  record.end_absolute_valid = false;
  record.text = text;
  return record;
}

SyslogEventRecord end_record(int32_t code, int32_t index, int64_t time) {
  SyslogEventRecord record = record_of(code, index);
  record.start_time_since_startup = 0;
  record.start_absolute_valid = false;
  record.end_time_since_startup = time;
  return record;
}

// One published entry in short: state, id, the time it carries, its text.
std::string describe(const SystemLogEntry& entry) {
  const bool ends = entry.state() == SystemLogEntry::EVENT_STATE_INACTIVE;
  return SystemLogEntry::EventState_Name(entry.state()) + " #" + std::to_string(entry.internal_id()) +
         (ends ? " end " + std::to_string(entry.end_time_since_startup())
               : " start " + std::to_string(entry.start_time_since_startup())) +
         (entry.has_text() ? " '" + entry.text() + "'" : "");
}

std::vector<std::string> describe(const std::vector<SystemLogEntry>& entries) {
  std::vector<std::string> out;
  for (const SystemLogEntry& entry : entries) out.push_back(describe(entry));
  return out;
}

TEST_F(EventPublicationTest, TheStorePublishesEveryEntryItStoresOrCompletes) {
  SyslogEventStore store;
  store.syslog_process_event(start(kRowFailure, 3, 100, "first\r\nstart"));
  SyslogEventRecord instantaneous = start(kDaisyGrounded, -1, 200, "grounded");
  instantaneous.active = false;
  store.syslog_process_event(instantaneous);
  store.syslog_process_event(start(kRowFailure, 3, 400, "second start"));  // ends the first at 400
  store.syslog_process_event(end_record(kRowFailure, 3, 700));
  store.syslog_process_event(end_record(kRowFailure, 9, 800));  // nothing active at row 9
  store.syslog_deactivate_event(kRowFailure, 3, 0, false, 900);

  EXPECT_EQ(describe(published_.take()), (std::vector<std::string>{
                                             "EVENT_STATE_ACTIVE #0 start 100 'first  start'",
                                             "EVENT_STATE_INSTANTANEOUS #1 start 200 'grounded'",
                                             "EVENT_STATE_INACTIVE #0 end 400",
                                             "EVENT_STATE_ACTIVE #2 start 400 'second start'",
                                             "EVENT_STATE_INACTIVE #2 end 700",
                                         }));
}

}  // namespace
