/*
 * Feeds each data update to the swath control, control plan and clutch parts, and lists the first
 * and last of them as sections. The control plan is the detail instead, chosen by a flag that
 * show_control_plan sets and a successful close clears.
 */
#include "gui/sections/swath_sections_producer.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/row_control_conditions.h"

namespace Gui {

RowControlSwathSectionsProducer::RowControlSwathSectionsProducer() : swath_control_(*this) {}

void RowControlSwathSectionsProducer::update(GuiData gui) {
  // Kept because show_control_plan() starts its edit from the latest data.
  data_ = gui;
  swath_control_.update(gui);
  control_plan_.refresh(gui);
  clutches_.update(gui);
  drives_detected_ = gui && Gui::drives_detected(*gui);
  swath_sections_detected_ = gui && Gui::swath_sections_detected(*gui);
  // The flag takes effect here, so opening or closing the plan changes the detail at the next
  // update.
  current_detail_ = control_plan_shown_ ? &control_plan_ : nullptr;
}

void RowControlSwathSectionsProducer::produce(std::vector<Section*>& sections) {
  sections.push_back(&swath_control_);
  sections.push_back(&clutches_);
}

void RowControlSwathSectionsProducer::show_control_plan() {
  control_plan_.begin_edit(data_);
  control_plan_shown_ = true;
}

bool RowControlSwathSectionsProducer::close_control_plan() {
  // When apply() returns false the plan stays shown and the caller is told.
  const bool applied = control_plan_.apply();
  if (applied) control_plan_shown_ = false;
  return applied;
}

}  // namespace Gui
