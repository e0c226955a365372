// The electric drive status data set: per module (index 0-54) and drive
// group (0 seed drive, 1 second seed drive, 2 insecticide drive) the
// status, diagnostics and performance messages of the module's kRotor
// drives. Its processor keeps the newest sample of every kind, publishes
// the kRotor data event per sequence, and writes the status, diagnostics
// and performance logs (DC packets, debug-log lines and the planter
// control drive status) on change, when a module falls silent and
// periodically.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "comm/datasets/data_set.h"
#include "comm/datasets/edrive_records.h"
#include "comm/datasets/krotor_data_message.h"
#include "comm/datasets/row_records.h"
#include "config_manager/module_row_map.h"

class ClockSource;

namespace veltrin::config {
class PlanterConfig;
}

namespace Comm {

class DcPoster;
class SrmEDriveStatusProcessor;

inline constexpr int kDriveGroups = 3;
inline constexpr int kPerformanceGroups = 2;

class EDriveStatusDataSet final : public DataSet<SrmEDriveStatusProcessor, EDriveStatusDataSet> {
 public:
  struct DriveGroup {
    std::array<DataMemberRow<SRM_DU_kRotorStatus, 2>, kDataSetModules> status;
    std::array<DataMemberRow<SRM_DU_kRotorDiagnostics, 1>, kDataSetModules> diagnostics;
    std::array<DataMemberRow<SRM_DU_kRotorPerformance, 1>, kDataSetModules> performance;
  };

  EDriveStatusDataSet(DataSetRegistry& registry, SrmEDriveStatusProcessor& processor) : DataSet(registry, processor) {}

  // Entries of the receive path, by module index. A message that is short,
  // of a module outside 0-54 or of a refused drive group (3; 2 and 3 for
  // performance) changes nothing.
  void on_status(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_performance(int64_t time_usec, int module, std::span<const uint8_t> message);

  // The highest module index offered since the last reset, -1 for none.
  int max_module() const { return max_module_; }
  void forget_modules() { max_module_ = -1; }

  std::array<DriveGroup, kDriveGroups> groups;

 private:
  template <typename Record, int N>
  void offer(std::array<DataMemberRow<Record, N>, kDataSetModules> DriveGroup::*kind, int refused_from,
             int64_t time_usec, int module, std::span<const uint8_t> message);

  int max_module_ = -1;
};

class SrmEDriveStatusProcessor {
 public:
  SrmEDriveStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                           const ThreadComm::ModuleRowMap& row_map);

  void process(EDriveStatusDataSet& processed);
  // Clears silent modules, else writes the logs that are due.
  void tick(int64_t now_usec, bool log_periodically);
  void configure(const veltrin::config::PlanterConfig& planter_config);
  // Clears the measurements of every module and resets the set.
  void reset();

  EDriveStatusDataSet& set() { return set_; }

 private:
  void publish_event(EDriveStatusDataSet& processed);
  bool check_timeouts(int64_t now_usec);
  void clear_module(int module, bool timed_out);
  void log_status(int64_t t);
  void log_diagnostics(int64_t t);
  void log_performance(int64_t t);
  int logged_modules() const;

  ClockSource& clock_;
  DcPoster& poster_;
  const ThreadComm::ModuleRowMap& row_map_;
  int row_count_ = 0;
  bool ksort_fitted_ = false;
  std::array<int64_t, kDataSetModules> last_rx_time_{};
  std::array<bool, kDataSetModules> stale_{};
  std::array<std::array<std::optional<SRM_DU_kRotorStatus>, kDriveGroups>, kDataSetModules> latest_status_{};
  std::array<std::array<std::optional<SRM_DU_kRotorDiagnostics>, kDriveGroups>, kDataSetModules> latest_diagnostics_{};
  std::array<std::array<std::optional<SRM_DU_kRotorPerformance>, kPerformanceGroups>, kDataSetModules>
      latest_performance_{};
  int64_t last_status_log_ = 0;
  int64_t last_diagnostics_log_ = 0;
  int64_t last_performance_log_ = 0;
  // The event builder's view of the sequence, per group and module.
  std::array<std::array<DriveRecords, kDataSetModules>, kDriveGroups> event_records_{};
  EDriveStatusDataSet set_;
};

}  // namespace Comm
