#include "dataproc/messages/processed_seed_data_message.h"

#include "FieldMapData.pb.h"
#include "dataproc/messages/button_state.h"
#include "util/rounding.h"

using veltrin::protobuf::ButtonState;

void build_processed_seed_data(const ProcessedSeedInput& in, veltrin::protobuf::ProcessedSeedData& out) {
  if (in.not_applicable || in.unstable) out.set_monotonic_time_usec(in.time_usec);
  if (in.not_applicable) {
    out.set_singulation_not_applicable(true);
  } else if (in.unstable) {
    out.set_singulation_unstable(true);
  }
  const RecordedButtonState singulation = module_state_level(in.singulation_alarm_level);
  if (button_state_written(singulation)) out.set_singulation_state(static_cast<ButtonState>(singulation));
  const uint32_t singulation_x10 = round_to_u32(in.singulation_pct * 10.0);
  const uint32_t skips_x10 = round_to_u32(in.skips_pct * 10.0);
  const uint32_t doubles_x10 = round_to_u32(in.doubles_pct * 10.0);
  if (singulation_x10 > 0) out.set_singulation_pct_x10(singulation_x10);
  if (skips_x10 > 0) out.set_skips_pct_x10(skips_x10);
  if (doubles_x10 > 0) out.set_doubles_pct_x10(doubles_x10);
  if (in.singulation_low_row > 0) out.set_singulation_low_row(static_cast<uint32_t>(in.singulation_low_row));

  const RecordedButtonState spacing = module_state_level(in.spacing_alarm_level);
  if (button_state_written(spacing)) out.set_spacing_state(static_cast<ButtonState>(spacing));
  const uint32_t good_x10 = round_to_u32(in.good_spacing_pct * 10.0);
  if (good_x10 > 0) out.set_good_spacing_pct_x10(good_x10);
  if (in.good_spacing_low_row > 0) out.set_good_spacing_low_row(static_cast<uint32_t>(in.good_spacing_low_row));
}
