#include "config/normalise_planter_config.h"

#include "PlanterConfig.pb.h"
#include "config/crop_planter_rules.h"
#include "config/drive_row_sections.h"
#include "config/effective_row_spacing.h"
#include "config/fertility_rules.h"
#include "config/planter_exit_rows.h"
#include "config/row_flags.h"
#include "config/seed_hybrid_lists.h"
#include "config/set_point_rows.h"
#include "config/swath_clutch_rule.h"
#include "config/swath_coverage_pattern.h"

namespace veltrin::config {
namespace {

constexpr int kInsecticideSetPoints = 8;
constexpr int kInsecticideSections = 4;

void normalise_planter_rows(PlanterConfig& config) {
  PlanterConfig_Planter& planter = *config.mutable_planter();
  if (!planter.has_active_rows() && !planter.has_num_rows()) return;
  fill_row_flags(planter.active_rows(), planter.num_rows(), planter.mutable_row_active());
}

void normalise_hydraulic_clutch(PlanterConfig& config) {
  if (config.swath_control().control_style() != PlanterConfig_SwathControl::CONTROL_HYDRAULIC_DRIVE) return;
  if (config.swath_control().clutch_type() == PlanterConfig_SwathControl::CLUTCH_TYPE_HYDRAULIC_DRIVE) return;
  config.mutable_swath_control()->set_clutch_type(PlanterConfig_SwathControl::CLUTCH_TYPE_HYDRAULIC_DRIVE);
}

void normalise_kalvorn_rows(PlanterConfig& config) {
  if (!config.kalvorn().has_enabled_rows() && !config.planter().has_num_rows()) return;
  PlanterConfig_Kalvorn& kalvorn = *config.mutable_kalvorn();
  fill_row_flags(kalvorn.enabled_rows(), config.planter().num_rows(), kalvorn.mutable_row_enabled());
}

void add_empty_insecticide_section(PlanterConfig_Insecticide& insecticide) {
  PlanterConfig_Insecticide_InsecticideSection& section = *insecticide.add_section();
  section.set_rows_active(PlanterConfig::ACTIVE_ROWS_NONE);
  RyzelInsecticide& product = *section.mutable_product();
  product.set_id(-1);
  product.set_name("");
  product.mutable_company()->set_id(-1);
  product.mutable_company()->set_name("");
  section.set_cal_mass(0);
  section.set_application_rate(0);
}

void normalise_insecticide_rows(PlanterConfig& config) {
  if (!config.has_insecticide()) return;
  const uint32_t rows = config.planter().num_rows();
  PlanterConfig_Insecticide& insecticide = *config.mutable_insecticide();
  fill_row_flags(insecticide.rows_active(), rows, insecticide.mutable_rows_enabled());
  while (insecticide.row_adjustment_size() < kRowListSize) insecticide.add_row_adjustment(0.0f);
  while (insecticide.set_point_size() < kInsecticideSetPoints) insecticide.add_set_point(0.0);
  while (insecticide.section_size() < kInsecticideSections) add_empty_insecticide_section(insecticide);
  for (PlanterConfig_Insecticide_InsecticideSection& section : *insecticide.mutable_section()) {
    fill_row_flags(section.rows_active(), rows, section.mutable_rows_enabled());
  }
}

template <typename Rows>
void extend_to_row_list(Rows* rows) {
  while (rows->size() < kRowListSize) rows->Add();
}

void normalise_sensor_rows(PlanterConfig& config) {
  PlanterConfig_PlanterSensors& sensors = *config.mutable_sensors();
  extend_to_row_list(sensors.mutable_load()->mutable_row());
  extend_to_row_list(sensors.mutable_firmer()->mutable_row());
  extend_to_row_list(sensors.mutable_retrovel()->mutable_row());
}

}  // namespace

void normalise_planter_config(PlanterConfig& config) {
  normalise_planter_rows(config);
  normalise_hydraulic_clutch(config);
  update_effective_planter_width(config);
  reconcile_set_point_rows(config, 0);
  assign_exit_rows(config);
  refresh_drive_row_sections(config);
  reconcile_swath_style_and_clutch(config);
  compute_row_offsets(config);
  refresh_crop_planter_rows(config);
  normalise_seed_hybrids(config, 0);
  update_coverage_pattern(config);
  normalise_kalvorn_rows(config);
  normalise_insecticide_rows(config);
  update_fertility_sections(config);
  normalise_sensor_rows(config);
}

}  // namespace veltrin::config
