// Deciding when the record of the oldest location is complete, and building
// it from the queued events.
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "FieldMapData.pb.h"
#include "comm/row_bus_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/system_location_data_event.h"
#include "debuglog/debug_log.h"
#include "fieldmap/planting_data_filing.h"
#include "mapping/recording/field_map_data_assembler.h"
#include "options/options.h"
#include "platform/clock.h"

namespace veltrin::subscriber {

namespace {

// When the queued locations span this much, a stream with fewer than two entries is no longer
// waited for.
constexpr uint64_t kSilentSpanUs = 5000000;
// Once the queued locations span this much, a record goes out even though planting or processed
// data are still missing.
constexpr int64_t kProcessedWaitSpanUs = 4000000;
constexpr int64_t kStatisticsIntervalUs = 15000000;
// Keeps the last nine digits, so that a shortened time fits into int32_t: 12345678901 is shown as
// 345678901.
constexpr uint64_t kDebugModulo = 1000000000;

// Comparing first keeps the unsigned difference from wrapping around.
uint64_t distance(uint64_t a, uint64_t b) { return a > b ? a - b : b - a; }

// A running minimum or maximum whose value 0 counts as unset.
template <typename T>
void keepLowest(T& lowest, T value) {
  if (lowest == 0 || value < lowest) lowest = value;
}
template <typename T>
void keepHighest(T& highest, T value) {
  if (highest == 0 || value > highest) highest = value;
}

int32_t shown(uint64_t time) { return static_cast<int32_t>(time % kDebugModulo); }

// Appends prefix and the number when a debug text is being built.
void appendNumber(std::string* text, const char* prefix, int64_t number) {
  // A null text means that debugging is off, so callers can pass work.text() without a check of
  // their own.
  if (text == nullptr) return;
  text->append(prefix).append(std::to_string(number));
}

// Appends " expect <count> proc <kind> (<start> - <end>)".
void appendExpected(std::string* text, const char* kind, int32_t count, uint64_t start, uint64_t end) {
  if (text == nullptr) return;
  appendNumber(text, " expect ", count);
  text->append(" proc ").append(kind);
  appendNumber(text, " (", shown(start));
  appendNumber(text, " - ", shown(end));
  text->push_back(')');
}

}  // namespace

// The debug texts and wait code of one processed stream.
struct FieldMapDataAssembler::ProcessedTexts {
  const char* old_entry;
  const char* matched_entry;
  const char* waiting;
  const char* done;
  int32_t wait_code;
};

// The working values of one assemble call.
struct FieldMapDataAssembler::Work {
  // When set, the steps that ask waits() take what is there instead of holding the record back.
  bool flush = false;
  // Time of the location this record is built around.
  uint64_t loc0 = 0;
  // Time of the location after it, or 0 when none is queued; the record then takes whatever the
  // streams hold.
  uint64_t loc1 = 0;
  // GPS time of the location. With 0, planting, diagnostic and performance data are left in their
  // queues.
  int64_t gps0 = 0;
  // Time from the oldest to the newest queued location, which shows how long the record has been
  // held up.
  int64_t span = 0;
  bool planting_flag = false;
  // Cleared by wait. Later steps check it and leave their counts at 0.
  bool ready = true;
  // Number of entries to take from the front of seed_entries_.
  std::size_t seeds = 0;
  uint64_t seed_min_time = 0;
  uint64_t seed_max_time = 0;
  uint32_t sequence_min = 0;
  uint32_t sequence_max = 0;
  // How many processed seed events to wait for: one for each taken sequence number divisible by
  // 10.
  int32_t expected_seeds = 0;
  std::size_t rows = 0;
  uint64_t row_start = 0;
  uint64_t row_end = 0;
  int32_t expected_rows = 0;
  // How many events to take from the front of each queue. Seeds and rows have counters of their
  // own above.
  std::array<std::size_t, kStreamCount> taken{};
  std::string debug;
  bool debugging = false;

  std::string* text() { return debugging ? &debug : nullptr; }
  // Whether a stream with a wait may still hold the record back.
  bool waits() const { return !flush; }
};

// Gives up this attempt. The counts are worked out afresh by the next assemble call. The code
// serves to tell the causes apart in the statistics.
void FieldMapDataAssembler::wait(Work& work, int32_t code) {
  work.ready = false;
  if (opt::d_fmda) ++wait_histogram_[code];
}

// Counts the events at the front that are nearer to this location than to the next, without
// removing them. With locations at 1000 and 1200, an event at 1090 is taken (90 against 110),
// while one at 1100 is a tie and goes to the next record. There is no lower bound, so late
// leftovers are swept up as well.
std::size_t FieldMapDataAssembler::takeNearer(const Work& work, Stream stream, std::size_t limit) const {
  const Queue& queue = queues_[stream];
  if (work.loc1 == 0) return std::min(limit, queue.size());
  std::size_t count = 0;
  while (count < queue.size() && count < limit) {
    const uint64_t time = queue[count].time;
    if (distance(time, work.loc1) <= distance(time, work.loc0)) break;
    ++count;
  }
  return count;
}

void FieldMapDataAssembler::takeNearerWithWait(Work& work, Stream stream, int32_t code) {
  if (!work.ready) return;
  work.taken[stream] = takeNearer(work, stream, queues_[stream].size());
  // When the whole queue fits the window, nothing has yet arrived from beyond it, and more for
  // this record may follow. An empty queue of an active stream waits for the same reason.
  if (work.waits() && active_[stream] && work.taken[stream] == queues_[stream].size()) wait(work, code);
}

// Keeps a stream that has stopped from blocking the records for good. With locations at 1 s and 6
// s, a stream with one entry or none loses its active mark and regains it when its next marking
// event is added.
void FieldMapDataAssembler::clearSilentStreams() {
  const Queue& locations = queues_[kLocation];
  if (locations.size() < 2) return;
  const int64_t span = static_cast<int64_t>(locations.back().time - locations.front().time);
  // A negative span, from a clock that went back, also leads on to the clearing.
  if (span >= 0 && static_cast<uint64_t>(span) < kSilentSpanUs) return;
  for (int stream = kSeedEntries; stream < kStreamCount; ++stream) {
    if (queued(static_cast<Stream>(stream)) < 2) active_[stream] = false;
  }
}

void FieldMapDataAssembler::takeSeedWindow(Work& work) {
  if (work.loc1 == 0) {
    // With no next location all entries are taken, but the sequence limits and the expected count
    // stay 0, so no processed seeds are asked for.
    work.seeds = seed_entries_.size();
  } else {
    for (const SeedEntry& entry : seed_entries_) {
      // The same rule as in takeNearer, with ties going to the next record.
      if (distance(entry.time, work.loc1) <= distance(entry.time, work.loc0)) break;
      ++work.seeds;
      keepLowest(work.seed_min_time, entry.time);
      keepHighest(work.seed_max_time, entry.time);
      keepLowest(work.sequence_min, entry.sequence);
      keepHighest(work.sequence_max, entry.sequence);
      appendNumber(work.text(), " ", entry.sequence);
      // The sequences 18 to 31 contain 20 and 30, so two processed events are expected.
      if (entry.sequence % 10 == 0) ++work.expected_seeds;
    }
    if (work.waits() && active_[kSeedEntries] && work.seeds == seed_entries_.size()) wait(work, 472);
  }
  appendExpected(work.text(), "seed", work.expected_seeds, work.seed_min_time, work.seed_max_time);
}

// Takes the rows whose sequence lies within that of the seeds. With seeds 20 to 29 and rows 19,
// 20, 21, 18, 22, 30, it takes 20, 21 and 22, counts 19 and 18 as stale and stops at 30.
void FieldMapDataAssembler::takeRowsBySequence(Work& work) {
  // 0 means that the seed window set no limits; the rows then stay queued.
  if (work.sequence_min == 0 || work.sequence_max == 0) return;
  Queue& rows = queues_[kRowUnit];
  std::size_t walked = 0;
  std::size_t stale = 0;
  for (; walked < rows.size(); ++walked) {
    const auto& message = static_cast<const protobuf::RowUnitData&>(*rows[walked].message);
    const uint32_t sequence = message.sequence_number();
    if (sequence < work.sequence_min) {
      ++stale;
      continue;
    }
    if (sequence > work.sequence_max) break;
    if (work.rows == 0) work.row_start = rows[walked].time;
    work.row_end = rows[walked].time;
    ++work.rows;
    appendNumber(work.text(), " ", sequence);
    if (sequence % 10 == 0) ++work.expected_rows;
  }
  // Stale rows are dropped; the taken ones then lead the queue in order.
  if (stale > 0) {
    const uint32_t lowest = work.sequence_min;
    // The range ends at the first row that was not walked, so later rows are untouched. In the
    // example the queue becomes 20, 21, 22, 30, which lets buildRecord take the rows by count from
    // the front.
    const auto end = std::remove_if(
        rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(walked), [lowest](const Queued& queued) {
          return static_cast<const protobuf::RowUnitData&>(*queued.message).sequence_number() < lowest;
        });
    rows.erase(end, rows.begin() + static_cast<std::ptrdiff_t>(walked));
  }
}

// The window follows the locations here, and its first and last row times later bound the search
// for processed rows.
void FieldMapDataAssembler::takeRowsByTime(Work& work) {
  const Queue& rows = queues_[kRowUnit];
  work.rows = takeNearer(work, kRowUnit, rows.size());
  for (std::size_t i = 0; i < work.rows; ++i) {
    if (i == 0) work.row_start = rows[i].time;
    work.row_end = rows[i].time;
    const uint32_t sequence = static_cast<const protobuf::RowUnitData&>(*rows[i].message).sequence_number();
    appendNumber(work.text(), " ", sequence);
    if (sequence % 10 == 0) ++work.expected_rows;
  }
}

// Takes the rows from the second seed entry up to an end time behind the seed window. Its waits do
// not ask for flush; a flushing assemble that meets one empties the queues and returns null.
void FieldMapDataAssembler::takeRowsAfterSeeds(Work& work) {
  if (work.seeds == 0) return;
  // The entry after the window marks where the seeds end, so it must have arrived. This check also
  // makes the indexes 1 and work.seeds valid below.
  if (seed_entries_.size() < 2 || seed_entries_.size() <= work.seeds) {
    wait(work, 645);
    return;
  }
  Queue& rows = queues_[kRowUnit];
  Queue& markers = queues_[kRowUnitDone];
  const uint64_t first_next = seed_entries_[1].time;
  // A time of 0 gives no lower bound to compare with, so the queued rows and markers are dropped.
  if (first_next == 0) {
    rows.clear();
    markers.clear();
  }
  while (!rows.empty() && rows.front().time < first_next) rows.pop_front();
  while (!markers.empty() && markers.front().time < first_next) markers.pop_front();

  const uint64_t next = seed_entries_[work.seeds].time;
  uint64_t last = 0;
  // The first marker at or after the next entry ends the rows. With entries at 100, 200, 300 and
  // 400, two of them in the window, and markers at 210 and 310, the 210 is dropped and the rows
  // from 200 to 310 are taken.
  if (!markers.empty() && markers.back().time >= next) {
    while (markers.size() > 1 && markers.front().time < next) markers.pop_front();
    last = markers.front().time;
  } else if (seed_entries_.size() > work.seeds + 1) {
    // Without such a marker the rows end just before the entry after the next one: in the same
    // example at 399.
    const uint64_t following = seed_entries_[work.seeds + 1].time;
    last = following > 0 ? following - 1 : 0;
  } else {
    wait(work, 619);
    return;
  }
  if (last == 0) return;
  while (work.rows < rows.size() && rows[work.rows].time <= last) ++work.rows;
  work.row_start = first_next;
  work.row_end = last;
  // One processed row event within the range is enough here; sequence numbers are not counted.
  work.expected_rows = 1;
}

void FieldMapDataAssembler::takeRowWindow(Work& work) {
  // Skipped when the seeds already made the record wait, because two of the three ways depend on
  // the seed window. Matching by sequence goes first when both flags are set.
  if (work.ready) {
    if (work.loc1 == 0) {
      work.rows = queues_[kRowUnit].size();
    } else if (rows_by_sequence_) {
      takeRowsBySequence(work);
    } else if (rows_by_time_) {
      takeRowsByTime(work);
    } else {
      takeRowsAfterSeeds(work);
    }
  }
  appendExpected(work.text(), "row", work.expected_rows, work.row_start, work.row_end);
}

// Entries before start are taken along with the matching ones but do not count as matches. With a
// range of 100 to 200, entries at 90, 150 and 250 and two expected, it takes two and matches one,
// so an active stream waits until the locations span 4 s.
void FieldMapDataAssembler::takeProcessed(Work& work, Stream stream, uint64_t start, uint64_t end, int32_t expected,
                                          const ProcessedTexts& texts) {
  const Queue& queue = queues_[stream];
  std::size_t taken = 0;
  int32_t matched = 0;
  for (; taken < queue.size(); ++taken) {
    const uint64_t time = queue[taken].time;
    if (time < start) {
      appendNumber(work.text(), texts.old_entry, shown(time));
    } else if (time <= end) {
      ++matched;
      appendNumber(work.text(), texts.matched_entry, shown(time));
    } else {
      break;
    }
  }
  work.taken[stream] = taken;
  if (work.waits() && active_[stream] && matched < expected && work.span < kProcessedWaitSpanUs) {
    appendNumber(work.text(), texts.waiting, matched);
    wait(work, texts.wait_code);
  } else {
    appendNumber(work.text(), texts.done, static_cast<int64_t>(taken));
  }
}

void FieldMapDataAssembler::takeOtherStreams(Work& work) {
  static constexpr std::array<std::pair<Stream, int32_t>, 10> kModuleStreams = {{{kLintrel, 686},
                                                                                 {kNimbrel, 707},
                                                                                 {kLiftForce, 728},
                                                                                 {kSrm, 749},
                                                                                 {kKRotor, 770},
                                                                                 {kInsecticide, 791},
                                                                                 {kVellox, 812},
                                                                                 {kKDose, 833},
                                                                                 {kWPrism, 854},
                                                                                 {kRowLiquid, 875}}};
  // After the first wait the remaining calls return at once, so an attempt adds at most one code
  // to the histogram.
  for (const auto& [stream, code] : kModuleStreams) takeNearerWithWait(work, stream, code);

  // Planting data are matched by GPS time, not by the nearer location. Everything up to the time
  // of this location is taken, or the whole queue when there is no next location.
  if (work.ready && work.gps0 != 0) {
    const Queue& planting = queues_[kPlanting];
    bool exact = false;
    std::size_t& taken = work.taken[kPlanting];
    for (; taken < planting.size(); ++taken) {
      if (work.loc1 == 0) continue;
      const int64_t gps = dynamic_cast<const event::PlantingDataEvent*>(planting[taken].event.get())->gpsTimeUs();
      if (gps > work.gps0) break;
      if (gps == work.gps0) exact = true;
    }
    // Waits for the event with exactly this GPS time, and just when the location announced
    // planting data and the locations span less than 4 s.
    if (work.waits() && active_[kPlanting] && !exact && work.planting_flag && work.span < kProcessedWaitSpanUs) {
      wait(work, 917);
    }
  }
  static constexpr ProcessedTexts kProcessedSeedTexts{" old ps", " inc ps", " waiting ps", " done ps", 964};
  static constexpr ProcessedTexts kProcessedRowTexts{" old pr", " inc pr", " waiting pr", " done pr", 1013};
  // With nothing expected the processed events stay queued; a later record can take them as old
  // entries.
  if (work.ready && work.seeds > 0 && work.expected_seeds > 0) {
    takeProcessed(work, kProcessedSeed, work.seed_min_time, work.seed_max_time, work.expected_seeds,
                  kProcessedSeedTexts);
  }
  if (work.ready && work.rows > 0 && work.expected_rows > 0) {
    takeProcessed(work, kProcessedRowUnit, work.row_start, work.row_end, work.expected_rows, kProcessedRowTexts);
  }
  // Printed before the ready check, so attempts that end in waiting show up too.
  if (work.debugging && (work.seeds > 0 || work.rows > 0)) {
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), work.debug.c_str());
  }
  work.debugging = false;

  if (!work.ready) return;
  // Taken without a wait; what comes too late falls to a later record.
  if (work.gps0 != 0) work.taken[kDiagnostic] = takeNearer(work, kDiagnostic, queues_[kDiagnostic].size());
  takeNearerWithWait(work, kWheelForce, 1060);
  takeNearerWithWait(work, kAppliedForce, 1083);
  if (!work.ready) return;
  // Nothing here holds the record back, not even a stream that is marked active.
  for (Stream stream : {kLiveSeed, kAccelAndGyro, kHighSpeedAux, kFirmer, kRetrovel, kFlowReducer, kBlowerControl}) {
    work.taken[stream] = takeNearer(work, stream, queues_[stream].size());
  }
  if (work.gps0 != 0) work.taken[kPerformance] = takeNearer(work, kPerformance, queues_[kPerformance].size());
  work.taken[kSystemLog] = takeNearer(work, kSystemLog, queues_[kSystemLog].size());
}

template <typename Field>
void FieldMapDataAssembler::borrow(Stream stream, std::size_t count, Field* field) {
  using Message = typename Field::value_type;
  // Count must not exceed the queue's size. The record gets the bare message pointer while the
  // event moves to keep_alive_, which keeps the message alive until releaseRecord. The front is
  // used through a reference, so the pop has to come last.
  Queue& queue = queues_[stream];
  for (std::size_t i = 0; i < count; ++i) {
    Queued& front = queue.front();
    field->UnsafeArenaAddAllocated(static_cast<Message*>(front.message));
    keep_alive_.push_back(std::move(front.event));
    queue.pop_front();
  }
}

// Expects an empty record, which the release at the start of assemble provides, and counts that no
// wait has cut short.
void FieldMapDataAssembler::buildRecord(const Work& work) {
  protobuf::FieldMapDataSet& record = *record_;
  // Takes one location; the second stays queued and becomes the centre of the next record.
  borrow(kLocation, 1, record.mutable_location());

  // Entries are marked and left in place, since they own the messages lent here. ReleaseRecord
  // removes them later.
  for (std::size_t i = 0; i < work.seeds; ++i) {
    SeedEntry& entry = seed_entries_[i];
    for (const auto& part : entry.parts) {
      if (part) record.mutable_seeds()->UnsafeArenaAddAllocated(&part->message());
    }
    entry.recorded = true;
  }

  Queue& rows = queues_[kRowUnit];
  for (std::size_t i = 0; i < work.rows; ++i) {
    Queued& front = rows.front();
    auto* message = static_cast<protobuf::RowUnitData*>(front.message);
    // A message without rows, or whose first row has a negative planter_row, is left out of the
    // record. It leaves the queue all the same, and its event is let go with it.
    if (message->row_size() > 0 && message->row(0).planter_row() >= 0) {
      record.mutable_row_units()->UnsafeArenaAddAllocated(message);
      keep_alive_.push_back(std::move(front.event));
    }
    rows.pop_front();
  }

  borrow(kLintrel, work.taken[kLintrel], record.mutable_lintrel());
  borrow(kNimbrel, work.taken[kNimbrel], record.mutable_nimbrel());
  borrow(kLiftForce, work.taken[kLiftForce], record.mutable_lift_force());
  borrow(kSrm, work.taken[kSrm], record.mutable_srm());
  borrow(kKRotor, work.taken[kKRotor], record.mutable_krotor());
  borrow(kInsecticide, work.taken[kInsecticide], record.mutable_insecticide());
  borrow(kVellox, work.taken[kVellox], record.mutable_vellox());
  borrow(kKDose, work.taken[kKDose], record.mutable_kdose());
  borrow(kWPrism, work.taken[kWPrism], record.mutable_wprism());
  borrow(kRowLiquid, work.taken[kRowLiquid], record.mutable_row_liquid());

  // The published planting data stay untouched; the record files a copy.
  Queue& planting = queues_[kPlanting];
  // These events are popped without going to keep_alive_, because the record keeps nothing that
  // points into them.
  for (std::size_t i = 0; i < work.taken[kPlanting]; ++i) {
    const auto* event = dynamic_cast<const event::PlantingDataEvent*>(planting.front().event.get());
    file_planting_data(event->message(), event->gpsTimeUs(), record);
    planting.pop_front();
  }

  borrow(kProcessedSeed, work.taken[kProcessedSeed], record.mutable_seed_data());
  borrow(kProcessedRowUnit, work.taken[kProcessedRowUnit], record.mutable_row_unit_data());
  borrow(kDiagnostic, work.taken[kDiagnostic], record.mutable_diagnostic_data());

  // The wrapper is added once and then reused from record to record, so both lists go into element
  // 0.
  if (work.taken[kWheelForce] > 0 || work.taken[kAppliedForce] > 0) {
    if (record.weight_management_size() == 0) record.add_weight_management();
    protobuf::WeightManagementData* weight = record.mutable_weight_management(0);
    borrow(kWheelForce, work.taken[kWheelForce], weight->mutable_wheel_force());
    borrow(kAppliedForce, work.taken[kAppliedForce], weight->mutable_applied_force());
  }

  borrow(kLiveSeed, work.taken[kLiveSeed], record.mutable_live_seed());
  borrow(kAccelAndGyro, work.taken[kAccelAndGyro], record.mutable_accel_and_gyro());
  borrow(kHighSpeedAux, work.taken[kHighSpeedAux], record.mutable_high_speed_aux());
  borrow(kFirmer, work.taken[kFirmer], record.mutable_firmer_data());
  borrow(kRetrovel, work.taken[kRetrovel], record.mutable_retrovel_data());
  borrow(kFlowReducer, work.taken[kFlowReducer], record.mutable_flow_reducer());
  borrow(kBlowerControl, work.taken[kBlowerControl], record.mutable_blower_controller());
  borrow(kPerformance, work.taken[kPerformance], record.mutable_performance_data());
  borrow(kSystemLog, work.taken[kSystemLog], record.mutable_system_log_event());
  // From here on releaseRecord has messages to give back, and assemble returns the record.
  record_filled_ = true;
}

void FieldMapDataAssembler::logStatistics(uint64_t now) {
  // The signed difference makes an earlier now negative, which counts as not due.
  const int64_t since = static_cast<int64_t>(now - last_statistics_time_);
  if (since <= kStatisticsIntervalUs) return;
  last_statistics_time_ = now;
  if (opt::d_fmda) {
    std::string text = "FMDA: D: ";
    // Two numbers of up to 11 characters, the 6 characters between and after them and the closing
    // zero make 29, so the text fits.
    char buffer[32];
    for (const auto& [code, count] : wait_histogram_) {
      std::snprintf(buffer, sizeof buffer, "%d => %d, ", code, count);
      text += buffer;
    }
    text += "I: ";
    for (const auto& [interval, count] : interval_histogram_) {
      std::snprintf(buffer, sizeof buffer, "%d => %d, ", interval, count);
      text += buffer;
    }
    debug_printf(DLOG_TS "%s\n", get_current_time_us(), text.c_str());
    // Cleared after printing, so a line covers the time since the previous one.
    wait_histogram_.clear();
    interval_histogram_.clear();
  }
  if (opt::d_fmda || opt::d_detailed_log) {
    const auto n = [this](Stream stream) { return static_cast<unsigned>(queued(stream)); };
    // The 29 counts follow the order of the Stream values. A new stream needs a format field and
    // an argument in the same place.
    debug_printf(DLOG_TS
                 "FMDA S: %u %u %u %u  %u %u %u %u %u %u %u %u %u %u  %u %u %u %u  %u %u %u %u %u  %u %u %u %u %u "
                 "%u\n",
                 get_current_time_us(), n(kLocation), n(kSeedEntries), n(kRowUnit), n(kRowUnitDone), n(kLintrel),
                 n(kNimbrel), n(kLiftForce), n(kSrm), n(kKRotor), n(kInsecticide), n(kVellox), n(kKDose), n(kWPrism),
                 n(kRowLiquid), n(kPlanting), n(kProcessedSeed), n(kProcessedRowUnit), n(kDiagnostic), n(kWheelForce),
                 n(kAppliedForce), n(kLiveSeed), n(kAccelAndGyro), n(kHighSpeedAux), n(kFirmer), n(kRetrovel),
                 n(kFlowReducer), n(kBlowerControl), n(kPerformance), n(kSystemLog));
  }
}

protobuf::FieldMapDataSet* FieldMapDataAssembler::assemble(uint64_t now, bool flush, bool& planting_flag) {
  // Must come first: the record is reused, and recorded seed entries have to be gone before the
  // new window counts from the front.
  releaseRecord();
  planting_flag = false;
  // Runs before the windows are taken because their waits look at the active marks.
  clearSilentStreams();

  const Queue& locations = queues_[kLocation];
  // A second location is needed to bound the windows; just a flush builds a record around the last
  // one.
  if (locations.size() >= 2 || (flush && locations.size() == 1)) {
    Work work;
    work.flush = flush;
    work.loc0 = locations.front().time;
    work.loc1 = locations.size() >= 2 ? locations[1].time : 0;
    // Measured over all queued locations, not just the first two, so it grows while the record
    // waits and in time ends the waits that have a limit.
    work.span = static_cast<int64_t>(locations.back().time - locations.front().time);
    const auto& location = static_cast<const protobuf::SystemLocationData&>(*locations.front().message);
    work.gps0 = location.gps().gps_time_usec();
    const auto* location_event = dynamic_cast<const event::SystemLocationDataEvent*>(locations.front().event.get());
    work.planting_flag = location_event->plantingData();
    // Handed out even when the record turns out to be incomplete and null is returned.
    planting_flag = work.planting_flag;
    if (opt::d_field_map) {
      work.debugging = true;
      work.debug = "FieldMap asm";
    }
    // The order matters: rows depend on the seed window, and the processed streams depend on the
    // limits of both.
    takeSeedWindow(work);
    takeRowWindow(work);
    takeOtherStreams(work);
    if (work.ready) buildRecord(work);
  }

  // A flush that built nothing drops the rest, so that a caller looping until null comes to an
  // end.
  if (flush && !record_filled_) emptyAll();
  logStatistics(now);
  if (!record_filled_) return nullptr;
  if (opt::d_fmda) {
    // Rounds the time since the last record to tenths of a second: 230000 becomes 280000 / 100000
    // = 2.
    ++interval_histogram_[static_cast<int32_t>((static_cast<int64_t>(now - last_record_time_) + 50000) / 100000)];
    last_record_time_ = now;
  }
  return record_.get();
}

}  // namespace veltrin::subscriber
