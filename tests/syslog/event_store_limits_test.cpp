// The store's purge to its limits, clearing, whether any event is active
// (and the GUI being told when that changes), and the event watchers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SystemLogEntry.pb.h"
#include "options/options.h"
#include "packets/gui_packets.h"
#include "published_entries.h"
#include "support/debug_log_lines.h"
#include "support/scoped_option.h"
#include "syslog/event_store.h"
#include "syslog/event_watcher.h"
#include "thread_comm/message_pool.h"
#include "thread_comm/thread_inboxes.h"

namespace {

constexpr int32_t kFailedRowCode = 5;      // lasting, a row failure
constexpr int32_t kGroundedCode = 6;       // instantaneous
constexpr int32_t kVrDisabledCode = 104;   // lasting, display unit's prescription component
constexpr int32_t kLowCommCode = 201;      // lasting

SyslogEventRecord started_record(int32_t code, int32_t index) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = index;
  record.active = true;
  return record;
}

SyslogEventRecord ended_record(int32_t code, int32_t index) {
  SyslogEventRecord record;
  record.event_code = code;
  record.component_index = index;
  return record;
}

SyslogEventRecord instantaneous() {
  SyslogEventRecord record;
  record.event_code = kGroundedCode;
  record.component_index = -1;
  return record;
}

// The flags of the active-events packets in the GUI inbox; drains it.
std::vector<int32_t> take_active_event_packets() {
  std::vector<int32_t> flags;
  while (void* packet = ThreadComm::gui_in_pop()) {
    const auto* active = static_cast<const GuiSyslogActiveEventsPacket*>(packet);
    if (active->type == GUI_DATA_IN_SYSLOG_COUNT) flags.push_back(active->active);
    release_packet(packet);
  }
  return flags;
}

class EventStoreLimitsTest : public BusTest {
 protected:
  void SetUp() override {
    take_log_lines();
    take_active_event_packets();
  }
  void TearDown() override { take_active_event_packets(); }

  PublishedEntries published_;
};

TEST_F(EventStoreLimitsTest, APurgeOfOneEventTooManyRemovesTheOldest) {
  SyslogEventStore store;
  for (size_t i = 0; i < kSyslogMaxEvents + 1; ++i) store.syslog_process_event(instantaneous());
  published_.take();
  take_log_lines();
  store.syslog_purge();
  ASSERT_EQ(store.events().size(), kSyslogMaxEvents);
  EXPECT_EQ(store.events().front().internal_id, 1u);
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: System log database purged, 1 events removed (0 row failures)\n"});
  store.syslog_purge();
  EXPECT_TRUE(take_log_lines().empty());
}

TEST_F(EventStoreLimitsTest, APurgeEndsAndRemovesTheOldestRowFailureBeyondItsLimit) {
  SyslogEventStore store;
  for (int32_t row = 0; row < static_cast<int32_t>(kSyslogMaxRowFailures) + 1; ++row) {
    store.syslog_process_event(started_record(kFailedRowCode, row));
  }
  for (int i = 0; i < 499; ++i) store.syslog_process_event(instantaneous());
  published_.take();
  take_log_lines();
  store.syslog_purge();
  EXPECT_EQ(store.events().size(), 2499u);
  EXPECT_EQ(store.row_failure_count(), kSyslogMaxRowFailures);
  EXPECT_EQ(store.active_event(kFailedRowCode, 0), nullptr);
  EXPECT_NE(store.active_event(kFailedRowCode, 1), nullptr);
  EXPECT_EQ(take_log_lines(),
            std::vector<std::string>{"SYSLOG: System log database purged, 0 events removed (1 row failures)\n"});
  // The removed active entry's end is published.
  const std::vector<veltrin::protobuf::SystemLogEntry> entries = published_.take();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].internal_id(), 0u);
  EXPECT_EQ(entries[0].state(), veltrin::protobuf::SystemLogEntry::EVENT_STATE_INACTIVE);
}

TEST_F(EventStoreLimitsTest, ClearForgetsEverythingSilentlyAndCountsIdsAgain) {
  SyslogEventStore store;
  store.syslog_process_event(started_record(kFailedRowCode, 2));
  store.syslog_process_event(instantaneous());
  published_.take();
  store.syslog_clear();
  EXPECT_TRUE(store.events().empty());
  EXPECT_EQ(store.row_failure_count(), 0u);
  EXPECT_EQ(store.active_event(kFailedRowCode, 2), nullptr);
  EXPECT_FALSE(store.syslog_any_active_event());
  EXPECT_TRUE(published_.take().empty());
  store.syslog_process_event(instantaneous());
  EXPECT_EQ(store.events().front().internal_id, 0u);
}

TEST_F(EventStoreLimitsTest, TheGuiLearnsWhenWhetherAnyEventIsActiveChanges) {
  SyslogEventStore store;
  store.syslog_process_event(started_record(kFailedRowCode, 1));
  store.syslog_process_event(started_record(kLowCommCode, -1));
  store.syslog_process_event(instantaneous());
  EXPECT_EQ(take_active_event_packets(), std::vector<int32_t>{1});
  store.syslog_process_event(ended_record(kFailedRowCode, 1));
  EXPECT_TRUE(take_active_event_packets().empty());
  store.syslog_process_event(ended_record(kLowCommCode, -1));
  EXPECT_EQ(take_active_event_packets(), std::vector<int32_t>{0});
}

TEST_F(EventStoreLimitsTest, ThePrescriptionComponentsEventsAreHiddenUnlessAsked) {
  SyslogEventStore store;
  SyslogEventRecord hidden = started_record(kVrDisabledCode, -1);
  hidden.system_id = 1;
  hidden.component_id = 1;
  store.syslog_process_event(hidden);
  EXPECT_FALSE(store.syslog_any_active_event());
  EXPECT_TRUE(take_active_event_packets().empty());
  ScopedOption show(opt::d_show_hidden_events, 1);
  EXPECT_TRUE(store.syslog_any_active_event());
}

TEST_F(EventStoreLimitsTest, WatchersByMode) {
  SyslogEventStore store;
  SyslogEventWatcher counting(kFailedRowCode, kFailedRowCode, true, false);
  SyslogEventWatcher activations(0, kSyslogWatchLastCode, false, true);
  SyslogEventWatcher any(0, kSyslogWatchLastCode, false, false);
  SyslogEventWatcher elsewhere(700, 794, false, false);

  store.syslog_process_event(instantaneous());
  EXPECT_FALSE(activations.syslog_watcher_triggered());
  EXPECT_TRUE(any.syslog_watcher_triggered());

  store.syslog_process_event(started_record(kFailedRowCode, 1));
  store.syslog_process_event(started_record(kFailedRowCode, 2));
  EXPECT_TRUE(counting.syslog_watcher_triggered());
  EXPECT_TRUE(activations.syslog_watcher_triggered());
  store.syslog_process_event(ended_record(kFailedRowCode, 1));
  EXPECT_TRUE(counting.syslog_watcher_triggered());
  store.syslog_process_event(ended_record(kFailedRowCode, 2));
  EXPECT_FALSE(counting.syslog_watcher_triggered());
  // More ends than starts leave the count at 0: one start triggers again.
  store.syslog_process_event(ended_record(kFailedRowCode, 2));
  store.syslog_process_event(started_record(kFailedRowCode, 3));
  EXPECT_TRUE(counting.syslog_watcher_triggered());
  EXPECT_FALSE(elsewhere.syslog_watcher_triggered());
}

TEST_F(EventStoreLimitsTest, ARearmedWatcherWatchesEveryActivationAndKeepsItsFlag) {
  SyslogEventStore store;
  SyslogEventWatcher watcher(700, 794, true, false);
  watcher.syslog_watcher_rearm();
  store.syslog_process_event(instantaneous());
  EXPECT_FALSE(watcher.syslog_watcher_triggered());
  store.syslog_process_event(started_record(kFailedRowCode, 1));
  EXPECT_TRUE(watcher.syslog_watcher_triggered());
  watcher.syslog_watcher_rearm();
  EXPECT_TRUE(watcher.syslog_watcher_triggered());
  watcher.syslog_watcher_clear_triggered();
  EXPECT_FALSE(watcher.syslog_watcher_triggered());
}

TEST_F(EventStoreLimitsTest, AWatcherReadWithoutWaitingTellsWhatTheStoreProcessed) {
  SyslogEventStore store;
  SyslogEventWatcher watcher(0, kSyslogWatchLastCode, false, true);
  EXPECT_FALSE(watcher.syslog_watcher_triggered_so_far());
  store.syslog_process_event(started_record(kFailedRowCode, 1));
  EXPECT_TRUE(watcher.syslog_watcher_triggered_so_far());
  watcher.syslog_watcher_clear_triggered();
  EXPECT_FALSE(watcher.syslog_watcher_triggered_so_far());
}

}  // namespace
