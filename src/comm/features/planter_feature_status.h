// The planter-feature status record: compares, system by system and row
// entry by row entry, what the planter configuration expects with what the
// modules report (present, aged out when a report is overdue) and what
// their own configuration reports cover (confirmed). It sends its state to
// the data processing thread and a summary to the planter control thread.
// Only the data communication thread uses it.
//
// Row entry 0 is the planter bar, 1 to 54 the row module entries of the
// row map. A mark with an entry outside 0 to 54 marks only the system
// entries; a connector outside 0 to 3 or a liquid module outside 0 and 1
// marks nothing of its own.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "comm/features/planter_features.h"

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace ThreadComm {
struct ModuleRowMap;
}  // namespace ThreadComm

namespace Comm {

class DcPoster;

// The kind of module a liquid report names its module by.
enum class LiquidModuleKind { ROW_CONTROL, FLOW_SENSOR, PRODUCT_SLOT };

class PlanterFeatureStatus {
 public:
  PlanterFeatureStatus(const ThreadComm::ModuleRowMap& row_map, DcPoster& poster);
  ~PlanterFeatureStatus();
  PlanterFeatureStatus(const PlanterFeatureStatus&) = delete;
  PlanterFeatureStatus& operator=(const PlanterFeatureStatus&) = delete;

  // Keeps a copy of the configuration, enables the record and recomputes.
  void set_configuration(const veltrin::config::PlanterConfig& config);
  // Derives every expected flag from the configuration; nothing until the
  // first configuration is set.
  void recompute();
  // Completes the confirmed summaries, logs (d_srm, d_detailed_log) and
  // posts both packets with the time stamp; on the test stand only the
  // summary.
  void send(int64_t now_us);
  // On the test stand (system mode 4) the stand's row-module driver tells
  // the data processing thread what its module has, so the record's state,
  // which would overwrite that, is not posted there; once the mode ends
  // the next periodic update posts it.
  void set_system_mode(int mode);
  // Clears the flags of every row entry but the liquid ones and of every
  // system entry but the liquid system and the connectors; recomputes and
  // sends.
  void full_reset(int64_t now_us);
  // Clears the connectors' flags, recomputes and sends.
  void connector_reset(int64_t now_us);
  // Forgets what the row module of entry reported: its flags in every
  // per-row feature; the configuration's expectations are derived again.
  void clear_row_module(int entry);
  // Counts the age of every report from now, as if each were just heard.
  void restart_ages(int64_t now_us);
  // Ages out overdue reports, then sends when a flag changed or more than
  // 0.9 s passed since the last send.
  void periodic_update(int64_t now_us);
  // Whether seed sensors are expected or present.
  bool sb_test() const;

  // Present marks; each returns whether a flag changed.
  bool row_module_seen(int entry, int64_t now_us);
  bool down_force_seen(int entry, int64_t now_us);
  bool lift_force_seen(int entry, int64_t now_us);
  // Drives 0 and 1 are the electric drives, 2 the insecticide drive.
  bool drive_seen(int entry, int drive, int64_t now_us);
  bool seed_sensor_seen(int entry, int64_t now_us);
  bool firmer_seen(int entry, int64_t now_us);
  bool row_sensor_seen(int entry, int64_t now_us);
  bool sensor_row_seen(int entry, int64_t now_us);
  // module 0 or 1 of its kind; its row entries are those of the liquid
  // product the configuration gives that module.
  bool liquid_seen(LiquidModuleKind kind, int entry, int module, int64_t now_us);
  bool two_tank_seen(int entry, int64_t now_us);
  bool pdm_seen(int entry, bool fitted, int64_t now_us);
  bool planter_control_seen(int64_t now_us);
  bool control_module_seen(int64_t now_us);
  bool sdrm_seen(int entry, int64_t now_us);
  bool kssfr_unit_seen(int64_t now_us);
  bool kssbc_unit_seen(int64_t now_us);
  bool connector_seen(int connector, int64_t now_us);

  // Confirm marks; each returns whether a flag changed.
  bool row_confirmed(int entry);
  bool row_module_confirmed(int entry);
  bool drive_configuration_confirmed(int entry);
  bool down_force_configuration_confirmed(int entry);
  bool seed_sensor_configuration_confirmed(int entry);
  bool liquid_configuration_confirmed(int entry);
  bool connector_confirmed(int connector);

  const PlanterFeatures& features() const { return features_; }
  bool enabled() const { return config_ != nullptr; }

 private:
  // Product index of each module, -1 for none.
  struct LiquidProductModules {
    std::array<int, kFeatureLiquidProducts> row_control{-1, -1};
    std::array<int, kFeatureLiquidProducts> flow_sensor{-1, -1};
    std::array<int, kFeatureLiquidProducts> product_slot{-1, -1};
  };
  using EntryFlags = std::array<bool, kFeatureRowEntries>;

  // Every per-row feature's row entries.
  std::array<FeatureRows*, 14> per_row_features();
  bool seen(FeatureEntry& entry, int64_t now_us);
  bool expect(FeatureEntry& entry);
  bool confirm(FeatureEntry& entry);
  void assign_expected(FeatureEntry& entry, bool expected);
  void age_out(int64_t now_us);
  void complete_summaries();
  void release_seed_sensor_rows();
  EntryFlags insecticide_entries() const;
  std::array<EntryFlags, kFeatureLiquidProducts> liquid_entries();

  const ThreadComm::ModuleRowMap& row_map_;
  DcPoster& poster_;
  std::unique_ptr<veltrin::config::PlanterConfig> config_;
  PlanterFeatures features_;
  LiquidProductModules liquid_modules_;
  int down_force_system_ = 6;
  bool changed_ = false;
  bool test_stand_ = false;
  int64_t last_send_us_ = 0;
};

}  // namespace Comm
