/*
 * Draws a diagnostic page from members that update() fills beforehand: the connector drawer, the
 * notes text, the operating mode and the button captions. show_screen() comes first, because it
 * hands the buttons their drawing area, subscribes the screen to data changes and runs the first
 * update; the destructor ends the subscription. A tap arrives in apply_choice(), which either
 * flips the legend and updates again, or acts on the snapshot button according to the mode the
 * last update stored. Resetting modules takes two steps: browse_enter() asks the question and
 * on_popup_answer() acts on the reply.
 */
#include "gui/diagnostics/row_module_pages/config_diagnostic_level_two_tessik_connector_screen.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "PlanterConfig.pb.h"
#include "config/cff/store/client_farm_field_store.h"
#include "config_manager/config_distribution.h"
#include "dataproc/system_info/system_info_data.h"
#include "gui/diagnostics/diag_tab/config_diagnostic_screen.h"
#include "gui/diagnostics/diag_tab/diagnostic_notes.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/module_reset_confirmation.h"
#include "gui/widgets/text_drawing.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "i18n/text_arg.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "packets/data_proc_packets.h"

namespace Gui {

namespace {

constexpr uint32_t kTkPageTickMask = 0x10;
constexpr uint32_t kTkPageSnapshotMask = 0x8000000;
constexpr int kTkPageReplayWindow = 6;
constexpr int kTkPageSeedDataWindow = 8;
constexpr int kTkPageDeviceStatusSection = 1;
constexpr int kTkPageReplayMode = 1;
constexpr int kTkPageReplayLikeMode = 2;
constexpr int32_t kTkCycleControlRunning = 2;
constexpr uint8_t kTkCycleRowGood = 1;
constexpr int kTkPageNotesWidth = 425;
// In page coordinates, painted before draw() moves the origin; the Display box, notes, panels and
// legend below are relative to kDiagTabOrigin instead. It reaches from y 51 to 431 and so lies
// under the button row at 380 to 430.
constexpr Rect kTkPageBackground{1, 51, 538, 380};
constexpr Rect kTkPageDisplayBox{1, 135, 96, 50};
// Fits the gap between the two panels: the first ends at y 150 and the second starts at 170,
// leaving these 20 pixels. The width repeats kTkPageNotesWidth, which the notes text is built for,
// so change both together.
constexpr Rect kTkPageNotes{102, 150, 425, 20};
constexpr Rect kTkPageConnectors[] = {{24, 0, 504, 150}, {24, 170, 504, 150}};
// Starts at y 186, just below the Display box (135 + 50 = 185), and ends at 320 with the second
// panel, so an open legend hides most of that panel but never the box.
constexpr Rect kTkPageLegend{0, 186, 528, 134};
constexpr int kTkPageDisplayFont = 24;
constexpr int kTkPageNotesFont = 17;
constexpr int kTkPageLegendFont = 13;
constexpr int kTkPageLegendMinFont = 12;
constexpr RgbColor kTkPageGreen{0, 1, 0};
constexpr RgbColor kTkPageBlack{0, 0, 0};
constexpr RgbColor kTkPageWhite{1, 1, 1};
constexpr RgbColor kTkPageYellow{1, 1, 0};
constexpr RgbColor kTkPageRed{1, 0, 0};
constexpr RgbColor kTkPageDarkGreen{0.035, 0.392, 0.129};
constexpr RgbColor kTkPageButtonGrey{0.878, 0.878, 0.878};

// Fills in what the page's buttons share. A window of -1 names no window to open, as for the
// snapshot button, whose press apply_choice() handles itself.
SettingButtonDescriptor tk_page_button(int32_t index, Rect rect, const char* label, int32_t window, int32_t item,
                                       int32_t param) {
  return {index, 10,      rect, TextSpec{0, label, nullptr}, TextArg(), kLabelOnlyLayout, {}, window, item,
          param, nullptr, 0};
}

// The blank fourth row keeps index 0, so it is not installed.
const std::array<SettingButtonDescriptor, ConfigDiagnosticLevelTwoTkScreen::kButtons> kTkPageButtons = {{
    tk_page_button(0, {0, 380, 179, 50}, "Snapshot", -1, -1, 0),
    tk_page_button(1, {179, 380, 180, 50}, "System Log", 157, 0, 0),
    tk_page_button(2, {359, 380, 179, 50}, "Advanced Logs", 58, -1, -1),
    tk_page_button(0, {0, 0, 0, 0}, "", -1, -1, 0),
}};

// One coloured square of the legend: its fill, the colour of the mark and the mark printed in it.
struct TkLegendSample {
  RgbColor fill;
  RgbColor text;
  const char* mark;
};
// The first line explains letters and has no square; line i, from 1 on, goes with
// kTkLegendSamples[i - 1]. A new line therefore needs an entry in the samples and in
// kTkLegendLineY too.
const char* const kTkLegendLines[] = {
    "F=Flow  G=Gyro  L=Lift  P=Pin  R=liquid  V=Vacuum/Pressure",
    "Green:  Device working Correctly, communications are good.",
    "Yellow:  Device or a sub-component is not 100% functional.",
    "Red:  Device has failed, or is expected but not detected.",
    "White:  Unexpected.  Device is detected, but is not expected.",
    "Black:  Disabled.  Row has been disabled in planter config.",
};
const TkLegendSample kTkLegendSamples[] = {
    {kTkPageGreen, kTkPageBlack, "1"}, {kTkPageYellow, kTkPageBlack, "2"}, {kTkPageRed, kTkPageWhite, "3"},
    {kTkPageWhite, kTkPageBlack, "!"}, {kTkPageBlack, kTkPageWhite, "5"},
};
constexpr int kTkLegendLineY[] = {3, 25, 47, 69, 91, 113};

void tk_fill(cairo_t* cr, const Rect& r, const RgbColor& c) {
  cairo_set_source_rgb(cr, c.red, c.green, c.blue);
  cairo_rectangle(cr, r.x, r.y, r.w, r.h);
  cairo_fill(cr);
}

void tk_text(cairo_t* cr, const Rect& r, const char* text, int font, int min_font, const RgbColor& bg,
             const RgbColor& fg) {
  const TextArg arg(text);
  draw_label_plain(cr, &r, 1, &arg, font, min_font, bg, fg);
}

// The connector cycle test's moment: the control module running and every
// configured, active planter row (at least one) reported good.
bool tk_cycle_rows_good(const veltrin::config::PlanterConfig& config, const system_info_data& status) {
  // Any other control state fails the test at once, whatever the rows report.
  if (status.system_status != kTkCycleControlRunning) return false;
  const auto& planter = config.planter();
  // The clamp is done on the unsigned count before the cast, so a huge num_rows can neither turn
  // negative nor index past status.rows.
  const int rows = static_cast<int>(std::min<uint32_t>(planter.num_rows(), kSystemInfoRows));
  int good = 0;
  for (int r = 0; r < rows; ++r) {
    // A row beyond the end of the row_active list counts as inactive. With num_rows 4 and
    // row_active {1, 1, 0}, rows 0 and 1 are checked, row 2 is off and row 3 has no entry, so two
    // good rows are enough.
    if (r >= planter.row_active_size() || !planter.row_active(r)) continue;
    if (status.rows[static_cast<std::size_t>(r)].row_presence != kTkCycleRowGood) return false;
    ++good;
  }
  // Without this count a planter with no active row would pass, because the loop would have found
  // nothing bad.
  return good > 0;
}

}  // namespace

ConfigDiagnosticLevelTwoTkScreen::ConfigDiagnosticLevelTwoTkScreen(int32_t window_id) : ConfigScreen(window_id) {
  // The descriptors sit in a file-scope array, so they outlive the screen whether or not the
  // buttons keep pointing to them.
  set_setting_buttons(kTkPageButtons.data(), buttons_.data(), kButtons);
}

ConfigDiagnosticLevelTwoTkScreen::~ConfigDiagnosticLevelTwoTkScreen() {
  // The subscription was made with this pointer, so it must end before the object does. Having no
  // GuiData at this point is accepted.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void ConfigDiagnosticLevelTwoTkScreen::show_screen(GuiData data, GtkWidget* widget) {
  // Goes first, because the lines below use drawing_area() and the base screen's state.
  show_with_params(data, widget);
  for (SettingButton& b : buttons_) b.set_widget(drawing_area());
  set_title(TextSpec{0, "Setup & Configuration", nullptr});
  // Cleared before update(), which passes the flag on to the notes text; each visit thus opens
  // with the legend closed and notes to match.
  legend_shown_ = false;
  if (data) data->register_subscriber(this, window_id(), kTkPageTickMask, 0, kTkPageSnapshotMask, 0);
  // Fills the page at once instead of leaving it empty until the first notification.
  update(data, 1);
}

void ConfigDiagnosticLevelTwoTkScreen::update(GuiData data, int) {
  drawer_.update(data);
  info_.update_diagnostic_info(data);
  // Stays null until system info has been received, so the notes and the cycle test can tell
  // "nothing yet" from a record that merely holds its initial values.
  const system_info_data* status = data && data->system_info_received() != 0 ? &data->live().system_info : nullptr;
  const bool blink = data ? data->blink_phase() != 0 : true;
  // Built after info_ has been refreshed, since the text draws on it, and kept in a member so that
  // drawing needs no GuiData.
  notes_ = diagnostic_notes_text(status, info_, kTkPageNotesWidth, legend_shown_, blink);
  if (data) {
    // Remembered for apply_choice(), so that a press acts on the same mode the button's caption
    // was made from.
    operating_mode_ = data->live().system_info.system_mode;
    const GuiSnapshotStatusRecord& snapshots = data->live().snapshot_status;
    const std::string label = diag_tab_snapshot_label(operating_mode_, snapshots.active, snapshots.percent);
    buttons_[kSnapshotButton].label_box().set_text(drawing_area(), TextArg(label.c_str()));
    // The second colour turns yellow while the system log holds entries and is white when it is
    // empty.
    buttons_[kSystemLogButton].label_box().set_colors(kTkPageButtonGrey,
                                                      data->syslog_count() != 0 ? kTkPageYellow : kTkPageWhite);
    // The checks run from cheap to costly, and the status test must precede the last one, which
    // dereferences it. This is evaluated on each update, not once per visit.
    if (opt::tk_cycle_test != 0 && status != nullptr && tk_cycle_rows_good(data->config().config.config(), *status))
      FieldConfig::push_field_configuration_locked(true);
  }
  queue_page_redraw();
}

void ConfigDiagnosticLevelTwoTkScreen::queue_page_redraw() {
  // There is no drawing area before the screen has been shown, so a redraw request is then
  // dropped.
  if (drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void ConfigDiagnosticLevelTwoTkScreen::draw(cairo_t* cr) {
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // The background goes down first because the frame, the buttons and the content are all painted
  // over it.
  tk_fill(cr, kTkPageBackground, kTkPageDarkGreen);
  draw_frame(cr);
  draw_setting_buttons(cr);
  cairo_save(cr);
  // Everything in draw_content() counts from the tab origin; the save and restore around it keep
  // the shift from leaking into later drawing on the same context.
  cairo_translate(cr, kDiagTabOrigin.x, kDiagTabOrigin.y);
  draw_content(cr);
  cairo_restore(cr);
}

void ConfigDiagnosticLevelTwoTkScreen::draw_content(cairo_t* cr) const {
  // The panels first: the Display box and its line lie over their edges.
  for (int c = 0; c < kTessikConnectors; ++c) drawer_.draw(cr, c, kTkPageConnectors[c]);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 3);
  // Runs down the middle of the Display box (1 + 96 / 2 gives 49) from y 110 to 210. The box drawn
  // next covers 135 to 185, so only a stub of 25 pixels shows above and below it.
  cairo_move_to(cr, 49, 110);
  cairo_line_to(cr, 49, 210);
  cairo_stroke(cr);
  const Rect& d = kTkPageDisplayBox;
  tk_fill(cr, d, kTkPageGreen);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 2);
  cairo_rectangle(cr, d.x, d.y, d.w, d.h);
  cairo_stroke(cr);
  tk_text(cr, d, translate("Display"), kTkPageDisplayFont, kTkPageDisplayFont, kTkPageGreen, kTkPageBlack);
  tk_fill(cr, kTkPageNotes, kTkPageDarkGreen);
  tk_text(cr, kTkPageNotes, notes_.c_str(), kTkPageNotesFont, kTkPageNotesFont, kTkPageDarkGreen, kTkPageWhite);
  // Comes last because its background has to cover the lower panel and the lower stub of the line.
  if (legend_shown_) draw_legend(cr);
}

void ConfigDiagnosticLevelTwoTkScreen::draw_legend(cairo_t* cr) const {
  const Rect& g = kTkPageLegend;
  tk_fill(cr, g, kTkPageDarkGreen);
  for (int i = 0; i < static_cast<int>(std::size(kTkLegendLines)); ++i) {
    const int y = g.y + kTkLegendLineY[i];
    tk_text(cr, {g.x + 34, y, 494, 20}, translate(kTkLegendLines[i]), kTkPageLegendFont, kTkPageLegendMinFont,
            kTkPageDarkGreen, kTkPageWhite);
    // The letter key has no colour square; skipping it also keeps the i - 1 index below from
    // reaching -1.
    if (i == 0) continue;
    const TkLegendSample& s = kTkLegendSamples[i - 1];
    const Rect box{g.x + 5, y, 23, 22};
    tk_fill(cr, box, s.fill);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    // With a line one pixel wide, the half-pixel inset puts the stroke exactly on the pixels of
    // the box's edge, where whole coordinates would blur it over two.
    cairo_rectangle(cr, box.x + 0.5, box.y + 0.5, box.w - 1, box.h - 1);
    cairo_stroke(cr);
    tk_text(cr, box, s.mark, kTkPageLegendFont, kTkPageLegendMinFont, s.fill, s.text);
  }
}

// Labels the three keys and routes them to this screen, where browse_enter(), browse_up() and
// browse_down() answer them. The labels follow update_nav_buttons() so that they replace whatever
// it puts there.
void ConfigDiagnosticLevelTwoTkScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(1, 0, TextSpec{0, "Reset\nModules", nullptr});
  set_up_button(TextSpec{0, "Seed\nData", nullptr}, 1, 0);
  set_down_button(TextSpec{0, "Device\nStatus", nullptr}, 1, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

// Nothing on this page is edited in a list, so the selection window is opened in its closed mode
// with no text.
void ConfigDiagnosticLevelTwoTkScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int ConfigDiagnosticLevelTwoTkScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                                   EditResult*) {
  // A tap that hit no button, or the blank fourth one, toggles the legend. The update is needed
  // because the notes text depends on the flag, and it queues the redraw as well.
  if (button_index == -1 || button_index == kBlankButton) {
    legend_shown_ = !legend_shown_;
    update(data(), 0);
    return item;
  }
  // The two log buttons carry their target windows, 157 and 58, in their descriptors, so nothing
  // is left to do for them here.
  if (button_index != kSnapshotButton) return item;
  // In either replay mode the button leads to the replay window; in other modes it asks data
  // processing for a snapshot. The command is only posted, and progress shows up later through the
  // caption set in update().
  if (operating_mode_ == kTkPageReplayMode || operating_mode_ == kTkPageReplayLikeMode) {
    show_window(kTkPageReplayWindow, 0, 0, 1, -1);
  } else {
    ThreadComm::post_data_proc_command(PROC_CMD_TAKE_SNAPSHOT);
  }
  return item;
}

// The page has no typed values, so the item is handed back unchanged.
int ConfigDiagnosticLevelTwoTkScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

void ConfigDiagnosticLevelTwoTkScreen::browse_enter() { confirm_reset_modules(); }

void ConfigDiagnosticLevelTwoTkScreen::browse_up() { show_window(kTkPageSeedDataWindow, 0, 0, 1, -1); }

void ConfigDiagnosticLevelTwoTkScreen::browse_down() {
  show_window(kDeviceStatusWindow, -1, kTkPageDeviceStatusSection, 1, -1);
}

int ConfigDiagnosticLevelTwoTkScreen::scroll(int, int) { return 0; }

void ConfigDiagnosticLevelTwoTkScreen::on_popup_answer(int tag, int button) {
  // Answers to other questions, and any button but 1 on this one, leave the modules alone.
  if (tag != kResetModulesPopupTag || button != 1) return;
  // Looked up again now, since the data may have changed while the question was open; null means
  // no system info has been received.
  const system_info_data* status =
      data() && data()->system_info_received() != 0 ? &data()->live().system_info : nullptr;
  reset_diagnostic_modules(status);
}

}  // namespace Gui
