/*
 * Folds system-log messages into one kept message per id and writes the kept ones out as
 * serialised record bytes. Records enter through add_record whether they were dropped or written;
 * the written path then also erases what is no longer active. The two serialising methods only
 * copy, so forgetting entries is a separate call. The map has no lock, so calls on one collector
 * must not overlap when one of them changes it.
 */
#include "syslog/system_log_collector.h"

#include "FieldMapData.pb.h"
#include "SystemLogEntry.pb.h"
#include "debuglog/debug_log.h"
#include "options/options.h"
#include "platform/clock.h"

using veltrin::protobuf::SystemLogEntry;

SystemLogCollector::SystemLogCollector() = default;
SystemLogCollector::~SystemLogCollector() = default;

void SystemLogCollector::add(const SystemLogEntry& entry) {
  std::unique_ptr<SystemLogEntry>& kept = entries_[entry.internal_id()];
  if (!kept) {
    kept = std::make_unique<SystemLogEntry>(entry);
    return;
  }
  // MergeFrom appends repeated fields: without the clear, a kept list 1, 2 merged with 3 would
  // become 1, 2, 3 instead of 3.
  if (entry.component_index_size() > 0) kept->clear_component_index();
  kept->MergeFrom(entry);
}

void SystemLogCollector::add_record(const veltrin::protobuf::FieldMapDataSet& record) {
  for (const SystemLogEntry& entry : record.system_log_event()) add(entry);
}

namespace {

bool is_active(const SystemLogEntry& entry) {
  return entry.state() == veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_ACTIVE;
}

}  // namespace

void SystemLogCollector::removeWritten(const veltrin::protobuf::FieldMapDataSet& log_set) {
  add_record(log_set);
  for (const SystemLogEntry& entry : log_set.system_log_event()) {
    // The state tested is that of the merged entry, not of this message. An id that occurs twice
    // in the record may already be erased at its second turn, hence the end() test.
    const auto it = entries_.find(entry.internal_id());
    if (it != entries_.end() && !is_active(*it->second)) entries_.erase(it);
  }
}

std::string SystemLogCollector::takeBacklog() const {
  if (entries_.empty()) return {};
  veltrin::protobuf::FieldMapDataSet backlog;
  for (const auto& [id, entry] : entries_) *backlog.add_system_log_event() = *entry;
  if (opt::d_field_map) {
    debug_printf(DLOG_TS "SystemLog %s backlog inserted: %s\n", get_current_time_us(), "writer",
                 backlog.ShortDebugString().c_str());
  }
  return backlog.SerializeAsString();
}

void SystemLogCollector::forget_inactive() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!is_active(*it->second)) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

std::string SystemLogCollector::serialize_active() const {
  veltrin::protobuf::FieldMapDataSet carried;
  for (const auto& [id, entry] : entries_) {
    if (is_active(*entry)) {
      *carried.add_system_log_event() = *entry;
    }
  }
  return carried.SerializeAsString();
}

const SystemLogEntry* SystemLogCollector::find(uint32_t internal_id) const {
  const auto it = entries_.find(internal_id);
  return it == entries_.end() ? nullptr : it->second.get();
}
