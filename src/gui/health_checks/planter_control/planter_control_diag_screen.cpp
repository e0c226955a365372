/*
 * Shows the planter's position, state and latch as text in three cells. show_screen() subscribes
 * to the configuration, status and lift changes, and update() then rewrites the cells from the
 * live data. Nothing is edited here, so open_editor() just keeps the selection window closed.
 */
#include "gui/health_checks/planter_control/planter_control_diag_screen.h"

#include <gtk/gtk.h>

#include <string>

#include "dataproc/lift/planter_lift_state.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/health_checks/planter_control/planter_control_status.h"
#include "gui/health_checks/planter_control/planter_state_names.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/calibration_hub_queries.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

// Configuration and unit changes; the status record and the lift state.
constexpr uint32_t kPlanterDiagMask0 = 0x1400;
constexpr uint32_t kPlanterDiagMask1 = 0x400080;
constexpr int kPlanterDiagPanelStyle = 10;
constexpr Rect kPlanterDiagPanel{1, 97, 538, 382};
constexpr int kPlanterDiagSystemsTab = 1;

}  // namespace

PlanterControlDiagScreen::PlanterControlDiagScreen(int32_t window_id) : ConfigScreen(window_id) {
  // Descriptors and buttons are paired by index, so the order of the table must match
  // kPositionButton, kStateButton and kLatchButton.
  set_setting_buttons(kPlanterControlDiagButtons.data(), buttons_.data(), kPlanterControlDiagButtonCount);
}

PlanterControlDiagScreen::~PlanterControlDiagScreen() {
  // Ends the subscription made in show_screen(), which holds a pointer to this screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void PlanterControlDiagScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_tab_bar(1, kPlanterDiagSystemsTab);
  set_title(TextSpec{0, "Planter Control Diagnostics", nullptr});
  if (data) data->register_subscriber(this, window_id(), kPlanterDiagMask0, kPlanterDiagMask1, 0, 0);
}

void PlanterControlDiagScreen::update(GuiData data, int first) {
  if (!data) return;
  GtkWidget* widget = drawing_area();
  const PlanterControlStatus status = planter_control_status(data->live().ccs_vacuum_record);
  buttons_[kPositionButton].value_box().set_text(widget, TextArg(lift_state_of(data->live().lift_state).text()));
  buttons_[kStateButton].value_box().set_text(widget, kPlanterStateNames.name(status.planter_state));
  TextBox& latch = buttons_[kLatchButton].value_box();
  if (status.latch_state == 1) {
    latch.set_text(widget, TextSpec{0, "Latched", nullptr});
  } else if (status.latch_state == 0) {
    latch.set_text(widget, TextSpec{0, "NOT Latched", nullptr});
  } else {
    // A value other than 0 or 1 is shown as its number, so 3 reads "3". to_string() takes the
    // uint8_t as an integer and not as a character.
    latch.set_text(widget, TextArg(std::to_string(status.latch_state).c_str()));
  }
  // A value of 1 asks for a full redraw; otherwise redrawing is left to the text boxes set above.
  if (first == 1 && widget != nullptr) gtk_widget_queue_draw(widget);
}

void PlanterControlDiagScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  update_enter_label();
}

void PlanterControlDiagScreen::browse_enter() { show_previous_window(1); }

void PlanterControlDiagScreen::draw(cairo_t* cr) {
  // The panel goes first because it starts at 97 while the cells reach down to 142, so drawing it
  // later would cover their lower part.
  draw_button(cr, kPlanterDiagPanel, kPlanterDiagPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_tab_bar(cr);
  draw_frame(cr);
}

}  // namespace Gui
