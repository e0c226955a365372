/*
 * Shows the state of the connected devices as one scrolling list filled by a set of producers. The
 * constructor hands the producers to the list and keeps plain pointers to those a jump can target.
 * Showing the screen sets the list's area, subscribes to data changes, fills the list and only
 * then scrolls to the requested section. Later changes come in through update(), which refreshes
 * the list and queues a repaint.
 */
#include "gui/diagnostics/diag_tab/device_status_screen.h"

#include <gtk/gtk.h>

#include <memory>
#include <utility>

#include "gui/diagnostics/diag_tab/device_status_list_area.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/device_status/cab_module_status.h"
#include "gui/sections/device_status/connector_status.h"
#include "gui/sections/device_status/display_status_producers.h"
#include "gui/sections/device_status/row_module_status.h"
#include "gui/sections/device_status/service_module_status.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr uint32_t kDeviceStatusChangeMask = 0x10;
constexpr int32_t kDeviceStatusBackgroundStyle = 10;

// The list takes ownership, so the raw pointer is read before the move and stays usable only as
// long as the list keeps the producer.
template <typename Producer>
Producer* add_status_producer(SectionList& list, GuiData data) {
  auto producer = std::make_unique<Producer>(data);
  Producer* kept = producer.get();
  list.add_producer(std::move(producer));
  return kept;
}

}  // namespace

DeviceStatusProducers add_device_status_producers(SectionList& list, GuiData data) {
  DeviceStatusProducers producers;
  producers.display_unit = add_status_producer<DisplayUnitStatus>(list, data);
  add_status_producer<DUGStatus>(list, data);
  add_status_producer<GPSStatus>(list, data);
  add_status_producer<CXUltraStatus>(list, data);
  add_status_producer<TKStatus>(list, data);
  producers.in_cab = add_status_producer<InCabStatus>(list, data);
  add_status_producer<CANStatus>(list, data);
  add_status_producer<LNMStatus>(list, data);
  add_status_producer<NBMStatus>(list, data);
  producers.row_modules = add_status_producer<SRMStatus>(list, data);
  producers.row_units = add_status_producer<RUMStatus>(list, data);
  producers.accessory = add_status_producer<MFIStatus>(list, data);
  return producers;
}

// The section travels as the second window parameter and comes back through side_param2() in
// show_screen; a number jump_target does not know leaves the list at its top.
void open_device_status(int section) { show_window(kDeviceStatusWindowId, -1, section, 1, -1); }

// producers_ is filled through list_, so list_ has to stay declared before it in the class:
// members are constructed in declaration order.
DeviceStatusScreen::DeviceStatusScreen(int32_t window_id)
    : ConfigScreen(window_id),
      list_(kSectionLinesBetweenColumns | kSectionLinesBetweenRows, 1),
      producers_(add_device_status_producers(list_, gui_data())) {}

DeviceStatusScreen::~DeviceStatusScreen() {
  // Ends the subscription made in show_screen, which handed out a pointer to this screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

Section* DeviceStatusScreen::jump_target(int section) {
  switch (section) {
    case 1:
      return &producers_.display_unit->section();
    case 2:
      return &producers_.in_cab->section();
    case 3:
      return &producers_.accessory->section();
    case 4:
      return producers_.row_units->first_section();
    case 5:
      return producers_.row_modules->first_section();
    default:
      return nullptr;
  }
}

void DeviceStatusScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget, 1);
  list_.set_area(drawing_area(), kDeviceStatusListArea);
  set_title(TextSpec{0, "Device Status", nullptr});
  if (data) data->register_subscriber(this, window_id(), kDeviceStatusChangeMask, 0, 0, 0);
  update(data, 1);
  // The list is filled before any scrolling, and going to the top gives a known position when no
  // section was asked for.
  list_.scroll_to_top();
  if (Section* target = jump_target(side_param2())) list_.scroll_to(target);
  // Runs again after the scrolling, because the labels set inside update() were chosen for the old
  // position.
  update_enter_label();
}

void DeviceStatusScreen::update(GuiData data, int) {
  // Without data the contents and labels stay as they are, with no repaint.
  if (!data) return;
  list_.update(data);
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void DeviceStatusScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kDeviceStatusBackgroundStyle, 0);
  draw_frame(cr);
  list_.draw(cr);
}

void DeviceStatusScreen::update_enter_label() {
  // A single space blanks an arrow's label: Up follows the current scroll position, Down only
  // whether the list overflows.
  update_nav_buttons();
  set_up_button(list_.can_scroll_up() ? TextArg() : TextArg(" "), 0, 0);
  set_down_button(list_.is_overflowing() ? TextArg() : TextArg(" "), 0, 0);
  selection_window().clear_routing_flags();
}

void DeviceStatusScreen::open_editor(int, int) { selection_window().open(0, selection_mode::kClosed, nullptr, -1, -1); }

// Nothing is chosen here: the call serves as the press handler and passes the pointer position on
// to the list. The item comes back unchanged.
int DeviceStatusScreen::apply_choice(GdkEventButton* event, int item, int, const char*, int, EditResult*) {
  if (event != nullptr) list_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  return item;
}

int DeviceStatusScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void DeviceStatusScreen::browse_enter() { show_previous_window(1); }

void DeviceStatusScreen::browse_up() {
  list_.scroll_up();
  update_enter_label();
}

void DeviceStatusScreen::browse_down() {
  list_.scroll_down();
  update_enter_label();
}

int DeviceStatusScreen::scroll(int, int) { return 0; }

void DeviceStatusScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  list_.collect_shown_texts(texts);
}

void DeviceStatusScreen::back() { show_previous_window(1); }

}  // namespace Gui
