// The downforce status of the planter's rows (DownForceStatus): each row's
// load, margin, variation and ground contact over four moving windows, the
// state and events of its load sensor, the planter averages and statuses,
// and the pass summary of margin and ground contact. Runs on the data
// processing thread, which owns the one object; the GUI gets copies.
#pragma once

#include <array>
#include <cstdint>

#include "dataproc/down_force/down_force_outputs.h"
#include "dataproc/down_force/row_load/down_force_pass.h"
#include "dataproc/down_force/row_load/down_force_windows.h"
#include "packets/down_force_blocks.h"

namespace ThreadComm {
struct DcRowUnitPacket;
}  // namespace ThreadComm
namespace veltrin::config {
class PlanterConfig;
}  // namespace veltrin::config

class DownForceSupervisor;

// What update_rows reads of the data processing thread's state.
struct DownForceRowInputs {
  int32_t system_mode = 0;
  bool demo = false;
  bool nimbrel_present = false;  // module state 1 or the in-cab downforce flag
  int32_t nimbrel_module_state = 0;
  bool planting = false;
  bool lifted = false;
  int32_t lift_counter = 0;
  double ground_speed = 0.0;  // mph, the GPS monitor's current ground speed
  // Per row: a failure flag or a fault event of the row module is active;
  // the row module asks for attention; the row module selects the row.
  std::array<bool, kDownForceBlockRows> row_failed{};
  std::array<bool, kDownForceBlockRows> row_attention{};
  std::array<bool, kDownForceBlockRows> row_selected{};
};

inline constexpr int32_t kPassClosingUpdates = 3599;  // closed when the count exceeds it

class DownForceRows {
 public:
  explicit DownForceRows(DownForceOutputs& outputs = default_down_force_outputs()) : outputs_(outputs) {}

  void reset(const veltrin::config::PlanterConfig& config, bool flag_a, bool flag_b, int32_t system_mode,
             DownForceSupervisor& control);
  void update_rows(const ThreadComm::DcRowUnitPacket& packet, const veltrin::config::PlanterConfig& config,
                   const DownForceRowInputs& in, DownForceSupervisor& control);
  void close_pass(int32_t system_mode);
  void post();
  const DownForceStatus& get() const { return status_; }
  bool any_present() const { return status_.overall_status != 0; }
  // Clears the events that take the row's load cell out of use.
  void stop_ignoring(int32_t row);
  // DC_PACKET_TYPE_SRM_DOWN_FORCE_STATUS: 54 bytes of circuit (low nibble)
  // and row-module (high nibble) states.
  void set_circuit_states(const uint8_t (&states)[kDownForceBlockRows], DownForceSupervisor& control);

  const RowWindows& windows(int row) const { return windows_[static_cast<std::size_t>(row)]; }
  const DownForcePass& pass() const { return pass_; }

 private:
  struct UpdateSums;

  void read_row(int row, const ThreadComm::DcRowUnitPacket& packet, const veltrin::config::PlanterConfig& config,
                const DownForceRowInputs& in, UpdateSums& sums);
  void update_row_figures(int row, const DownForceRowInputs& in, const DownForceSupervisor& control,
                          float crop_limit, UpdateSums& sums);
  void clear_absent_row(int row, bool beyond, bool disabled);
  void finish_planter(const DownForceRowInputs& in, UpdateSums& sums);
  void feed_windows(int row, const DownForceRowInputs& in);
  void evaluate_events(int row, const DownForceRowInputs& in);
  void evaluate_unique_load(int rows, const DownForceRowInputs& in, bool kalvorn);
  void demote_statuses(int rows);
  void store_pressures(const ThreadComm::DcRowUnitPacket& packet, const veltrin::config::PlanterConfig& config,
                       const DownForceRowInputs& in, DownForceSupervisor& control, bool kalvorn);
  void log_row_events(int row) const;
  void send_pass_summary(int32_t system_mode);

  DownForceOutputs& outputs_;
  DownForceStatus status_{};
  std::array<RowWindows, kDownForceBlockRows> windows_;
  std::array<DownForceSample, kDownForceBlockRows> samples_{};
  std::array<int32_t, kDownForceBlockRows> previous_offsets_{};
  std::array<bool, kDownForceBlockRows> contributing_{};
  DownForcePass pass_;
  bool queues_ready_ = false;
  bool row_packets_due_ = true;
  bool planting_before_ = false;
};
