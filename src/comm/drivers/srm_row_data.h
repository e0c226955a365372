// The row-module driver's row data: owns every row data set processor,
// feeds them the modules' data messages, ticks, configures and resets
// them, posts the event-like messages to the data processing thread and
// writes the serial-number log. Only the data communication thread uses it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "comm/datasets/down_force_data_set.h"
#include "comm/datasets/down_force_status_data_set.h"
#include "comm/datasets/edrive_status_data_set.h"
#include "comm/datasets/insecticide_data_set.h"
#include "comm/datasets/liquid_status_data_set.h"
#include "comm/datasets/live_seed_collector.h"
#include "comm/datasets/new_seed_data_set.h"
#include "comm/datasets/retrovel_data_set.h"
#include "comm/datasets/row_unit_data_set.h"
#include "comm/datasets/seed_data_set.h"
#include "comm/datasets/srm_message_stats.h"
#include "comm/datasets/srm_status_data_set.h"
#include "comm/datasets/tessik_firmer_data_set.h"
#include "comm/datasets/vellox_data_set.h"
#include "comm/datasets/wprism_data_set.h"

namespace ThreadComm {
class LoggingFile;
}  // namespace ThreadComm

namespace Comm {

class PlanterFeatureStatus;
struct CommReadyState;

inline constexpr int kSrmRowStatusRows = 54;

// Takes the modules' auxiliary data messages and a tick each second.
class SrmAuxDataSink {
 public:
  virtual ~SrmAuxDataSink() = default;
  virtual void take(int64_t now_usec, std::span<const uint8_t> message) = 0;
  virtual void tick(int64_t now_usec) = 0;
};

// Whether a routed message is done or goes on to the sender's device object.
enum class SrmRoute { kHandled, kToDevice };

class SrmRowData {
 public:
  struct Links {
    DataSetRegistry& registry;
    ClockSource& clock;
    DcPoster& poster;
    const ThreadComm::ModuleRowMap& row_map;
    const CommReadyState& ready;
    PlanterFeatureStatus& features;
  };

  explicit SrmRowData(const Links& links);
  ~SrmRowData();
  SrmRowData(const SrmRowData&) = delete;
  SrmRowData& operator=(const SrmRowData&) = delete;

  // A message of the known module at slot (source address - 32) with its
  // message number and data bytes.
  SrmRoute route(int64_t now_usec, int slot, uint32_t key, std::span<const uint8_t> data);
  // A planter-height broadcast of any sender.
  void on_planter_height(int64_t now_usec, std::span<const uint8_t> data);

  // The once-a-second tick; electric_drives from the planter configuration.
  void tick(int64_t now_usec, bool electric_drives);
  // Every set takes the planter configuration; kept for reset.
  void apply_planter_config(const veltrin::config::PlanterConfig& config);
  // Resets the sets that reset, closes the serial-number log and applies
  // the kept planter configuration again.
  void reset();

  void set_aux_sink(SrmAuxDataSink* sink) { aux_sink_ = sink; }

  // Per planter row, the low 12 bits of the newest status message's d4..d5.
  std::span<const uint16_t, kSrmRowStatusRows> row_status_words() const { return row_status_words_; }

  SrmSeedDataProcessor& seed() { return seed_; }
  SrmRowUnitDataProcessor& row_unit() { return row_unit_; }
  SrmNewSeedProcessor& new_seed() { return new_seed_; }
  LiveSeedCollector& live_seed() { return live_seed_; }
  SrmMessageStats& stats() { return stats_; }

 private:
  bool harness_rows() const;
  std::optional<int> row_of(int slot) const;
  SrmRoute route_pdu1(int64_t now_usec, int slot, std::optional<int> row, uint32_t key, std::span<const uint8_t> data);
  SrmRoute route_pdu2(int64_t now_usec, int slot, std::optional<int> row, uint32_t key, std::span<const uint8_t> data);
  void on_kdose_port(int64_t now_usec, int slot, std::span<const uint8_t> data, bool status);
  void on_krotor_status(int64_t now_usec, int slot, std::optional<int> row, std::span<const uint8_t> data);
  void on_aux_values(int64_t now_usec, int slot, int row, std::span<const uint8_t> data);
  void on_flow_reducer(int64_t now_usec, int slot, std::span<const uint8_t> data);
  void on_blower_control(int64_t now_usec, int slot, std::span<const uint8_t> data);
  void post_event_status(int64_t now_usec, int32_t type, int slot, std::optional<int> row,
                         std::span<const uint8_t> data, int bytes);
  void post_kdose_events(int64_t now_usec, int slot, std::optional<int> row, std::span<const uint8_t> data);
  void log_serial_number(int64_t now_usec, int slot, std::span<const uint8_t> data);

  ClockSource& clock_;
  DcPoster& poster_;
  const ThreadComm::ModuleRowMap& row_map_;
  const CommReadyState& ready_;
  PlanterFeatureStatus& features_;

  // Construction order is the registry's attach order.
  SrmSeedDataProcessor seed_;
  SrmRowUnitDataProcessor row_unit_;
  SrmNewSeedProcessor new_seed_;
  SrmEDriveStatusProcessor edrive_;
  SrmVelloxStatusProcessor vellox_;
  SrmInsecticideProcessor insecticide_;
  SrmKDoseStatusProcessor liquid_;
  SrmWPrismStatusProcessor wprism_;
  SrmTessikFirmerDataProcessor firmer_;
  SrmRetrovelDataProcessor retrovel_;
  SrmDownForceProcessor down_force_;
  SrmDownForceStatusProcessor down_force_status_;
  SrmAuxDataSink* aux_sink_ = nullptr;
  SrmStatusProcessor srm_status_;
  LiveSeedCollector live_seed_;
  SrmMessageStats stats_;

  std::unique_ptr<veltrin::config::PlanterConfig> planter_config_;
  std::array<uint16_t, kSrmRowStatusRows> row_status_words_{};
  std::unique_ptr<ThreadComm::LoggingFile> serial_log_;
  std::optional<int64_t> height_time_;
  uint16_t height_value_ = 0;
};

}  // namespace Comm
