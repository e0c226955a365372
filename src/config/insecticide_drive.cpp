// The electric insecticide drive query.
#include "config/insecticide_drive.h"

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

}  // namespace veltrin::config
