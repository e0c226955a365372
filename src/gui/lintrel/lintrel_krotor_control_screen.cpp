/*
 * Hosts the planter control sections and guards the ways out of the screen while the control plan
 * is unsaved. The constructor installs the section producer, on_show sets the title and button
 * labels from the configuration, and the button handlers open other windows. back and home first
 * ask about unsaved changes; on_popup_answer discards the plan after a Yes and repeats the chosen
 * exit.
 */
#include "gui/lintrel/lintrel_krotor_control_screen.h"

#include <memory>

#include "ClientFarmFieldConfig.pb.h"
#include "PlanterConfig.pb.h"
#include "config/two_tank_drive.h"
#include "config_manager/change_classes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/popups/popup_manager.h"
#include "gui/sections/lintrel_krotor_control_producer.h"
#include "gui/window/window_manager.h"
#include "options/options.h"

namespace Gui {

namespace {

constexpr ControlPanelMasks kControlChangeMasks{0x440402, 0, 0xE, 0};
// Used both as an outline and as the area redrawn after a refresh, so the two stay the same size.
// It fills the gap between the side boxes: x 171 to 370, with the right one starting at 371.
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

// The kPrism / wPrism test comes before the electric-drive test, so such a planter gets its hybrid
// title even if has_electric_drives also holds. A planter that matches neither gets the Lintrel
// title.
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
  // Without data this is false, so the caller goes on as if no such prescription were assigned.
  return data && data->cff_selection().field().prescription_name().starts_with("S/");
}

}  // namespace

LintrelKRotorControlScreen::LintrelKRotorControlScreen(int32_t window_id)
    : ControlPanelScreen(window_id, kControlChangeMasks) {
  auto producer = std::make_unique<LintrelKRotorControlSectionsProducer>();
  // The plain pointer is taken before the move empties the unique_ptr. It does not own the
  // producer and is used later to reach the control plan.
  producer_ = producer.get();
  add_producer(std::move(producer));
}

void LintrelKRotorControlScreen::on_show(GtkWidget*) {
  const GuiData data = gui_data();
  set_title_style(kControlTitleStyle);
  // Without data the title is worked out from the protobuf default configuration, so control_title
  // has a valid message to read.
  set_title(TextArg(control_title(data ? data->config().config.config()
                                       : veltrin::config::PlanterConfig::default_instance())));
  set_enter_button(kControlCellColour, 0, TextSpec{0, "Advanced\nSwath\nTools", nullptr});
  set_up_button(TextSpec{0, "Terravo\nExpress", nullptr}, kControlCellColour, 0);
  set_down_button(TextSpec{0, "Setup", nullptr}, kControlCellColour, 0);
}

void LintrelKRotorControlScreen::enter() { show_window(kAdvancedSwathWindow, 0, 0, 1, -1); }

// With the option at 0 the button does nothing, without a popup. An assigned prescription is
// explained in a popup and the window stays closed.
void LintrelKRotorControlScreen::up_release(GtkWidget*, GdkEventButton*) {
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

void LintrelKRotorControlScreen::down_release(GtkWidget*, GdkEventButton*) {
  show_window(kLintrelSetupWindow, 0, 0, 1, -1);
}

void LintrelKRotorControlScreen::back() {
  if (!ask_about_unsaved_plan(kUnsavedBackTag)) show_previous_window(1);
}

void LintrelKRotorControlScreen::home() {
  // The base class is named explicitly; a plain home() here would call this method again.
  if (!ask_about_unsaved_plan(kUnsavedHomeTag)) ControlPanelScreen::home();
}

// Returns true when a question was posted, and the caller must then stay on the screen. The tag
// records which exit was asked for, so that on_popup_answer can resume it.
bool LintrelKRotorControlScreen::ask_about_unsaved_plan(int tag) {
  if (!producer_->swath().control_plan_unsaved()) return false;
  Popup popup;
  popup.set_text(TextSpec{0, "The Control Plan changes have not been saved. Are you sure you wish to continue?", nullptr});
  popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
  popup.set_screen_callback(tag);
  popup.post();
  return true;
}

void LintrelKRotorControlScreen::on_popup_answer(int tag, int button) {
  // No, or a tag from another popup, leaves both the plan and the screen alone.
  if (button != kUnsavedYes || (tag != kUnsavedBackTag && tag != kUnsavedHomeTag)) return;
  // The plan must be discarded before back() or home() runs again, because both ask the question
  // anew while it still counts as unsaved.
  producer_->swath().discard_control_plan();
  if (tag == kUnsavedBackTag) {
    back();
  } else {
    home();
  }
}

void LintrelKRotorControlScreen::after_refresh() {
  // The map tile in the detail column draws anew at every refresh.
  queue_redraw(kDetailColumn);
}

void LintrelKRotorControlScreen::draw_over_sections(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1);
  for (const Rect& r : kControlOutlines) {
    // Cairo centres a stroke on its path, so the half-pixel shift puts a one-wide line on whole
    // pixels. The box at x 1 with width 170 runs from 1.5 to 170.5 and covers pixels 1 to 170,
    // inside its own rectangle.
    cairo_rectangle(cr, r.x + 0.5, r.y + 0.5, r.w - 1, r.h - 1);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace Gui
