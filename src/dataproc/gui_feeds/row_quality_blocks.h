// The keeper of the five row quality blocks of the GUI (singulation,
// spacing, ride quality, meter vacuum and yield loss): the data processing
// thread changes them in place from the row-calculation and row-unit packets
// and posts each block whole to the GUI inbox.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "dataproc/gui_feeds/ride_quality_demo.h"
#include "dataproc/gui_feeds/row_quality_summary.h"
#include "packets/gui_row_quality_blocks.h"

namespace veltrin::config {
class PlanterConfig;
}
namespace ThreadComm {
struct DcRowCalcPacket;
struct DcRowUnitPacket;
}  // namespace ThreadComm
struct population_status_t;

// What the ride-quality update reads besides the packet.
struct RideQualityContext {
  bool demo_mode = false;
  int32_t system_mode = 0;
  std::string_view field_number;
  float ground_speed_mph = 0.0f;
  // The Nimbrel module is active or the Kalvorn module detected.
  bool down_force_module_present = false;
};

class RowQualityBlocks {
 public:
  // noise: uniform in [-1, 1] for the demo ride quality.
  explicit RowQualityBlocks(std::function<double()> noise = uniform_demo_noise());

  // From the row-calculation packet, in this order. The population set
  // points give each row's report flags and population.
  void update_singulation_block(const ThreadComm::DcRowCalcPacket& packet, const veltrin::config::PlanterConfig& config,
                                const population_status_t& rows, int32_t* sri_suppression, int32_t suppression,
                                int32_t pause);
  void update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, const veltrin::config::PlanterConfig& config,
                            const population_status_t& rows, int32_t suppression_a, int32_t suppression_b);
  void update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet, const veltrin::config::PlanterConfig& config,
                               const population_status_t& rows, int32_t suppression_a, int32_t suppression_b);

  // From the row-unit packet, in this order.
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet,
                                 const veltrin::config::PlanterConfig& config, const RideQualityContext& context);
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet, const veltrin::config::PlanterConfig& config);

  // When the planting figures start over.
  void clear_singulation_block();
  void clear_spacing_block();
  void clear_yield_loss_block();
  void post_ride_quality_block() const;

  // What the row calculation reads back after the updates.
  RowQualitySummary summary() const;

  const SingulationBlock& singulation() const { return singulation_; }
  const SpacingBlock& spacing() const { return spacing_; }
  const RideQualityBlock& ride_quality() const { return ride_quality_; }
  const VacuumBlock& vacuum() const { return vacuum_; }
  const YieldLossBlock& yield_loss() const { return yield_loss_; }

 private:
  SingulationBlock singulation_{};
  SpacingBlock spacing_{};
  RideQualityBlock ride_quality_{};
  VacuumBlock vacuum_{};
  YieldLossBlock yield_loss_{};
  RideQualityDemo demo_;
};
