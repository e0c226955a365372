/*
 * Takes events in, keeps them in per-stream queues and gives them up again once they are recorded
 * or too old. Add picks a stream by event id and appends in arrival order under a time key;
 * nothing is sorted later. Some streams are also marked active, which record assembly consults
 * when it decides whether to wait for more data. Seed events go into a deque of their own, where
 * up to four parts form one entry. A filled record points at messages owned by events, so
 * releaseRecord has to detach them before those events or the record are destroyed.
 */
#include "mapping/recording/field_map_data_assembler.h"

#include "FieldMapData.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/high_speed_aux_data_event.h"
#include "comm/row_bus_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "syslog/system_log_entry_event.h"

namespace veltrin::subscriber {

namespace {

using google::protobuf::RepeatedPtrField;

// Gives null when the event is of another class than its id suggests, which the callers report as
// false.
template <typename E>
E* as(const std::shared_ptr<event::EventObject>& event) {
  return dynamic_cast<E*>(event.get());
}

// Gives every borrowed element back without deleting it, newest first.
template <typename T>
void giveBack(RepeatedPtrField<T>* field) {
  while (!field->empty()) field->UnsafeArenaReleaseLast();
}

// Callers that compare against a cut check first that the part is present, since an absent part
// reads as time 0.
uint64_t lintrelPartTime(const protobuf::LintrelModuleData& data, bool first) {
  return first ? data.data1().monotonic_time_usec() : data.data2().monotonic_time_usec();
}

}  // namespace

FieldMapDataAssembler::FieldMapDataAssembler() : record_(std::make_unique<protobuf::FieldMapDataSet>()) {}

// Each flushing call either uses up a location or empties the queues and returns null, so the loop
// ends. The time 0 keeps logStatistics from finding its interval passed. No borrowed message may
// remain in record_ when it is destroyed, because it would delete messages that the events own.
FieldMapDataAssembler::~FieldMapDataAssembler() {
  bool planting_flag = false;
  while (assemble(0, true, planting_flag) != nullptr) {
  }
  releaseRecord();
}

// The message pointer leads into the event, so the two are stored together and the pointer holds
// as long as the event is kept.
void FieldMapDataAssembler::queue(Stream stream, uint64_t time, std::shared_ptr<event::EventObject> event,
                                  google::protobuf::Message* message) {
  queues_[stream].push_back(Queued{time, std::move(event), message});
}

// Returns true when the event's class fits its id, even if sidedress mode or a bad part index then
// drops it. False means an id without a stream or a class that does not fit.
bool FieldMapDataAssembler::add(const std::shared_ptr<event::EventObject>& event) {
  if (!event) return false;
  // Queues an event of class E whose time key is its message's monotonic time.
  const auto by_message_time = [&]<typename E>(Stream stream, E* typed, bool flagged) {
    if (typed == nullptr) return false;
    queue(stream, typed->message().monotonic_time_usec(), event, &typed->message());
    // Marks the stream as live. It stays so until clearSilentStreams resets it.
    if (flagged) active_[stream] = true;
    return true;
  };
  // The same for a class whose time key is the time value beside its message.
  const auto by_time_value = [&]<typename E>(Stream stream, E* typed, bool flagged) {
    if (typed == nullptr) return false;
    queue(stream, static_cast<uint64_t>(typed->timeUs()), event, &typed->message());
    if (flagged) active_[stream] = true;
    return true;
  };

  switch (event->getId()) {
    case event::SystemLocationDataEvent::ID:
      return by_message_time(kLocation, as<event::SystemLocationDataEvent>(event), false);
    case event::RowSeedDataEvent::ID:
      if (as<event::RowSeedDataEvent>(event) == nullptr) return false;
      addRowSeedData(event);
      return true;
    case event::RowUnitDataEvent::ID:
      // Row unit data are not recorded in sidedress mode. The event still counts as accepted when
      // its class is right.
      if (sidedress_) return as<event::RowUnitDataEvent>(event) != nullptr;
      return by_message_time(kRowUnit, as<event::RowUnitDataEvent>(event), false);
    case event::RowUnitDataDoneEvent::ID: {
      auto* done = as<event::RowUnitDataDoneEvent>(event);
      if (done == nullptr) return false;
      // The marker serves through its time alone, so it has no message to lend and must not be
      // passed to borrow.
      queue(kRowUnitDone, done->batch_time_us(), event, nullptr);
      return true;
    }
    case event::LintrelModuleDataEvent::ID:
      if (as<event::LintrelModuleDataEvent>(event) == nullptr) return false;
      addLintrelModuleData(event);
      return true;
    case event::NimbrelDataEvent::ID:
      if (sidedress_) return as<event::NimbrelDataEvent>(event) != nullptr;
      return by_message_time(kNimbrel, as<event::NimbrelDataEvent>(event), true);
    case event::LiftForceDataEvent::ID:
      return by_message_time(kLiftForce, as<event::LiftForceDataEvent>(event), true);
    case event::SrmDataEvent::ID:
      return by_message_time(kSrm, as<event::SrmDataEvent>(event), true);
    case event::kRotorDataEvent::ID:
      return by_message_time(kKRotor, as<event::kRotorDataEvent>(event), true);
    case event::InsecticideDataEvent::ID:
      return by_message_time(kInsecticide, as<event::InsecticideDataEvent>(event), true);
    case event::VelloxDataEvent::ID:
      return by_message_time(kVellox, as<event::VelloxDataEvent>(event), true);
    case event::kDoseDataEvent::ID:
      return by_message_time(kKDose, as<event::kDoseDataEvent>(event), true);
    case event::wPrismDataEvent::ID:
      return by_message_time(kWPrism, as<event::wPrismDataEvent>(event), true);
    case event::RowLiquidDataEvent::ID:
      return by_message_time(kRowLiquid, as<event::RowLiquidDataEvent>(event), true);
    case event::PlantingDataEvent::ID:
      return by_time_value(kPlanting, as<event::PlantingDataEvent>(event), true);
    case event::ProcessedSeedDataEvent::ID:
      return by_time_value(kProcessedSeed, as<event::ProcessedSeedDataEvent>(event), true);
    case event::ProcessedRowUnitDataEvent::ID:
      return by_time_value(kProcessedRowUnit, as<event::ProcessedRowUnitDataEvent>(event), true);
    case event::DiagnosticDataEvent::ID:
      return by_time_value(kDiagnostic, as<event::DiagnosticDataEvent>(event), true);
    case event::WheelForceDataEvent::ID:
      return by_time_value(kWheelForce, as<event::WheelForceDataEvent>(event), true);
    case event::WeightMgmtAppliedForceDataEvent::ID:
      return by_time_value(kAppliedForce, as<event::WeightMgmtAppliedForceDataEvent>(event), true);
    case event::LiveSeedDataEvent::ID:
      // Streams added with false here are not marked active, so a record does not wait for them.
      return by_message_time(kLiveSeed, as<event::LiveSeedDataEvent>(event), false);
    case event::AccelAndGyroDataEvent::ID:
      return by_message_time(kAccelAndGyro, as<event::AccelAndGyroDataEvent>(event), false);
    case event::HighSpeedAuxDataEvent::ID:
      return by_message_time(kHighSpeedAux, as<event::HighSpeedAuxDataEvent>(event), false);
    case event::FirmerDataEvent::ID:
      return by_message_time(kFirmer, as<event::FirmerDataEvent>(event), true);
    case event::RetrovelDataEvent::ID:
      return by_message_time(kRetrovel, as<event::RetrovelDataEvent>(event), true);
    case event::FlowReducerDataEvent::ID:
      return by_message_time(kFlowReducer, as<event::FlowReducerDataEvent>(event), false);
    case event::BlowerControlDataEvent::ID:
      return by_message_time(kBlowerControl, as<event::BlowerControlDataEvent>(event), false);
    case event::PerformanceDataEvent::ID:
      return by_time_value(kPerformance, as<event::PerformanceDataEvent>(event), false);
    case event::SystemLogEntryEvent::ID: {
      auto* entry = as<event::SystemLogEntryEvent>(event);
      if (entry == nullptr) return false;
      const protobuf::SystemLogEntry& message = entry->message();
      // An entry is filed under its end when it has one, otherwise under its start: start 40 and
      // end 55 give the key 55, start 40 alone gives 40.
      const int64_t time =
          message.has_end_time_since_startup() ? message.end_time_since_startup() : message.start_time_since_startup();
      queue(kSystemLog, static_cast<uint64_t>(time), event, &entry->message());
      return true;
    }
    default:
      return false;
  }
}

// Joins the parts of one seed message. Indexes 10, 1 and 3 arriving in that order make one entry
// with parts 0, 1 and 3. A part that comes before any entry exists, or has another index, is
// dropped, and a repeated index replaces the part stored before.
void FieldMapDataAssembler::addRowSeedData(const std::shared_ptr<event::EventObject>& event) {
  if (sidedress_) return;
  // Set before the index is looked at, so a part that is dropped also marks the stream as live.
  active_[kSeedEntries] = true;
  auto seed = std::dynamic_pointer_cast<event::RowSeedDataEvent>(event);
  int32_t index = seed->message().source_index();
  // Index 10 opens an entry just as 0 does.
  if (index == 10) index = 0;
  if (index == 0) {
    SeedEntry entry;
    // Time and sequence come from the opening part alone and stand for the whole entry. They must
    // be read before seed is moved from.
    entry.time = seed->message().monotonic_time_usec();
    entry.sequence = seed->message().sequence_number();
    entry.parts[0] = std::move(seed);
    seed_entries_.push_back(std::move(entry));
  } else if (index >= 1 && index <= 3 && !seed_entries_.empty()) {
    seed_entries_.back().parts[index] = std::move(seed);
  }
}

void FieldMapDataAssembler::addLintrelModuleData(const std::shared_ptr<event::EventObject>& event) {
  auto* lintrel = as<event::LintrelModuleDataEvent>(event);
  const protobuf::LintrelModuleData& message = lintrel->message();
  // Sidedress mode thins these data to one per 900 ms. After 2000000, a time of 2850000 is dropped
  // and 2900000 is kept. A time earlier than the last one is kept too, so a clock that jumps back
  // does not block the stream.
  if (sidedress_ && message.has_data1()) {
    const uint64_t time = message.data1().monotonic_time_usec();
    if (time >= last_lintrel_time_ && time - last_lintrel_time_ < 900000) return;
    last_lintrel_time_ = time;
  }
  // The first part gives the key unless it is absent or its time is 0; then the second part does.
  const uint64_t key = message.has_data1() && message.data1().monotonic_time_usec() != 0
                           ? message.data1().monotonic_time_usec()
                           : message.data2().monotonic_time_usec();
  queue(kLintrel, key, event, &lintrel->message());
  active_[kLintrel] = true;
}

// Applies to events added from now on and to the next assembly. What is already queued stays.
void FieldMapDataAssembler::setFormat(int32_t system_mode, uint8_t rows_by_time, uint8_t rows_by_sequence) {
  sidedress_ = system_mode == event::FieldMapStartEvent::kSidedressFormat;
  rows_by_time_ = rows_by_time == 1;
  rows_by_sequence_ = rows_by_sequence == 1;
}

std::size_t FieldMapDataAssembler::queued(Stream stream) const {
  // Seed events do not go through queues_, so their count comes from the entries.
  return stream == kSeedEntries ? seed_entries_.size() : queues_[stream].size();
}

// Empties the lent fields without deleting their messages, then lets go of the events. Calling it
// with no filled record does nothing. A new borrowed field in buildRecord needs its line here as
// well, or the record will delete a message that it does not own.
void FieldMapDataAssembler::releaseRecord() {
  if (!record_filled_) return;
  protobuf::FieldMapDataSet& record = *record_;
  giveBack(record.mutable_location());
  giveBack(record.mutable_seeds());
  giveBack(record.mutable_row_units());
  giveBack(record.mutable_lintrel());
  giveBack(record.mutable_nimbrel());
  giveBack(record.mutable_lift_force());
  giveBack(record.mutable_srm());
  giveBack(record.mutable_krotor());
  giveBack(record.mutable_insecticide());
  giveBack(record.mutable_vellox());
  giveBack(record.mutable_kdose());
  giveBack(record.mutable_wprism());
  giveBack(record.mutable_row_liquid());
  // Planting data are the record's own copies.
  record.mutable_planting_data()->Clear();
  giveBack(record.mutable_seed_data());
  giveBack(record.mutable_row_unit_data());
  giveBack(record.mutable_diagnostic_data());
  // The wrapper message belongs to the record and stays for reuse; just the two lists inside it
  // hold borrowed messages.
  for (protobuf::WeightManagementData& weight : *record.mutable_weight_management()) {
    giveBack(weight.mutable_wheel_force());
    giveBack(weight.mutable_applied_force());
  }
  giveBack(record.mutable_live_seed());
  giveBack(record.mutable_accel_and_gyro());
  giveBack(record.mutable_high_speed_aux());
  giveBack(record.mutable_firmer_data());
  giveBack(record.mutable_retrovel_data());
  giveBack(record.mutable_flow_reducer());
  giveBack(record.mutable_blower_controller());
  giveBack(record.mutable_performance_data());
  giveBack(record.mutable_system_log_event());
  // Must follow the detaching above, since this may drop the last reference to an event and its
  // message. Seed events are held by their entries instead, so the recorded entries are removed at
  // this point too.
  keep_alive_.clear();
  while (!seed_entries_.empty() && seed_entries_.front().recorded) seed_entries_.pop_front();
  record_filled_ = false;
}

// An entry is old when all the parts it has are before the cut. With parts at 8 s and 11 s and a
// cut at 10 s it stays, although its key is 8 s. An entry without parts counts as old.
bool FieldMapDataAssembler::lintrelBefore(const Queued& queued, uint64_t cut) const {
  const auto& message = static_cast<const protobuf::LintrelModuleData&>(*queued.message);
  if (message.has_data1() && lintrelPartTime(message, true) >= cut) return false;
  if (message.has_data2() && lintrelPartTime(message, false) >= cut) return false;
  return true;
}

// Seed entries own messages that a filled record points at, so the record has to be released
// before this runs. The active marks are kept.
void FieldMapDataAssembler::emptyAll() {
  for (Queue& queue : queues_) queue.clear();
  seed_entries_.clear();
}

void FieldMapDataAssembler::discardBefore(uint64_t cut) {
  // Comes first because the seed entries removed below may still be lent to the record.
  releaseRecord();
  if (cut == 0) {
    emptyAll();
    return;
  }
  // Removal works from the front and stops at the first entry that is not old. With the cut at 10
  // and the keys 8, 12 and 9, just the 8 goes.
  for (int stream = 0; stream < kStreamCount; ++stream) {
    Queue& queue = queues_[stream];
    if (stream == kLintrel) {
      while (!queue.empty() && lintrelBefore(queue.front(), cut)) queue.pop_front();
    } else {
      while (!queue.empty() && queue.front().time < cut) queue.pop_front();
    }
  }
  while (!seed_entries_.empty() && seed_entries_.front().time < cut) seed_entries_.pop_front();
}

}  // namespace veltrin::subscriber
