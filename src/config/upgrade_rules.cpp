#include "config/upgrade_rules.h"

#include <algorithm>

#include "PlanterConfig.pb.h"

namespace veltrin::config {

namespace {

using Planter = PlanterConfig_Planter;
using DownForce = PlanterConfig_DownForce;
using Nimbrel = PlanterConfig_Nimbrel;
using DriveSection = PlanterConfig_VariableRate_DriveSection;
using SerialDrive = PlanterConfig_VariableRate_SerialDrive;

float load_row_gain(int sensor_type) {
  switch (sensor_type) {
    case DownForce::SENSOR_TYPE_DEERE_TESSIK_PIN:
    case DownForce::SENSOR_TYPE_KINZE_TESSIK_PIN:
      return 0.085f;
    case DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK:
      return 0.035f;
    case DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_PIN:
      return 0.143f;
    case DownForce::SENSOR_TYPE_CNH_2100_LOAD_SENSOR:
      return 0.196f;
    default:
      return 0.065f;
  }
}

int down_airbag_count(int down_force_system) {
  switch (down_force_system) {
    case DownForce::DOWN_FORCE_SYSTEM_DUAL_AIRBAGS:
      return 2;
    case DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS:
    case DownForce::DOWN_FORCE_SYSTEM_ADJ_HEAVY_DUTY_SPRINGS:
    case DownForce::DOWN_FORCE_SYSTEM_OTHER:
      return 0;
    default:
      return 1;
  }
}

struct ControlFactorDefaults {
  uint32_t integral_down;
  uint32_t integral_lift;
  uint32_t ground_contact;
  uint32_t proportional;
};

constexpr ControlFactorDefaults kControlFactorDefaults[] = {{12, 10, 20, 7}, {15, 13, 20, 10}, {18, 16, 20, 13}};

bool is_config_sidedress(const PlanterConfig& config) {
  return config.variable_rate().config_mode() == PlanterConfig_VariableRate::VR_CONFIG_SIDEDRESS;
}

}  // namespace

bool is_electric_drive_system(int drive_system) {
  return drive_system == Planter::DRIVE_SYSTEM_KROTOR || drive_system == Planter::DRIVE_SYSTEM_KSORT ||
         drive_system == Planter::DRIVE_SYSTEM_WPRISM;
}

void fit_population_mode(PlanterConfig* config, int mode, const google::protobuf::RepeatedField<bool>& lintrel_expected,
                         bool electric_drive) {
  const bool any_expected = std::find(lintrel_expected.begin(), lintrel_expected.end(), true) != lintrel_expected.end();
  const bool single = mode == PlanterConfig_Population::POPULATION_MODE_SINGLE_SETTING;
  const bool specific_rows = mode == PlanterConfig_Population::POPULATION_MODE_SPECIFIC_ROWS;
  if ((single && (electric_drive || any_expected)) || (specific_rows && electric_drive)) {
    config->mutable_population()->set_mode(PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  }
}

void convert_white_9000_make(PlanterConfig* config) {
  if (config->planter().make() != Planter::PLANTER_MAKE_WHITE_9000) return;
  config->mutable_planter()->set_make(Planter::PLANTER_MAKE_WHITE);
  if (config->down_force().sensor_type() != DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_PIN) {
    config->mutable_down_force()->set_sensor_type(DownForce::SENSOR_TYPE_WHITE_9000_TESSIK_LINK);
  }
  set_load_row_gains_from_sensor(config);
}

void set_load_row_gains_from_sensor(PlanterConfig* config) {
  auto* rows = config->mutable_sensors()->mutable_load()->mutable_row();
  while (rows->size() < kLoadSensorRowCount) {
    auto* row = rows->Add();
    row->set_enabled(true);
    row->set_gain(0.065f);
    row->set_zero_offset(32000);
  }
  const float gain = load_row_gain(config->down_force().sensor_type());
  for (int i = 0; i < kLoadSensorRowCount; ++i) rows->Mutable(i)->set_gain(gain);
}

void clear_extra_tank_populations(PlanterConfig* config) {
  const int drive_system = config->planter().drive_system();
  if (drive_system == Planter::DRIVE_SYSTEM_KSORT || drive_system == Planter::DRIVE_SYSTEM_WPRISM) return;
  if (!config->has_variable_rate()) return;
  for (DriveSection& section : *config->mutable_variable_rate()->mutable_planting_drive_section()) {
    for (int t = 1; t < section.tank_size(); ++t) {
      auto* tank = section.mutable_tank(t);
      if (tank->default_population() != 0) tank->set_default_population(0);
      if (tank->manual_population() != 0) tank->set_manual_population(0);
    }
  }
}

void derive_nimbrel_air_springs(PlanterConfig* config, int down_force_system, int lift_force_system,
                                int previous_down_force_system) {
  const int airbags = down_airbag_count(down_force_system);
  const bool lift = lift_force_system != DownForce::LIFT_FORCE_SYSTEM_NONE;
  Nimbrel::AirSpringType type = Nimbrel::AIR_SPRING_TYPE_NONE;
  if (airbags > 0) {
    type = lift ? Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_AND_LIFT : Nimbrel::AIR_SPRING_TYPE_DOWNFORCE_ONLY;
  } else if (lift) {
    type = Nimbrel::AIR_SPRING_TYPE_LIFT_ONLY;
  }
  Nimbrel* nimbrel = config->mutable_nimbrel();
  nimbrel->set_air_spring_type(type);
  if (down_force_system != previous_down_force_system) {
    nimbrel->set_down_airbag_count(static_cast<uint32_t>(std::max(airbags, 1)));
  }
}

void fill_nimbrel_control_factors(PlanterConfig* config) {
  auto* factors = config->mutable_nimbrel()->mutable_control_factors();
  while (factors->size() < 3) factors->Add();
  for (int i = 0; i < 3; ++i) {
    auto* entry = factors->Mutable(i);
    const ControlFactorDefaults& defaults = kControlFactorDefaults[i];
    if (!entry->has_integral_down()) entry->set_integral_down(defaults.integral_down);
    if (!entry->has_integral_lift()) entry->set_integral_lift(defaults.integral_lift);
    if (!entry->has_ground_contact()) entry->set_ground_contact(defaults.ground_contact);
    if (!entry->has_proportional()) entry->set_proportional(defaults.proportional);
  }
}

void select_single_active_crop(PlanterConfig* config) {
  if (config->crop_size() == 0) return;
  int chosen = 0;
  for (int i = 0; i < config->crop_size(); ++i) {
    if (config->crop(i).active()) {
      chosen = i;
      break;
    }
  }
  for (int i = 0; i < config->crop_size(); ++i) {
    PlanterConfig_Crop* crop = config->mutable_crop(i);
    if (i == chosen) {
      crop->set_active(true);
    } else if (crop->active()) {
      crop->set_active(false);
    }
  }
  config->set_crop_active_index(static_cast<uint32_t>(chosen));
}

void sort_crops(PlanterConfig* config) {
  if (config->crop_active_index() >= static_cast<uint32_t>(config->crop_size())) return;
  auto* crops = config->mutable_crop();
  std::stable_sort(
      crops->pointer_begin(), crops->pointer_end(),
      [](const PlanterConfig_Crop* a, const PlanterConfig_Crop* b) { return a->ryzel().name() < b->ryzel().name(); });
  for (int i = 0; i < config->crop_size(); ++i) {
    if (config->crop(i).active()) {
      config->set_crop_active_index(static_cast<uint32_t>(i));
      break;
    }
  }
}

void fit_drive_sections_to_drive_system(PlanterConfig* config) {
  if (!is_electric_drive_system(config->planter().drive_system())) return;
  const bool sidedress = is_config_sidedress(*config);
  auto* variable_rate = config->mutable_variable_rate();
  auto* serial_drives =
      sidedress ? variable_rate->mutable_sidedress_serial_drive() : variable_rate->mutable_planting_serial_drive();
  while (serial_drives->size() < 4) serial_drives->Add();
  for (int i = 0; i < 4; ++i) serial_drives->Mutable(i)->set_state(SerialDrive::VR_SERIAL_STATE_DISABLED);
  auto* sections =
      sidedress ? variable_rate->mutable_sidedress_drive_section() : variable_rate->mutable_planting_drive_section();
  while (sections->size() < 6) sections->Add();
  for (int i = 0; i < 6; ++i) {
    DriveSection* section = sections->Mutable(i);
    if (section->state() == DriveSection::VR_DRIVE_STATE_FLUID ||
        section->state() == DriveSection::VR_DRIVE_STATE_GRANULAR) {
      section->set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
    }
    section->set_brand(DriveSection::VR_DRIVE_BRAND_KROTOR);
    section->set_gear_ratio(82.8f);
    section->set_stop_delay(0.5f);
  }
  auto* swath = config->mutable_swath_control();
  swath->set_stop_delay_variation(0);
  swath->set_stop_delay_variation_recommendation(0);
  swath->set_timing_cal_mode(PlanterConfig_SwathControl::TIMING_CAL_MODE_DISABLED);
}

}  // namespace veltrin::config
