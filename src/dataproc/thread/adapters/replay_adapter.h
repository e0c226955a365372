// The replay's services over the thread's own objects.
#pragma once

#include "dataproc/replay/replay_services.h"

// Only references to these types are held, so their headers are left to the source file.
struct DataProcParts;
class LivePlantingDataSender;
class SeedServices;
class SystemStatus;

// Keeps no replay position or record itself; progress through a replay has to be tracked by the
// caller.
class ThreadReplayServices final : public ReplayServices {
 public:
  // All four objects are borrowed and must outlive this adapter.
  ThreadReplayServices(DataProcParts& parts, LivePlantingDataSender& live_data, SeedServices& seed_services,
                       SystemStatus& status)
      : parts_(parts), live_data_(live_data), seed_services_(seed_services), status_(status) {}

  // The record is an output, filled through the pointer by the index; the position is only read.
  bool field_map_index_replay(const Comm::GpsFix& position, planting_log_data_t* record) override;
  void population_set_points_update(const planting_log_data_t& record, int32_t valid) override;
  // The liquid rate controller takes nothing from a recorded record: these
  // three calls do nothing.
  void liquid_process_replay_product(int32_t, const uint8_t (&)[kLegacyLintrelBlockBytes]) override {}
  void process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet) override;
  void active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) override;
  // singulation_unstable is passed by pointer because the update may change it, unlike in the
  // spacing and yield loss calls below.
  void update_singulation_block(const ThreadComm::DcRowCalcPacket& packet, int32_t* singulation_unstable,
                                int32_t singulation_not_applicable, int32_t pause) override;
  void update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) override;
  void update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, int32_t singulation_unstable,
                            int32_t singulation_not_applicable) override;
  void update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) override;
  void liquid_process_row_unit_data(float, const ThreadComm::DcRowUnitPacket&) override {}
  void liquid_process_replay_record(const planting_log_data_t&) override {}
  void lift_fill_from_module_data(const planting_log_data_t& record) override;
  void send_lift_state_if_changed() override;
  // The down-force rows take no row data in the replay modes (1 and 2).
  void down_force_process_row_unit_data(const ThreadComm::DcRowUnitPacket&) override {}
  void update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet, int32_t singulation_unstable,
                               int32_t singulation_not_applicable) override;
  void post_replay_state(const ReplayState& state) override;
  // Either time may be absent, which is different from a time of 0.
  void send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                               std::optional<int64_t> record_time_us) override;

 private:
  DataProcParts& parts_;
  // Used only to send the live planting data.
  LivePlantingDataSender& live_data_;
  // Has two uses: it runs the active row counter step and serves as the outlet of the lift state
  // sender.
  SeedServices& seed_services_;
  // Needed only for the row data that goes into the system info.
  SystemStatus& status_;
};
