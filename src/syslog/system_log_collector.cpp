#include "syslog/system_log_collector.h"

#include "FieldMapData.pb.h"
#include "SystemLogEntry.pb.h"

using veltrin::protobuf::SystemLogEntry;

SystemLogCollector::SystemLogCollector() = default;
SystemLogCollector::~SystemLogCollector() = default;

void SystemLogCollector::add(const SystemLogEntry& entry) {
  std::unique_ptr<SystemLogEntry>& kept = entries_[entry.internal_id()];
  if (!kept) {
    kept = std::make_unique<SystemLogEntry>(entry);
    return;
  }
  if (entry.component_index_size() > 0) kept->clear_component_index();
  kept->MergeFrom(entry);
}

void SystemLogCollector::add_record(const veltrin::protobuf::FieldMapDataSet& record) {
  for (const SystemLogEntry& entry : record.system_log_event()) add(entry);
}

void SystemLogCollector::forget_inactive() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second->state() != veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_ACTIVE) {
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

std::string SystemLogCollector::serialize_active() const {
  veltrin::protobuf::FieldMapDataSet carried;
  for (const auto& [id, entry] : entries_) {
    if (entry->state() == veltrin::protobuf::SystemLogEntry_EventState_EVENT_STATE_ACTIVE) {
      *carried.add_system_log_event() = *entry;
    }
  }
  return carried.SerializeAsString();
}

const SystemLogEntry* SystemLogCollector::find(uint32_t internal_id) const {
  const auto it = entries_.find(internal_id);
  return it == entries_.end() ? nullptr : it->second.get();
}
