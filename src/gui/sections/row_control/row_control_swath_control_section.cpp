/*
 * Turns swath status and configuration into a mode button, a control plan summary and a manual
 * sections button, and turns presses into commands or explanatory popups. Each update caches the
 * conditions in members, and presses and draw act on that cached state, so they reflect the last
 * refresh. Whether the plan is being edited is owned by the producer; this panel copies the flag
 * in update and asks the producer to open or close the editor.
 */
#include "gui/sections/row_control/row_control_swath_control_section.h"

#include <gtk/gtk.h>

#include <array>

#include "ConnectCommands.pb.h"
#include "PlanterConfig.pb.h"
#include "config_manager/change_classes.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/kdose_section_support.h"
#include "gui/sections/core/message_popup.h"
#include "gui/sections/core/row_control_conditions.h"
#include "gui/sections/core/section_commands.h"
#include "gui/sections/row_control/row_control_swath_sections_producer.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"

namespace Gui {

namespace {

using SwathControl = veltrin::config::PlanterConfig_SwathControl;

constexpr int32_t kSwathControlWindow = 77;

// Rows 0 and 2 share one rectangle. That works because update gives a visible style to at most one
// of them at a time.
const std::array<SettingButtonDescriptor, 3> kSwathButtonRows = {{
    {0, 11, {27, 105, 111, 115}, TextArg(), TextArg(), 0, {}, -1, -1, -1, nullptr, 0},
    {1, 11, {27, 10, 111, 85}, TextSpec{0, "Swath\nControl", nullptr}, TextArg(), 1, {}, -1, -1, -1, nullptr, 0},
    {2, 11, {27, 105, 111, 115}, TextSpec{0, "Manual\nSection\nControl", nullptr}, TextArg(), 0, {}, -1, -1, -1,
     nullptr, 0},
}};

TextBoxDescriptor swath_plan_row(int32_t id, TextSpec text, Rect rect, int32_t font, int32_t min_font) {
  return {id, text, rect, kAlignCentre, font, min_font, 0, 0, kBoxGrey, kWhite, {}};
}

// These boxes lie on top of the control plan button, which spans y 105 to 220, so they have to be
// hidden together with it. Row 0 is the title; rows 1 to 4 are the plan features in the order
// update reads them.
const std::array<TextBoxDescriptor, 5> kSwathPlanRows = {{
    swath_plan_row(0, {0, "Control\nPlan", nullptr}, {31, 108, 103, 46}, 16, 14),
    swath_plan_row(1, {0, "Field Boundary", nullptr}, {31, 155, 103, 14}, 14, 12),
    swath_plan_row(2, {0, "Inner Boundary", nullptr}, {31, 170, 103, 14}, 14, 12),
    swath_plan_row(3, {0, "Map Coverage", nullptr}, {35, 185, 95, 14}, 14, 12),
    swath_plan_row(4, {0, "Sim. Headlands", nullptr}, {31, 200, 103, 14}, 14, 12),
}};

}  // namespace

RowControlSwathControlSection::RowControlSwathControlSection(RowControlSwathSectionsProducer& producer)
    : Section(kSideSectionWidth, kSideSectionHeight, kSwathPlanRows), producer_(producer) {
  // The producer passes itself in while it is still being constructed, so the constructor may
  // store the reference but must not call through it.
  set_setting_buttons(kSwathButtonRows);
  // Starts at 1 because the title gets its colours directly in update, while the feature rows
  // switch between valid and invalid.
  for (std::size_t i = 1; i < text_boxes().size(); ++i) text_boxes()[i].set_alternate_colors(kBoxGrey, kSectionGrey);
}

void RowControlSwathControlSection::update(GuiData gui) {
  // Without data the panel keeps its last state.
  if (!gui) return;
  const auto& config = gui->config().config.config();
  const SwathSectionStatus& swath = gui->live().drive_control_status;
  const bool sidedress = gui->system_mode_is_2();
  const bool style_on = config.swath_control().control_style() != SwathControl::CONTROL_DISABLED;
  row_control_present_ = row_control_present(*gui);
  electric_drives_ = ThreadComm::has_electric_drives(config);
  swath_mode_ = swath.swath_mode;
  sections_detected_ = !sidedress && swath_sections_detected(*gui);
  // Says that sections are set up, not that they were found. Together with sections_detected_ it
  // lets press_swath_mode tell an undetected system from an unconfigured one. Sidedress mode
  // clears both.
  swath_configured_ = row_control_present_ && !sidedress && style_on && swath.controller_section_count > 0;

  const bool editing = producer_.control_plan_shown();
  // The yellow outline is painted by draw and belongs to no button or text box, so a change of the
  // flag has to queue a redraw itself.
  if (editing != editing_ && parent() != nullptr) gtk_widget_queue_draw(parent());
  editing_ = editing;

  GtkWidget* widget = parent();
  TextBox& mode_box = buttons()[kSwathModeButton].value_box();
  TextSpec mode_text{0, "No LNM", nullptr};
  RgbColor bg = kSectionGrey;
  RgbColor fg = kBlack;
  // The tests run from the broadest cause to the narrowest: missing control, then missing
  // sections, then the mode. A mode value is therefore named only when sections are detected. The
  // grey No LNM text set above stays when nothing matches, and electric drives change it to No
  // kRotor.
  if (row_control_present_ && swath_mode_ != kControlModeNotPresent) {
    if (!sections_detected_) {
      mode_text = {0, "No Swath", nullptr};
    } else if (swath_mode_ == kControlModeSwitchedOff) {
      mode_text = {0, "Switch Off", nullptr};
      bg = {1, 0, 0};
      fg = kWhite;
    } else if (swath_mode_ == kControlModeAutomatic) {
      mode_text = {0, "Enabled", nullptr};
      bg = {0, 1, 0};
    } else if (swath_mode_ == kControlModeAutomaticHold) {
      mode_text = {0, "Auto Hold", nullptr};
      bg = {1, 1, 0};
    } else {
      mode_text = {0, "Manual", nullptr};
      bg = {1, 1, 0};
    }
  } else if (electric_drives_) {
    mode_text = {0, "No kRotor", nullptr};
  }
  mode_box.set_text(widget, TextArg(mode_text));
  mode_box.set_colors(bg, fg);

  // The order must match the feature rows: entry i colours text box i + 1, so inner boundary,
  // entry 1, goes to box 2.
  const std::array<bool, 4> plan = {
      config.swath_control().control_plan_field_boundary(), config.swath_control().control_plan_inner_boundary(),
      config.swath_control().control_plan_map_coverage(), config.swath_control().control_plan_sim_headlands()};
  for (std::size_t i = 0; i < plan.size(); ++i) {
    TextBox& item = text_boxes()[i + 1];
    if (plan[i]) {
      item.set_valid();
    } else {
      item.set_invalid();
    }
  }

  // With sections detected, manual mode shows the manual sections button and other modes show the
  // plan with its boxes. Without detected sections both are hidden.
  const bool manual = swath_mode_ == kControlModeManual;
  buttons()[kManualSectionsButton].set_style(widget, sections_detected_ && manual ? kDeepSectionButton : kHiddenButtonStyle, 0);
  const bool plan_shown = sections_detected_ && !manual;
  buttons()[kControlPlanButton].set_style(widget, plan_shown ? kDeepSectionButton : kHiddenButtonStyle, 0);
  for (TextBox& box : text_boxes()) box.set_hidden(!plan_shown);

  TextBox& title = text_boxes()[0];
  // While editing, the same button saves, so its title changes to say so and turns yellow.
  title.set_text(widget, editing_ ? TextArg(TextSpec{0, "Save Control\nPlan", nullptr})
                                  : TextArg(TextSpec{0, "Control\nPlan", nullptr}));
  title.set_colors(kBoxGrey, editing_ ? RgbColor{1, 1, 0} : kWhite);
}

void RowControlSwathControlSection::button_pressed(int32_t index) {
  switch (index) {
    case kManualSectionsButton:
      show_window(kSwathControlWindow, -1, 1, 1, -1);
      return;
    case kControlPlanButton:
      // The press toggles the editor. editing_ is not changed here; it follows the producer at the
      // next update, and stays set if the plan was refused.
      if (editing_) {
        producer_.close_control_plan();
      } else {
        producer_.show_control_plan();
      }
      return;
    case kSwathModeButton:
      // An open plan is applied before the mode changes. If it is refused the editor stays open
      // and the mode press still goes ahead.
      if (editing_) producer_.close_control_plan();
      press_swath_mode();
      return;
    default:
      return;
  }
}

void RowControlSwathControlSection::press_swath_mode() {
  if (!row_control_present_) {
    post_message_popup(TextSpec{0, "No drive system is detected.", nullptr});
    return;
  }
  if (sections_detected_) {
    // The two automatic modes go to manual with all sections on, and a manual mode goes to
    // automatic. A missing controller or a switch that is down can't be changed from the screen,
    // so those explain themselves in a popup.
    switch (swath_mode_) {
      case kControlModeNotPresent:
        post_message_popup(electric_drives_ ? TextSpec{0, "kRotor is not present", nullptr}
                               : TextSpec{0, "Lintrel is not present", nullptr});
        return;
      case kControlModeSwitchedOff:
        post_message_popup(TextSpec{0,
                       "The switch on your switchbox is down. To enable swath control, toggle the Swath Control "
                       "switch UP.",
                       nullptr});
        return;
      case kControlModeAutomatic:
      case kControlModeAutomaticHold:
        post_manual_swath_all_on();
        return;
      default:
        post_swath_mode(kControlModeAutomatic);
        return;
    }
  }
  // Reached only when no sections are detected. Configured sections send the operator to
  // diagnostics, otherwise to setup.
  if (swath_configured_) {
    post_message_popup(electric_drives_ ? TextSpec{0,
                                      "None of the configured swath sections were detected.  Please refer to Setup / "
                                      "Diagnose / kRotor for more details.",
                                      nullptr}
                           : TextSpec{0,
                                      "None of the configured swath sections were detected.  Please refer to Setup / "
                                      "Diagnose / Lintrel for more details.",
                                      nullptr});
    return;
  }
  post_message_popup(electric_drives_
            ? TextSpec{0, "To enable Swath Control, it must first be configured in Setup / Systems / kRotor Setup.",
                       nullptr}
            : TextSpec{0, "To enable Swath Control, it must first be configured in Setup / Systems / Lintrel Setup.",
                       nullptr});
}

void RowControlSwathControlSection::draw(cairo_t* cr) {
  // The base draw runs first so that the outline is not painted over.
  Section::draw(cr);
  if (!editing_) return;
  const Rect& r = buttons()[kControlPlanButton].rect();
  cairo_save(cr);
  cairo_set_source_rgb(cr, 1, 1, 0);
  cairo_set_line_width(cr, 2);
  // The path lies 2 outside the button and the line is 2 wide, so the stroke covers the band from
  // 1 to 3 outside the edge. Save and restore keep the colour and width from leaking into later
  // drawing.
  cairo_rectangle(cr, r.x - 2, r.y - 2, r.w + 4, r.h + 4);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace Gui
