/*
 * Works out the seeds per revolution a crop takes under the planter's drive system and writes it
 * where it differs. The figure goes into the crop's own drive first and then, when that crop is
 * the active one, into the drive sections.
 */
#include "config/edits/crops/crop_seeds_per_revolution.h"

#include "config/drives/drive_sections.h"
#include "config/edits/crops/crop_planter_edits.h"
#include "config/crops/hybrid_labels.h"
#include "config/upgrade/upgrade_rules.h"
#include "ct_generated/ct_wrappers.h"

namespace veltrin::config {
namespace {

constexpr uint32_t kElectricBeansSeedsPerRevolution = 80;
constexpr uint32_t kElectricCornSeedsPerRevolution = 27;
constexpr int kCropRateDriveSections = 6;

uint32_t electric_drive_seeds_per_revolution(RyzelCrop_Type type, uint32_t requested) {
  if (type == RyzelCrop::TYPE_BEANS) return kElectricBeansSeedsPerRevolution;
  return is_corn_crop_type(type) ? kElectricCornSeedsPerRevolution : requested;
}

}  // namespace

void apply_crop_seeds_per_revolution(PlanterConfig_CTCrop& crop, uint32_t requested, uint32_t previous,
                                     CTPlanterConfig& root) {
  uint32_t value = requested;
  if (is_electric_drive_system(root.planter().drive_system())) {
    value = electric_drive_seeds_per_revolution(crop.ryzel().type(), requested);
  }
  // Compares the value after the drive's override, not the request: on an electric drive a corn
  // crop with 30 as both requested and previous gives 27, which differs and is written.
  if (value == previous || value == 0) return;
  set_crop_vr_drive_seeds_per_revolution(crop, value, root);
  if (!crop.active()) return;
  CTDriveSectionList& sections = mutable_active_drive_sections(root);
  for (int s = 0; s < kCropRateDriveSections; ++s) {
    PlanterConfig_VariableRate_CTDriveSection* section = s < sections.size() ? sections.mutable_get(s) : sections.add();
    section->set_seeds_per_revolution(value);
  }
}

}  // namespace veltrin::config
