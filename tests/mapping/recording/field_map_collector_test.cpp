/*
 * Checks the collector that turns single events into packets of field map records. Events enter
 * through processEvent, either called directly or, in the last test, from the event bus; a
 * location can complete records, which are turned into packets and published one by one. Most
 * tests use a subclass that keeps the published records in memory, while the bus tests listen with
 * a probe on a dispatcher of its own. A manual clock drives the regular clearing of old data, and
 * the debug log shows steps that leave no other trace.
 */
#include "mapping/recording/field_map_collector.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FieldMapData.pb.h"
#include "companion/remote_display.h"
#include "companion/send_data_event.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "mapping/recording/field_map_test_events.h"
#include "options/options.h"
#include "support/clean_bus.h"
#include "support/debug_log_lines.h"
#include "support/manual_clock.h"
#include "support/scoped_option.h"
#include "support/shared_records.h"
#include "util/protocol_packet.h"

namespace veltrin::subscriber {
namespace {

using namespace field_map_test;
using protobuf::FieldMapDataSet;
using FieldMapCollectorTest = BusTest;

// Keeps what the collector would publish.
class CollectorCapture : public FieldMapCollector {
 public:
  using FieldMapCollector::FieldMapCollector;
  // Stands in for the real publishing, so nothing reaches the bus or display sharing. It takes
  // ownership, which keeps the packets readable until the test ends.
  void publishRecord(std::unique_ptr<FieldMapProtoDataEvent> record) override {
    published.push_back(std::move(record));
  }
  // In the order of publishing, which the tests compare directly.
  std::vector<std::unique_ptr<FieldMapProtoDataEvent>> published;
};

// Copies the payload out of the packet, so that the bytes can be compared and parsed without
// holding on to the packet.
std::vector<uint8_t> collectorPacketBytes(const ProtocolPacket& packet) {
  const ByteBuffer& payload = packet.payload();
  return std::vector<uint8_t>(payload.pointerAt(0), payload.pointerAt(0) + payload.size());
}

FieldMapDataSet collectorParse(const ProtocolPacket& packet) {
  const std::vector<uint8_t> bytes = collectorPacketBytes(packet);
  FieldMapDataSet set;
  // A failed parse is reported but does not stop the test; the caller then goes on with whatever
  // was read.
  EXPECT_TRUE(set.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
  return set;
}

uint64_t collectorRecordTime(const FieldMapProtoDataEvent& record) {
  // Identifies a record by its first location, so the record must hold at least one.
  return collectorParse(*record.packet()).location(0).monotonic_time_usec();
}

// Only location events publish. The one at 500,000 completes four records and sends the first,
// leaving three pending; 600,000 and 700,000 send one each, leaving 400,000. At 800,000 the
// records of 500,000, 600,000 and 700,000 complete together. Since 600,000 carries the planting
// flag, everything up to it goes out and 700,000 stays pending.
TEST_F(FieldMapCollectorTest, LocationPublishesOneRecordUnlessItsPlantingFlagAsksForAll) {
  ManualClock clock;
  CollectorCapture collector(clock);
  struct {
    std::shared_ptr<EventObject> event;
    std::vector<uint64_t> published;  // location times of all records published so far
  } const steps[] = {
      {seed(1, 1, 1), {}},  // the seed flag holds the records back
      {location(100'000), {}},
      {location(200'000), {}},
      {location(300'000), {}},
      {location(400'000), {}},
      {seed(5'000'000, 1), {}},  // an entry beyond every record frees them
      // Four records complete, one goes out.
      {location(500'000), {100'000}},
      {lintrel(500'000), {100'000}},  // holds the record of 500,000 back
      {location(600'000, 0, true), {100'000, 200'000}},
      {location(700'000), {100'000, 200'000, 300'000}},
      {lintrel(2'000'000), {100'000, 200'000, 300'000}},
      // Three records complete; the second carries the planting flag:
      // the one pending before and the first two go out, the third stays.
      {location(800'000), {100'000, 200'000, 300'000, 400'000, 500'000, 600'000}},
      {location(900'000), {100'000, 200'000, 300'000, 400'000, 500'000, 600'000, 700'000}},
  };
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(step++);
    collector.processEvent(s.event);
    std::vector<uint64_t> times;
    // Reads back the whole list after each step, so a record sent too early, twice or out of order
    // shows up at the step that caused it.
    for (const auto& record : collector.published) times.push_back(collectorRecordTime(*record));
    EXPECT_EQ(times, s.published);
  }
}

// The packet is two serialized sets, one after the other: the data without log entries, then the
// log entries alone. Protobuf merges concatenated messages when parsing, so a reader sees one
// complete set.
TEST_F(FieldMapCollectorTest, RecordPacketHoldsTheSetFollowedByItsLogEntries) {
  for (bool with_log : {false, true}) {
    SCOPED_TRACE(with_log);
    ManualClock clock;
    CollectorCapture collector(clock);
    auto entry = logEntry(1000, 1100);
    entry->message().set_internal_id(42);
    // The entry ends at 1100, nearer to 1000 than to 2000, so it belongs to the record that the
    // two locations complete.
    if (with_log) collector.processEvent(entry);
    collector.processEvent(location(1000));
    collector.processEvent(location(2000));
    ASSERT_EQ(collector.published.size(), 1u);
    const FieldMapProtoDataEvent& record = *collector.published[0];
    // The constant is above the largest positive 32-bit signed value, hence the cast to the
    // packet's signed type.
    EXPECT_EQ(record.packet()->getType(), static_cast<int32_t>(0xE0000037));

    FieldMapDataSet set_only;
    set_only.add_location()->set_monotonic_time_usec(1000);
    FieldMapDataSet log_only;
    if (with_log) *log_only.add_system_log_event() = entry->message();
    // The log set exists even when the record has no log entries; it is then empty and its size is
    // 0.
    ASSERT_NE(record.logSet().get(), nullptr);
    EXPECT_EQ(record.logSet()->SerializeAsString(), log_only.SerializeAsString());
    EXPECT_EQ(record.logSetSize(), static_cast<int32_t>(log_only.ByteSizeLong()));
    EXPECT_EQ(with_log, record.logSetSize() > 0);

    // Built by hand from the two halves, so both their content and their order in the packet are
    // fixed.
    const std::string expected = set_only.SerializeAsString() + log_only.SerializeAsString();
    const std::vector<uint8_t> bytes = collectorPacketBytes(*record.packet());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected);
    const FieldMapDataSet whole = collectorParse(*record.packet());
    EXPECT_EQ(whole.system_log_event_size(), with_log ? 1 : 0);
    // The entry the record borrowed stays with its event.
    EXPECT_EQ(entry->message().internal_id(), 42u);
  }
}

// Some lines carry times and others only the event's name, so each expected text is written out in
// full.
TEST_F(FieldMapCollectorTest, ArrivalLinesNameTheEventAndItsTimes) {
  ScopedOption field_map(opt::d_field_map, 1);
  struct {
    std::shared_ptr<EventObject> event;
    const char* line;
  } const cases[] = {
      {std::make_shared<FieldMapFormatEvent>(0, 0, 0), "FieldMap FormatEvent\n"},
      {location(1234, 5678), "FieldMap SystemLocation 1234 5678\n"},
      {seed(1234, 17), "FieldMap SeedData 1234 17\n"},
      {rowUnit(1234, 18), "FieldMap RowUnitData 1234 18\n"},
      {rowUnitDone(1234), "FieldMap RowUnitDataDone\n"},
      {lintrel(1234), "FieldMap LNMData\n"},
      {planting(1234, 5678), "FieldMap PlantingData 1234 5678\n"},
      {timed<ProcessedSeedDataEvent>(1234), "FieldMap ProcessedSeedData 1234\n"},
      {timed<ProcessedRowUnitDataEvent>(1234), "FieldMap ProcessedRowUnitData 1234\n"},
      {timed<WeightMgmtAppliedForceDataEvent>(1234), "FieldMap WeightMgmtAppliedForceData\n"},
      {logEntry(1234), "FieldMap SystemLogEntry\n"},
  };
  ManualClock clock;
  CollectorCapture collector(clock);
  take_log_lines();
  for (const auto& c : cases) {
    collector.processEvent(c.event);
    // Comparing the whole list also proves that an event logs exactly one line. No record
    // completes along the way, as there is only one location.
    EXPECT_EQ(take_log_lines(), std::vector<std::string>{c.line});
  }
  // An event class that the collector does not handle leaves no arrival line.
  collector.processEvent(std::make_shared<FieldMapCompressorInitEvent>());
  EXPECT_TRUE(take_log_lines().empty());
}

// The ages are the clock minus the event time: 1,000,000 - 1000 = 999,000 for the location and
// 1,000,000 - 1100 = 998,900 for the seed. The seed at 1900 belongs to the next location and is
// not counted.
TEST_F(FieldMapCollectorTest, DispatchLinesGiveTheRecordsSizesAgesAndCount) {
  ScopedOption field_map(opt::d_field_map, 1);
  ManualClock clock(1'000'000);
  CollectorCapture collector(clock);
  // Rows by time, so the record does not wait for row units that never come.
  collector.processEvent(std::make_shared<FieldMapFormatEvent>(0, 1, 0));
  collector.processEvent(location(1000));
  collector.processEvent(seed(1100, 3));
  collector.processEvent(seed(1900, 4));
  // Drops the arrival lines of the setup; what remains to compare comes from the location that
  // completes the record.
  take_log_lines();
  collector.processEvent(location(2000));

  // Builds the same content again to learn its size in bytes, so the expected line does not depend
  // on a fixed number. The second size in that line is that of the log entries, none here.
  FieldMapDataSet set;
  set.add_location()->set_monotonic_time_usec(1000);
  *set.add_seeds() = seed(1100, 3)->message();
  const std::vector<std::string> expected = {
      "FieldMap SystemLocation 2000 0\n",
      "FieldMap asm 3 expect 0 proc seed (1100 - 1100) expect 0 proc row (0 - 0)\n",
      "FieldMap set (" + std::to_string(set.ByteSizeLong()) + " + 0 bytes) GPS: 1000 999000  Seeds: 1 1100 998900\n",
      "FieldMap dispatching 1 of 1\n",
  };
  EXPECT_EQ(take_log_lines(), expected);
}

// The pause is counted from the last pass, starting at 0, and has to be more than 5,000,000 us.
// After the pass at 5,000,001 the clock reading 10,000,001 is exactly 5 s later and does nothing;
// 10,000,002 clears.
TEST_F(FieldMapCollectorTest, ClearPassRunsWhenMoreThanFiveSecondsPassedSinceTheLast) {
  ScopedOption field_map(opt::d_field_map, 1);
  ManualClock clock;
  CollectorCapture collector(clock);
  struct {
    int64_t now;
    bool clears;
  } const steps[] = {
      {5'000'000, false},
      {5'000'001, true},
      {10'000'001, false},
      {10'000'002, true},
      {1'000'000, false},  // a clock behind the last pass never clears
      {10'000'002 + 5'000'001, true},
  };
  // Empties the log so the first step starts without older lines.
  take_log_lines();
  for (const auto& step : steps) {
    SCOPED_TRACE(step.now);
    clock.set_monotonic_us(step.now);
    // An event of a class outside the table only runs the clear pass.
    collector.processEvent(std::make_shared<FieldMapCompressorInitEvent>());
    const std::vector<std::string> expected =
        step.clears ? std::vector<std::string>{"Clearing old data...\n"} : std::vector<std::string>{};
    EXPECT_EQ(take_log_lines(), expected);
  }
}

// The cut-off is the clock minus 10,000,000, so a pass at 25,000,001 drops the events at
// 14,999,999 and 15,000,000 and keeps 15,000,001.
TEST_F(FieldMapCollectorTest, ClearPassForgetsWhatIsOlderThanTenSeconds) {
  ManualClock clock(20'000'000);
  CollectorCapture collector(clock);
  collector.processEvent(std::make_shared<FieldMapCompressorInitEvent>());  // clears
  for (uint64_t t : {14'999'999, 15'000'000, 15'000'001}) collector.processEvent(moduleData<LiveSeedDataEvent>(t));
  // Exactly 5 s after the first pass, so no pass may run. If one did, its cut-off would be
  // 15,000,000, the next pass would not be due a microsecond later, and the event at 15,000,000
  // would survive and fail the count.
  clock.set_monotonic_us(25'000'000);
  collector.processEvent(std::make_shared<FieldMapCompressorInitEvent>());  // too early: keeps all
  clock.set_monotonic_us(25'000'001);
  collector.processEvent(std::make_shared<FieldMapCompressorInitEvent>());  // cut-off 15,000,001
  // The locations come after the pass, so it cannot drop the older one. All three live seed events
  // would be near enough to it, which leaves the cut-off as the only reason for one to be absent.
  collector.processEvent(location(15'000'000));
  collector.processEvent(location(15'100'000));
  ASSERT_EQ(collector.published.size(), 1u);
  const FieldMapDataSet set = collectorParse(*collector.published[0]->packet());
  ASSERT_EQ(set.live_seed_size(), 1);
  EXPECT_EQ(set.live_seed(0).monotonic_time_usec(), 15'000'001u);
}

// Both clock values are late enough for a pass to be due, but subtracting ten seconds gives a
// negative number or, at 10,000,000, zero. A cut-off of zero makes the assembler empty all its
// queues, so it must not be handed on.
TEST_F(FieldMapCollectorTest, ClearPassInTheFirstTenSecondsOfTheClockKeepsEverything) {
  for (int64_t now : {8'000'000, 10'000'000}) {
    SCOPED_TRACE(now);
    ManualClock clock(now);
    CollectorCapture collector(clock);
    collector.processEvent(moduleData<LiveSeedDataEvent>(1100));
    collector.processEvent(location(1000));
    collector.processEvent(location(2000));
    ASSERT_EQ(collector.published.size(), 1u);
    EXPECT_EQ(collectorParse(*collector.published[0]->packet()).live_seed_size(), 1);
  }
}

// In mode 2 the seed data are ignored at intake. In mode 1 the seed at 1100 is recorded and the
// one at 1900 is left for the next record, which also tells the assembler that the seeds of the
// first are complete.
TEST_F(FieldMapCollectorTest, FormatEventSwitchesSidedressMode) {
  struct {
    int32_t system_mode;
    int seeds;
  } const cases[] = {{2, 0}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system_mode);
    ManualClock clock;
    CollectorCapture collector(clock);
    collector.processEvent(std::make_shared<FieldMapFormatEvent>(c.system_mode, 1, 0));
    collector.processEvent(seed(1100, 1));
    collector.processEvent(seed(1900, 2));
    collector.processEvent(location(1000));
    collector.processEvent(location(2000));
    ASSERT_EQ(collector.published.size(), 1u);
    EXPECT_EQ(collectorParse(*collector.published[0]->packet()).seeds_size(), c.seeds);
  }
}

// What reaches the bus: the packets of the companion messages and of the
// records, in arrival order, on a dispatcher of the probe's own.
class CollectorBusProbe {
 public:
  // The three subscriptions share this one dispatcher, so messages, records and markers are
  // handled in the order they were published. take relies on that.
  static constexpr const char* kDispatcher = "collector_probe";

  // The state object is the owner of the subscriptions, and its address is the key to end them.
  // The handlers hold only a plain pointer to it, so it has to live as long as they are
  // subscribed.
  CollectorBusProbe() {
    EventBus& bus = EventBus::instance();
    bus.subscribe<mfi::event::SendDataEvent>(
        state_, std::function<void(mfi::event::SendDataEvent*)>([state = state_.get()](auto* event) {
          state->add("message", event->packet());
        }),
        kDispatcher);
    bus.subscribe<FieldMapProtoDataEvent>(
        state_, std::function<void(FieldMapProtoDataEvent*)>([state = state_.get()](auto* event) {
          state->add("record", event->packet());
        }),
        kDispatcher);
    bus.subscribe<FieldMapCompressorInitEvent>(
        state_, std::function<void(FieldMapCompressorInitEvent*)>([state = state_.get()](auto*) { state->mark(); }),
        kDispatcher);
  }
  // Ends the subscriptions before the state they write to is released with the probe.
  ~CollectorBusProbe() { EventBus::instance().unsubscribeAll(state_.get()); }

  // What arrived before a marker published now.
  std::vector<std::pair<std::string, std::shared_ptr<ProtocolPacket>>> take() {
    // The marker follows whatever was published before it on the same dispatcher, so once it has
    // arrived, the earlier packets are in the list too. The collector itself does nothing with
    // this event class.
    EventBus::instance().publish(std::make_shared<FieldMapCompressorInitEvent>());
    std::unique_lock<std::mutex> lock(state_->mutex);
    // Checking the flag covers a marker that arrived before the wait began. After 20 s the test is
    // marked as failed and goes on with what has come in.
    EXPECT_TRUE(state_->arrived.wait_for(lock, std::chrono::seconds(20), [this] { return state_->marked; }));
    // Reset under the lock, so that a later call waits for its own marker.
    state_->marked = false;
    // Hands the list over and leaves an empty one, so each packet is returned once.
    return std::exchange(state_->list, {});
  }

 private:
  struct State {
    // Called from the bus handlers while the test's thread may be in take, so list and flag are
    // touched only under the mutex.
    void add(const char* kind, const std::shared_ptr<ProtocolPacket>& packet) {
      std::lock_guard<std::mutex> lock(mutex);
      list.emplace_back(kind, packet);
    }
    void mark() {
      std::lock_guard<std::mutex> lock(mutex);
      marked = true;
      arrived.notify_all();
    }
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::pair<std::string, std::shared_ptr<ProtocolPacket>>> list;
    bool marked = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// Puts the display-sharing state back as the tests found it; what was
// shared is read from the sharer's queue.
class CollectorDisplaySharing {
 public:
  // Draining comes first, so that records left over from earlier do not count as shared by this
  // test.
  CollectorDisplaySharing(bool client, bool serving) {
    drain();
    remote_display_set_enabled(client);
    remote_display_set_serving(serving);
  }
  // Switches both roles off before the last drain, so the next test starts with sharing off and an
  // empty queue.
  ~CollectorDisplaySharing() {
    remote_display_set_serving(false);
    remote_display_set_enabled(false);
    drain();
  }
  static std::vector<std::vector<uint8_t>> drain() { return take_shared_records(); }
};

// The second location completes the record of the first and has no successor itself, so exactly
// one record, the one of 1000, goes out.
void collectorFeedOneRecord(FieldMapCollector& collector) {
  collector.processEvent(location(1000));
  collector.processEvent(location(2000));
}

// Uses the real collector, as this is about what its own publishing does. A display that watches
// another one neither publishes nor shares, even when it is also set to serve.
TEST_F(FieldMapCollectorTest, RecordGoesToTheCompanionTheWriterAndDisplaySharingUnlessThisDisplayWatchesAnother) {
  struct {
    bool client;
    bool serving;
    bool published;
    bool shared;
  } const cases[] = {
      {false, false, true, false},
      {false, true, true, true},
      {true, true, false, false},  // a remote viewer publishes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.client << c.serving);
    // Has to be subscribed before the collector is fed, or the packets would pass unseen.
    CollectorBusProbe probe;
    CollectorDisplaySharing sharing(c.client, c.serving);
    ManualClock clock;
    FieldMapCollector collector(clock);
    collectorFeedOneRecord(collector);
    const auto arrived = probe.take();
    if (!c.published) {
      EXPECT_TRUE(arrived.empty());
      EXPECT_TRUE(sharing.drain().empty());
      continue;
    }
    // One packet, shared by the companion message and the record.
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[0].first, "message");
    EXPECT_EQ(arrived[1].first, "record");
    // Compares the pointers: both events must carry the very same packet, not two with equal
    // content.
    EXPECT_EQ(arrived[0].second, arrived[1].second);
    EXPECT_EQ(collectorParse(*arrived[0].second).location(0).monotonic_time_usec(), 1000u);
    std::vector<std::vector<uint8_t>> shared;
    if (c.shared) {
      // A shared record consists of these four bytes followed by the unchanged payload of the
      // packet.
      std::vector<uint8_t> body{0x5F, 0x00, 0x00, 0x00};
      const std::vector<uint8_t> bytes = collectorPacketBytes(*arrived[0].second);
      body.insert(body.end(), bytes.begin(), bytes.end());
      shared.push_back(body);
    }
    // The full list is compared, so in the case without serving nothing at all may have been
    // queued.
    EXPECT_EQ(sharing.drain(), shared);
  }
}

// Covers the path from bus to bus: the published events reach the collector on its dispatcher, and
// the finished packets come back to the probe.
TEST_F(FieldMapCollectorTest, SubscribedCollectorTurnsPublishedEventsIntoRecords) {
  CollectorBusProbe probe;
  CollectorDisplaySharing sharing(false, false);
  ManualClock clock;
  auto collector = std::make_shared<FieldMapCollector>(clock);
  collector->initialize();
  EventBus& bus = EventBus::instance();
  bus.publish(moduleData<LiveSeedDataEvent>(1100));
  // The entry has no end time, so its start at 1100 places it in the first record.
  bus.publish(logEntry(1100));
  for (uint64_t t : {1000, 2000, 3000}) bus.publish(location(t));

  // Everything published before it has reached the collector once this arrives.
  std::promise<void> drained;
  auto owner = std::make_shared<int>(0);
  // Subscribes on the collector's own dispatcher, where this event is handled after those
  // published earlier. Without the wait, the probe's marker could overtake records that are still
  // being built.
  bus.subscribe<FieldMapStopEvent>(
      owner, std::function<void(FieldMapStopEvent*)>([&drained](auto*) { drained.set_value(); }), "field_map");
  bus.publish(std::make_shared<FieldMapStopEvent>());
  ASSERT_EQ(drained.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);
  // Ends the subscription before the promise it refers to goes out of scope.
  bus.unsubscribeAll(owner.get());

  const auto arrived = probe.take();
  // Three locations complete two records, and each record arrives as a companion message and then
  // as a record event. Index 1 is therefore the first record and index 3 the second.
  ASSERT_EQ(arrived.size(), 4u);
  const FieldMapDataSet first = collectorParse(*arrived[1].second);
  EXPECT_EQ(first.location(0).monotonic_time_usec(), 1000u);
  EXPECT_EQ(first.live_seed_size(), 1);
  EXPECT_EQ(first.system_log_event_size(), 1);
  EXPECT_EQ(collectorParse(*arrived[3].second).location(0).monotonic_time_usec(), 2000u);
  collector.reset();
}

}  // namespace
}  // namespace veltrin::subscriber
