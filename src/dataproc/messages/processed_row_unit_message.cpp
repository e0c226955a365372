#include "dataproc/messages/processed_row_unit_message.h"

#include <algorithm>

#include "FieldMapData.pb.h"
#include "dataproc/messages/button_state.h"
#include "dataproc/planter_location/row_new_seeds.h"
#include "util/rounding.h"

using veltrin::protobuf::ButtonState;

namespace {


// Sets a state field only when it is not normal.
template <typename Setter>
void set_state(int32_t code, Setter setter) {
  const RecordedButtonState state = module_state_level(code);
  if (button_state_written(state)) setter(static_cast<ButtonState>(state));
}

}  // namespace

void build_processed_row_unit_data(const ProcessedRowUnitInput& in, veltrin::protobuf::ProcessedRowUnitData& out) {
  out.set_monotonic_time_usec(in.time_usec);
  const std::size_t rows = std::min({static_cast<std::size_t>(std::max(in.num_rows, 0)), in.rows.size(),
                                     static_cast<std::size_t>(kMaxPlanterRows)});
  for (std::size_t row = 0; row < rows; ++row) {
    if (!in.rows[row].has_reading) continue;
    auto* entry = out.add_row();
    entry->set_planter_row(static_cast<int32_t>(row));
    entry->set_vacuum_x10(static_cast<int32_t>(std::min<uint32_t>(round_to_u32(in.rows[row].inches_of_water * 10.0), INT32_MAX)));
  }
  set_state(in.vacuum_state, [&](ButtonState s) { out.set_vacuum_state(s); });
  set_state(in.ride_quality_state, [&](ButtonState s) { out.set_ride_quality_state(s); });
  set_state(in.ground_contact_state, [&](ButtonState s) { out.set_ground_contact_state(s); });
  set_state(in.down_force_margin_state, [&](ButtonState s) { out.set_down_force_margin_state(s); });
  if (in.vacuum_average > 0.0) {
    out.set_vacuum_x10(static_cast<int32_t>(std::min<uint32_t>(round_to_u32(in.vacuum_average * 10.0), INT32_MAX)));
  }
  if (in.ride_quality_average > 0.0) out.set_ride_quality_pct(round_to_u32(in.ride_quality_average));
  if (in.ground_contact_average > 0.0) out.set_ground_contact_pct_x10(round_to_u32(in.ground_contact_average * 10.0));
  if (in.down_force_margin != 0.0) out.set_down_force_margin(round_half_away_i32(in.down_force_margin));
  if (in.down_force_min != 0.0) out.set_down_force_min(round_half_away_i32(in.down_force_min));
  if (in.net_applied_force != 0.0) out.set_net_applied_force(round_half_away_i32(in.net_applied_force));
  if (in.down_force_control_on) out.set_down_force_control_system_enabled(true);
}
