// The companion accessory link's statistics: the subscriber only leaves
// them in the mailbox (on whatever thread it runs), and the record changes
// and publishes when the data processing thread takes them.
#include "dataproc/system_info/companion_link_stats.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

#include "companion/accessory_link_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/system_info/recording_system_info_effects.h"
#include "dataproc/system_info/system_info_shared.h"
#include "event/event_bus.h"
#include "event/event_dispatcher_registry.h"
#include "support/clean_bus.h"
#include "support/manual_clock.h"
#include "support/published_events.h"

namespace {

using veltrin::mfi::event::CLMConnectEvent;
using veltrin::mfi::event::MFIStatsResponseEvent;

// Nearly every field gets a value of its own, so a member filled from the wrong field shows in the
// mapping test. Only value follows the argument: two events made with the same number carry equal
// statistics.
std::shared_ptr<MFIStatsResponseEvent> companion_stats_event(uint32_t value) {
  auto event = std::make_shared<MFIStatsResponseEvent>();
  event->counters = {100000, 7};
  event->bytes = {0x11, 0x22};
  event->scaled_x100 = 1234;
  // 65535 uses all 16 bits and has to come out as 65.535; read as a signed 16-bit number it would
  // turn negative.
  event->scaled_x1000 = {2500, 65535};
  event->value = value;
  event->split = {0xA1B2, 0x0102};
  event->connected = 1;
  event->error = 0;
  event->flags = {1, 0, 1, 0};
  return event;
}

// Gives each event to the subscriber the way a dispatcher thread would.
void companion_deliver_on_other_thread(DataProc::MFIStatsSubscriber& subscriber,
                                       const std::shared_ptr<veltrin::event::EventObject>& event) {
  std::thread dispatcher([&] { subscriber.processEvent(event); });
  // Joining here means the event has been handled in full when the helper returns, so the checks
  // after it race with nothing and the captured references outlive the thread.
  dispatcher.join();
}

class CompanionLinkStatsTest : public BusTest {
 protected:
  RecordingSystemInfoEffects effects_;
  // Starts away from 0, so a delivery time can be told from the 0 a subscriber reports before it
  // has handled any statistics.
  ManualClock clock_{5'000'000};
  CompanionLinkStatsMailbox mailbox_;
};

TEST(CompanionLinkStatsMappingTest, EventFieldsBecomeTheRecordsMembers) {
  const CompanionLinkStats stats = companion_link_stats_of(*companion_stats_event(9812345));
  // Bit 0 stands for connected without an error, bit 1 for an error, and flags 0 and 2 land in
  // bits 2 and 4: 1 + 4 + 16 = 0b010101.
  EXPECT_EQ(stats.link_flags, 0b010101);  // active, flags 0 and 2
  EXPECT_EQ(stats.split_a_low, 0xB2);
  EXPECT_EQ(stats.split_a_high, 0xA1);
  EXPECT_EQ(stats.byte_a, 0x11);
  EXPECT_EQ(stats.split_b_low, 0x02);
  EXPECT_EQ(stats.split_b_high, 0x01);
  EXPECT_EQ(stats.byte_b, 0x22);
  EXPECT_EQ(stats.connected, 1);
  EXPECT_EQ(stats.error, 0);
  EXPECT_EQ(stats.first_pending, 0);
  EXPECT_FLOAT_EQ(stats.scaled[0], 12.34f);
  EXPECT_FLOAT_EQ(stats.scaled[1], 2.5f);
  EXPECT_FLOAT_EQ(stats.scaled[2], 65.535f);
  EXPECT_FLOAT_EQ(stats.counters[0], 100000.0f);
  EXPECT_FLOAT_EQ(stats.counters[1], 7.0f);
  EXPECT_EQ(stats.value, 9812345);

  MFIStatsResponseEvent failed;
  failed.connected = 1;
  failed.error = 3;
  EXPECT_EQ(companion_link_stats_of(failed).link_flags, 0b10);  // an error: not active
}

TEST_F(CompanionLinkStatsTest, TheRecordChangesOnlyWhenTheThreadTakesTheStatistics) {
  DataProc::MFIStatsSubscriber subscriber(mailbox_, clock_);
  companion_deliver_on_other_thread(subscriber, companion_stats_event(1));
  EXPECT_EQ(system_info().companion.value, 0);
  EXPECT_EQ(effects_.gui_copies.size(), 0u);
  // The time is stamped at delivery, before the record has taken the statistics.
  EXPECT_EQ(subscriber.last_update_us(), 5'000'000);

  EXPECT_TRUE(take_companion_stats(mailbox_));
  EXPECT_EQ(system_info().companion.value, 1);
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
  EXPECT_FALSE(take_companion_stats(mailbox_));  // nothing pending
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

TEST_F(CompanionLinkStatsTest, TwoReportsBeforeOneTakeGiveTheSecondsValuesOnce) {
  DataProc::MFIStatsSubscriber subscriber(mailbox_, clock_);
  companion_deliver_on_other_thread(subscriber, companion_stats_event(1));
  // Moving the clock tells the two deliveries apart: 5,000,000 + 250,000 = 5,250,000. The mailbox
  // holds just the later report, so value 1 never reaches a GUI copy.
  clock_.advance_us(250'000);
  companion_deliver_on_other_thread(subscriber, companion_stats_event(2));
  EXPECT_EQ(subscriber.last_update_us(), 5'250'000);
  EXPECT_TRUE(take_companion_stats(mailbox_));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
  EXPECT_EQ(effects_.gui_copies.back().companion.value, 2);

  // The same statistics again change nothing.
  companion_deliver_on_other_thread(subscriber, companion_stats_event(2));
  // A report was pending this time, unlike with an empty mailbox; the take returns false because
  // its values equal those already in the record.
  EXPECT_FALSE(take_companion_stats(mailbox_));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

TEST_F(CompanionLinkStatsTest, FirstStatisticsPublishEvenWhenAllZero) {
  DataProc::MFIStatsSubscriber subscriber(mailbox_, clock_);
  // A default event carries zeros, yet the first take must still count as a change, so a freshly
  // reset record may not compare equal to all-zero statistics. The second zero report below then
  // finds nothing new.
  companion_deliver_on_other_thread(subscriber, std::make_shared<MFIStatsResponseEvent>());
  EXPECT_TRUE(take_companion_stats(mailbox_));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
  EXPECT_EQ(effects_.gui_copies.back().companion.first_pending, 0);
  EXPECT_EQ(system_info_shared_copy().companion.first_pending, 0);

  companion_deliver_on_other_thread(subscriber, std::make_shared<MFIStatsResponseEvent>());
  EXPECT_FALSE(take_companion_stats(mailbox_));
  EXPECT_EQ(effects_.gui_copies.size(), 1u);
}

TEST_F(CompanionLinkStatsTest, ConnectAndOtherEventsAreIgnored) {
  DataProc::MFIStatsSubscriber subscriber(mailbox_, clock_);
  companion_deliver_on_other_thread(subscriber, std::make_shared<CLMConnectEvent>());
  companion_deliver_on_other_thread(subscriber, std::make_shared<veltrin::event::SystemInfoDataEvent>(1, 2));
  // A null event must be passed over without being dereferenced, and like the other two it leaves
  // the update time at 0.
  companion_deliver_on_other_thread(subscriber, nullptr);
  EXPECT_FALSE(mailbox_.take().has_value());
  EXPECT_EQ(subscriber.last_update_us(), 0);
}

struct CompanionConnectMarker {
  int operator()(CLMConnectEvent&) const { return 0; }
};

TEST_F(CompanionLinkStatsTest, TheMadeSubscriberTakesStatisticsFromTheBusUntilDropped) {
  auto subscriber = DataProc::MFIStatsSubscriber::create(mailbox_, clock_);
  // Connect events on the same dispatcher mark when the statistics before
  // them have been handled.
  PublishedEvents<CLMConnectEvent, CompanionConnectMarker> connects(veltrin::event::kDefaultEventDispatcher);
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  bus.publish(companion_stats_event(42));
  connects.take();
  // Taking also empties the mailbox, so the empty result at the end proves that 43 was not
  // delivered rather than that it was overwritten.
  std::optional<CompanionLinkStats> taken = mailbox_.take();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->value, 42);

  subscriber.reset();
  bus.publish(companion_stats_event(43));
  connects.take();
  EXPECT_FALSE(mailbox_.take().has_value());
}

}  // namespace
