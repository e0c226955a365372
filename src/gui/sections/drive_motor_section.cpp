/*
 * Finds one drive section of the active list by index and writes the label of its brand into the
 * brand box.
 */
#include "gui/sections/drive_motor_section.h"

#include "PlanterConfig.pb.h"
#include "config/drive_sections.h"
#include "gui/sections/drive_brand_labels.h"

namespace Gui {

void DriveMotorSection::update(const veltrin::config::PlanterConfig& config) {
  using DriveSection = veltrin::config::PlanterConfig_VariableRate_DriveSection;
  const veltrin::config::DriveSectionList& sections = veltrin::config::active_drive_sections(config);
  // Get() needs a valid index, so both ends are tested first; a negative index also takes the
  // default section.
  const DriveSection& section = drive_index_ >= 0 && drive_index_ < sections.size() ? sections.Get(drive_index_)
                                                                                    : DriveSection::default_instance();
  const TextArg label(drive_brand_label(section.brand()));
  brand_box_.set_text(nullptr, &label, nullptr);
}

}  // namespace Gui
