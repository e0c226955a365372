// Field-map recording from end to end: data events published on the bus go
// through the collector on "field_map" and the writer on
// "field_map_writer" into a data file, which the legacy reader and the
// record reader read back and the lzip codec packs and unpacks.
#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "FieldMapData.pb.h"
#include "companion/send_data_event.h"
#include "config/change_set/config_events.h"
#include "config/field_data/configuration_keys.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "fieldmap/field_map_packing_support.h"
#include "fieldmap/field_map_parser.h"
#include "fieldmap/field_map_requests.h"
#include "fieldmap/planting_log_data.h"
#include "mapping/recording/field_map_collector.h"
#include "mapping/recording/field_map_test_events.h"
#include "mapping/recording/field_map_writer_fixture.h"
#include "packets/data_proc_packets.h"
#include "support/temp_dir.h"
#include "thread_comm/thread_inboxes.h"
#include "util/command_output.h"
#include "util/protocol_packet.h"

namespace {

using veltrin::protobuf::FieldMapDataSet;

constexpr char kRecordingE2eField[] = "e2e-field";
constexpr char kRecordingE2eProbe[] = "recording_e2e_probe";
// The top bit is set, so the received packet type is cast to uint32_t before the comparison; a
// signed type would otherwise hold the id as a negative number.
constexpr uint32_t kRecordingE2eRecordId = 0xE0000037;
constexpr uint64_t kRecordingE2eStartUs = 1'000'000'000;
constexpr uint64_t kRecordingE2ePeriodUs = 100'000;  // 10 Hz
// Noon UTC on 28 April 2017 in microseconds, the same day as the fixture's clock.
constexpr int64_t kRecordingE2eGpsUs = 1'493'380'800'000'000;
constexpr int kRecordingE2eLocations = 20;

// Has no meaning but to show that a dispatcher reached it.
class RecordingE2eMarker : public veltrin::event::EventWrapper<0x7E2E0022> {};

// Returns once the dispatcher has delivered what was queued on it before.
void recordingE2eDrain(const char* dispatcher) {
  // Handler and waiter run on different threads, so the flag is guarded by the mutex and the
  // condition variable wakes the waiter.
  struct Latch {
    void arrive(RecordingE2eMarker*) {
      std::lock_guard<std::mutex> lock(mutex);
      arrived = true;
      signal.notify_all();
    }
    std::mutex mutex;
    std::condition_variable signal;
    bool arrived = false;
  };
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();
  // Each call has its own latch, so a marker published by an earlier drain cannot release this
  // one.
  auto latch = std::make_shared<Latch>();
  bus.subscribe<RecordingE2eMarker>(latch, &Latch::arrive, dispatcher);
  // The marker joins the queue behind the events published before it. Its arrival therefore means
  // that their handlers on this dispatcher have run; it says nothing about other dispatchers.
  bus.publish(std::make_shared<RecordingE2eMarker>());
  {
    std::unique_lock<std::mutex> lock(latch->mutex);
    // The predicate covers a marker that arrives before the wait begins. A timeout is an EXPECT
    // and not an ASSERT, so the latch is still unsubscribed afterwards.
    EXPECT_TRUE(latch->signal.wait_for(lock, std::chrono::seconds(20), [&] { return latch->arrived; })) << dispatcher;
  }
  bus.unsubscribeAll(latch.get());
}

// The records the collector sent to the companion link, in order.
class RecordingE2eSentRecords {
 public:
  // The handler belongs to the shared state and not to this object, so the bus is given a
  // shared_ptr and this class can live on the stack of a test.
  RecordingE2eSentRecords() {
    veltrin::event::EventBus::instance().subscribe<veltrin::mfi::event::SendDataEvent>(state_, &State::receive,
                                                                                       kRecordingE2eProbe);
  }
  ~RecordingE2eSentRecords() { veltrin::event::EventBus::instance().unsubscribeAll(state_.get()); }
  RecordingE2eSentRecords(const RecordingE2eSentRecords&) = delete;
  RecordingE2eSentRecords& operator=(const RecordingE2eSentRecords&) = delete;

  // Drains the probe's own dispatcher first, so that packets already published are in the list.
  // The list is emptied by the exchange: a second call returns just what came in between.
  std::vector<FieldMapDataSet> take() {
    recordingE2eDrain(kRecordingE2eProbe);
    std::lock_guard<std::mutex> lock(state_->mutex);
    return std::exchange(state_->sets, {});
  }

 private:
  struct State {
    void receive(veltrin::mfi::event::SendDataEvent* event) {
      const ProtocolPacket& packet = *event->packet();
      // The companion link carries other packets too; those are passed over here, or they would be
      // parsed as field-map records.
      if (static_cast<uint32_t>(packet.getType()) != kRecordingE2eRecordId) return;
      const ByteBuffer& payload = packet.payload();
      FieldMapDataSet set;
      EXPECT_TRUE(set.ParseFromArray(payload.pointerAt(0), static_cast<int>(payload.size())));
      // The lock is taken after parsing and covers just the append, which take() may be racing
      // with from the test's thread.
      std::lock_guard<std::mutex> lock(mutex);
      sets.push_back(std::move(set));
    }
    std::mutex mutex;
    std::vector<FieldMapDataSet> sets;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The writer's fixture (temporary working folder, configuration, drive use,
// clock dated 28 April 2017) with a collector on the same clock.
class FieldMapRecordingE2eTest : public FieldMapWriterFixture {
 protected:
  // Three seconds after the first location. The last of the 20 locations is at 1.9 s, so no event
  // lies in the future of the program clock.
  FieldMapRecordingE2eTest() { clock_.set_monotonic_us(kRecordingE2eStartUs + 3'000'000); }
  // The inbox is reached through static calls and outlives the fixture, so packets left in it
  // would carry over to the next test. The collector goes first, and what is queued by then is
  // popped and released.
  ~FieldMapRecordingE2eTest() override {
    collector_.reset();
    while (void* packet = ThreadComm::data_proc_in_pop()) release_data_proc_packet(packet);
  }

  // Built after the base fixture and released before it, so the clock it is given exists for as
  // long as this class holds the collector.
  std::shared_ptr<veltrin::subscriber::FieldMapCollector> collector_ =
      std::make_shared<veltrin::subscriber::FieldMapCollector>(clock_);
};

TEST_F(FieldMapRecordingE2eTest, PublishedDataBecomesARecordFileThatReadsBackAndPacks) {
  // Subscribed before the first event is published, so no record can be missed.
  RecordingE2eSentRecords sent;
  collector_->initialize();
  writer_->initialize();
  veltrin::event::EventBus& bus = veltrin::event::EventBus::instance();

  // Configuration and format go out ahead of the start event, so they are queued first when
  // recording begins.
  bus.publish(std::make_shared<veltrin::event::PlanterCfgEvent>(veltrin::config::ConfigRef::make_default()));
  bus.publish(std::make_shared<veltrin::event::FieldMapFormatEvent>(0, 0, 0));
  FieldMapHeaderInfo header;
  header.row_unit_modules[0] = 1;
  bus.publish(std::make_shared<veltrin::event::FieldMapStartEvent>(kRecordingE2eField, 2017, 0, 1, header));
  for (int i = 0; i < kRecordingE2eLocations; ++i) {
    const uint64_t time = kRecordingE2eStartUs + static_cast<uint64_t>(i) * kRecordingE2ePeriodUs;
    // The seed is 10 ms older than its location. For i = 2 the location is at 1,000,200,000 and
    // the seed at 1,000,190,000 with sequence number 30, which lets the checks below pair the two
    // by index.
    const uint64_t seed_time = time - 10'000;
    bus.publish(field_map_test::seed(seed_time, static_cast<uint32_t>(10 * (i + 1))));
    auto processed = std::make_shared<veltrin::event::ProcessedSeedDataEvent>(static_cast<int64_t>(seed_time));
    processed->message().set_monotonic_time_usec(seed_time);
    bus.publish(processed);
    auto here = field_map_test::location(time, kRecordingE2eGpsUs + static_cast<int64_t>(i) * kRecordingE2ePeriodUs);
    // Has to agree with kRecordingE2ePeriodUs: 100,000 us between locations is 10 Hz.
    here->message().mutable_gps()->set_data_frequency(10);
    bus.publish(here);
  }
  // Without this wait the stop event could reach the writer's queue before the last records do,
  // and the file would be closed without them.
  recordingE2eDrain("field_map");  // every record is now queued for the writer
  bus.publish(std::make_shared<veltrin::event::FieldMapStopEvent>(0));
  std::string error;
  // Used as a barrier on the writer. The file does not exist and the error text is not looked at;
  // what counts is that the call returns after the stop has been handled.
  request_field_map_file_delete("./data/none", &error);  // answered after everything before it

  const std::vector<FieldMapDataSet> published = sent.take();
  // One record a location, each with the seed entry just before it; the
  // last two wait for seed entries that never come.
  ASSERT_EQ(published.size(), static_cast<std::size_t>(kRecordingE2eLocations - 2));
  // 20 locations give 18 records, i = 0 to 17, with sequence numbers 10 to 180. The size checks in
  // the loop are ASSERTs because element 0 is read right after them.
  for (std::size_t i = 0; i < published.size(); ++i) {
    ASSERT_EQ(published[i].location_size(), 1) << i;
    EXPECT_EQ(published[i].location(0).monotonic_time_usec(), kRecordingE2eStartUs + i * kRecordingE2ePeriodUs);
    ASSERT_EQ(published[i].seeds_size(), 1) << i;
    EXPECT_EQ(published[i].seeds(0).sequence_number(), 10 * (i + 1));
  }

  const std::string path = data_file(0, kRecordingE2eField);
  // The file must be closed before it is read, or its tail might not have been written yet.
  ASSERT_FALSE(writer_->isOpen());
  FieldMapParser parser(path, FieldMapParser::kPlanting, FieldMapParser::kUnknownVersion, 0);
  FieldMapConfigHolder holder;
  int version = 0;
  int revision = 0;
  int quarnel = 0;
  int32_t rum_rows[kLegacyRows] = {};
  // The header is read through the legacy parser, which shows that a file made by this writer
  // still opens there; the records are read separately below.
  ASSERT_EQ(parser.read_header(holder, &version, &revision, &quarnel, rum_rows), 1);
  EXPECT_EQ(version, 30);

  const std::string bytes = read_file_text(path);
  const std::vector<FieldMapDataSet> written = records_of(path);
  ASSERT_EQ(written.size(), published.size());
  for (std::size_t i = 0; i < written.size(); ++i) {
    // Compares the messages field by field, so the file must hold what was sent to the companion
    // link, in the same order.
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(written[i], published[i]))
        << "record " << i << "\n"
        << written[i].ShortDebugString() << "\n"
        << published[i].ShortDebugString();
  }

  write_packed_file("own.dat.lz", bytes);
  // A plain comparison under EXPECT_TRUE keeps a mismatch from printing the whole binary file.
  EXPECT_TRUE(unpacked_content("own.dat.lz") == bytes);
  std::string packed;
  // With -c the program writes to its standard output and leaves the data file in place. This
  // checks the codec against a stream it did not produce itself.
  ASSERT_EQ(read_command_output({"lzip", "-c", path}, packed), 0) << "the lzip program is missing";
  write_file_text("program.dat.lz", packed);
  EXPECT_TRUE(unpacked_content("program.dat.lz") == bytes);
  // Lzip files may be joined end to end. The reader has to go on after the first member, so two
  // copies unpack to the content twice.
  write_file_text("twice.dat.lz", packed + packed);
  EXPECT_TRUE(unpacked_content("twice.dat.lz") == bytes + bytes);
}

}  // namespace
