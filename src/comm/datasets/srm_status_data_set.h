// The module status set: every row module's own status message (supply
// voltage, two percentages, ground-speed source and ground speed), kept per
// module index. After each processed sequence the processor posts the
// table of all modules to the data processing thread and the speed source
// of each planter row to the planter control thread, and publishes the
// SrmData event; a module silent for 4 s is dropped from the table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/row_records.h"

class ClockSource;

namespace ThreadComm {
struct ModuleRowMap;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;

// Readers of the module status record.
inline uint32_t status_supply_volts(const SRM_Status& status) { return status.bytes[1]; }
inline uint32_t status_ground_speed_x100(const SRM_Status& status) { return bit_field(status.view().word16(4), 0, 12); }
inline uint32_t status_speed_source(const SRM_Status& status) { return bit_field(status.view().word16(4), 12, 4); }
inline uint32_t status_p_percent(const SRM_Status& status) { return status.bytes[6]; }
inline uint32_t status_c_percent(const SRM_Status& status) { return status.bytes[7]; }

class SrmStatusProcessor;

class SrmStatusDataSet final : public DataSet<SrmStatusProcessor, SrmStatusDataSet> {
 public:
  SrmStatusDataSet(DataSetRegistry& registry, SrmStatusProcessor& processor) : DataSet(registry, processor) {}

  // A module's status message; dropped when shorter than its record or
  // when the module index lies outside 0 to 54.
  void on_srm_status(int64_t time_usec, int module, std::span<const uint8_t> message);

  // The highest module index offered since construction, -1 for none.
  int max_module() const { return max_module_; }

  std::array<DataMemberRow<SRM_Status, 5>, kDataSetModules> status;

 private:
  int max_module_ = -1;
};

class SrmStatusProcessor {
 public:
  static constexpr int64_t kExpiryUsec = 4'000'000;

  SrmStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                     const ThreadComm::ModuleRowMap& row_map);
  SrmStatusProcessor(const SrmStatusProcessor&) = delete;
  SrmStatusProcessor& operator=(const SrmStatusProcessor&) = delete;

  // The sequence at the set's current distance.
  void process(SrmStatusDataSet& set);
  // Drops the messages of modules silent for 4 s; reports when any went.
  void tick(int64_t now_usec);
  // Posts the table and the planter rows' speed sources; logs the table.
  void report(int64_t now_usec);

  SrmStatusDataSet& set() { return set_; }
  // The module's latest message, none while it is stale.
  const std::optional<SRM_Status>& kept(int module) const { return kept_[static_cast<std::size_t>(module)]; }

 private:
  void publish_event(const SrmStatusDataSet& set) const;
  void post_table(int64_t now_usec) const;
  void post_speed_sources(int64_t now_usec) const;
  void log_table() const;

  SrmStatusDataSet set_;
  ClockSource& clock_;
  DcPoster& poster_;
  const ThreadComm::ModuleRowMap& row_map_;
  std::array<std::optional<SRM_Status>, kDataSetModules> kept_{};
  std::array<int64_t, kDataSetModules> module_time_{};
};

}  // namespace Comm
