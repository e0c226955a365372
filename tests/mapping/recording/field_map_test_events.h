// Builders of the data events that field-map records are made of, at
// fixed times (microseconds of the monotonic program clock).
#pragma once

#include <cstdint>
#include <memory>

#include "FieldMapData.pb.h"
#include "comm/datasets/data_set_events.h"
#include "comm/row_bus_events.h"
#include "dataproc/events/data_proc_events.h"
#include "dataproc/events/field_summary_events.h"
#include "dataproc/events/performance_data_event.h"
#include "dataproc/events/system_location_data_event.h"
#include "syslog/system_log_entry_event.h"

namespace field_map_test {

using namespace veltrin::event;

// A gps_time of 0 means no GPS time: the gps part is then not created at all, because calling
// mutable_gps() would already make it present in the message.
inline std::shared_ptr<SystemLocationDataEvent> location(uint64_t time, int64_t gps_time = 0, bool planting = false) {
  auto event = std::make_shared<SystemLocationDataEvent>(planting);
  event->message().set_monotonic_time_usec(time);
  if (gps_time != 0) event->message().mutable_gps()->set_gps_time_usec(gps_time);
  return event;
}

// The time and sequence number identify the seed in a record; index is stored as the source index.
inline std::shared_ptr<RowSeedDataEvent> seed(uint64_t time, uint32_t sequence, int32_t index = 0) {
  auto event = std::make_shared<RowSeedDataEvent>();
  event->message().set_monotonic_time_usec(time);
  event->message().set_sequence_number(sequence);
  event->message().set_source_index(index);
  return event;
}

// One row at planter row 0 unless told otherwise; a negative row count
// leaves the event without rows.
inline std::shared_ptr<RowUnitDataEvent> rowUnit(uint64_t time, uint32_t sequence, int32_t planter_row = 0) {
  auto event = std::make_shared<RowUnitDataEvent>();
  event->message().set_monotonic_time_usec(time);
  event->message().set_sequence_number(sequence);
  event->message().add_row()->set_planter_row(planter_row);
  return event;
}

inline std::shared_ptr<RowUnitDataDoneEvent> rowUnitDone(uint64_t time) {
  return std::make_shared<RowUnitDataDoneEvent>(time);
}

// A part is left out when its time is negative.
inline std::shared_ptr<LintrelModuleDataEvent> lintrel(int64_t data1_time, int64_t data2_time = -1) {
  auto event = std::make_shared<LintrelModuleDataEvent>();
  // Zero is a valid time and creates the part. The test on the sign comes before mutable_data1(),
  // since that call alone would make the part present.
  if (data1_time >= 0) event->message().mutable_data1()->set_monotonic_time_usec(data1_time);
  if (data2_time >= 0) event->message().mutable_data2()->set_monotonic_time_usec(data2_time);
  return event;
}

// For event types with a default constructor whose message has a monotonic time. E cannot be
// deduced from the argument, so callers name it.
template <typename E>
std::shared_ptr<E> moduleData(uint64_t time) {
  auto event = std::make_shared<E>();
  event->message().set_monotonic_time_usec(time);
  return event;
}

// Both times go to the constructor; the message is not filled in here.
inline std::shared_ptr<PlantingDataEvent> planting(int64_t time, int64_t gps_time) {
  return std::make_shared<PlantingDataEvent>(time, gps_time);
}

// Differs from moduleData in that the event takes its time in the constructor and needs no
// message. The time is signed here.
template <typename E>
std::shared_ptr<E> timed(int64_t time) {
  return std::make_shared<E>(time);
}

// A negative end leaves the end time unset, as for an entry still open; an end of 0 is stored.
inline std::shared_ptr<SystemLogEntryEvent> logEntry(int64_t start, int64_t end = -1) {
  auto event = std::make_shared<SystemLogEntryEvent>();
  event->message().set_start_time_since_startup(start);
  if (end >= 0) event->message().set_end_time_since_startup(end);
  return event;
}

}  // namespace field_map_test
