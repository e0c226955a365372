/*
 * Shows the product's section panel and, as its only editor, the tank level keypad. Each update
 * refreshes the product first, then gives its index to the producer, then refreshes sections and
 * flow tile, so all of them describe the same product. Presses on the panel go to the shared base,
 * while the buttons lead to other windows and act only when the panel is showing.
 */
#include "gui/liquid/control/kdose_meridox_control_screen.h"

#include <gtk/gtk.h>

#include <memory>

#include "gui/sections/row_control/kdose_control_producers.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

constexpr int kMxControlPanelStyle = 9;
constexpr int kMxControlTitleStyle = 10;
constexpr int kMxControlAlertsWindow = 185;
constexpr int kMxControlSetupWindow = 189;
constexpr int kMxControlLabelColour = 1;
constexpr Rect kMxControlOutlines[] = {{1, 51, 170, 329}, {171, 51, 200, 329}, {371, 51, 170, 329}};

}  // namespace

KDoseMeridoxControlScreen::KDoseMeridoxControlScreen(int32_t window_id)
    : KDoseControlPanelScreen(window_id, ProductParam::kFirstClamped) {
  auto producer = std::make_unique<KDoseMeridoxControlSectionsProducer>();
  // Borrowed pointer, taken before ownership moves to the section list.
  producer_ = producer.get();
  add_producer(std::move(producer));
}

int KDoseMeridoxControlScreen::item() const { return selection_window().active_item(); }

void KDoseMeridoxControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  // The true flag makes param1 the return flag, which back consults through return_after_edit.
  show_control_panel(data, widget, true, kTankLevelEntry);
  producer_->set_product(product_index());
  update(data, 1);
}

void KDoseMeridoxControlScreen::update(GuiData data, int first) {
  refresh(data);
  producer_->set_product(product_index());
  refresh_panel(data);
  set_control_title("Control");
  set_title_style(kMxControlTitleStyle);
  if (first != 0 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void KDoseMeridoxControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kConfigContent, kMxControlPanelStyle, 0);
  if (item() == kControlView) {
    draw_panel(cr, kMxControlOutlines);
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  draw_frame(cr);
}

void KDoseMeridoxControlScreen::update_enter_label() {
  update_nav_buttons();
  // The keypad keeps the labels from update_nav_buttons, and its up and down cells are not routed
  // to the screen here.
  if (item() != kControlView) return;
  set_up_button(TextSpec{0, "Alerts", nullptr}, kMxControlLabelColour, 0);
  set_down_button(TextSpec{0, "Setup", nullptr}, kMxControlLabelColour, 0);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void KDoseMeridoxControlScreen::open_editor(int opened, int) {
  if (opened == kTankLevelEntry) {
    open_tank_level_entry(opened);
  } else {
    selection_window().open(kControlView, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int KDoseMeridoxControlScreen::apply_choice(GdkEventButton* event, int shown_item, int, const char*, int,
                                            EditResult*) {
  // The press is carried out as a side effect; returning the same item leaves the view unchanged.
  if (shown_item == kControlView) press_panel(event);
  return shown_item;
}

int KDoseMeridoxControlScreen::apply_value(int shown_item, const char* text, int, double, EditResult* result) {
  if (shown_item != kTankLevelEntry) return kControlView;
  // A refused level returns the keypad's own item, so it stays open with the message in result.
  return send_tank_level(text, result) ? kControlView : shown_item;
}

void KDoseMeridoxControlScreen::browse_enter() {
  if (item() == kControlView) show_previous_window(1);
}

void KDoseMeridoxControlScreen::browse_up() {
  // The alerts window takes the product in the last argument, whereas the setup window below takes
  // it in the first after the window number.
  if (item() == kControlView) show_window(kMxControlAlertsWindow, -1, -1, 1, product_index());
}

void KDoseMeridoxControlScreen::browse_down() {
  if (item() == kControlView) show_window(kMxControlSetupWindow, product_index(), 0, 1, -1);
}

void KDoseMeridoxControlScreen::back() {
  if (kdose_wizard_moved_on(*this)) return;
  // Back normally closes the keypad onto the panel, and a second back leaves the window. When
  // return_after_edit() is 1, the first back already goes to the previous window.
  if (item() != kControlView && return_after_edit() != 1) {
    select_item(kControlView, -1, 0);
    return;
  }
  show_previous_window(1);
}

int KDoseMeridoxControlScreen::scroll(int, int) { return 0; }

}  // namespace Gui
