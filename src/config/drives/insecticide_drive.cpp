// The electric insecticide drive queries.
#include "config/drives/insecticide_drive.h"

#include <algorithm>
#include <cstdint>

#include "PlanterConfig.pb.h"

namespace veltrin::config {

bool has_insecticide_drive(const PlanterConfig& config) {
  const PlanterConfig_Insecticide& insecticide = config.insecticide();
  if (insecticide.insecticide_system() != PlanterConfig_Insecticide::KROTOR_INSECTICIDE) return false;
  for (const PlanterConfig_Insecticide_InsecticideSection& section : insecticide.section()) {
    if (section.rows_active() != PlanterConfig::ACTIVE_ROWS_NONE) return true;
  }
  return false;
}

namespace {

// A section with a product that enables one of the planter's rows, without
// a calibrated mass or with a named product when only those count.
bool any_product_section_with_rows(const PlanterConfig& config, bool only_without_cal_mass, bool only_named = false) {
  const PlanterConfig_Insecticide& insecticide = config.insecticide();
  if (insecticide.insecticide_system() != PlanterConfig_Insecticide::KROTOR_INSECTICIDE) return false;
  const uint32_t planter_rows = config.planter().num_rows();
  for (const PlanterConfig_Insecticide_InsecticideSection& section : insecticide.section()) {
    if (!section.has_product() || (only_without_cal_mass && section.cal_mass() > 0.0)) continue;
    if (only_named && section.product().name().empty()) continue;
    const int rows =
        static_cast<int>(std::min<uint32_t>(planter_rows, static_cast<uint32_t>(section.rows_enabled_size())));
    for (int row = 0; row < rows; ++row) {
      if (section.rows_enabled(row)) return true;
    }
  }
  return false;
}

}  // namespace

bool has_krotor_insecticide(const PlanterConfig& config) { return any_product_section_with_rows(config, false); }

bool has_named_krotor_insecticide(const PlanterConfig& config) {
  return any_product_section_with_rows(config, false, true);
}

bool insecticide_cal_mass_missing(const PlanterConfig& config) { return any_product_section_with_rows(config, true); }

}  // namespace veltrin::config
