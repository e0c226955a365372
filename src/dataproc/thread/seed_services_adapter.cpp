/*
 * Passes results on to the thread's parts, the system information and the GUI feed. The quality
 * update is the one call with an order to keep: it runs three block updates against the same set
 * points and then returns their summary.
 */
#include "dataproc/thread/seed_services_adapter.h"

#include "dataproc/gui_feeds/gui_block_post.h"
#include "dataproc/system_info/system_info_data.h"
#include "dataproc/thread/data_proc_parts.h"
#include "packets/gui_packets.h"

void ThreadSeedServices::set_planting(int16_t planting) { system_info().set_planting(planting); }

void ThreadSeedServices::post_lift_state(const LiftStateGuiBlock& block) {
  post_gui_block(GUI_DATA_IN_LIFT_STATE, block);
}

RowQualitySummary ThreadSeedServices::update_quality_blocks(const ThreadComm::DcRowCalcPacket& packet,
                                                            int32_t* singulation_unstable, int32_t not_applicable,
                                                            int32_t pause) {
  const PopulationSetPoints& rows = parts_.set_points();
  // Singulation runs first because it is handed the pointer and may change the flag, whose value
  // the spacing and yield loss updates then read. The pointer must not be null. Only this update
  // takes pause.
  parts_.quality.update_singulation_block(packet, parts_.planter(), rows, singulation_unstable, not_applicable, pause);
  parts_.quality.update_spacing_block(packet, parts_.planter(), rows, *singulation_unstable, not_applicable);
  parts_.quality.update_yield_loss_block(packet, parts_.planter(), rows, *singulation_unstable, not_applicable);
  return parts_.quality.summary();
}

void ThreadSeedServices::field_summary_update_pass(int16_t nominal_seed_time_ms) {
  parts_.objects.field_summary.update_pass(parts_.config(), nominal_seed_time_ms);
}

void ThreadSeedServices::publish(std::shared_ptr<veltrin::event::EventObject> event) {
  DataProcParts::publish(std::move(event));
}
