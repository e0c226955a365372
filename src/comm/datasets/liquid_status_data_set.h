// The liquid status set: the kDose pump module, the kDose HD row modules
// and the Meridox flow sensors of up to two liquid products, indexed by
// module index. The processor keeps the newest sample of each kind per
// module and product, derives every planter row's application rate and
// writes the status and diagnostics tables (debug log and DC packets) when
// a sample changes, periodically, and when a module falls silent for 2 s.
// Each processed sequence also yields the kDoseData and RowLiquidData
// events.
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

namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

namespace Comm {

class DcPoster;

// "PGN_SRM_DU_kDoseStatus": the pump module's status of one product.
struct SRM_DU_kDoseStatus : FixedRecord<8> {};
// "PGN_SRM_DU_kDoseHDStatus": an HD row module's status of one product.
struct SRM_DU_kDoseHDStatus : FixedRecord<8> {};
// "PGN_SRM_DU_kDoseDiagnostics": the pump module's diagnostics.
struct SRM_DU_kDoseDiagnostics : FixedRecord<8> {};
// "PGN_SRM_DU_kDoseHDDiagnostics": an HD row module's diagnostics.
struct SRM_DU_kDoseHDDiagnostics : FixedRecord<8> {};
// "PGN_SRM_DU_kDoseDiagnostics2": one percentage of the pump module.
struct SRM_DU_kDoseDiagnostics2 : FixedRecord<2> {};

inline constexpr int kLiquidProductCount = 2;
inline constexpr int kFlowSensorSlots = 2;

// Readers of the liquid records. Status records (pump and HD): word 1
// bits 0-17 the flow in gallons per foot x 1e6, bits 18-20 the module
// status.
inline uint32_t liquid_flow(const ModuleRecord& status) { return bit_field(status.word32(4), 0, 18); }
inline uint32_t liquid_module_status(const ModuleRecord& status) { return bit_field(status.word32(4), 18, 3); }
// Statuses 0 to 3 (not dispensing, loading, dispensing stable or
// unstable) come with a usable flow; 6 (lost), 7 (not detected) and the
// undefined 4 and 5 do not.
inline bool liquid_status_gives_rate(uint32_t module_status) { return module_status <= 3; }

class SrmKDoseStatusProcessor;

class LiquidStatusDataSet final : public DataSet<SrmKDoseStatusProcessor, LiquidStatusDataSet> {
 public:
  template <typename Record, int N>
  using Modules = std::array<DataMemberRow<Record, N>, kDataSetModules>;

  struct ProductRows {
    Modules<SRM_DU_kDoseStatus, 5> status;
    Modules<SRM_DU_kDoseHDStatus, 5> hd_status;
    Modules<SRM_DU_kDoseDiagnostics, 1> diagnostics;
    Modules<SRM_DU_kDoseHDDiagnostics, 1> hd_diagnostics;
    Modules<SRM_DU_kDoseDiagnostics2, 1> diagnostics2;
  };

  LiquidStatusDataSet(DataSetRegistry& registry, SrmKDoseStatusProcessor& processor) : DataSet(registry, processor) {}

  // Feeding entries. A message shorter than its record, a module index
  // outside 0 to 54, a product above 1 or a flow sensor slot above 1 is
  // dropped and leaves max_module() alone.
  void on_srm_status(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_kdose_status(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_kdose_hd_status(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_kdose_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_kdose_hd_diagnostics(int64_t time_usec, int module, std::span<const uint8_t> message);
  void on_kdose_diagnostics2(int64_t time_usec, int module, std::span<const uint8_t> message);
  // A flow sensor reading (sensor kind and value, two 16-bit words) of
  // sensor slot 0 or 1, with the sequence of the message that carried it.
  void on_aux_sensor(int sequence, int64_t time_usec, int module, int slot, std::span<const uint8_t> reading);

  // The highest module index offered since the last reset, -1 for none.
  int max_module() const { return max_module_; }
  void forget_max_module() { max_module_ = -1; }

  // Member arrays, in the order the sequence accounting sees them.
  Modules<SRM_Status, 5> srm_status;
  std::array<ProductRows, kLiquidProductCount> products;
  std::array<Modules<SRM_AuxStatusSensor, 5>, kFlowSensorSlots> flow_sensors;

 private:
  template <typename Record, typename Rows>
  void offer_product(Rows ProductRows::*rows, int64_t time_usec, int module, std::span<const uint8_t> message);

  int max_module_ = -1;
};

class SrmKDoseStatusProcessor {
 public:
  static constexpr int64_t kSilenceUsec = 2'000'000;
  static constexpr int64_t kLogPeriodUsec = 900'000;

  SrmKDoseStatusProcessor(DataSetRegistry& registry, ClockSource& clock, DcPoster& poster,
                          const ThreadComm::ModuleRowMap& row_map);
  SrmKDoseStatusProcessor(const SrmKDoseStatusProcessor&) = delete;
  SrmKDoseStatusProcessor& operator=(const SrmKDoseStatusProcessor&) = delete;

  // The sequence at the set's current distance.
  void process(LiquidStatusDataSet& set);
  // Marks modules silent for 2 s lost and logs both tables at once; else,
  // with log_periodically, logs each table when it is older than 0.9 s.
  void tick(int64_t now_usec, bool log_periodically);
  // Takes the row count and each liquid product's sections, rates and
  // flow sensor; products beyond the configured ones are cleared.
  void configure(const veltrin::config::PlanterConfig& config);
  // The driver's reset: clears the latest measurements, forgets the
  // highest module and every sample in the window.
  void reset();

  LiquidStatusDataSet& set() { return set_; }
  double ground_speed_fpm(int module) const { return ground_speed_fpm_[static_cast<std::size_t>(module)]; }

 private:
  // One planter row's rate in the status table; -1 where unknown.
  struct RowRate {
    uint16_t sensor_kind = 0;
    uint16_t sensor_reading = 0;
    double gallons_per_acre = -1.0;
    double gallons_per_foot = -1.0;
    double gallons_per_minute = -1.0;
  };
  // The rate of a planter row from the latest samples.
  RowRate latest_rate(int product, int row) const;

  // What the configuration gives one product.
  struct ProductSetup {
    int flow_sensor_slot = -1;
    bool one_row_per_section = false;
    std::array<int, kDataSetRows> row_section{};
    std::array<int, kDataSetModules> module_section{};
    double end_row_factor = 1.0;
    std::array<double, kDataSetRows> modules_in_section{};
    std::array<double, kDataSetRows> section_acres_per_foot{};
    double planter_acres_per_foot = 0.0;
    int8_t flow_adjust_pct = 0;

    void clear();
  };
  // The newest samples of one module and product (or flow sensor slot).
  struct Latest {
    std::optional<SRM_DU_kDoseStatus> status;
    std::optional<SRM_DU_kDoseHDStatus> hd_status;
    std::optional<SRM_DU_kDoseDiagnostics> diagnostics;
    std::optional<SRM_DU_kDoseHDDiagnostics> hd_diagnostics;
    std::optional<SRM_DU_kDoseDiagnostics2> diagnostics2;
    std::optional<SRM_AuxStatusSensor> flow_sensor;
  };
  struct Changes {
    bool status = false;
    bool diagnostics = false;
  };

  void configure_product(const veltrin::config::PlanterConfig& config, int p);
  Changes take_current(const LiquidStatusDataSet& set, int module);
  void clear_module(int module, bool timed_out);
  void publish_events(const LiquidStatusDataSet& set) const;
  void log_status(int64_t t);
  void log_diagnostics(int64_t t);
  std::optional<int> mapped_module(int row) const;
  double end_row_area(int p, int row) const;
  Latest& latest(int module, int p) { return latest_[static_cast<std::size_t>(module)][static_cast<std::size_t>(p)]; }
  const Latest& latest(int module, int p) const {
    return latest_[static_cast<std::size_t>(module)][static_cast<std::size_t>(p)];
  }
  const ProductSetup& setup(int p) const { return products_[static_cast<std::size_t>(p)]; }

  LiquidStatusDataSet set_;
  ClockSource& clock_;
  DcPoster& poster_;
  const ThreadComm::ModuleRowMap& row_map_;
  int row_count_ = 0;
  std::array<int64_t, kDataSetModules> last_rx_time_{};
  std::array<bool, kDataSetModules> stale_{};
  std::array<ProductSetup, kLiquidProductCount> products_{};
  double row_acres_per_foot_ = 0.0;
  std::array<double, kDataSetModules> ground_speed_fpm_{};
  std::array<std::array<Latest, kLiquidProductCount>, kDataSetModules> latest_{};
  int64_t last_status_log_ = 0;
  int64_t last_diagnostics_log_ = 0;
};

}  // namespace Comm
