/*
 * Shows the row control sections with a population chart tile and passes input on to them. The
 * sections come from a producer owned by the section list, while the screen keeps a plain pointer
 * to it for questions about the control plan. Each update refreshes the sections, the chart and
 * the conditions for the clutch list; drawing then shows either the sections or the open selection
 * window. Touches go to the sections, except in the clutch list, where they post a plan. Back and
 * home first ask the operator if the control plan has unsaved changes.
 */
#include "gui/lintrel/setup/lintrel_krotor_control_screen.h"

#include <gtk/gtk.h>

#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/drives/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/dashboard_base/tiles/dashboard_button.h"
#include "gui/dashboard_base/tiles/dashboard_button_collection.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/core/control_panel_screen.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/row_control/clutch_sections_list.h"
#include "gui/sections/row_control/lintrel_krotor_control_sections_producer.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/diagnostic_state/status_source_color.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr uint32_t kControlChangeMask0 = 0x440402;
constexpr uint32_t kControlChangeMask1 = 0xE;
constexpr Rect kControlBackground{1, 51, 538, 428};
constexpr int kControlBackgroundStyle = 9;
constexpr RgbColor kControlEditorBackground{0.4, 0.106, 0.094};
constexpr int32_t kControlPopulationChartTile = kPopulationChartTileId;
constexpr int kControlChartSizeClass = 11;
constexpr int kControlChartFrameWidth = 10;
constexpr int kControlChartFrameMargin = 5;
constexpr Rect kDetailColumn{171, 51, 200, 329};
constexpr Rect kControlOutlines[] = {{1, 281, 170, 99}, {371, 281, 170, 99}, kDetailColumn};
constexpr int kControlTitleStyle = 10;
constexpr int kControlCellColour = 1;
constexpr int kAdvancedSwathWindow = 78;
constexpr int kTerravoWindow = 83;
constexpr int kLintrelSetupWindow = 26;
constexpr int kUnsavedHomeTag = 1;
constexpr int kUnsavedBackTag = 2;
constexpr int kUnsavedYes = 1;
using ControlPlanter = veltrin::config::PlanterConfig_Planter;

// The kPrism and wPrism drives are tested before electric drives in general, so a planter that
// meets both tests gets a hybrid title. Within that branch, anything other than single hybrid mode
// is titled as multi-hybrid.
TextSpec control_title(const veltrin::config::PlanterConfig& config) {
  const bool wprism = config.planter().drive_system() == ControlPlanter::DRIVE_SYSTEM_WPRISM;
  if (veltrin::config::is_kprism_or_wprism_drive(config)) {
    const bool single = config.variable_rate().ksort_hybrid_mode() ==
                        veltrin::config::PlanterConfig_VariableRate::VR_KSORT_HYBRID_MODE_SINGLE;
    if (single) {
      return wprism ? TextSpec{0, "wPrism Single Hybrid Control", nullptr}
                    : TextSpec{0, "kPrism Select Single Hybrid Control", nullptr};
    }
    return wprism ? TextSpec{0, "wPrism Multi-Hybrid Control", nullptr}
                  : TextSpec{0, "kPrism Select Multi Hybrid Control", nullptr};
  }
  if (ThreadComm::has_electric_drives(config)) return {0, "kRotor Control", nullptr};
  return {0, "Lintrel Control", nullptr};
}

// A Fendrix prescription: the field's prescription reference begins "S/".
bool fendrix_assigned(GuiData data) {
  // Without GUI data the answer is false, so browse_up does not show its popup.
  return data && data->cff_selection().field().prescription_name().starts_with("S/");
}

}  // namespace

LintrelKRotorControlScreen::LintrelKRotorControlScreen(int32_t window_id) : ConfigScreen(window_id) {
  auto producer = std::make_unique<LintrelKRotorControlSectionsProducer>();
  // The pointer has to be taken before the move, which leaves the unique_ptr empty. It is valid
  // only as long as sections_ keeps the producer.
  producer_ = producer.get();
  sections_.add_producer(std::move(producer));
}

LintrelKRotorControlScreen::~LintrelKRotorControlScreen() {
  // Ends the subscription made in show_screen, so that no update is sent to a destroyed screen.
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelKRotorControlScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  set_title_style(kControlTitleStyle);
  // Without GUI data the default configuration stands in, so control_title needs no null case.
  // update and open_editor do the same.
  set_title(TextArg(
      control_title(data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance())));
  sections_.set_area(drawing_area(), kControlPanelArea);
  selection_window().set_background_colour(kControlEditorBackground);
  if (data) data->register_subscriber(this, window_id(), kControlChangeMask0, 0, kControlChangeMask1, 0);
  // The lookup can return null, so the tile is fetched and tested at each use instead of being
  // kept in a member.
  if (DashboardButton* chart = DashboardButtonCollection::button(kControlPopulationChartTile)) {
    chart->place(window_id(), drawing_area(), data, kControlChartSizeClass, kChartTileRect);
  }
  // Passing 1 makes this first update queue the whole drawing area.
  update(data, 1);
  update_enter_label();
}

void LintrelKRotorControlScreen::update(GuiData data, int first) {
  const veltrin::config::PlanterConfig& config =
      data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance();
  // The clutch list is offered only when every condition holds: row control is present, system
  // mode 2 is off, swath control is not disabled and swath sections were detected. The test of
  // data comes first because the later ones dereference it.
  clutch_sections_available_ =
      data && row_control_present(*data) && !data->system_mode_is_2() &&
      config.swath_control().control_style() != veltrin::config::PlanterConfig_SwathControl::CONTROL_DISABLED &&
      swath_sections_detected(*data);
  sections_.update(data);
  // The map tile in the detail column draws anew at every refresh.
  queue_redraw(kDetailColumn);
  if (DashboardButton* chart = DashboardButtonCollection::button(kControlPopulationChartTile))
    chart->update(data, false);
  // Later updates skip this full redraw; of its own areas the screen then queues only the detail
  // column above.
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

void LintrelKRotorControlScreen::draw(cairo_t* cr) {
  draw_button(cr, kControlBackground, kControlBackgroundStyle, 0);
  // Read once, so the sections and their outlines appear or disappear together. The chart and its
  // status border are drawn in both cases.
  const bool control_view = !selection_window().is_open();
  if (control_view) {
    sections_.draw(cr);  // the map section draws the field map tile
  } else if (selection_window().draw(cr)) {
    update_enter_label();
  }
  if (DashboardButton* chart = DashboardButtonCollection::button(kControlPopulationChartTile)) {
    const int status = chart->draw(window_id(), kControlChartSizeClass, kChartTileRect, cr);
    cairo_save(cr);
    set_status_source_color(cr, status);
    cairo_set_line_width(cr, kControlChartFrameWidth);
    // Cairo centres a stroke on its path. With a width of 10 and the path 5 outside the tile, the
    // border covers 0 to 10 pixels beyond the edge and leaves the chart itself uncovered. The two
    // constants must change together.
    cairo_rectangle(cr, kChartTileRect.x - kControlChartFrameMargin, kChartTileRect.y - kControlChartFrameMargin,
                    kChartTileRect.w + 2 * kControlChartFrameMargin, kChartTileRect.h + 2 * kControlChartFrameMargin);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  if (control_view) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 1);
    // The half pixel offset puts each one pixel line on whole pixels instead of blurring it over
    // two. The first outline, x 1 and width 170, runs from 1.5 to 170.5 and so fills pixel columns
    // 1 to 170.
    for (const Rect& r : kControlOutlines) cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
    cairo_stroke(cr);
    cairo_restore(cr);
  }
  // The frame comes last so that it lies over whatever the sections and the chart have painted.
  draw_frame(cr);
}

void LintrelKRotorControlScreen::update_enter_label() {
  update_nav_buttons();
  // While the selection window is open, the labels and key routing below are left alone; they are
  // set again once it has closed and this runs.
  if (selection_window().is_open()) return;
  set_enter_button(kControlCellColour, 0, TextSpec{0, "Advanced\nSwath\nTools", nullptr});
  set_up_button(TextSpec{0, "Terravo\nExpress", nullptr}, kControlCellColour, 0);
  set_down_button(TextSpec{0, "Setup", nullptr}, kControlCellColour, 0);
  selection_window().set_enter_to_screen(1);
  selection_window().set_up_to_screen(1);
  selection_window().set_down_to_screen(1);
}

void LintrelKRotorControlScreen::open_editor(int item, int) {
  // Gives the list a section status to read when there is no GUI data.
  static const SwathSectionStatus kNoSwath{};
  if (item == kClutchSectionsList) {
    const GuiData data = gui_data();
    open_clutch_sections_list(
        selection_window(), kClutchSectionsList, clutch_sections_available_,
        data ? data->config().config.config() : veltrin::config::PlanterConfig::default_instance(),
        data ? data->live().drive_control_status : kNoSwath);
  } else {
    // Any item other than the clutch list puts the selection window in closed mode, which brings
    // back the control view.
    selection_window().open(kControlView, selection_mode::kClosed, nullptr, -1, -1);
  }
  update_enter_label();
}

int LintrelKRotorControlScreen::apply_choice(GdkEventButton* event, int item, int row, const char*, int, EditResult*) {
  if (item == kClutchSectionsList) {
    // A touch toggles the check list's row itself, which then reports no row.
    SelectionWindow& list = selection_window();
    // A touch inside the list posts the plan even with a row of -1, while a touch outside it posts
    // nothing unless a row was reported.
    if (row >= 0 || (event != nullptr && list.contains(event))) post_clutch_sections_plan(list);
    return item;
  }
  // Outside the clutch list a touch is passed on at whole pixel coordinates, the fractions being
  // cut off. A choice without an event presses nothing.
  if (event != nullptr) sections_.press(static_cast<int32_t>(event->x), static_cast<int32_t>(event->y));
  return item;
}

int LintrelKRotorControlScreen::apply_value(int, const char*, int, double, EditResult*) { return kControlView; }

int LintrelKRotorControlScreen::scroll(int, int) { return 0; }

void LintrelKRotorControlScreen::browse_enter() { show_window(kAdvancedSwathWindow, 0, 0, 1, -1); }

void LintrelKRotorControlScreen::browse_up() {
  // With the option at 0 the key does nothing, not even show the popup.
  if (opt::enable_terravo_express == 0) return;
  if (fendrix_assigned(gui_data())) {
    Popup popup;
    popup.set_text(TextSpec{0,
                            "Terravo Express is not available when a Fendrix is assigned. To use Terravo Express, "
                            "please unassign the Fendrix from the Field Setup screen.",
                            nullptr});
    popup.post();
    return;
  }
  show_window(kTerravoWindow, 0, 0, 1, -1);
}

void LintrelKRotorControlScreen::browse_down() { show_window(kLintrelSetupWindow, 0, 0, 1, -1); }

void LintrelKRotorControlScreen::back() {
  if (!ask_about_unsaved_plan(kUnsavedBackTag)) show_previous_window(1);
}

void LintrelKRotorControlScreen::home() {
  if (!ask_about_unsaved_plan(kUnsavedHomeTag)) ConfigScreen::home();
}

// Returns true when the question has been posted, and the caller must then stay on the screen. The
// tag records which way the operator was leaving, so that on_popup_answer can resume it.
bool LintrelKRotorControlScreen::ask_about_unsaved_plan(int tag) {
  if (!producer_->swath().control_plan_unsaved()) return false;
  Popup popup;
  popup.set_text(
      TextSpec{0, "The Control Plan changes have not been saved. Are you sure you wish to continue?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
  return true;
}

void LintrelKRotorControlScreen::on_popup_answer(int tag, int button) {
  // Any answer but Yes, or a tag from another popup, leaves both the screen and the plan as they
  // are.
  if (button != kUnsavedYes || (tag != kUnsavedBackTag && tag != kUnsavedHomeTag)) return;
  // The plan must be discarded before back() or home() runs again, because both ask the question
  // anew for as long as the plan counts as unsaved.
  producer_->swath().discard_control_plan();
  if (tag == kUnsavedBackTag) {
    back();
  } else {
    home();
  }
}

}  // namespace Gui
