/*
 * Rewrites drive sections in place so that later code finds a fixed shape. The sidedress layout
 * forces the brand and pulses of the first section, and the pulse rule then judges sections by
 * brand, so the layout has to run first when both are used. Running any of these functions again
 * on its own result changes nothing.
 */
#include "config/upgrade/planter_normalise.h"

#include "PlanterConfig.pb.h"

namespace veltrin::config {

namespace {

using DriveSection = PlanterConfig_VariableRate_DriveSection;

bool carries_product(const DriveSection& section) {
  return section.state() == DriveSection::VR_DRIVE_STATE_FLUID ||
         section.state() == DriveSection::VR_DRIVE_STATE_GRANULAR;
}

// Writes only on a difference, so a field that already reads as the wanted value is not marked as
// set.
void set_pulses(DriveSection* section, uint32_t pulses) {
  if (section->encoder_pulses_per_rev() != pulses) section->set_encoder_pulses_per_rev(pulses);
}

}  // namespace

void keep_one_liquid_drive_section(DriveSectionList* sections) {
  bool seen = false;
  for (DriveSection& section : *sections) {
    if (!carries_product(section)) continue;
    // List order decides which section survives: with states FLUID, DISABLED, GRANULAR the first
    // stays and the third is disabled, keeping its delays.
    if (seen) {
      section.set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
    } else {
      section.set_start_delay(0);
      section.set_stop_delay(0);
      seen = true;
    }
  }
}

void normalise_sidedress_layout(PlanterConfig* config) {
  auto* variable_rate = config->mutable_variable_rate();
  auto* sections = variable_rate->mutable_sidedress_drive_section();
  while (sections->size() < 2) sections->Add();
  // Every section is disabled before one is enabled below, so the second ends as the only active
  // one whatever was loaded. An existing tank list is left alone.
  for (DriveSection& section : *sections) {
    section.set_state(DriveSection::VR_DRIVE_STATE_DISABLED);
    if (section.tank_size() == 0) section.add_tank();
  }
  for (auto& serial : *variable_rate->mutable_sidedress_serial_drive()) {
    serial.set_state(PlanterConfig_VariableRate_SerialDrive::VR_SERIAL_STATE_DISABLED);
  }
  sections->Mutable(1)->set_state(DriveSection::VR_DRIVE_STATE_FLUID);
  sections->Mutable(0)->set_encoder_pulses_per_rev(10);
  sections->Mutable(0)->set_brand(DriveSection::VR_DRIVE_BRAND_CUSTOM);
}

void normalise_sidedress_encoder_pulses(PlanterConfig* config) {
  if (!config->has_variable_rate()) return;
  for (DriveSection& section : *config->mutable_variable_rate()->mutable_sidedress_drive_section()) {
    switch (section.brand()) {
      case DriveSection::VR_DRIVE_BRAND_VELTRIN:
        set_pulses(&section, 100);
        break;
      case DriveSection::VR_DRIVE_BRAND_DEERE:
      case DriveSection::VR_DRIVE_BRAND_KINZE:
      case DriveSection::VR_DRIVE_BRAND_CNH:
      case DriveSection::VR_DRIVE_BRAND_GREAT_PLAINS:
      case DriveSection::VR_DRIVE_BRAND_DICKEY_JOHN:
      case DriveSection::VR_DRIVE_BRAND_WHITE:
        set_pulses(&section, 360);
        break;
      case DriveSection::VR_DRIVE_BRAND_KROTOR:
      case DriveSection::VR_DRIVE_BRAND_CUSTOM:
        // These brands keep their own count within 10 to 1500: 360 stays, while 9 or 1501 becomes
        // 10.
        if (section.encoder_pulses_per_rev() < 10 || section.encoder_pulses_per_rev() > 1500) set_pulses(&section, 10);
        break;
      default:
        // A brand not listed above loses its pulse count.
        set_pulses(&section, 0);
        break;
    }
  }
}

}  // namespace veltrin::config
