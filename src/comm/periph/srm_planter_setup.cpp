// The module's row, the planter's row geometry and equipment, the general
// configuration, and the order in which the payloads are filled.
#include "comm/periph/srm_planter_setup.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>

#include "PlanterConfig.pb.h"
#include "comm/periph/srm_payload_bits.h"
#include "comm/periph/srm_setup_rules.h"
#include "config/drives/drive_sections.h"
#include "config/drives/fertility_rules.h"
#include "config/swath/swath_outputs.h"
#include "config_manager/module_row_map.h"
#include "debuglog/debug_log.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Comm {
namespace {

using veltrin::config::PlanterConfig;
using veltrin::config::PlanterConfig_GPS;
using veltrin::config::PlanterConfig_Insecticide;
using veltrin::config::PlanterConfig_Planter;
using veltrin::config::PlanterConfig_VariableRate_DriveSection;
using veltrin::config::RowOutput;
using veltrin::config::RowOutputMap;

// The active rows with the smallest row_y_offset (the first of equals) and
// the largest (the last of equals).
void srm_front_and_rear_rows(const PlanterConfig_Planter& planter, SrmPlanterSetup& setup) {
  setup.front_row = -1;
  setup.rear_row = -1;
  const int limit = std::min({static_cast<int>(std::min<uint32_t>(planter.num_rows(), kSrmPlanterRows)),
                              planter.row_y_offset_size(), planter.row_active_size()});
  for (int j = 0; j < limit; ++j) {
    if (!planter.row_active(j)) continue;
    const float offset = planter.row_y_offset(j);
    if (setup.front_row < 0 || offset < planter.row_y_offset(setup.front_row)) setup.front_row = j;
    if (setup.rear_row < 0 || offset >= planter.row_y_offset(setup.rear_row)) setup.rear_row = j;
  }
}

SrmEquipment srm_equipment_of(const PlanterConfig& config) {
  const auto drive = config.planter().drive_system();
  SrmEquipment equipment;
  equipment.second_meter_drive =
      drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM;
  equipment.insecticide_drive =
      config.insecticide().insecticide_system() == PlanterConfig_Insecticide::KROTOR_INSECTICIDE;
  equipment.liquid_pumps = veltrin::config::fertility_has_srm_liquid(config.fertility());
  equipment.kalvorn_down_force =
      config.down_force().down_force_system() == veltrin::config::PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_KALVORN;
  return equipment;
}

bool srm_has_flow_reducer(const PlanterConfig_Planter& planter) {
  const auto make = planter.make();
  return planter.drive_system() == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT &&
         planter.feed_system() == PlanterConfig_Planter::FEED_TYPE_MINI_HOPPER &&
         (make == PlanterConfig_Planter::PLANTER_MAKE_DEERE || make == PlanterConfig_Planter::PLANTER_MAKE_WHITE ||
          make == PlanterConfig_Planter::PLANTER_MAKE_CUSTOM);
}

bool srm_has_blower_control(const PlanterConfig_Planter& planter) {
  const auto drive = planter.drive_system();
  const auto make = planter.make();
  return (drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT || drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM) &&
         planter.feed_system() == PlanterConfig_Planter::FEED_TYPE_16_HOPPER_WITH_CCS &&
         (make == PlanterConfig_Planter::PLANTER_MAKE_DEERE || make == PlanterConfig_Planter::PLANTER_MAKE_CUSTOM);
}

srm_setup::SetupFacts srm_facts_of(const PlanterConfig& config, int index, const ThreadComm::ModuleRowMap& row_map) {
  const PlanterConfig_Planter& planter = config.planter();
  std::optional<int> row;
  if (row_map.valid()) row = ThreadComm::module_to_row(row_map, index);
  srm_setup::SetupFacts facts{config, index, row.value_or(-1), false, false, false, false, -1, false, -1};
  facts.first_module = index == 0 && row_map.valid() && row_map.first_module;
  facts.with_row = facts.row >= 0 && facts.row < kSrmPlanterRows && facts.row < planter.row_active_size() &&
                   facts.row < planter.row_y_offset_size();
  facts.flow_reducer = srm_has_flow_reducer(planter);
  facts.blower_control = !facts.flow_reducer && srm_has_blower_control(planter);
  const auto& row_sections = config.variable_rate().row_section();
  if (facts.row >= 0 && facts.row < row_sections.size()) facts.drive_section = row_sections.Get(facts.row);
  facts.valid_drive_section = facts.with_row && facts.drive_section >= 0 && facts.drive_section <= 5 &&
                              facts.drive_section < veltrin::config::active_drive_sections(config).size();
  facts.swath_section = veltrin::config::row_swath_output(config, facts.row);
  return facts;
}

int srm_speed_source_code(PlanterConfig_GPS::PrimarySpeedSource source) {
  if (source == PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_RADAR) return 1;
  if (source == PlanterConfig_GPS::PRIMARY_SPEED_SOURCE_WHEEL_SPEED) return 2;
  return 0;
}

// The meter drive kind; nullopt leaves the previous kind.
std::optional<int> srm_drive_kind(const srm_setup::SetupFacts& facts) {
  if (facts.with_row && facts.valid_drive_section) {
    const PlanterConfig_VariableRate_DriveSection& section =
        veltrin::config::active_drive_sections(facts.config).Get(facts.drive_section);
    if (section.brand() != PlanterConfig_VariableRate_DriveSection::VR_DRIVE_BRAND_KROTOR) return 2;
    const auto drive = facts.config.planter().drive_system();
    if (drive == PlanterConfig_Planter::DRIVE_SYSTEM_KSORT) return 3;
    if (drive == PlanterConfig_Planter::DRIVE_SYSTEM_WPRISM) return 4;
    return 1;
  }
  if (facts.with_row) return 0;
  if (facts.first_module) return facts.flow_reducer || facts.blower_control ? 3 : 0;
  return std::nullopt;
}

}  // namespace

void srm_setup::fill_general(const SetupFacts& facts, SrmPayload<10>& payload) {
  const PlanterConfig& config = facts.config;
  const auto bytes = std::span<uint8_t>(payload.bytes);
  const RowOutputMap outputs = planter_row_outputs(config);
  const RowOutput wiring = facts.with_row ? outputs[static_cast<std::size_t>(facts.row)] : RowOutput{};
  set_srm_u16(bytes, 0, facts.with_row ? rounded_by_sign(config.planter().row_y_offset(facts.row) * 12.0) : 0);
  set_srm_u16(bytes, 2, facts.with_row ? rounded(config.planter().effective_row_spacing() * 10.0) : 0);
  set_srm_bit(bytes, 4, 0, config.srm().alternator_active_override());
  set_srm_field(bytes, 4, 1, 1, 2, srm_speed_source_code(config.gps().primary_speed_source()));
  if (const std::optional<int> kind = srm_drive_kind(facts)) set_srm_field(bytes, 4, 1, 3, 3, *kind);
  set_srm_u8(bytes, 5, rounded(config.srm().radar_speed_filtering() * 200.0));
  set_srm_field(bytes, 6, 2, 0, 6, facts.with_row ? facts.swath_section : 63);
  const int orientation = config.pdm().pdm_mounting_orientation();
  set_srm_field(bytes, 6, 2, 6, 3, orientation >= 1 && orientation <= 4 ? orientation : 0);
  set_srm_field(bytes, 6, 2, 9, 1, config.srm().gm_updates_enabled() ? 1 : 0);
  set_srm_field(bytes, 6, 2, 10, 4, wiring.output);
  set_srm_field(bytes, 6, 2, 14, 2, wiring.connector);
  set_srm_u8(bytes, 8, rounded(config.srm().forward_acceleration_planting_threshold() * 1000.0));
  payload.written = true;
}

RowOutputMap planter_row_outputs(const PlanterConfig& config) {
  const PlanterConfig_Planter& planter = config.planter();
  const uint32_t rows = planter.num_rows();
  RowOutputMap outputs{};
  if (planter.type() == PlanterConfig_Planter::PLANTER_TYPE_CUSTOM) {
    // Any value is taken as it is: value / 16 and value % 16, truncating.
    const int count =
        std::min({static_cast<int>(std::min<uint32_t>(rows, kSrmPlanterRows)), planter.row_tk_output_size()});
    for (int k = 0; k < count; ++k) {
      const int32_t value = planter.row_tk_output(k);
      outputs[static_cast<std::size_t>(k)] = RowOutput{value / 16, value % 16};
    }
    return outputs;
  }
  const int requested = rows > static_cast<uint32_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                                      : static_cast<int>(rows);
  std::optional<int> record = veltrin::config::find_planter_row_map(planter.type(), requested);
  if (!record) {
    debug_printf(DLOG_TS "Planter row map not found for a planter with %d rows.\n", get_current_time_us(), requested);
    record = veltrin::config::kLastPlanterRowMap;
  }
  outputs = veltrin::config::planter_row_map(*record).outputs;
  for (std::size_t row = std::min<uint32_t>(rows, kSrmPlanterRows); row < outputs.size(); ++row) outputs[row] = {};
  return outputs;
}

SrmPlanterSetup compute_srm_setup(const PlanterConfig& config, int index, const ThreadComm::ModuleRowMap& row_map,
                                  const SrmPlanterSetup& previous) {
  SrmPlanterSetup setup = previous;
  const srm_setup::SetupFacts facts = srm_facts_of(config, index, row_map);
  setup.row = facts.row;
  setup.num_rows = static_cast<int32_t>(config.planter().num_rows());
  srm_front_and_rear_rows(config.planter(), setup);
  setup.row_outputs = planter_row_outputs(config);
  setup.equipment = srm_equipment_of(config);

  for (auto* written :
       {&setup.general.written, &setup.kalvorn_port.written, &setup.krotor.written, &setup.seed_sensor.written,
        &setup.ravelt.written, &setup.ravelt_sensor.written, &setup.firmer.written, &setup.kdose[0].written,
        &setup.kdose[1].written, &setup.retrovel.written, &setup.wprism.written}) {
    *written = false;
  }
  srm_setup::fill_general(facts, setup.general);
  srm_setup::fill_kalvorn_port(facts, setup.equipment.kalvorn_down_force, setup.kalvorn_port);
  srm_setup::fill_krotor(facts, setup.krotor);
  srm_setup::fill_sensor_payloads(facts, setup);
  srm_setup::fill_liquid(facts, setup);

  for (auto* enabled :
       {&setup.general.enabled, &setup.kalvorn_port.enabled, &setup.krotor.enabled, &setup.seed_sensor.enabled,
        &setup.ravelt.enabled, &setup.ravelt_sensor.enabled, &setup.wprism.enabled}) {
    *enabled = true;
  }
  if (setup.firmer.written) setup.firmer.enabled = true;
  if (setup.retrovel.written) setup.retrovel.enabled = true;
  for (SrmPayload<34>& kdose : setup.kdose) {
    if (kdose.written) kdose.enabled = true;
  }
  return setup;
}

}  // namespace Comm
