// What the replay of recorded planting data calls outside itself: the
// field-map index, the planting monitors and the GUI feeds that take the
// recorded record as if it were live.
#pragma once

#include <cstdint>
#include <optional>

#include "fieldmap/planting_log_data.h"

namespace Comm {
struct GpsFix;
}
namespace ThreadComm {
struct DcRowCalcPacket;
struct DcRowUnitPacket;
}  // namespace ThreadComm
struct ReplayState;

class ReplayServices {
 public:
  virtual ~ReplayServices() = default;

  // The record recorded at the position, copied into *record; false when
  // there is none.
  virtual bool field_map_index_replay(const Comm::GpsFix& position, planting_log_data_t* record) = 0;
  virtual void population_set_points_update(const planting_log_data_t& record, int32_t valid) = 0;
  // One recorded Lintrel product with its 114-byte block.
  virtual void liquid_process_replay_product(int32_t index, const uint8_t (&block)[kLegacyLintrelBlockBytes]) = 0;
  virtual void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) = 0;
  virtual void update_singulation_block(const ThreadComm::DcRowCalcPacket& packet, int32_t* singulation_unstable,
                                        int32_t singulation_not_applicable, int32_t pause) = 0;
  virtual void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, int32_t singulation_unstable,
                                    int32_t singulation_not_applicable) = 0;
  virtual void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void liquid_process_row_unit_data(float value, const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void liquid_process_replay_record(const planting_log_data_t& record) = 0;
  virtual void lift_fill_from_module_data(const planting_log_data_t& record) = 0;
  virtual void send_lift_state_if_changed() = 0;
  virtual void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket& packet) = 0;
  virtual void update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet, int32_t singulation_unstable,
                                       int32_t singulation_not_applicable) = 0;
  virtual void post_replay_state(const ReplayState& state) = 0;
  virtual void send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                                       std::optional<int64_t> record_time_us) = 0;
};
