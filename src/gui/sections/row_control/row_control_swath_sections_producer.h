// The swath-control side of the Lintrel/kRotor control screen: the swath
// control panel and the clutch strip, which it produces, and the detail
// panels its enclosing producer shows in the detail position: the control
// plan editor while it is open, else the manual single or multi rate panel
// while drives are detected in manual rate mode. GTK thread only.
#pragma once

#include <vector>

#include "gui/sections/core/section_producer.h"
#include "gui/sections/rates/manual_rate_sections.h"
#include "gui/sections/row_control/row_control_clutch_left_right_sections.h"
#include "gui/sections/row_control/row_control_control_plan_section.h"
#include "gui/sections/row_control/row_control_swath_control_section.h"

namespace Gui {

class RowControlSwathSectionsProducer final : public SectionProducer {
 public:
  RowControlSwathSectionsProducer();

  void update(GuiData data) override;
  // The swath control panel, then the clutch strip.
  void produce(std::vector<Section*>& sections) override;

  // Opens the control plan editor on the configured values.
  void show_control_plan();
  // Applies the edited plan; the editor closes only when that succeeds.
  bool close_control_plan();
  // The open editor holds changes not saved.
  bool control_plan_unsaved() const {
    return control_plan_shown_ && control_plan_.working() != control_plan_.configured();
  }
  // Closes the editor, dropping its changes.
  void discard_control_plan() { control_plan_shown_ = false; }

  // The control plan editor while it is open, else the manual rate panel
  // of the configured manual mode while drives are detected and a rate mode
  // is manual, else null.
  Section* current_detail_section() const { return current_detail_; }
  bool control_plan_shown() const { return control_plan_shown_; }
  bool drives_detected() const { return drives_detected_; }
  bool swath_sections_detected() const { return swath_sections_detected_; }

  RowControlSwathControlSection& swath_control() { return swath_control_; }
  RowControlManualSingleSection& manual_single() { return manual_single_; }
  RowControlManualMultiSection& manual_multi() { return manual_multi_; }
  RowControlControlPlanSection& control_plan() { return control_plan_; }
  RowControlClutchLeftRightSections& clutches() { return clutches_; }

 private:
  // The detail panel of this refresh.
  Section* choose_detail_section(GuiData data);

  RowControlSwathControlSection swath_control_;
  RowControlManualSingleSection manual_single_;
  RowControlManualMultiSection manual_multi_;
  RowControlControlPlanSection control_plan_;
  RowControlClutchLeftRightSections clutches_;
  GuiData data_;
  Section* current_detail_ = nullptr;
  bool control_plan_shown_ = false;
  bool drives_detected_ = false;
  bool swath_sections_detected_ = false;
};

}  // namespace Gui
