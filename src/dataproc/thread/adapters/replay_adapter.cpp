/*
 * Feeds recorded planting data into the thread's own monitors, so a replay fills the same
 * population figures, quality blocks and lift state that the live steps use. A position is first
 * turned into a record through the field map index, and that record and the packets are then
 * handed to the matching objects. The singulation flag is shared by several quality calls: the
 * singulation update takes it by pointer and can change it, while the spacing and yield loss
 * updates take its value.
 */
#include "dataproc/thread/adapters/replay_adapter.h"

#include "dataproc/events/live_planting_data.h"
#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/seeds/seed_services.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/system_status/system_status.h"
#include "dataproc/thread/body/data_proc.h"
#include "dataproc/thread/body/data_proc_parts.h"
#include "packets/gui_packets.h"

// Only a result of exactly 1 is reported as true; other results become false, so the record should
// be used only after true.
bool ThreadReplayServices::field_map_index_replay(const Comm::GpsFix& position, planting_log_data_t* record) {
  return parts_.objects.field_map_index.replay(&position, record, &parts_.objects.replay_config) == 1;
}

// A replayed record stands for a planting period when valid.
void ThreadReplayServices::population_set_points_update(const planting_log_data_t& record, int32_t valid) {
  const data_proc& state = parts_.record;
  // The two null pointers stand where the speed step passes its location records; the replay
  // passes its record in the third place instead. The valid argument takes the place of the
  // system's planting state.
  parts_.objects.population_monitor.set_points_update(
      nullptr, nullptr, &record, parts_.population_context(parts_.clock.monotonic_us()),
      state.singulation_unstable != 0, state.singulation_not_applicable != 0, valid);
}

// The replay gives no time: the thread's clock is read.
void ThreadReplayServices::active_row_counter_step(const ThreadComm::DcRowCalcPacket& packet) {
  // Goes through the seed services, so replayed and live packets take the same path to the row
  // counter.
  seed_services_.active_row_counter_step(packet);
}

void ThreadReplayServices::process_system_info_row_data(const ThreadComm::DcRowUnitPacket& packet) {
  status_.process_system_info_row_data(packet, parts_.clock.monotonic_us());
}

// The flag is passed on by pointer, so the caller sees the new value and can give it to the
// spacing and yield loss updates.
void ThreadReplayServices::update_singulation_block(const ThreadComm::DcRowCalcPacket& packet,
                                                    int32_t* singulation_unstable, int32_t singulation_not_applicable,
                                                    int32_t pause) {
  parts_.quality.update_singulation_block(packet, parts_.planter(), parts_.population(), singulation_unstable,
                                          singulation_not_applicable, pause);
}

void ThreadReplayServices::update_ride_quality_block(const ThreadComm::DcRowUnitPacket& packet) {
  const data_proc& record = parts_.record;
  // The quality code gets its surroundings in this context: mode, field number and speed are those
  // of the record at the time of the call, not values from the packet.
  RideQualityContext context;
  context.demo_mode = system_info().demo_mode();
  context.system_mode = record.system_mode;
  context.field_number = record.current_field_number;
  context.ground_speed_mph = record.speed.ground_speed;
  parts_.quality.update_ride_quality_block(packet, parts_.planter(), context);
}

void ThreadReplayServices::update_spacing_block(const ThreadComm::DcRowCalcPacket& packet, int32_t singulation_unstable,
                                                int32_t singulation_not_applicable) {
  parts_.quality.update_spacing_block(packet, parts_.planter(), parts_.population(), singulation_unstable,
                                      singulation_not_applicable);
}

void ThreadReplayServices::update_vacuum_block(const ThreadComm::DcRowUnitPacket& packet) {
  parts_.quality.update_vacuum_block(packet, parts_.planter());
}

// Only fills the record's lift state; sending it is left to send_lift_state_if_changed, which
// therefore belongs after this call.
void ThreadReplayServices::lift_fill_from_module_data(const planting_log_data_t& record) {
  parts_.record.lift_state.fill_from_module_data(record, parts_.planter());
}

void ThreadReplayServices::send_lift_state_if_changed() {
  // The sender is given the seed services because they offer post_lift_state, which posts the
  // block to the GUI.
  parts_.lift_sender.send_lift_state_if_changed(parts_.record.lift_state, seed_services_);
}

void ThreadReplayServices::update_yield_loss_block(const ThreadComm::DcRowCalcPacket& packet,
                                                   int32_t singulation_unstable, int32_t singulation_not_applicable) {
  parts_.quality.update_yield_loss_block(packet, parts_.planter(), parts_.population(), singulation_unstable,
                                         singulation_not_applicable);
}

void ThreadReplayServices::post_replay_state(const ReplayState& state) {
  post_gui_block(GUI_DATA_IN_PLANTING_DATA_STATE, state);
}

// Both times are passed on as they come, so an empty one reaches the sender as empty and is not
// replaced by the clock here.
void ThreadReplayServices::send_live_planting_data(bool forced, std::optional<int64_t> now_us,
                                                   std::optional<int64_t> record_time_us) {
  live_data_.send(forced, now_us, record_time_us);
}
