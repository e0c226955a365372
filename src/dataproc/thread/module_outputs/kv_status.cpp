// The planting status for the down-force controller.
#include "dataproc/thread/module_outputs/kv_status.h"

#include "dataproc/lift/planter_lift_state.h"
#include "options/options.h"
#include "packets/comm_in_kv_packets.h"

namespace {

constexpr int32_t kKvTestStandMode = 4;
constexpr int32_t kKvReadyStatus = 2;
constexpr double kSummaryLowest = 1.0;
constexpr double kSummaryHighest = 999.0;
constexpr float kMovingSpeedMph = 1.0f;

// The first source present decides alone, in the order cpm, lift sensor, srm. A lift sensor that
// is present but not calibrated gives 0 even when an srm is present too.
int32_t lift_input(const PlanterLiftState& lift) {
  if (lift.cpm_present != 0) return 1;
  if (lift.lift_sensor_present != 0) return lift.lift_sensor_calibrated != 0 ? 1 : 0;
  return lift.srm_present != 0 ? 1 : 0;
}

// The rows are not consulted.
int32_t lifted(const PlanterLiftState& lift) {
  // Uses the same order of sources as lift_input(), so both values describe the same source;
  // change the two together.
  if (lift.cpm_present != 0) return lift.cpm_lifted != 0 ? 1 : 0;
  if (lift.lift_sensor_present != 0) return lift.lift_sensor_calibrated != 0 && lift.lift_sensor_lifted != 0 ? 1 : 0;
  return lift.srm_present != 0 && lift.srm_state != 0 ? 1 : 0;
}

}  // namespace

std::optional<KvStatusValues> KvStatusSender::step(const KvStatusInputs& inputs, const PlanterLiftState& lift,
                                                   int32_t* planting_value) {
  // Leaves before *planting_value is written, so the caller's earlier value stays.
  if (inputs.system_mode == kKvTestStandMode) return std::nullopt;
  // Both limits are inclusive: 1.0 and 999.0 count as in range, 0.5 does not.
  int32_t in_range = inputs.summary_first >= kSummaryLowest && inputs.summary_first <= kSummaryHighest ? 1 : 0;
  int32_t speed = inputs.ground_speed >= kMovingSpeedMph ? 1 : 0;
  int32_t planting = 0;
  // Outside the ready status, or in modes 1 and 2, the range value is cleared and planting stays
  // 0, but the speed value is still reported.
  if (inputs.system_status == kKvReadyStatus && inputs.system_mode != 1 && inputs.system_mode != 2) {
    planting = in_range != 0 && speed != 0 ? 1 : 0;
  } else {
    in_range = 0;
  }
  // Comes after the checks above so that the demo option overrides them; the lift values remain
  // the real ones.
  if (opt::down_force_control_demo != 0) {
    speed = 1;
    in_range = 1;
    planting = 1;
  }
  *planting_value = planting;
  // The second value is inverted. Ready in mode 0 with a summary of 30 and a speed of 5 gives 1,
  // 0, 1; at a speed of 0.5 it gives 1, 1, 0.
  const KvStatusValues values{in_range, planting == 0 ? 1 : 0, speed, lifted(lift), lift_input(lift)};
  // Without sent_, first values that are all zero would match the initial last_ and never be sent.
  if (sent_ && values == last_) return std::nullopt;
  if (inputs.kalvorn) {
    // With the flag cleared, the next step without Kalvorn sends its values even if they equal
    // last_.
    sent_ = false;
    return std::nullopt;
  }
  sent_ = true;
  last_ = values;
  return values;
}

ThreadComm::CommInPacket* new_kv_status_command(const KvStatusValues& values) {
  // The caller receives ownership of the new command.
  auto* command = new ThreadComm::comm_in_kv_status_data_cmd();
  for (size_t i = 0; i < values.size(); ++i) command->value[i] = values[i];
  return command;
}
