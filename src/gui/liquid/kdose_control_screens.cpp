#include "gui/liquid/kdose_control_screens.h"

#include <gtk/gtk.h>

#include <memory>

#include "gui/sections/kdose_control_producers.h"

namespace Gui {

namespace {

// Configuration, display settings, units and the 333 ms tick; the swath
// status; the kDose status and the tank levels.
constexpr ControlPanelMasks kKDoseChangeMasks{0x1C04, 0x8, 0, 0x102};

int32_t shown_product(GtkWidget* widget) {
  if (widget == nullptr) return 0;
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param1"));
}

}  // namespace

KDoseControlScreenBase::KDoseControlScreenBase(int32_t window_id) : ControlPanelScreen(window_id, kKDoseChangeMasks) {}

void KDoseControlScreenBase::on_show(GtkWidget* widget) { show_product(shown_product(widget)); }

KDoseMeridoxControlScreen::KDoseMeridoxControlScreen(int32_t window_id) : KDoseControlScreenBase(window_id) {
  auto producer = std::make_unique<KDoseMeridoxControlSectionsProducer>();
  producer_ = producer.get();
  add_producer(std::move(producer));
}

void KDoseMeridoxControlScreen::show_product(int32_t product) { producer_->set_product(product); }

}  // namespace Gui
