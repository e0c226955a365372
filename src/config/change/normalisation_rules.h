// The cascade that re-derives every field following from the planter's row
// count and its ActiveRows selections, over a writable configuration form:
// plain on creation, load and upgrade, over the change's tree when the row
// count or the planter type is edited. Lists are only ever lengthened.
#pragma once

#include <cstdint>

#include "PlanterConfig.pb.h"
#include "config/change/config_forms.h"
#include "config/change/crop_rules.h"
#include "config/change/drive_row_rules.h"
#include "config/change/exit_row_rules.h"
#include "config/change/fertility_section_rules.h"
#include "config/change/row_spacing_rules.h"
#include "config/change/seed_hybrid_rules.h"
#include "config/change/set_point_rules.h"
#include "config/change/swath_coverage_rules.h"
#include "config/change/swath_style_rules.h"
#include "config/planter/row_flags.h"

namespace veltrin::config::change {

inline constexpr int kInsecticideSetPoints = 8;
inline constexpr int kInsecticideSections = 4;

template <ConfigWriteForm Form>
void normalise_planter_row_flags(const Form& form) {
  const auto& planter = form.read().planter();
  if (!planter.has_active_rows() && !planter.has_num_rows()) return;
  fill_row_flags(planter.active_rows(), planter.num_rows(), form.write().mutable_planter()->mutable_row_active());
}

template <ConfigWriteForm Form>
void normalise_hydraulic_clutch(const Form& form) {
  using Swath = PlanterConfig_SwathControl;
  const auto& swath = form.read().swath_control();
  if (swath.control_style() != Swath::CONTROL_HYDRAULIC_DRIVE) return;
  if (swath.clutch_type() == Swath::CLUTCH_TYPE_HYDRAULIC_DRIVE) return;
  form.write().mutable_swath_control()->set_clutch_type(Swath::CLUTCH_TYPE_HYDRAULIC_DRIVE);
}

// The Kalvorn section is made when missing.
template <ConfigWriteForm Form>
void normalise_kalvorn_row_flags(const Form& form) {
  if (!form.read().kalvorn().has_enabled_rows() && !form.read().planter().has_num_rows()) return;
  auto* kalvorn = form.write().mutable_kalvorn();
  fill_row_flags(kalvorn->enabled_rows(), form.read().planter().num_rows(), kalvorn->mutable_row_enabled());
}

// Only for a configuration with an insecticide section: its row flags, 54
// row adjustments, 8 set points and 4 sections (appended ones with no rows
// and an empty product), each section's row flags.
template <ConfigWriteForm Form>
void normalise_insecticide_lists(const Form& form) {
  if (!form.read().has_insecticide()) return;
  const uint32_t rows = form.read().planter().num_rows();
  auto* insecticide = form.write().mutable_insecticide();
  fill_row_flags(insecticide->rows_active(), rows, insecticide->mutable_rows_enabled());
  for (int k = insecticide->row_adjustment_size(); k < kRowListSize; ++k) {
    set_row_value(insecticide->mutable_row_adjustment(), k, 0.0f, 0.0f);
  }
  for (int k = insecticide->set_point_size(); k < kInsecticideSetPoints; ++k) {
    set_row_value(insecticide->mutable_set_point(), k, 0.0, 0.0);
  }
  while (insecticide->section_size() < kInsecticideSections) {
    auto* section = insecticide->add_section();
    section->set_rows_active(PlanterConfig::ACTIVE_ROWS_NONE);
    auto* product = section->mutable_product();
    product->set_id(-1);
    product->set_name("");
    product->mutable_company()->set_id(-1);
    product->mutable_company()->set_name("");
    section->set_cal_mass(0);
    section->set_application_rate(0);
  }
  for (int s = 0; s < insecticide->section_size(); ++s) {
    auto* section = insecticide->mutable_section(s);
    fill_row_flags(section->rows_active(), rows, section->mutable_rows_enabled());
  }
}

template <class Sensor>
void extend_sensor_rows(Sensor& sensor) {
  while (sensor.row_size() < kRowListSize) sensor.add_row();
}

template <ConfigWriteForm Form>
void normalise_sensor_rows(const Form& form) {
  auto* sensors = form.write().mutable_sensors();
  extend_sensor_rows(*sensors->mutable_load());
  extend_sensor_rows(*sensors->mutable_firmer());
  extend_sensor_rows(*sensors->mutable_retrovel());
}

// In order: the planter's row flags (when active_rows or num_rows is
// present); the hydraulic-drive clutch type; the effective planter width;
// the rows of the population set points (led by set point 0); the rows of
// each exit; the rows of each variable-rate drive; the swath control style
// and clutch type; the rows' lateral offsets; each crop's planter row
// flags; the seed hybrids of every crop (preferred slot 0); the coverage
// pattern that fits the rows' swath sections; the Kalvorn row flags; the
// insecticide lists; the fertility products; 54 rows in each of the load,
// firmer and retrovel sensor lists.
template <ConfigWriteForm Form>
void normalise_planter_config(const Form& form) {
  normalise_planter_row_flags(form);
  normalise_hydraulic_clutch(form);
  update_effective_planter_width(form);
  reconcile_set_point_rows(form, 0);
  assign_exit_rows(form);
  refresh_drive_row_sections(form);
  reconcile_swath_style_and_clutch(form);
  compute_row_offsets(form);
  refresh_crop_planter_rows(form);
  normalise_seed_hybrids(form, 0);
  update_coverage_pattern(form);
  normalise_kalvorn_row_flags(form);
  normalise_insecticide_lists(form);
  update_fertility_sections(form);
  normalise_sensor_rows(form);
}

}  // namespace veltrin::config::change
