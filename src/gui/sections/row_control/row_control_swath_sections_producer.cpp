/*
 * Refreshes the swath panels together and decides which detail panel is current. The last data is
 * kept so that the plan editor can open between refreshes. Opening, closing or discarding the plan
 * changes a flag only; the current detail pointer follows at the next update.
 */
#include "gui/sections/row_control/row_control_swath_sections_producer.h"

#include "PlanterConfig.pb.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/row_control_conditions.h"

namespace Gui {

namespace {

using VariableRate = veltrin::config::PlanterConfig_VariableRate;

}  // namespace

RowControlSwathSectionsProducer::RowControlSwathSectionsProducer() : swath_control_(*this) {}

void RowControlSwathSectionsProducer::update(GuiData gui) {
  data_ = gui;
  swath_control_.update(gui);
  manual_single_.update(gui);
  manual_multi_.update(gui);
  control_plan_.refresh(gui);
  clutches_.update(gui);
  // Detection has to be settled before the detail panel is chosen, since the choice reads
  // drives_detected_.
  drives_detected_ = gui && Gui::drives_detected(*gui);
  swath_sections_detected_ = gui && Gui::swath_sections_detected(*gui);
  current_detail_ = choose_detail_section(gui);
}

Section* RowControlSwathSectionsProducer::choose_detail_section(GuiData gui) {
  // The open editor wins even without data or drives, so losing detection does not take unsaved
  // edits off the screen.
  if (control_plan_shown_) return &control_plan_;
  if (!gui || !drives_detected_) return nullptr;
  // Either seeding or liquid in manual mode is enough.
  const bool manual = seeding_vr_mode(gui->live().drive_section_block) == VariableRate::VR_MODE_MANUAL ||
                      gui->live().liquid_status.vr_mode == VariableRate::VR_MODE_MANUAL;
  if (!manual) return nullptr;
  const bool single =
      gui->config().config.config().variable_rate().vr_manual_mode() == VariableRate::VR_MANUAL_MODE_SINGLE;
  if (single) return &manual_single_;
  return &manual_multi_;
}

void RowControlSwathSectionsProducer::produce(std::vector<Section*>& sections) {
  sections.push_back(&swath_control_);
  sections.push_back(&clutches_);
}

void RowControlSwathSectionsProducer::show_control_plan() {
  // The working copy is loaded before the editor counts as open, so it starts with no unsaved
  // changes.
  control_plan_.begin_edit(data_);
  control_plan_shown_ = true;
}

bool RowControlSwathSectionsProducer::close_control_plan() {
  const bool applied = control_plan_.apply();
  if (applied) control_plan_shown_ = false;
  return applied;
}

}  // namespace Gui
