// The planter control model at each GPS fix: moving the elements and
// copying their positions and rates into the fix record, then taking rate
// control's results back.
#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "PlanterConfig.pb.h"
#include "comm/gps/gps_fix.h"
#include "config/drives/drive_sections.h"
#include "config/planter/row_rules.h"
#include "dataproc/control_model/planter_control_model.h"
#include "dataproc/planter_location/planter_location_record.h"

namespace {

using veltrin::planting::planter_model::PlanterElement;
using veltrin::planting::planter_model::PlanterElementState;
using veltrin::planting::planter_model::PlanterModelConfig;
using veltrin::planting::planter_model::STATE_GPS_VALID;
using veltrin::planting::planter_model::STATE_LOCATION_OK;
using veltrin::planting::planter_model::STATE_RADIUS_KNOWN;
using veltrin::planting::planter_model::STATE_VALID;

constexpr int kFixDriveSections = 6;
constexpr int kFixSerialDrives = 4;
constexpr int kFixProducts = 2;
constexpr uint8_t kSeedingDriveKind = 1;
constexpr uint8_t kFixFlagBit = 0x80;
constexpr float kFtPerSecToMph = 0.6818182f;
constexpr int kCorrectionLevelHigh = veltrin::config::PlanterConfig_GPS::GPS_CORRECTION_LEVEL_HIGH;
constexpr int kHeadingModeRaw = veltrin::config::PlanterConfig_GPS::GPS_HEADING_MODE_RAW;

bool present(const PlanterElement& element) { return element.state.has(STATE_VALID); }

void clear_slot(RowLocation& slot) {
  slot.state.set(STATE_VALID, false);
  for (int t = 0; t < 2; ++t) {
    slot.meter_rate[t] = 0.0;
    slot.manual_rate[t] = 0.0;
    slot.next_rate[t] = 0.0;
    slot.commanded_speed[t] = 0.0f;
  }
}

void fill_slot(RowLocation& slot, const PlanterElementState& state, const ModelDriveRates& rates) {
  slot.state = state;
  for (int t = 0; t < 2; ++t) {
    slot.manual_rate[t] = rates.tanks[t].manual_rate;
    slot.meter_rate[t] = rates.tanks[t].commanded_rate;
    slot.next_rate[t] = 0.0;
    slot.commanded_speed[t] = rates.tanks[t].commanded_speed;
  }
}

// Degrees per second of the GPS element's turn, 0 on a straight line or
// while the radius is unknown.
float turn_rate_dps(const PlanterElementState& gps) {
  if (!gps.has(STATE_RADIUS_KNOWN) || gps.radius == 0.0f) return 0.0f;
  const double feet_per_second = gps.speed / kFtPerSecToMph;
  return static_cast<float>(-feet_per_second / gps.radius * 180.0 / std::numbers::pi);
}

void fill_drive_slots(PlanterControlModel& model, PlanterLocationRecord& record) {
  int highest = -1;
  if (model.electric_drives) {
    for (int r = 0; r < kMaxPlanterRows; ++r) {
      if (r < model.core.row_count() && present(model.core.row(r))) {
        fill_slot(record.rows[r], model.core.row(r).state, model.row_rates[r]);
        highest = r;
      } else if (r < model.previous_slot_count) {
        clear_slot(record.rows[r]);
      }
    }
    record.section_based = model.config.config().krotor().section_based_vr_enabled() ? 1 : 0;
    for (int d = 0; d < kFixDriveSections; ++d) {
      if (record.section_based != 0 && present(model.core.drive_section(d))) {
        record.drive_sections[d] = model.core.drive_section(d).state;
      } else {
        record.drive_sections[d].set(STATE_VALID, false);
      }
    }
  } else {
    for (int d = 0; d < kFixDriveSections; ++d) {
      if (present(model.core.drive_section(d))) {
        fill_slot(record.rows[d], model.core.drive_section(d).state, model.drive_sections[d]);
        highest = d;
      } else if (d < model.previous_slot_count) {
        clear_slot(record.rows[d]);
      }
    }
    if (record.section_based != 0) {
      for (PlanterElementState& state : record.drive_sections) state.set(STATE_VALID, false);
      record.section_based = 0;
    }
    for (int slot = kFixDriveSections; slot < std::min(model.previous_slot_count, kMaxPlanterRows); ++slot) {
      clear_slot(record.rows[slot]);
    }
  }
  record.row_count = highest + 1 > 0 ? highest + 1 : 1;
  model.previous_slot_count = record.row_count;

  for (int k = 0; k < kFixSerialDrives; ++k) {
    SerialDriveLocation& slot = record.serials[k];
    if (present(model.core.serial_drive(k))) {
      slot.state = model.core.serial_drive(k).state;
      slot.manual_rate = model.serial_drives[k].manual_rate;
      slot.commanded_rate = model.serial_drives[k].commanded_rate;
    } else {
      slot.state.set(STATE_VALID, false);
      slot.manual_rate = 0.0;
      slot.commanded_rate = 0.0;
    }
  }
  record.planter_rows = model.core.row_count();
}

// The commanded rate of the first active row of the unit whose drive seeds.
bool seeding_rate_of_unit(const PlanterControlModel& model, const PlanterLocationRecord& record, int unit,
                          double& rate) {
  const PlanterModelConfig& p = model.params();
  for (int r = 0; r < model.core.row_count(); ++r) {
    if (p.row_swath_section[r] != unit || p.row_active[r] == 0) continue;
    const int drive = p.row_drive_section[r];
    if (drive >= 0 && drive < kFixDriveSections && p.drive_section_kind[drive] == kSeedingDriveKind) {
      rate = record.rows[drive].meter_rate[0];
      return true;
    }
    const int serial = drive - kFixDriveSections;
    if (serial >= 0 && serial < kFixSerialDrives && p.serial_drive_enabled[serial] != 0) {
      rate = record.serials[serial].commanded_rate;
      return true;
    }
  }
  return false;
}

void fill_units(PlanterControlModel& model, PlanterLocationRecord& record, double default_rate) {
  const int count = std::min(model.core.swath_section_count(), kPlanterLocationSections);
  for (int s = 0; s < count; ++s) {
    SwathSectionLocation& unit = record.sections[s];
    const SwathSectionState& section = model.rows.sections[s];
    unit.state = model.core.swath_section(s).state;
    unit.plt = section.commanded;
    unit.planting = section.controlled != 0 && section.planting != 0 ? 1 : 0;
    unit.dte = section.look_ahead_ft[0];
    unit.adte = section.look_ahead_ft[1];
    unit.population = static_cast<float>(default_rate);
  }
  if (model.core.seeding_drive_count() > 0 && !model.electric_drives) {
    for (int s = 0; s < count; ++s) {
      double rate = 0.0;
      if (seeding_rate_of_unit(model, record, s, rate)) record.sections[s].population = static_cast<float>(rate);
    }
  }
  for (int s = count; s < std::min(model.previous_unit_count, kPlanterLocationSections); ++s) {
    record.sections[s] = SwathSectionLocation{};
    record.sections[s].state.flags = 0;
  }
  record.section_count = count;
  record.per_row_units = 0;
  model.previous_unit_count = count;
}

void fill_products(const PlanterControlModel& model, PlanterLocationRecord& record) {
  for (int g = 0; g < kFixProducts; ++g) {
    ProductLocation& product = record.products[g];
    const int row_count = std::clamp(model.core.product_section_count(g), 0, kPlanterLocationRows);
    for (int j = 0; j < kPlanterLocationRows; ++j) {
      ProductRowLocation& slot = product.rows[j];
      const PlanterElement& element = model.core.product_section(g, j);
      if (j < row_count && present(element)) {
        slot.state = element.state;
        slot.value_a = model.product_rows[g][j].value;
        slot.value_b = std::bit_cast<uint32_t>(model.product_rows[g][j].manual_rate);
      } else {
        slot.state.set(STATE_VALID, false);
        slot.value_a = 0;
        slot.value_b = 0;
      }
    }
    product.row_count = row_count;
  }
  record.product_count = std::clamp(model.core.product_count(), 0, kFixProducts);
}

}  // namespace

bool PlanterControlModel::update_fix(PlanterLocationRecord& record, const Comm::GpsFix& fix, const FixGpsState& gps,
                                     double default_rate, const FixHook* hook) {
  if (fix.unit != 0) return false;

  heading.update(fix, gps.heading_filter_size, correction_level == kCorrectionLevelHigh ? 1 : 0,
                 heading_mode == kHeadingModeRaw ? 1 : 0, gps.gps_valid, gps.gps_usable, gps.heading,
                 gps.secondary_speed, gps.filtered_secondary_speed, gps.primary_is_auxiliary, planting_source() ? 1 : 0,
                 gps.lifted);
  if (hook != nullptr && *hook) (*hook)(heading.root());
  core.update_chain(heading.root());
  core.update_attachments();

  gps_flag_byte = (fix.events & kFixFlagBit) != 0 ? 1 : 0;

  const PlanterElementState& planter = core.planter().state;
  record.reference = planter;
  record.flags = planter.flags;
  record.feet_per_pixel = planter.scale;
  record.map_x = planter.map_x;
  record.map_y = planter.map_y;
  record.heading = planter.heading;
  record.distance_ft = planter.travelled;
  record.speed_mph = planter.speed;
  record.elapsed_us = planter.interval_us;
  record.turn_rate_dps = turn_rate_dps(core.antenna().state);

  fill_drive_slots(*this, record);
  fill_units(*this, record, default_rate);
  fill_products(*this, record);
  return true;
}

void PlanterControlModel::take_control_results(const PlanterLocationRecord& record) {
  const PlanterModelConfig& p = params();
  if (electric_drives) {
    std::array<std::array<ModelTankRates, 2>, kFixDriveSections> sums{};
    std::array<int, kFixDriveSections> members{};
    const auto& row_active = config.config().planter().row_active();
    for (int r = 0; r < kMaxPlanterRows; ++r) {
      for (int t = 0; t < 2; ++t) {
        row_rates[r].tanks[t].commanded_rate = record.rows[r].meter_rate[t];
        row_rates[r].tanks[t].commanded_speed = record.rows[r].commanded_speed[t];
      }
      const int drive = p.row_drive_section[r];
      const bool active = r < core.row_count() && r < row_active.size() && row_active.Get(r);
      if (!active || drive < 0 || drive >= kFixDriveSections) continue;
      ++members[drive];
      for (int t = 0; t < 2; ++t) {
        sums[drive][t].commanded_rate += record.rows[r].meter_rate[t];
        sums[drive][t].commanded_speed += record.rows[r].commanded_speed[t];
      }
    }
    for (int d = 0; d < kFixDriveSections; ++d) {
      for (int t = 0; t < 2; ++t) {
        const int n = members[d];
        drive_sections[d].tanks[t].commanded_rate = n > 0 ? sums[d][t].commanded_rate / n : 0.0;
        drive_sections[d].tanks[t].commanded_speed = n > 0 ? sums[d][t].commanded_speed / static_cast<float>(n) : 0.0f;
      }
    }
  } else {
    for (int r = 0; r < kMaxPlanterRows; ++r) {
      const int drive = p.row_drive_section[r];
      if (drive < 0 || drive >= kFixDriveSections) continue;
      row_rates[r].tanks[0].commanded_rate = record.rows[drive].meter_rate[0];
      row_rates[r].tanks[0].commanded_speed = record.rows[drive].commanded_speed[0];
    }
    for (int d = 0; d < kFixDriveSections; ++d) {
      for (int t = 0; t < 2; ++t) {
        drive_sections[d].tanks[t].commanded_rate = record.rows[d].meter_rate[t];
        drive_sections[d].tanks[t].next_rate = record.rows[d].next_rate[t];
        drive_sections[d].tanks[t].commanded_speed = record.rows[d].commanded_speed[t];
      }
    }
  }

  for (int k = 0; k < kFixSerialDrives; ++k) {
    serial_drives[k].commanded_rate = record.serials[k].commanded_rate;
    serial_drives[k].next_rate = record.serials[k].next_rate;
  }
  for (int g = 0; g < kFixProducts; ++g) {
    for (int j = 0; j < kMaxPlanterRows; ++j) product_rows[g][j].value = record.products[g].rows[j].value_a;
  }

  sidedress.target_gal_per_acre = 0.0f;
  if (system_mode != kSidedressMode) return;
  for (int slot = 0; slot < kMaxPlanterRows; ++slot) {
    const int drive = veltrin::config::row_drive_section(config.config(), slot);
    if (veltrin::config::is_fluid_drive(config, drive)) {
      sidedress.target_gal_per_acre = static_cast<float>(record.rows[slot].meter_rate[0]);
      return;
    }
  }
}

bool PlanterControlModel::location_reliable() const {
  const PlanterElementState& state = core.tractor_origin().state;
  if (!state.has(STATE_LOCATION_OK)) return false;
  return correction_level != kCorrectionLevelHigh || state.has(STATE_GPS_VALID);
}

uint64_t PlanterControlModel::planting_rows_mask() const {
  std::array<float, kMaxPlanterRows> speed_a{};
  std::array<float, kMaxPlanterRows> speed_b{};
  for (int r = 0; r < kMaxPlanterRows; ++r) {
    speed_a[r] = row_rates[r].tanks[0].commanded_speed;
    speed_b[r] = row_rates[r].tanks[1].commanded_speed;
  }
  return rows.planting_rows_mask(speed_a, speed_b);
}
