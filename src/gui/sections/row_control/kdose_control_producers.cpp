/*
 * Passes each update and product choice on to the panels of a kDose screen and lists them in
 * display order. The panels live inside the producer, so the pointers handed out are valid only as
 * long as it is.
 */
#include "gui/sections/row_control/kdose_control_producers.h"

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"

namespace Gui {

// Without data there is no configuration to clamp against, so the call is dropped and the earlier
// product stays.
void KDoseHDControlSectionsProducer::set_product(int32_t index) {
  if (!data()) return;
  product_ = clamp_kdose_product(index, data()->config().config.config());
  rate_.set_product(product_);
  set_points_.set_product(product_);
  swath_.set_product(product_);
  tank_.set_product(product_);
}

void KDoseHDControlSectionsProducer::update(GuiData data) {
  rate_.update(data);
  set_points_.update(data);
  swath_.update(data);
  tank_.update(data);
  // Read after swath_.update so that the choice follows the current data. Both candidates are
  // updated either way, so a switch never shows a stale panel.
  second_panel_ = swath_.show_set_points() ? static_cast<Section*>(&set_points_) : &tank_;
  clutches_.update(data);
}

void KDoseHDControlSectionsProducer::produce(std::vector<Section*>& sections) {
  sections.push_back(&rate_);
  sections.push_back(second_panel_);
  sections.push_back(&swath_);
  sections.push_back(&clutches_);
}

void KDoseMeridoxControlSectionsProducer::set_product(int32_t index) {
  if (!data()) return;
  product_ = clamp_kdose_product(index, data()->config().config.config());
  rate_.set_product(product_);
  tank_.set_product(product_);
  pressure_.set_product(product_);
}

void KDoseMeridoxControlSectionsProducer::update(GuiData data) {
  rate_.update(data);
  tank_.update(data);
  pressure_.update(data);
}

void KDoseMeridoxControlSectionsProducer::produce(std::vector<Section*>& sections) {
  sections.push_back(&rate_);
  sections.push_back(&tank_);
  sections.push_back(&pressure_);
}

}  // namespace Gui
