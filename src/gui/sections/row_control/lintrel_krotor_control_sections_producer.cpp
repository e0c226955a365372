/*
 * Updates the panels, then picks the one detail panel that produce lists between the population
 * and swath panels.
 */
#include "gui/sections/row_control/lintrel_krotor_control_sections_producer.h"

#include "gui/sections/row_control/row_control_control_plan_section.h"

namespace Gui {

LintrelKRotorControlSectionsProducer::LintrelKRotorControlSectionsProducer()
    : blank_panel_(kDetailSectionWidth, kDetailSectionHeight) {}

void LintrelKRotorControlSectionsProducer::update(GuiData gui) {
  vr_section_.update(gui);
  map_section_.update(gui);
  swath_.update(gui);
  // This must follow swath_.update, which the detail section and both detection flags come from.
  // An open detail section wins even when nothing is detected.
  if (Section* detail = swath_.current_detail_section()) {
    current_detail_ = detail;
  } else if (swath_.drives_detected() || swath_.swath_sections_detected()) {
    current_detail_ = &map_section_;
  } else {
    current_detail_ = &blank_panel_;
  }
}

void LintrelKRotorControlSectionsProducer::produce(std::vector<Section*>& sections) {
  sections.push_back(&vr_section_);
  if (current_detail_ != nullptr) sections.push_back(current_detail_);
  swath_.produce(sections);
}

}  // namespace Gui
