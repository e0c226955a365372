// The sections of the Lintrel/kRotor control screen, in display order: the
// population control panel, a detail panel (the control plan editor or a
// manual rate panel, else the map panel while drives or swath sections are
// detected, else a blank panel), the swath control panel and the clutch
// strip. It owns them all. GTK thread only.
#pragma once

#include <vector>

#include "gui/sections/core/section_producer.h"
#include "gui/sections/row_control/row_control_vr_section.h"
#include "gui/sections/row_control/row_control_map_section.h"
#include "gui/sections/row_control/row_control_swath_sections_producer.h"

namespace Gui {

class LintrelKRotorControlSectionsProducer final : public SectionProducer {
 public:
  LintrelKRotorControlSectionsProducer();

  void update(GuiData data) override;
  void produce(std::vector<Section*>& sections) override;

  // Null until the first update.
  Section* current_detail_section() const { return current_detail_; }
  RowControlSwathSectionsProducer& swath() { return swath_; }
  RowControlVRSection& vr_section() { return vr_section_; }
  RowControlMapSection& map_section() { return map_section_; }
  Section& blank_panel() { return blank_panel_; }

 private:
  RowControlSwathSectionsProducer swath_;
  RowControlVRSection vr_section_;
  RowControlMapSection map_section_;
  Section blank_panel_;
  Section* current_detail_ = nullptr;
};

}  // namespace Gui
