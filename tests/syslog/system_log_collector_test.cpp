// SystemLogCollector: merging by internal_id and the carried-over entries.
#include "syslog/system_log_collector.h"

#include <gtest/gtest.h>

#include "FieldMapData.pb.h"

using namespace veltrin::protobuf;

namespace {

// Builds the smallest entry the collector can merge. Times and text stay unset, so a test adds
// just the ones whose survival it checks.
SystemLogEntry entry(uint32_t id, SystemLogEntry_EventState state, std::initializer_list<uint32_t> indexes) {
  SystemLogEntry out;
  out.set_internal_id(id);
  out.set_event_code(SystemLog_EventCode_EVENT_CODE_ROW_FAILURE);
  out.set_state(state);
  for (uint32_t index : indexes) out.add_component_index(index);
  return out;
}

}  // namespace

TEST(SystemLogCollectorTest, LaterMessagesMergeAndReplaceIndexes) {
  SystemLogCollector collector;
  SystemLogEntry opened = entry(7, SystemLogEntry_EventState_EVENT_STATE_ACTIVE, {3});
  opened.set_start_time_since_startup(100);
  opened.set_text("row 4");
  SystemLogEntry closed = entry(7, SystemLogEntry_EventState_EVENT_STATE_INACTIVE, {3});
  // The closing message has an end time but no start time or text. Finding all three after the
  // merge shows that fields absent from the later message keep their earlier values.
  closed.set_end_time_since_startup(900);
  collector.add(opened);
  collector.add(closed);
  ASSERT_EQ(collector.size(), 1u);
  const SystemLogEntry* merged = collector.find(7);
  ASSERT_NE(merged, nullptr);
  EXPECT_EQ(merged->start_time_since_startup(), 100);
  EXPECT_EQ(merged->end_time_since_startup(), 900);
  EXPECT_EQ(merged->text(), "row 4");
  EXPECT_EQ(merged->state(), SystemLogEntry_EventState_EVENT_STATE_INACTIVE);
  // A plain protobuf merge appends repeated fields and would give {3, 3} here, so the collector
  // has to clear the old indexes first.
  ASSERT_EQ(merged->component_index_size(), 1);  // replaced, not appended

  collector.add(entry(7, SystemLogEntry_EventState_EVENT_STATE_INACTIVE, {}));
  EXPECT_EQ(collector.find(7)->component_index_size(), 1);  // no indexes: the kept list stays
  collector.add(entry(7, SystemLogEntry_EventState_EVENT_STATE_INACTIVE, {5, 6}));
  // Position 1 tells the two outcomes apart: replacing gives {5, 6} with 6 there, while appending
  // to {3} would give {3, 5, 6} with 5 there.
  EXPECT_EQ(collector.find(7)->component_index(1), 6u);
  EXPECT_EQ(collector.find(8), nullptr);
}

TEST(SystemLogCollectorTest, ActiveEntriesAreCarriedInIdOrder) {
  // The ids arrive as 9, 2, 5, 6, so the sorted result below cannot come from arrival order.
  FieldMapDataSet record;
  *record.add_system_log_event() = entry(9, SystemLogEntry_EventState_EVENT_STATE_ACTIVE, {1});
  *record.add_system_log_event() = entry(2, SystemLogEntry_EventState_EVENT_STATE_ACTIVE, {2});
  *record.add_system_log_event() = entry(5, SystemLogEntry_EventState_EVENT_STATE_INSTANTANEOUS, {});
  SystemLogEntry no_state;
  no_state.set_internal_id(6);  // reads as inactive
  *record.add_system_log_event() = no_state;
  SystemLogCollector collector;
  collector.add_record(record);
  EXPECT_EQ(collector.size(), 4u);

  FieldMapDataSet carried;
  // The active entries are serialized as a FieldMapDataSet of their own, which is why they can be
  // parsed back as a record. Entries 5 and 6 count towards the size of 4 but are not carried.
  ASSERT_TRUE(carried.ParseFromString(collector.serialize_active()));
  ASSERT_EQ(carried.system_log_event_size(), 2);
  EXPECT_EQ(carried.system_log_event(0).internal_id(), 2u);
  EXPECT_EQ(carried.system_log_event(1).internal_id(), 9u);
  EXPECT_EQ(carried.location_size(), 0);

  // Forgetting goes by state: the instantaneous entry 5 and the stateless entry 6 go, and the
  // active 2 and 9 stay.
  collector.forget_inactive();
  EXPECT_EQ(collector.size(), 2u);
  EXPECT_EQ(collector.find(5), nullptr);
  EXPECT_TRUE(SystemLogCollector().serialize_active().empty());
}

TEST(SystemLogCollectorTest, BacklogKeepsDroppedEntriesUntilAWrittenRecordEndsThem) {
  FieldMapDataSet dropped;
  *dropped.add_system_log_event() = entry(4, SystemLogEntry_EventState_EVENT_STATE_ACTIVE, {1});
  *dropped.add_system_log_event() = entry(3, SystemLogEntry_EventState_EVENT_STATE_INACTIVE, {});
  SystemLogCollector collector;
  EXPECT_TRUE(collector.takeBacklog().empty());
  collector.noteDroppedRecord(dropped);

  FieldMapDataSet backlog;
  // Unlike serialize_active, the backlog also holds entries that have ended. It is in id order
  // too: 4 was noted before 3, yet 3 comes first.
  ASSERT_TRUE(backlog.ParseFromString(collector.takeBacklog()));
  ASSERT_EQ(backlog.system_log_event_size(), 2);  // ended entries too: no file holds them yet
  EXPECT_EQ(backlog.system_log_event(0).internal_id(), 3u);
  EXPECT_EQ(backlog.system_log_event(1).internal_id(), 4u);
  EXPECT_EQ(collector.size(), 2u);  // taking keeps them

  // A written record that ends entry 4 and opens entry 8: 4 is forgotten,
  // 8 stays to be carried on; 3 was not in the record and stays.
  FieldMapDataSet written;
  *written.add_system_log_event() = entry(4, SystemLogEntry_EventState_EVENT_STATE_INACTIVE, {});
  *written.add_system_log_event() = entry(8, SystemLogEntry_EventState_EVENT_STATE_ACTIVE, {});
  // Entry 8 was unknown until now, so this call has to take in the record's active entries as well
  // as erase the ended ones.
  collector.removeWritten(written);
  EXPECT_EQ(collector.find(4), nullptr);
  ASSERT_NE(collector.find(8), nullptr);
  ASSERT_NE(collector.find(3), nullptr);
  // Entry 3 outlived the previous call because the written record did not mention it. This call
  // looks at the state alone, so 3 goes and 8 is the one left.
  collector.forget_inactive();
  EXPECT_EQ(collector.find(3), nullptr);
  EXPECT_EQ(collector.size(), 1u);
}
