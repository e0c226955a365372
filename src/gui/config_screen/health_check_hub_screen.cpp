/*
 * Runs a screen of buttons and text boxes whose tables, counts and next window come from a traits
 * record. Showing it attaches the base, subscribes to data changes and refreshes; each later
 * update calls hub_refresh, for which show_due colours boxes by the age of a check. A button touch
 * goes through apply_choice to open_health_check, while Enter and Up switch windows. The selection
 * window is only ever opened in its closed mode, so the screen stays in browse state.
 */
#include "gui/config_screen/health_check_hub_screen.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/service/health_check_due.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr uint32_t kHubMask0 = 0x00040400;
constexpr int kHubPanelStyle = 10;
constexpr int kHubTextColour = 1;
constexpr int kDiagnosticsTabWindow = 88;
constexpr Rect kHubPanel{1, 51, 538, 428};
constexpr RgbColor kHubGreyBackground{224 / 255.0, 224 / 255.0, 224 / 255.0};
constexpr RgbColor kHubGreyText{0.5, 0.5, 0.5};
constexpr RgbColor kHubBlack{0, 0, 0};

}  // namespace

HealthCheckHubScreen::HealthCheckHubScreen(int32_t window_id, const HealthCheckHubTraits& traits)
    : ConfigScreen(window_id), traits_(traits) {
  // The counts are cut before they bound the copies into the member arrays below; table rows
  // beyond kMaxButtons or kMaxBoxes are dropped.
  traits_.button_count = std::min(traits.button_count, kMaxButtons);
  traits_.box_count = std::min(traits.box_count, kMaxBoxes);
  set_setting_buttons(traits.buttons, buttons_.data(), traits_.button_count);
  // The rows are copied so that set_text_boxes gets storage belonging to this screen and not the
  // traits' table.
  std::copy_n(traits.boxes, traits_.box_count, box_rows_.begin());
  set_text_boxes(box_rows_.data(), boxes_.data(), traits_.box_count);
  for (TextBox& box : boxes_) {
    box.set_alternate_colors(kHubGreyBackground, kHubGreyText);
    box.set_fit_height(1);  // two-line tile names shrink to their box
  }
}

HealthCheckHubScreen::~HealthCheckHubScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void HealthCheckHubScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  if (data) {
    // Must follow show_with_params, which can reach open_editor and its "Health Check" title; the
    // hub's own title then replaces it.
    set_title(hub_title(*data));
    data->register_subscriber(this, window_id(), change_mask(), 0, 0, 0);
  }
  update(data, 1);
}

uint32_t HealthCheckHubScreen::change_mask() const { return kHubMask0; }

void HealthCheckHubScreen::update(GuiData data, int first) {
  if (!data) return;
  hub_refresh(*data);
  update_enter_label();
  // Only the closing call of show_screen passes 1 and repaints the whole area.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void HealthCheckHubScreen::show_due(std::initializer_list<int> boxes, bool available, uint32_t timestamp_s) {
  // The clock counts microseconds and the timestamp seconds, so the clock is divided first:
  // 5,000,000 becomes 5. One colour serves all boxes of the call.
  const RgbColor colour =
      health_check_label_colour(get_current_time_us() / kMicrosecondsPerSecond, static_cast<int64_t>(timestamp_s));
  for (int i : boxes) {
    TextBox& box = text_box(i);
    if (!available) {
      if (box.is_valid()) box.set_invalid();
      box.redraw(drawing_area());
      // An unavailable check skips set_colors, so its box gets no due colour.
      continue;
    }
    if (!box.is_valid()) box.set_valid();
    box.set_colors(kHubBlack, colour);
    box.redraw(drawing_area());
  }
}

void HealthCheckHubScreen::post_refusal(const char* message) {
  Popup popup;
  popup.set_text(TextArg(message));
  popup.post();
}

void HealthCheckHubScreen::draw(cairo_t* cr) {
  // The panel goes first because the frame, buttons and boxes are painted over it.
  draw_button(cr, kHubPanel, kHubPanelStyle, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void HealthCheckHubScreen::update_enter_label() {
  // Sets the default cells, so it has to come before the labels that replace the up and down
  // cells.
  update_nav_buttons();
  set_up_button(TextSpec{0, "Diag\nTab", nullptr}, kHubTextColour, 0);
  set_down_button(TextArg(), kHubTextColour, 0);
}

void HealthCheckHubScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
  // A return through the history selects the setting again; setting 0 is
  // what any visit without a param2 above 0 selects already.
  if (item != 0 && gui_data() && gui_data()->window() == window_id()) set_window_params(-1, item, -1);
  set_title(TextSpec{0, "Health Check", nullptr});
}

int HealthCheckHubScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index >= 0) open_health_check(button_index);
  // Returning the same item with an untouched result gives finish_edit neither a popup nor a new
  // selection.
  return item;
}

int HealthCheckHubScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void HealthCheckHubScreen::browse_enter() { show_window(traits_.level_two_window, -1, -1, 1, -1); }

void HealthCheckHubScreen::browse_up() { show_window(kDiagnosticsTabWindow, -1, -1, 1, -1); }

// 0 reports that nothing scrolled, as the hub has no scrolling content of its own.
int HealthCheckHubScreen::scroll(int, int) { return 0; }

}  // namespace Gui
