// The payloads of the module's sensors: Kalvorn port, seed sensor, Ravelt
// belt and its sensor, TessikFirmer, Retrovel and wPrism.
#include <algorithm>
#include <iterator>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_payload_bits.h"
#include "comm/periph/srm_setup_rules.h"

namespace Comm::srm_setup {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_PlanterSensors_Depth_Row;
using veltrin::config::PlanterConfig_PlanterSensors_Load;
using veltrin::config::PlanterConfig_Vellox_RowOverride;

constexpr double kLoadGainScale = 4.5611763 * 10000.0;
constexpr double kLoadZeroOffset = 26987.3;
constexpr double kLoadZeroScale = 6.0719;
constexpr double kFeetPerMileByMillihours = 5280.0 * 1000.0 / 3600.0;
constexpr int64_t kU16Max = 65535;

bool depth_sensor_on(const PlanterConfig& config, int planter_row) {
  const auto& rows = config.sensors().depth().row();
  return std::any_of(rows.begin(), rows.end(), [planter_row](const PlanterConfig_PlanterSensors_Depth_Row& row) {
    return row.planter_row() == planter_row;
  });
}

void fill_seed_sensor(const PlanterConfig& config, SrmPayload<2>& payload) {
  int64_t moderate = 0;
  int64_t severe = 0;
  if (config.crop_active_index() < static_cast<uint32_t>(config.crop_size())) {
    const auto& crop = config.crop(static_cast<int>(config.crop_active_index()));
    moderate = rounded(crop.moderate_misplacement_threshold() * 10.0);
    severe = rounded(crop.severe_misplacement_threshold() * 10.0);
  }
  set_srm_u8(payload.bytes, 0, moderate);
  set_srm_u8(payload.bytes, 1, severe);
  payload.written = true;
}

void fill_ravelt(const SetupFacts& facts, SrmPayload<8>& payload) {
  const auto& vellox = facts.config.vellox();
  double minimum = vellox.ground_speed_min();
  double offset = vellox.ground_speed_offset();
  double gain = vellox.ground_speed_gain();
  if (facts.row >= 0 && facts.row < kSrmPlanterRows) {
    const auto& overrides = vellox.row_override();
    const auto found = std::find_if(overrides.begin(), overrides.end(), [&](const PlanterConfig_Vellox_RowOverride& o) {
      return o.planter_row() == facts.row;
    });
    if (found != overrides.end()) {
      minimum = found->ground_speed_min();
      offset = found->ground_speed_offset();
      gain = found->ground_speed_gain();
    }
  }
  const auto bytes = std::span<uint8_t>(payload.bytes);
  set_srm_bit(bytes, 0, 0, vellox.stop_when_lifted());
  set_srm_bit(bytes, 0, 1, vellox.auto_unjam_enabled());
  set_srm_field(bytes, 0, 1, 2, 3, vellox.seed_detection_algorithm());
  set_srm_u8(
      bytes, 1,
      vellox.overspeed_belt_enable() ? rounded(vellox.overspeed_flights_per_seed_min() * 100.0) : rounded(1.8 * 100.0));
  set_srm_u16(bytes, 2, rounded(minimum * kFeetPerMileByMillihours));
  set_srm_u16(bytes, 4, rounded(offset * kFeetPerMileByMillihours));
  set_srm_u16(bytes, 6, rounded(gain * 1000.0));
  payload.written = true;
}

void fill_firmer(const SetupFacts& facts, SrmPayload<12>& payload) {
  // Indexed by the module, not by the row it serves.
  const auto& rows = facts.config.sensors().firmer().row();
  if (facts.index < 0 || facts.index >= kSrmPlanterRows || facts.index >= rows.size()) return;
  const auto& row = rows.Get(facts.index);
  const int64_t values[] = {row.aux1_gain(),   row.aux1_offset(), row.aux2_gain(),
                            row.aux2_offset(), row.aux3_gain(),   row.aux3_offset()};
  for (std::size_t i = 0; i < std::size(values); ++i) set_srm_u16(payload.bytes, 2 * i, values[i]);
  payload.written = true;
}

void fill_retrovel(const SetupFacts& facts, SrmPayload<8>& payload) {
  const auto& rows = facts.config.sensors().retrovel().row();
  if (facts.row < 0 || facts.row >= kSrmPlanterRows || facts.row >= rows.size()) return;
  const auto& row = rows.Get(facts.row);
  set_srm_u16(payload.bytes, 0, rounded_by_sign(row.strain_top_gain_lbpv() * 5000.0));
  set_srm_u16(payload.bytes, 2, rounded_by_sign(row.strain_bottom_gain_lbpv() * 5000.0));
  set_srm_u16(payload.bytes, 4, rounded_by_sign(row.strain_top_offset_lb() * 1000.0));
  set_srm_u16(payload.bytes, 6, rounded_by_sign(row.strain_bottom_offset_lb() * 1000.0));
  payload.written = true;
}

void fill_wprism(const PlanterConfig& config, SrmPayload<6>& payload) {
  set_srm_u16(payload.bytes, 0, truncated(config.wprism().orange_tank_z_value() * 100.0));
  set_srm_u16(payload.bytes, 2, truncated(config.wprism().blue_tank_z_value() * 100.0));
  set_srm_u8(payload.bytes, 4, config.wprism().target_transition_zone());
  payload.written = true;
}

}  // namespace

void fill_kalvorn_port(const SetupFacts& facts, bool kalvorn_down_force, SrmPayload<8>& payload) {
  const PlanterConfig& config = facts.config;
  const PlanterConfig_PlanterSensors_Load& load = config.sensors().load();
  const bool load_row = facts.row >= 0 && facts.row < kSrmPlanterRows && facts.row < load.row_size();
  const auto bytes = std::span<uint8_t>(payload.bytes);
  // Bits 0-1 of byte 0 are the port enables, set apart from the planter.
  set_srm_bit(bytes, 0, 2, facts.with_row && config.planter().row_active(facts.row));
  const auto& row_enabled = config.kalvorn().row_enabled();
  set_srm_bit(bytes, 0, 3,
              load_row && kalvorn_down_force && facts.row < row_enabled.size() && row_enabled.Get(facts.row));
  const int mode = config.kalvorn().row_control_mode();
  set_srm_field(bytes, 0, 1, 4, 4, mode >= 0 && mode <= 3 ? mode : 4);

  if (load_row) {
    const auto& row = load.row(facts.row);
    set_srm_bit(bytes, 1, 0, depth_sensor_on(config, facts.row));
    set_srm_bit(bytes, 1, 1, config.kalvorn().disable_applied_force_diagnostics());
    const double gain = row.gain() * kLoadGainScale;
    set_srm_u16(bytes, 2, truncated(gain) == 0 ? 0 : std::min(rounded(gain), kU16Max));
    const int64_t zero = rounded((row.zero_offset() - kLoadZeroOffset) / kLoadZeroScale);
    set_srm_u16(bytes, 4, zero <= 0 ? 0 : std::min(zero, kU16Max));
    set_srm_u8(bytes, 6, load.ground_contact_lost_lbs_threshold());
    set_srm_u8(bytes, 7, truncated(load.ground_contact_lost_msec_threshold() / 5.0 * 0.5));
  } else {
    set_srm_bit(bytes, 1, 0, facts.first_module && depth_sensor_on(config, -1));
    set_srm_bit(bytes, 1, 1, true);
    set_srm_u16(bytes, 2, 0);
    set_srm_u16(bytes, 4, 0);
    set_srm_u8(bytes, 6, 0);
    set_srm_u8(bytes, 7, 0);
  }
  payload.written = true;
}

void fill_sensor_payloads(const SetupFacts& facts, SrmPlanterSetup& setup) {
  fill_seed_sensor(facts.config, setup.seed_sensor);
  fill_ravelt(facts, setup.ravelt);
  set_srm_u16(setup.ravelt_sensor.bytes, 0, facts.config.vellox().soy_seeds_per_pound());
  setup.ravelt_sensor.written = true;
  fill_firmer(facts, setup.firmer);
  fill_retrovel(facts, setup.retrovel);
  fill_wprism(facts.config, setup.wprism);
}

}  // namespace Comm::srm_setup
