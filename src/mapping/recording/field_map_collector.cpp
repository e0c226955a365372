/*
 * Feeds bus events to the assembler and turns the finished records into packets for sending and
 * writing. A location event starts a round: completed records are serialized into pending_, then
 * some of them are published from its front, and any event ends with a check whether old data are
 * due for clearing. Records left in pending_ wait for a later round, so a backlog drains one per
 * location event unless a planting flag releases more. A packet holds the record without its log
 * entries, followed by a second message that holds just those entries. The object must be owned by
 * a shared_ptr before initialize runs.
 */
#include "mapping/recording/field_map_collector.h"

#include <cinttypes>
#include <vector>

#include "FieldMapData.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/high_speed_aux_data_event.h"
#include "comm/row_bus_events.h"
#include "companion/remote_display.h"
#include "companion/send_data_event.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "debuglog/debug_log.h"
#include "event/event_bus.h"
#include "fieldmap/field_map_events.h"
#include "options/options.h"
#include "platform/clock.h"
#include "syslog/system_log_entry_event.h"
#include "util/protocol_packet.h"

namespace veltrin::subscriber {

namespace {

constexpr const char* kDispatcher = "field_map";
// The value is above INT32_MAX, so the cast keeps its bit pattern in a negative int32_t.
constexpr int32_t kRecordPacketType = static_cast<int32_t>(0xE0000037);
constexpr uint8_t kDisplaySharingHeader[] = {0x5F, 0x00, 0x00, 0x00};
// Both spans are in microseconds. Clearing runs at most once per 5 s and keeps 10 s, so an entry
// can reach an age of about 15 s before it goes, and more when no event arrives to trigger the
// check.
constexpr int64_t kClearIntervalUs = 5000000;
constexpr int64_t kKeptSpanUs = 10000000;

// The fold over the comma operator makes one subscribe call per listed class, in list order, all
// with the same handler and dispatcher.
template <typename... E>
void subscribeEach(const std::shared_ptr<FieldMapCollector>& collector) {
  (event::EventBus::instance().subscribe<E>(collector, &FieldMapCollector::processEvent, kDispatcher), ...);
}

// The name in the arrival line of the events whose line carries no values.
const char* arrivalName(uint32_t id) {
  // Ids that are not listed give null. Among them are the classes that logArrival prints with
  // their times, so a new event class stays silent in the log until it is added here or there.
  switch (id) {
    case event::RowUnitDataDoneEvent::ID:
      return "RowUnitDataDone";
    case event::LintrelModuleDataEvent::ID:
      return "LNMData";
    case event::NimbrelDataEvent::ID:
      return "NimbrelData";
    case event::LiftForceDataEvent::ID:
      return "LiftForceData";
    case event::SrmDataEvent::ID:
      return "SrmData";
    case event::kRotorDataEvent::ID:
      return "kRotorData";
    case event::InsecticideDataEvent::ID:
      return "InsecticideData";
    case event::VelloxDataEvent::ID:
      return "VelloxData";
    case event::kDoseDataEvent::ID:
      return "kDoseData";
    case event::wPrismDataEvent::ID:
      return "wPrismData";
    case event::RowLiquidDataEvent::ID:
      return "RowLiquidData";
    case event::DiagnosticDataEvent::ID:
      return "DiagnosticData";
    case event::WheelForceDataEvent::ID:
      return "WheelForceData";
    case event::WeightMgmtAppliedForceDataEvent::ID:
      return "WeightMgmtAppliedForceData";
    case event::LiveSeedDataEvent::ID:
      return "LiveSeedData";
    case event::AccelAndGyroDataEvent::ID:
      return "AccelAndGyroData";
    case event::HighSpeedAuxDataEvent::ID:
      return "HighSpeedAuxData";
    case event::FirmerDataEvent::ID:
      return "FirmerData";
    case event::RetrovelDataEvent::ID:
      return "RetrovelData";
    case event::FlowReducerDataEvent::ID:
      return "FlowReducerData";
    case event::BlowerControlDataEvent::ID:
      return "BlowerControlData";
    case event::PerformanceDataEvent::ID:
      return "PerformanceData";
    case event::SystemLogEntryEvent::ID:
      return "SystemLogEntry";
    default:
      return nullptr;
  }
}

// Tests the classes that carry values first and falls back to the bare name. The casts are on
// pointers, so a class that does not match gives null instead of throwing.
void logArrival(event::EventObject& arrived) {
  // DLOG_TS at the head of the format strings takes this time as its argument, so it must stay the
  // first value passed.
  const int64_t time = get_current_time_us();
  if (auto* location = dynamic_cast<event::SystemLocationDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap SystemLocation %" PRIu64 " %" PRId64 "\n", time,
                 location->message().monotonic_time_usec(), location->message().gps().gps_time_usec());
  } else if (auto* seed = dynamic_cast<event::RowSeedDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap SeedData %" PRIu64 " %u\n", time, seed->message().monotonic_time_usec(),
                 seed->message().sequence_number());
  } else if (auto* row = dynamic_cast<event::RowUnitDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap RowUnitData %" PRIu64 " %u\n", time, row->message().monotonic_time_usec(),
                 row->message().sequence_number());
  } else if (auto* planting = dynamic_cast<event::PlantingDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap PlantingData %" PRId64 " %" PRId64 "\n", time, planting->timeUs(),
                 planting->gpsTimeUs());
  } else if (auto* seeds = dynamic_cast<event::ProcessedSeedDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap ProcessedSeedData %" PRId64 "\n", time, seeds->timeUs());
  } else if (auto* rows = dynamic_cast<event::ProcessedRowUnitDataEvent*>(&arrived)) {
    debug_printf(DLOG_TS "FieldMap ProcessedRowUnitData %" PRId64 "\n", time, rows->timeUs());
  } else if (const char* name = arrivalName(arrived.getId())) {
    debug_printf(DLOG_TS "FieldMap %s\n", time, name);
  }
}

// The time of the first entry of a repeated field, 0 when it is empty.
template <typename Field>
uint64_t firstTime(const Field& field) {
  return field.empty() ? 0 : field.Get(0).monotonic_time_usec();
}

}  // namespace

// The clock is kept by reference and must outlive the collector.
FieldMapCollector::FieldMapCollector(ClockSource& clock) : clock_(clock) {}

// Passes the raw pointer because shared_from_this would throw here: the last shared_ptr is already
// gone when the destructor runs.
FieldMapCollector::~FieldMapCollector() { event::EventBus::instance().unsubscribeAll(this); }

void FieldMapCollector::initialize() {
  // shared_from_this throws when no shared_ptr owns the object, which is why subscribing happens
  // here and not in the constructor.
  subscribeEach<event::FieldMapFormatEvent, event::SystemLocationDataEvent, event::RowSeedDataEvent,
                event::RowUnitDataEvent, event::RowUnitDataDoneEvent, event::LintrelModuleDataEvent,
                event::NimbrelDataEvent, event::LiftForceDataEvent, event::SrmDataEvent, event::kRotorDataEvent,
                event::InsecticideDataEvent, event::VelloxDataEvent, event::kDoseDataEvent, event::wPrismDataEvent,
                event::RowLiquidDataEvent, event::PlantingDataEvent, event::ProcessedSeedDataEvent,
                event::ProcessedRowUnitDataEvent, event::DiagnosticDataEvent, event::WheelForceDataEvent,
                event::WeightMgmtAppliedForceDataEvent, event::LiveSeedDataEvent, event::AccelAndGyroDataEvent,
                event::HighSpeedAuxDataEvent, event::FirmerDataEvent, event::RetrovelDataEvent,
                event::FlowReducerDataEvent, event::BlowerControlDataEvent, event::PerformanceDataEvent,
                event::SystemLogEntryEvent>(shared_from_this());
}

void FieldMapCollector::processEvent(const std::shared_ptr<event::EventObject>& event) {
  if (!event) return;
  // One clock reading serves both the dispatch and the clearing, so the two agree on the time of
  // this event.
  const int64_t now = clock_.monotonic_us();
  // A format event changes how the assembler treats later events and is not queued itself.
  if (auto* format = dynamic_cast<event::FieldMapFormatEvent*>(event.get())) {
    if (opt::d_field_map) debug_printf(DLOG_TS "FieldMap FormatEvent\n", get_current_time_us());
    assembler_.setFormat(format->systemMode(), format->rowsByTime(), format->rowsBySequence());
  } else {
    if (opt::d_field_map) logArrival(*event);
    assembler_.add(event);
  }
  // Runs after add, because the location that just arrived is what closes the window of the one
  // before it. Events of other classes are queued and wait for the next location.
  if (event->getId() == event::SystemLocationDataEvent::ID) dispatchRecords(now);
  // Clearing comes last, so that records which this event completes are built before their data
  // can be discarded.
  clearOldData(now);
}

// Drops old queue entries when the interval has passed. The test against kKeptSpanUs also keeps
// the cut-off above 0, a value that discardBefore takes as an order to drop everything.
void FieldMapCollector::clearOldData(int64_t now) {
  const int64_t since = now - last_clear_time_;
  // A clock behind the last clearing counts as not due. The limit itself is not due either: after
  // a clearing at 12000000, the time 17000000 returns and 17000001 goes on.
  if (since < 0 || since <= kClearIntervalUs) return;
  if (opt::d_field_map) debug_printf(DLOG_TS "Clearing old data...\n", get_current_time_us());
  // A cut-off at or before the clock's start has nothing older than it.
  if (now > kKeptSpanUs) assembler_.discardBefore(static_cast<uint64_t>(now - kKeptSpanUs));
  // Set even when nothing was discarded: a first pass at 7 s leaves the queues alone, and the next
  // is due after 12 s.
  last_clear_time_ = now;
}

void FieldMapCollector::dispatchRecords(int64_t now) {
  if (now == 0) now = clock_.monotonic_us();
  const auto now_us = static_cast<uint64_t>(now);
  // Number of records to publish in this round. It stays 1 unless a record with the planting flag
  // raises it.
  std::size_t count = 1;
  bool planting_flag = false;
  // The assembler reuses one record object, and the next assemble call takes its contents away, so
  // the body must finish serializing the set before the loop advances.
  for (protobuf::FieldMapDataSet* set = assembler_.assemble(now_us, false, planting_flag); set != nullptr;
       set = assembler_.assemble(now_us, false, planting_flag)) {
    auto log_set = std::make_shared<protobuf::FieldMapDataSet>();
    // MergeFrom copies the entries, so log_set owns its content and can outlive the borrowed
    // originals.
    log_set->mutable_system_log_event()->MergeFrom(set->system_log_event());
    // The entries belong to the queued log events: detach, never delete.
    while (!set->system_log_event().empty()) set->mutable_system_log_event()->UnsafeArenaReleaseLast();

    // ByteSizeLong also stores the sizes that the cached serialization below relies on. The log
    // entries must be detached before n_set is computed, and neither message may change until both
    // are written.
    const auto n_log = static_cast<uint32_t>(log_set->ByteSizeLong());
    const auto n_set = static_cast<uint32_t>(set->ByteSizeLong());
    // The payload has room for exactly both parts. With n_set 300 and n_log 40 it is 340 bytes
    // long, and the log part starts at offset 300.
    auto packet = std::make_shared<ProtocolPacket>(kRecordPacketType, n_set + n_log);
    uint8_t* bytes = packet->payload().pointerAt(0);
    set->SerializeWithCachedSizesToArray(bytes);
    log_set->SerializeWithCachedSizesToArray(bytes + n_set);

    if (opt::d_field_map) {
      // A time of 0 means that the list is empty, and the age is then printed as 0 instead of the
      // whole clock value.
      const uint64_t location_time = firstTime(set->location());
      const uint64_t seed_time = firstTime(set->seeds());
      debug_printf(DLOG_TS "FieldMap set (%u + %u bytes) GPS: %" PRIu64 " %" PRIu64 "  Seeds: %d %" PRIu64 " %" PRIu64
                           "\n",
                   get_current_time_us(), n_set, n_log, location_time, location_time ? now_us - location_time : 0,
                   set->seeds_size(), seed_time, seed_time ? now_us - seed_time : 0);
      if (opt::d_dump) {
        debug_printf(DLOG_TS "%s%s\n", get_current_time_us(), set->DebugString().c_str(),
                     log_set->DebugString().c_str());
      }
    }
    // n_log travels with the event because the packet has no mark between its parts: the log part
    // starts at the payload size minus n_log.
    pending_.push_back(
        std::make_unique<event::FieldMapProtoDataEvent>(std::move(packet), std::move(log_set), int32_t(n_log)));
    // Covers everything pending up to and including this record. With two records waiting and
    // three new ones, a flag on the second new one sets count to 4, and the last record stays for
    // a later round.
    if (planting_flag) count = pending_.size();
  }

  if (opt::d_field_map && !pending_.empty()) {
    debug_printf(DLOG_TS "FieldMap dispatching %d of %u\n", get_current_time_us(), static_cast<int32_t>(count),
                 static_cast<unsigned>(pending_.size()));
  }
  // Publishes the oldest first and stops early when fewer than count are pending.
  for (; count > 0 && !pending_.empty(); --count) {
    std::unique_ptr<event::FieldMapProtoDataEvent> record = std::move(pending_.front());
    pending_.pop_front();
    publishRecord(std::move(record));
  }
  assembler_.releaseRecord();
}

void FieldMapCollector::publishRecord(std::unique_ptr<event::FieldMapProtoDataEvent> record) {
  // Returning here destroys the record, as this function owns it.
  if (remote_display_is_enabled()) return;
  // Bound by reference, so its uses must come before the record is handed to the bus at the end.
  const std::shared_ptr<ProtocolPacket>& packet = record->packet();
  if (display_sharing_is_enabled()) {
    const ByteBuffer& payload = packet->payload();
    // The header goes into a separate copy, leaving the packet for the companion link as it was: a
    // payload of 340 bytes becomes a body of 344.
    std::vector<uint8_t> body(std::begin(kDisplaySharingHeader), std::end(kDisplaySharingHeader));
    body.insert(body.end(), payload.pointerAt(0), payload.pointerAt(0) + payload.size());
    remote_display_send(body);
  }
  event::EventBus& bus = event::EventBus::instance();
  bus.publish(std::make_shared<mfi::event::SendDataEvent>(packet));
  // Turns sole ownership into shared ownership, so that subscribers can hold the record beyond
  // this call.
  bus.publish(std::shared_ptr<event::FieldMapProtoDataEvent>(std::move(record)));
}

}  // namespace veltrin::subscriber
