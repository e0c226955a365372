/*
 * Edits the four switches of the swath control plan on a working copy. begin_edit loads the copy
 * from the configuration, presses change only the copy, and apply writes it back. configured_
 * holds the values last read, and is what apply compares with to decide whether the mapping side
 * must be told.
 */
#include "gui/sections/row_control/row_control_control_plan_section.h"

#include <array>

#include "PlanterConfig.pb.h"
#include "config/change_set/change_set.h"
#include "config/edits/swath/swath_control_edits.h"
#include "gui/config_screen/setup_value_entry.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/sections/core/message_popup.h"
#include "gui/widgets/palette.h"
#include "packets/mapping_control_packets.h"

namespace Gui {

namespace {

constexpr RgbColor kPlanOffText{0.5, 0.5, 0.5};

SettingButtonDescriptor plan_toggle_row(int32_t index, int32_t y, TextSpec label) {
  return {index, 11, {4, y, 192, 50}, label, TextArg(), 0, {}, -1, -1, -1, nullptr, 0};
}

const std::array<SettingButtonDescriptor, 4> kControlPlanToggleRows = {{
    plan_toggle_row(0, 71, {0, "Field Boundary", nullptr}),
    plan_toggle_row(1, 135, {0, "Inner Boundary", nullptr}),
    plan_toggle_row(2, 199, {0, "Map Coverage", nullptr}),
    plan_toggle_row(3, 263, {0, "Simulated Headlands", nullptr}),
}};

const std::array<TextBoxDescriptor, 1> kControlPlanTitleRows = {{
    {0, TextSpec{0, "Control Swath To", nullptr}, {0, 1, 200, 46}, kAlignCentre, 16, 14, 0, 0, kBlack, kWhite, {}},
}};

}  // namespace

RowControlControlPlanSection::RowControlControlPlanSection()
    : Section(kDetailSectionWidth, kDetailSectionHeight, kControlPlanTitleRows) {
  set_setting_buttons(kControlPlanToggleRows);
  for (SettingButton& button : buttons()) button.label_box().set_alternate_colors(kBoxGrey, kPlanOffText);
}

// The caller's height is replaced by the fixed placed height; position and width are kept.
void RowControlControlPlanSection::set_position(GtkWidget* widget, const Rect& rect) {
  Section::set_position(widget, {rect.x, rect.y, rect.w, kDetailSectionPlacedHeight});
}

void RowControlControlPlanSection::begin_edit(GuiData gui) {
  refresh(gui);
  // Discards toggles left from an earlier edit. refresh has to run first so that configured_ is
  // current, and the buttons are painted again because refresh painted the old copy.
  working_ = configured_;
  show_working();
}

// Leaves working_ alone, so toggles not yet applied survive a data update. Without data the last
// configured values stay.
void RowControlControlPlanSection::refresh(GuiData gui) {
  if (gui) {
    const auto& swath = gui->config().config.config().swath_control();
    configured_ = {swath.control_plan_field_boundary(), swath.control_plan_inner_boundary(),
                   swath.control_plan_map_coverage(), swath.control_plan_sim_headlands()};
  }
  show_working();
}

void RowControlControlPlanSection::show_working() {
  const std::array<bool, 4> on = {working_.field_boundary, working_.inner_boundary, working_.map_coverage,
                                  working_.sim_headlands};
  // Buttons are matched by position, so this array, the toggle rows and the button constants must
  // keep the same order.
  for (std::size_t i = 0; i < on.size(); ++i) {
    buttons()[i].label_box().set_colors(kBoxGrey, on[i] ? kWhite : kPlanOffText);
  }
}

void RowControlControlPlanSection::button_pressed(int32_t index) {
  switch (index) {
    case kFieldBoundaryButton:
      working_.field_boundary = !working_.field_boundary;
      break;
    case kInnerBoundaryButton:
      working_.inner_boundary = !working_.inner_boundary;
      break;
    case kMapCoverageButton:
      working_.map_coverage = !working_.map_coverage;
      break;
    case kSimHeadlandsButton:
      // Its own state is part of the test so that it can be switched off even when no boundary is
      // on.
      if (working_.field_boundary || working_.inner_boundary || working_.sim_headlands) {
        working_.sim_headlands = !working_.sim_headlands;
      } else {
        post_message_popup(TextSpec{0, "Field or Inner Boundaries are required to use Simulated Headlands.", nullptr});
      }
      break;
    default:
      return;
  }
  // Switching off the last boundary takes simulated headlands with it: with only the field
  // boundary on, pressing that clears both. Switching the boundary on again does not bring the
  // headlands back.
  if (!working_.field_boundary && !working_.inner_boundary) working_.sim_headlands = false;
  show_working();
}

bool RowControlControlPlanSection::apply() {
  // Compared before the edit, because a refresh with the stored values would make both copies
  // equal and hide the change.
  const bool changed = working_.field_boundary != configured_.field_boundary ||
                       working_.inner_boundary != configured_.inner_boundary ||
                       working_.sim_headlands != configured_.sim_headlands;
  const veltrin::config::ValidationResult result = reported_edit([this](const auto& handle) {
    return veltrin::config::set_swath_control_plan(handle, working_.field_boundary, working_.inner_boundary,
                                                   working_.map_coverage, working_.sim_headlands);
  });
  // A rejected edit leaves the working copy as it is and sends no message, so the mapping side
  // hears only of a plan that was accepted.
  if (!result.ok) return false;
  if (changed) post_mapping_control_type(MAPPING_CONTROL_IN_LOAD_BOUNDARY);
  return true;
}

}  // namespace Gui
