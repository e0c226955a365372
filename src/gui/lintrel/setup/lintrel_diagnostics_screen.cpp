/*
 * Steers the module diagram through a small navigation state: selected module, row list and
 * offset, overlays, and the raw values page. Touches and the up and down keys change that state,
 * then normally finish in show_navigation, which hands it to the diagram and queues a redraw. Data
 * updates take a separate path: they feed the diagram, then compare a byte snapshot of its inputs
 * with the previous one to decide whether to redraw. Enter, back and home reset the navigation
 * before they open another window.
 */
#include "gui/lintrel/setup/lintrel_diagnostics_screen.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

// Every tick, configuration received, display units changed.
constexpr uint32_t kLintrelDiagnosticsMask = 0x2 | 0x400 | 0x1000;
constexpr int kDiagnosticsPanelStyle = 10;
constexpr int kDiagnosticsAreaStyle = 12;
constexpr int kDiagnosticsNavColour = 1;
constexpr Rect kDiagnosticsPanel{1, 51, 538, 428};
constexpr uint8_t kLintrelStateKnownBits = 0x03;

enum DiagnosticsArea : int { kStabilityArea = 1, kHighlightAArea = 2, kHighlightBArea = 3 };

SettingButtonDescriptor diagnostics_area(int index, Rect rect, const char* label) {
  const TextArg text = label != nullptr ? TextArg(TextSpec{0, label, nullptr}) : TextArg();
  return {index, kDiagnosticsAreaStyle, rect, text, TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
}

// The position in this table is the number apply_choice compares with button_index and uses to
// index overlays_. Moving an entry therefore means changing the area constants too.
const std::array<SettingButtonDescriptor, LintrelDiagnosticsScreen::kAreas> kDiagnosticsAreas = {{
    diagnostics_area(0, {8, 8, 156, 215}, nullptr),
    diagnostics_area(1, {307, 297, 222, 93}, nullptr),
    diagnostics_area(2, {173, 242, 126, 40}, nullptr),
    diagnostics_area(3, {173, 288, 126, 40}, nullptr),
    diagnostics_area(4, {307, 399, 222, 24}, "Tap Here for Legend"),
}};

// Copies the object's raw bytes, so a pointer is compared by address and not by what it points to.
template <class Record>
void append_shown_bytes(std::string& out, const Record& record) {
  out.append(reinterpret_cast<const char*>(&record), sizeof record);
}

}  // namespace

LintrelDiagnosticsScreen::LintrelDiagnosticsScreen(int32_t window_id) : ConfigScreen(window_id) {
  set_setting_buttons(kDiagnosticsAreas.data(), areas_.data(), kAreas);
}

LintrelDiagnosticsScreen::~LintrelDiagnosticsScreen() {
  // The subscription made in show_screen is tied to this object, so it has to end with it.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelDiagnosticsScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title(TextSpec{0, "Lintrel Diagnostics", nullptr});
  if (data) data->register_subscriber(this, window_id(), kLintrelDiagnosticsMask, 0, 0, 0);
  advanced_unlocked_ = false;
  // The empty snapshot differs from the one built next, so showing the screen queues a redraw even
  // if the data has not changed since last time.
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
  append_shown_bytes(inputs, live.drive_section_block);
  append_shown_bytes(inputs, data->display_config().display_units);
  const void* config = &data->config().config.config();
  // The pointer itself goes into the snapshot: a configuration object at another address counts as
  // a change, without its contents being compared.
  append_shown_bytes(inputs, config);
  return inputs;
}

void LintrelDiagnosticsScreen::update(GuiData data, int) {
  if (!data) return;
  // These reads come before the early return, so the diagram and the mode flags are refreshed even
  // when no redraw follows.
  diagram_.update(data);
  sidedress_mode_ = data->system_mode_is_2();
  // Either of the two low bits is enough. browse_up leaves the screen from its top view only when
  // this is set.
  lintrel_state_known_ = (data->live().system_info.lintrel_overrides & kLintrelStateKnownBits) != 0;
  std::string inputs = shown_inputs(data);
  if (inputs == last_inputs_) return;
  last_inputs_ = std::move(inputs);
  ++redraws_queued_;
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelDiagnosticsScreen::draw(cairo_t* cr) {
  draw_button(cr, kDiagnosticsPanel, kDiagnosticsPanelStyle, 0);
  draw_frame(cr);
  // The raw values page has no touch areas, and apply_choice ignores touches there as well.
  if (!advanced_view_) draw_setting_buttons(cr);
  // Created after the frame is drawn, so that only the diagram's texts are collected for
  // collect_shown_texts.
  const DrawnTextRecorder record(&diagram_texts_);
  diagram_.draw(cr);
}

void LintrelDiagnosticsScreen::collect_shown_texts(std::vector<std::string>* texts) {
  ConfigScreen::collect_shown_texts(texts);
  texts->insert(texts->end(), diagram_texts_.begin(), diagram_texts_.end());
}

void LintrelDiagnosticsScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(kDiagnosticsNavColour, 0, TextArg(TextSpec{0, "Health\nCheck", nullptr}));
}

void LintrelDiagnosticsScreen::show_navigation() {
  diagram_.set_timing_calibration_mode(list_view_);
  diagram_.set_timing_row_offset(list_offset_);
  diagram_.set_show_text_page(advanced_view_);
  diagram_.set_show_stability_help(overlays_[kStabilityArea]);
  diagram_.set_highlight_a(overlays_[kHighlightAArea]);
  diagram_.set_highlight_b(overlays_[kHighlightBArea]);
  diagram_.set_show_legend(overlays_[kLegendArea]);
  update_enter_label();
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelDiagnosticsScreen::set_overlay(int area, bool on) { overlays_[static_cast<std::size_t>(area)] = on; }

void LintrelDiagnosticsScreen::set_list_view(bool on) {
  list_view_ = on;
  // Opening the list starts at its first row. Closing keeps the offset, so clear_navigation resets
  // that itself.
  if (on) list_offset_ = 0;
  // The row list covers the legend's touch area.
  areas_[kLegendArea].set_style(drawing_area(), on ? kHiddenButtonStyle : kDiagnosticsAreaStyle, 0);
  areas_[kLegendArea].set_validity(!on);
}

void LintrelDiagnosticsScreen::clear_navigation() {
  list_offset_ = 0;
  overlays_ = {};
  set_list_view(false);
  diagram_.set_selected_module(0);
  advanced_view_ = false;
  advanced_unlocked_ = false;
  show_navigation();
}

// All overlays are cleared and the touched one is then set from the saved copy, so at most one is
// on. With area 2 on, touching 3 leaves only 3 on; touching 3 again sets it to the opposite of
// true, and none is left. A touch also closes an open row list, and touching area 0 then does no
// more than that.
int LintrelDiagnosticsScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                           EditResult*) {
  if (advanced_view_) return item;
  const std::array<bool, kAreas> before = overlays_;
  const bool list_before = list_view_;
  overlays_ = {};
  if (list_before) set_list_view(false);
  if (button_index == kListArea) {
    // The list opens only if it was closed before this touch and system mode 2 is not active.
    if (!list_before && !sidedress_mode_) set_list_view(true);
  } else if (button_index > kListArea && button_index < kAreas) {
    set_overlay(button_index, !before[static_cast<std::size_t>(button_index)]);
  }
  show_navigation();
  return item;
}

// Goes back one step, innermost view first: a page of the list, then the selected module, then the
// raw values page, and at last the previous window.
void LintrelDiagnosticsScreen::browse_up() {
  if (list_view_) {
    list_offset_ = std::max(list_offset_ - kRowsPerListPage, 0);
  } else if (page() > 0) {
    diagram_.set_selected_module(page() - 1);
  } else if (advanced_view_) {
    advanced_view_ = false;
    diagram_.set_selected_module(1);
  } else if (lintrel_state_known_) {
    show_previous_window(1);
    // The screen is being left, so the navigation is not handed to the diagram again.
    return;
  }
  show_navigation();
}

void LintrelDiagnosticsScreen::browse_down() {
  // Once set, the unlock lasts until the navigation is cleared or the screen is shown again, so
  // later presses need not repeat the run.
  if (down_release_count() >= kServiceChainDownReleases) advanced_unlocked_ = true;
  if (list_view_) {
    const int rows = static_cast<int>(diagram_.rows_of_module(page()).size());
    // Pages on only if a row exists beyond the current page. With 30 rows the offset goes 0, 12,
    // 24 and stops, as 36 is not below 30; with 24 rows it stops at 12.
    if (list_offset_ + kRowsPerListPage < rows) list_offset_ += kRowsPerListPage;
  } else if (page() <= 0) {
    diagram_.set_selected_module(page() + 1);
  } else if (advanced_unlocked_ && !advanced_view_) {
    // The raw values page follows the last module view and is reached with module 0 selected;
    // browse_up returns from it to module 1.
    advanced_view_ = true;
    diagram_.set_selected_module(0);
  }
  show_navigation();
}

void LintrelDiagnosticsScreen::browse_enter() {
  clear_navigation();
  show_window(kHealthCheckHub, -1, -1, 1, -1);
}

void LintrelDiagnosticsScreen::back() {
  clear_navigation();
  show_previous_window(1);
}

void LintrelDiagnosticsScreen::home() {
  clear_navigation();
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void LintrelDiagnosticsScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int LintrelDiagnosticsScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int LintrelDiagnosticsScreen::scroll(int, int) { return 0; }

}  // namespace Gui
