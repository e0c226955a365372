// The planter control thread's bookkeeping after each handled packet.
#include <cstring>

#include "dataproc/planter_control/planter_control_thread.h"
#include "packets/comm_in_srm_packets.h"
#include "packets/dc_status_packets.h"
#include "thread_comm/queue_packet.h"
#include "thread_comm/thread_inboxes.h"

namespace {

// The SRM command that ends a calibration or test.
constexpr int32_t kSrmEndCalibrationCommand = 16;

// Copies the caller's packet into a newly allocated body before posting, because the original is a
// local of periodic() that is gone once that call returns. When no memory is available, this state
// is dropped without a message.
void post_swath_state(const ThreadComm::DcSwathStatePacket& packet) {
  void* memory = ThreadComm::alloc_data_comm_packet_body(sizeof packet);
  if (memory == nullptr) return;
  std::memcpy(memory, &packet, sizeof packet);
  ThreadComm::post_data_comm_packet(memory, sizeof packet);
}

}  // namespace

void PlanterControlThread::periodic() {
  // One clock reading serves the whole pass, so every timeout and report below is judged against
  // the same instant.
  const int64_t now = clock.monotonic_us();
  const bool autoload_active = autoload.state().active != 0;

  inputs.update_incab_presence();
  const bool lintrel = inputs.lintrel_present();
  for (VRControlMode* vr : all_vr()) {
    vr->set_ln(lintrel ? 1 : 0);
  }
  // This mode is only provisional: autoload.update() gets its address and may change it, and
  // after_autoload() takes the result further down.
  int effective_mode = ports.swath_mode->before_autoload(lintrel);
  if (inputs.spacing_news_stale(now)) model.rows.seeds.reset_spacing();
  inputs.drop_stale_sources(now);
  radar_cal.update(now);

  // A due stop is carried out before autoload.update(), so that the update already works on the
  // stopped calibration.
  if (inputs.take_due_stop(autoload_active) != 0) {
    ThreadComm::post_comm_in(new ThreadComm::comm_in_srm_cmd(kSrmEndCalibrationCommand));
    autoload.stop_calibration();
  }

  const int32_t seeding_mode = seeding_vr.control();
  // The seeding mode goes in as two flags: 1 sets the first, 0 sets the second, and any other
  // value leaves both at 0.
  autoload.update(inputs.planting_switch ? 1 : 0, seeding_mode == 1 ? 1 : 0, seeding_mode == 0 ? 1 : 0, system_mode,
                  &effective_mode, swath);

  // Reads the auto-load state again instead of reusing autoload_active, since the update above may
  // have started or ended a run. Seeds turned out by auto-load therefore don't count as planting
  // for the lift.
  const bool planting = model.planting_source() && autoload.state().active == 0;
  lift.end_of_pass_check(record.heading, now, planting, field_uuid);
  check_strip.on_lift_change(lift.is_lifted());
  gps_filter.check_control_delay(now);
  inputs.expire_motion(now);

  const int32_t swath_mode = ports.swath_mode->after_autoload(effective_mode, autoload.state().active, now);
  ThreadComm::DcSwathStatePacket swath_state{};
  if (model.rows.send_swath_state(now, swath_mode, swath_state)) post_swath_state(swath_state);
  ports.vr_report->end_of_iteration(now, vr_states());
  ports.swath_mode->end_of_iteration(now);
}
