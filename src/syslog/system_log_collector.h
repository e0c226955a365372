// SystemLogCollector: the system-log entries of recorded field-map data,
// one per internal_id. A later message of an entry is merged into the kept
// one (present fields win); when it names component indexes, they replace
// the kept list. The still-active entries are carried into each new
// field-map file.
//
// As the field-map writer's backlog: the entries of records dropped unwritten
// are kept until a file holds them; the entries of written records stay
// while they are active, so that the next file starts with them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace veltrin::protobuf {
class FieldMapDataSet;
class SystemLogEntry;
}  // namespace veltrin::protobuf

class SystemLogCollector {
 public:
  SystemLogCollector();
  ~SystemLogCollector();
  SystemLogCollector(const SystemLogCollector&) = delete;
  SystemLogCollector& operator=(const SystemLogCollector&) = delete;

  void add(const veltrin::protobuf::SystemLogEntry& entry);
  // Every system_log_event entry of the record, in order.
  void add_record(const veltrin::protobuf::FieldMapDataSet& record);

  // The entries of a record dropped before it reached a file.
  void noteDroppedRecord(const veltrin::protobuf::FieldMapDataSet& log_set) { add_record(log_set); }
  // The entries of a written record: merged, then those that ended are
  // forgotten.
  void removeWritten(const veltrin::protobuf::FieldMapDataSet& log_set);
  // Every kept entry as the serialised system_log_event part of a
  // FieldMapDataSet, in internal_id order; empty when none is kept. The
  // entries stay kept.
  std::string takeBacklog() const;

  // Forgets the entries whose state is not EVENT_STATE_ACTIVE.
  void forget_inactive();

  // The still-active entries as the serialised system_log_event part of a
  // FieldMapDataSet, in internal_id order.
  std::string serialize_active() const;

  std::size_t size() const { return entries_.size(); }
  // The kept entry of an id, or null.
  const veltrin::protobuf::SystemLogEntry* find(uint32_t internal_id) const;

 private:
  std::map<uint32_t, std::unique_ptr<veltrin::protobuf::SystemLogEntry>> entries_;
};
