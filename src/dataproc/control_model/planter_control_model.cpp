// Setting the planter control model up from a configuration, the manual
// rates the thread hands it, and where its elements lie.
#include "dataproc/control_model/planter_control_model.h"

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/drives/drive_sections.h"
#include "config/planter/row_rules.h"
#include "config/swath/swath_outputs.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "dataproc/planter_location/planter_model_config_builder.h"

namespace {

using veltrin::config::PlanterConfig;
using SwathSettings = veltrin::config::PlanterConfig_SwathControl;

// These counts must agree with the sizes of drive_sections, serial_drives and product_rows in the
// class, because the setters below use them as their bounds checks.
constexpr int kModelDriveSections = 6;
constexpr int kModelSerialDrives = 4;
constexpr int kModelProducts = 2;
// Module 0 carries drive sections 0 to 2 and serial drives 0 and 1; higher numbers are not counted
// in module0_units.
constexpr int kModule0DriveSections = 3;
constexpr int kModule0SerialDrives = 2;

bool valid_tank(int tank) { return tank == 0 || tank == 1; }

// Commanded and next rates and speeds to 0; the manual rates stay.
void clear_commands(ModelDriveRates& rates) {
  for (ModelTankRates& tank : rates.tanks) {
    tank.commanded_rate = 0.0;
    tank.next_rate = 0.0;
    tank.commanded_speed = 0.0f;
  }
}

// The hydraulic drive units: seeding drive sections, then enabled serial
// drives, numbered from 0.
void number_drive_units(const veltrin::config::ConfigRef& config, RowPlantingLayout& layout) {
  // Numbers run on without gaps. With sections 0, 2 and 4 and serial drive 1 seeding, the units
  // are 0, 1, 2 and 3, module0_units is 3 and unit_count is 4. The layout must be fresh, as
  // module0_units is counted up from its present value.
  int unit = 0;
  for (int d = 0; d < kModelDriveSections; ++d) {
    if (!veltrin::config::is_seeding_drive(config, d)) continue;
    if (d < kModule0DriveSections) ++layout.module0_units;
    layout.section_unit[d] = static_cast<int8_t>(unit++);
  }
  for (int k = 0; k < kModelSerialDrives; ++k) {
    // Serial drives follow the sections in the configuration's drive index, so serial drive 0 is
    // asked for as drive 6.
    if (!veltrin::config::is_seeding_drive(config, kModelDriveSections + k)) continue;
    if (k < kModule0SerialDrives) ++layout.module0_units;
    layout.serial_unit[k] = static_cast<int8_t>(unit++);
  }
  layout.unit_count = unit;
}

// Takes row and section counts from the core, so the core must already hold the new configuration.
RowPlantingLayout make_layout(const veltrin::config::ConfigRef& config, const PlanterControlModel::ElementCore& core,
                              bool electric_drives) {
  const PlanterConfig& planter_config = config.config();
  const SwathSettings& swath = planter_config.swath_control();
  RowPlantingLayout layout;
  layout.row_count = core.row_count();
  // The minimum is taken while the count is still unsigned; a huge configured number then becomes
  // the row limit and not a negative int.
  layout.configured_rows = static_cast<int>(std::min<uint32_t>(planter_config.planter().num_rows(), kMaxPlanterRows));
  layout.section_count = core.swath_section_count();
  for (int r = 0; r < kMaxPlanterRows; ++r) {
    layout.row_section[r] = static_cast<int8_t>(veltrin::config::row_swath_section_index(config, r));
  }
  layout.electric_drives = electric_drives;
  layout.hydraulic_drive = swath.control_style() == SwathSettings::CONTROL_HYDRAULIC_DRIVE;
  layout.liquid_swath_control = swath.liquid_swath_control_enabled();
  layout.swath_output_count = veltrin::config::swath_output_count(planter_config);
  number_drive_units(config, layout);
  return layout;
}

}  // namespace

// The order matters: the configuration is stored first, the core is built from it, and only then
// can the row layout and section widths be read from the core. Manual rates are left alone.
void PlanterControlModel::configure(veltrin::config::ConfigRef new_config, int setting) {
  config = std::move(new_config);
  model_setting = setting;
  // Refers into the stored member, so it has to be taken after the move.
  const PlanterConfig& planter_config = config.config();
  two_tanks = veltrin::config::is_kprism_or_wprism_drive(planter_config);
  electric_drives = ThreadComm::has_electric_drives(planter_config);

  core.set_configuration(build_planter_model_config(planter_config, setting));

  rows.set_layout(make_layout(config, core, electric_drives));
  for (int s = 0; s < core.swath_section_count(); ++s) rows.sections[s].width_ft = core.swath_section(s).width;

  const auto& gps = planter_config.gps();
  correction_mode = gps.correction_mode();
  correction_level = gps.correction_level();
  heading_mode = gps.heading_mode();
}

// Returns rates and swath state to their start values while manual rates, layout and system mode
// stay, so the operator's rates survive a reset.
void PlanterControlModel::reset_control_state() {
  for (ModelDriveRates& rates : row_rates) clear_commands(rates);
  for (ModelDriveRates& rates : drive_sections) clear_commands(rates);
  for (ModelSerialRates& serial : serial_drives) serial.commanded_rate = serial.next_rate = 0.0;
  for (auto& product : product_rows) {
    for (ModelProductRow& row : product) row.value = 0;
  }
  rows.reset_control_state();
}

// The index is a row with electric drives and a drive section otherwise. Either way the rate is
// copied to the other table, so both can be read. An index or tank out of range changes nothing.
void PlanterControlModel::set_manual_rate(int index, int tank, double rate) {
  if (!valid_tank(tank)) return;
  if (electric_drives) {
    if (index < 0 || index >= kMaxPlanterRows) return;
    row_rates[index].tanks[tank].manual_rate = rate;
    const int section = veltrin::config::row_drive_section(config.config(), index);
    // A section holds one rate for several rows, so the last row set wins: row 0 at 30 and then
    // row 1 at 32 in the same section leave it at 32.
    if (section >= 0 && section < kModelDriveSections) drive_sections[section].tanks[tank].manual_rate = rate;
    return;
  }
  if (index < 0 || index >= kModelDriveSections) return;
  drive_sections[index].tanks[tank].manual_rate = rate;
  const auto& row_drive_section = params().row_drive_section;
  for (int r = 0; r < core.row_count(); ++r) {
    // Gives the rate to the rows this section drives, by the assignment in force at the time of
    // the call.
    if (row_drive_section[r] == index) row_rates[r].tanks[tank].manual_rate = rate;
  }
}

void PlanterControlModel::set_serial_manual_rate(int serial, double rate) {
  if (serial >= 0 && serial < kModelSerialDrives) serial_drives[serial].manual_rate = rate;
}

void PlanterControlModel::set_kdose_row_rate(int product, int row, float rate) {
  if (product >= 0 && product < kModelProducts && row >= 0 && row < kMaxPlanterRows) {
    product_rows[product][row].manual_rate = rate;
  }
}

// Kinds not listed below yield the antenna's position. The row argument counts only for
// ELEMENT_ROW.
void PlanterControlModel::element_location(veltrin::mapping::MapPoint& out, int kind, int row) const {
  using namespace veltrin::planting::planter_model;
  const PlanterElement* element = &core.antenna();
  switch (kind) {
    case ELEMENT_TRACTOR_ORIGIN:
      element = &core.tractor_origin();
      break;
    case ELEMENT_REAR_SECTION:
      element = &core.rear_section();
      break;
    case ELEMENT_ARTICULATION_JOINT:
      element = &core.articulation_joint();
      break;
    case ELEMENT_HITCH:
      element = &core.hitch();
      break;
    case ELEMENT_PLANTER:
      element = &core.planter();
      break;
    case ELEMENT_ROW:
      // A row out of range leaves out untouched, so the caller should set it beforehand if it has
      // to tell the cases apart.
      if (row < 0 || row >= kMaxPlanterRows || row >= core.row_count()) return;
      element = &core.row(row);
      break;
    default:
      break;
  }
  out = veltrin::mapping::MapPoint{element->state.map_x, element->state.map_y};
}
