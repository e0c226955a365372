/*
 * Hosts the module diagram and limits repainting by comparing snapshots. show_screen subscribes to
 * data changes and forces a first comparison; update then refreshes the diagram, gathers the bytes
 * it depends on and queues a redraw when they differ from the last set.
 */
#include "gui/lintrel/lintrel_diagnostics_screen.h"

#include <gtk/gtk.h>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/screen_base/placeholder_screen.h"
#include "gui/window/screen_registry.h"

namespace Gui {

namespace {

// Every tick, configuration received, display units changed.
constexpr uint32_t kLintrelDiagnosticsMask = 0x2 | 0x400 | 0x1000;

// Compares raw memory, so it suits flat records; a pointer inside one would count by its address
// and not by what it points to.
template <class Record>
void append_shown_bytes(std::string& out, const Record& record) {
  out.append(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

LintrelDiagnosticsScreen::LintrelDiagnosticsScreen(int32_t window_id) : BaseScreen(window_id) {}

LintrelDiagnosticsScreen::~LintrelDiagnosticsScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelDiagnosticsScreen::show_screen(GuiData data, GtkWidget* widget) {
  attach(widget);
  set_title(TextArg(screen_title(window_id())));
  if (data) data->register_subscriber(this, window_id(), kLintrelDiagnosticsMask, 0, 0, 0);
  // An empty snapshot differs from one built with data, so showing the screen again queues a
  // redraw even if no value changed.
  last_inputs_.clear();
  update(data, 1);
}

std::string LintrelDiagnosticsScreen::shown_inputs(GuiData data) const {
  std::string inputs;
  if (!data) return inputs;
  const GuiDisplayData& live = data->live();
  append_shown_bytes(inputs, live.motion);
  append_shown_bytes(inputs, live.system_info.lnm);
  append_shown_bytes(inputs, live.drive_control_status);
  append_shown_bytes(inputs, live.manual_rate);
  append_shown_bytes(inputs, data->display_config().display_units);
  // The configuration enters as an address: a different configuration object counts as a change
  // without comparing its contents.
  const void* config = &data->config().config.config();
  append_shown_bytes(inputs, config);
  return inputs;
}

void LintrelDiagnosticsScreen::update(GuiData data, int) {
  // Runs before the early return, so the diagram is updated even when no redraw follows.
  diagram_.update(data);
  std::string inputs = shown_inputs(data);
  if (inputs == last_inputs_) return;
  last_inputs_ = std::move(inputs);
  ++redraws_queued_;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelDiagnosticsScreen::draw(cairo_t* cr) {
  paint_placeholder_background(cr);
  diagram_.draw(cr);
  draw_frame(cr);
}

void LintrelDiagnosticsScreen::press(GtkWidget*, GdkEventButton*) {}
void LintrelDiagnosticsScreen::release(GtkWidget*, GdkEventButton*) {}

}  // namespace Gui
