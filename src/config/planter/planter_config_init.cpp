// The initial planter configuration, built step by step over a cleared
// message. Lists are grown to their lengths by appending, so every list
// ends exactly as long as named here.
#include "config/planter/planter_config_init.h"

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/planter/normalise_planter_config.h"
#include "config/planter/row_flags.h"
#include "config/upgrade/upgrade_rules.h"
#include "i18n/language.h"

namespace veltrin::config {
namespace {

using Crop = PlanterConfig_Crop;
using DriveSection = PlanterConfig_VariableRate_DriveSection;

constexpr int kDriveSectionCount = 6;
constexpr int kTanksPerDriveSection = 2;
constexpr int kSetPointCount = 8;
constexpr int kAssignedRowsCount = 4;
constexpr int kSidedressSerialDriveCount = 4;
constexpr int kCropProductCount = 2;
constexpr uint32_t kSwathSectionCount = 8;
constexpr uint32_t kRowCount = 16;
constexpr double kDefaultPopulation = 32000.0;

void clear_loss_thresholds(Crop* crop) {
  crop->set_loss_good_threshold(0.0f);
  crop->set_loss_alert_threshold(0.0f);
  crop->set_loss_alarm_threshold(0.0f);
}

void set_crop_planter(Crop* crop) {
  PlanterConfig* own = crop->mutable_planter_config();
  own->mutable_planter()->mutable_exit1_offset()->set_x(-18.0f);
  own->mutable_swath_control()->set_coverage_pattern(PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
  own->mutable_swath_control()->set_coverage_offset(50);
}

void set_crop_drive_and_products(Crop* crop) {
  DriveSection* drive = crop->mutable_vr_drive();
  while (drive->tank_size() < 1) drive->add_tank();
  drive->mutable_tank(0)->set_default_population(kDefaultPopulation);
  while (crop->product_size() < kCropProductCount) crop->add_product();
}

Crop* add_crop(PlanterConfig* config, bool metric_units) {
  Crop* crop = config->add_crop();
  if (metric_units) clear_loss_thresholds(crop);
  return crop;
}

void add_crops(PlanterConfig* config, bool metric_units) {
  Crop* corn = add_crop(config, metric_units);
  corn->set_active(true);
  config->set_crop_active_index(0);
  corn->mutable_ryzel()->set_id(11);
  corn->mutable_ryzel()->set_name("Corn");
  corn->mutable_ryzel()->set_type(RyzelCrop::TYPE_CORN);
  corn->set_spacing_alert_limit(93.0f);
  set_crop_planter(corn);
  set_crop_drive_and_products(corn);

  Crop* beans = add_crop(config, metric_units);
  beans->mutable_ryzel()->set_id(48);
  beans->mutable_ryzel()->set_type(RyzelCrop::TYPE_BEANS);
  beans->mutable_ryzel()->set_name(translate("Soybeans"));
  beans->set_averaging_window_size(1500);
  beans->set_population_alert_deviation(3000.0f);
  set_crop_planter(beans);
  set_crop_drive_and_products(beans);
}

void set_population(PlanterConfig_Population* population) {
  population->set_mode(PlanterConfig_Population::POPULATION_MODE_VARIABLE_RATE);
  while (population->set_point_size() < kSetPointCount) population->add_set_point(0.0);
  population->set_set_point(0, 29000.0);
  population->set_set_point(1, 32000.0);
  population->set_set_point(2, 35000.0);
  while (population->liquid_rate_size() < kSetPointCount) population->add_liquid_rate(0.0);
  while (population->assigned_rows_size() < kAssignedRowsCount) {
    population->add_assigned_rows(PlanterConfig_Population::ASSIGNED_ROWS_NONE);
  }
  population->set_assigned_rows(0, PlanterConfig_Population::ASSIGNED_ROWS_ALL);
}

void add_drive_sections(google::protobuf::RepeatedPtrField<DriveSection>* sections, double section1_population) {
  for (int i = 0; i < kDriveSectionCount; ++i) {
    while (sections->size() <= i) sections->Add();
    DriveSection* section = sections->Mutable(i);
    while (section->tank_size() < kTanksPerDriveSection) section->add_tank();
    section->mutable_tank(0)->set_default_population(i == 1 ? section1_population : kDefaultPopulation);
  }
}

void set_swath_control(PlanterConfig* config) {
  PlanterConfig_SwathControl* swath = config->mutable_swath_control();
  swath->set_section_count(kSwathSectionCount);
  swath->set_coverage_pattern(PlanterConfig_SwathControl::COVERAGE_PATTERN_SPLIT_50_50);
  swath->set_coverage_offset(50);
  const uint32_t rows = config->planter().num_rows();
  for (int r = 0; r < kRowListSize; ++r) {
    const uint32_t section = rows == 0 ? kSwathSectionCount : static_cast<uint32_t>(r) * kSwathSectionCount / rows;
    set_row_value(swath->mutable_row_swath_section(), r,
                  section < kSwathSectionCount ? static_cast<int32_t>(section) : -1, -1);
  }
  for (int r = 0; r < kRowListSize; ++r) set_row_value(swath->mutable_row_physical_output(), r, -1, -1);
}

void set_sidedress_drives(PlanterConfig_VariableRate* rate) {
  add_drive_sections(rate->mutable_sidedress_drive_section(), 5.0);
  DriveSection* first = rate->mutable_sidedress_drive_section(0);
  first->set_brand(DriveSection::VR_DRIVE_BRAND_CUSTOM);
  first->set_encoder_pulses_per_rev(10);
  DriveSection* second = rate->mutable_sidedress_drive_section(1);
  second->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  second->set_gear_ratio(1.0f);
  second->set_start_delay(0.0f);
  second->set_stop_delay(0.0f);
  while (rate->sidedress_serial_drive_size() < kSidedressSerialDriveCount) rate->add_sidedress_serial_drive();
}

}  // namespace

void initialise_planter_config(PlanterConfig* config, bool metric_units) {
  config->Clear();
  add_crops(config, metric_units);

  PlanterConfig_Tractor* tractor = config->mutable_tractor();
  if (tractor->make() != PlanterConfig_Tractor::TRACTOR_MAKE_OTHER) tractor->set_make_name("John Deere");

  PlanterConfig_Planter* planter = config->mutable_planter();
  planter->set_num_rows(kRowCount);
  planter->set_meter_type(PlanterConfig_Planter::METER_TYPE_OTHER);
  planter->set_meter_type_name("Vac");
  planter->set_drive_system(PlanterConfig_Planter::DRIVE_SYSTEM_GROUND);
  planter->set_drive_system_name(translate("Ground"));

  PlanterConfig_DownForce* down_force = config->mutable_down_force();
  down_force->set_down_force_system(PlanterConfig_DownForce::DOWN_FORCE_SYSTEM_SIDE_SPRINGS);
  down_force->set_down_force_system_name(translate("Side Springs"));

  set_population(config->mutable_population());

  tractor->mutable_gps_offset()->set_x(2.0f);
  tractor->mutable_gps_offset()->set_z(8.0f);
  tractor->mutable_hitch_offset()->set_x(-2.0f);
  planter->mutable_planter_offset()->set_x(-17.0f);
  planter->mutable_exit1_offset()->set_x(-18.0f);

  add_drive_sections(config->mutable_variable_rate()->mutable_planting_drive_section(), kDefaultPopulation);
  set_swath_control(config);
  for (int r = 0; r < kRowListSize; ++r) set_row_value(planter->mutable_row_tk_output(), r, -1, -1);
  config->mutable_sensors()->mutable_liquid()->set_pressure_avg_window(1);
  set_sidedress_drives(config->mutable_variable_rate());

  down_force->set_lift_force_system_name("None");
  down_force->set_custom_control_gain(PlanterConfig_DownForce::CONTROL_GAIN_STABLE);

  normalise_planter_config(*config);
  default_nimbrel_control_factors(*config);
  rewrite_load_row_gains(*config);
}

std::shared_ptr<PlanterConfig> make_initialised_config() {
  auto config = std::make_shared<PlanterConfig>();
  initialise_planter_config(config.get(), false);
  return config;
}

}  // namespace veltrin::config
