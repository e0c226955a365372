#include "gui/liquid/kdose_control_screens.h"

#include <gtk/gtk.h>

#include <memory>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/kdose_control_producers.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/screen_registry.h"

namespace Gui {

namespace {

// Configuration, display settings, units and the 333 ms tick; the swath
// status; the kDose status and the tank levels.
constexpr uint32_t kKDoseChangeMask0 = 0x1C04;
constexpr uint32_t kKDoseChangeMask1 = 0x8;
constexpr uint32_t kKDoseChangeMask3 = 0x102;
constexpr Rect kKDoseBackground{1, 51, 538, 428};
constexpr int kKDoseBackgroundStyle = 9;

int32_t shown_product(GtkWidget* widget) {
  if (widget == nullptr) return 0;
  return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), "param1"));
}

}  // namespace

KDoseControlScreenBase::KDoseControlScreenBase(int32_t window_id) : BaseScreen(window_id) {}

KDoseControlScreenBase::~KDoseControlScreenBase() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseControlScreenBase::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextArg(screen_title(window_id())));
  sections_.set_area(drawing_area(), kKDoseControlArea);
  if (data) {
    data->register_subscriber(this, window_id(), kKDoseChangeMask0, kKDoseChangeMask1, 0, kKDoseChangeMask3);
  }
  show_product(shown_product(widget));
  update(data, 1);
}

void KDoseControlScreenBase::update(GuiData data, int first) {
  sections_.update(data);
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseControlScreenBase::draw(cairo_t* cr) {
  draw_button(cr, kKDoseBackground, kKDoseBackgroundStyle, 0);
  sections_.draw(cr);
  draw_frame(cr);
}

void KDoseControlScreenBase::press(GtkWidget*, GdkEventButton*) {}

void KDoseControlScreenBase::release(GtkWidget*, GdkEventButton* event) {
  sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
}

KDoseHDControlScreen::KDoseHDControlScreen(int32_t window_id) : KDoseControlScreenBase(window_id) {
  auto producer = std::make_unique<KDoseHDControlSectionsProducer>();
  producer_ = producer.get();
  sections_.add_producer(std::move(producer));
}

void KDoseHDControlScreen::show_product(int32_t product) { producer_->set_product(product); }

KDoseMeridoxControlScreen::KDoseMeridoxControlScreen(int32_t window_id) : KDoseControlScreenBase(window_id) {
  auto producer = std::make_unique<KDoseMeridoxControlSectionsProducer>();
  producer_ = producer.get();
  sections_.add_producer(std::move(producer));
}

void KDoseMeridoxControlScreen::show_product(int32_t product) { producer_->set_product(product); }

}  // namespace Gui
