/*
 * Follows the setup / wiring check from preparation to its outcome. handle_state maps the reported
 * state to a view and title, or to an exit through the results screen, a step back or a popup.
 * While the running view is open, mark_diagram copies the current step's row results and motor
 * into the module diagram, and draw_view paints from that diagram. Both read the same live wiring
 * record, whose state decides whether the swath or the motor results apply.
 */
#include "gui/lintrel/health_checks/lintrel_wiring_test_screen.h"

#include <glib.h>

#include <algorithm>
#include <array>
#include <vector>

#include "PlanterConfig.pb.h"
#include "config/planter/planter_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_check_diagram.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "util/row_list_text.h"

namespace Gui {

namespace {

constexpr RgbColor kWiringBoxWhite{1, 1, 1};
constexpr RgbColor kWiringBoxBlack{0, 0, 0};
constexpr uint32_t kWiringProgressMask2 = 0x800;
// One colour for each of the four captions in boxes 5 to 8, so the two lists have to keep the same
// order.
constexpr std::array<RgbColor, 4> kWiringLegend = {kCheckFrameWhite, kCheckFrameRed, kCheckFrameBlack,
                                                   kCheckFrameGreen};

// By the titles, the swath step (3) is step 1 and the motor step (2) is step 2, so the numbers do
// not give the order. The end states must stay together at 4 to 8 for the range test in
// is_end_state.
enum WiringTestState : int {
  kWiringMotorStep = 2,
  kWiringSwathStep = 3,
  kWiringComplete = 4,
  kWiringStopped = 5,
  kWiringRowsFailed = 6,
  kWiringAutoloadReleased = 7,
  kWiringFailed = 8,
};

enum WiringView : int { kWiringPrepare = 0, kWiringWaiting = 1, kWiringRunning = 2 };

TextBoxDescriptor wiring_box(int id, const char* text, Rect rect, int font, int align) {
  return {id, TextSpec{0, text, nullptr}, rect, align, font, font > 20 ? 20 : 12, 0, 0, kWiringBoxBlack,
          kWiringBoxWhite, {}};
}

const std::array<TextBoxDescriptor, 9> kWiringBoxes = {{
    wiring_box(0, "Prepare to Plant", {0, 8, 540, 42}, 48, kAlignCentre),
    wiring_box(1, "- Hydraulic Pressure to Motor\n- Seeds (200 seeds) in All Hoppers\n- Vacuum On (If applicable)",
               {40, 52, 460, 140}, 18, kAlignLeft),
    wiring_box(2,
               "During this test, Trelix will drive the Motors\nand cycle Swath Sections to assess the\nsetup and "
               "wiring of the system.",
               {0, 300, 540, 120}, 18, kAlignCentre),
    wiring_box(3, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 48,
               kAlignCentre),
    wiring_box(4, "Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, 28, kAlignCentre),
    wiring_box(5, "Seeds Present, but\nnot Expected", {380, 11, 154, 42}, 14, kAlignLeft),
    wiring_box(6, "No Seeds Present,\nbut Expected", {380, 63, 154, 42}, 14, kAlignLeft),
    wiring_box(7, "No Seeds Present,\nand Not Expected", {380, 115, 154, 42}, 14, kAlignLeft),
    wiring_box(8, "Seeds Present,\nand Expected", {380, 167, 154, 42}, 14, kAlignLeft),
}};

}  // namespace

// Turns the flags into a list of row numbers inside a translated sentence. The flags read are
// limited by both the span and the row count, so flags beyond the planter's rows are ignored.
std::string lintrel_failed_rows_text(std::span<const int8_t> failed, int rows) {
  // A negative row count is raised to 0 before the cast; cast directly, it would become a huge
  // unsigned number and the limit would be lost.
  const std::size_t count = std::min(failed.size(), static_cast<std::size_t>(std::max(rows, 0)));
  std::vector<int32_t> entries;
  // Entries are reduced to 1 or 0, and just a stored 1 counts as failed.
  for (std::size_t i = 0; i < count; ++i) entries.push_back(failed[i] == 1 ? 1 : 0);
  GString* list = g_string_new(nullptr);
  const int32_t failed_count = row_list_text(list, entries, 1);
  veltrin::config::replace_last_comma_with_and(list);
  // The singular is used for a count of exactly 1, so a count of 0 takes the plural as well.
  std::string text = translate(failed_count == 1 ? "Row " : "Rows ");
  text.append(list->str, list->len);
  text += translate(" failed to load.");
  // TRUE frees the character buffer together with the GString, so this has to follow the append
  // that copies the list into text.
  g_string_free(list, TRUE);
  return text;
}

// Bit n of a view's mask stands for box n: 0x007 is boxes 0 to 2 for preparing, 0x018 is the
// warning and the lift request, and 0x1E0 is bits 5 to 8, the legend captions of the running view.
LintrelWiringTestScreen::LintrelWiringTestScreen(int32_t window_id)
    : LintrelDiagramCheckScreen(window_id, {.calibration = kCalibration,
                                           .progress_mask2 = kWiringProgressMask2,
                                           .prepare_title = "Setup / Wiring - Prepare",
                                           .button_label = "Press to Continue",
                                           .boxes = kWiringBoxes.data(),
                                           .box_count = static_cast<int>(kWiringBoxes.size()),
                                           .view_boxes = {0x007, 0x018, 0x1E0, 0x000},
                                           .running_view = kWiringRunning,
                                           .running_title = "Setup / Wiring - Running",
                                           .status_mask0 = kCheckSystemStatusMask0,
                                           .status_mask1 = kCheckRateStatusMask1 | kCheckSwathStatusMask1}) {}

// Rewrites the mark of each row and the highlight of each motor on every call in the running view,
// so nothing from the previous step stays behind. Without a valid step, or before its tested flag
// is set, the rows get kNone.
void LintrelWiringTestScreen::mark_diagram(const GuiDataImpl& data) {
  if (view() != kWiringRunning) return;
  const GuiLnmWiringTestRecord& record = data.tests().lnm_wiring;
  const int section = record.active_swath_section;
  const int motor = record.active_drive_motor_section;
  // The motor and section indices come from the record and are checked against the array sizes
  // before use. An index out of range leaves the step null, and with it no motor highlighted.
  const bool motor_step = record.test_state == kWiringMotorStep && motor >= 0 && motor < kLintrelDriveMotors;
  const LintrelWiringSectionResult* step = nullptr;
  if (record.test_state == kWiringSwathStep && section >= 0 && section < kLintrelSwathSections) {
    step = &record.swath_sections[static_cast<std::size_t>(section)];
  } else if (motor_step) {
    step = &record.drive_motor_sections[static_cast<std::size_t>(motor)];
  }
  for (int row = 0; row < kLintrelPlanterRows; ++row) {
    CheckRowMark mark = CheckRowMark::kNone;
    if (step != nullptr && step->tested != 0) {
      const auto at = static_cast<std::size_t>(row);
      const bool expected = step->rows_expected[at] != 0;
      const bool detected = step->rows_detected[at] != 0;
      // A row expected to have seed but without any detected becomes kExpectedOnly; the reverse
      // becomes kDetectedOnly. kPlain means tested with neither, which differs from the untested
      // kNone.
      mark = expected && detected ? CheckRowMark::kSeen
             : expected           ? CheckRowMark::kExpectedOnly
             : detected           ? CheckRowMark::kDetectedOnly
                                  : CheckRowMark::kPlain;
    }
    set_check_row_mark(diagram(), row, mark);
  }
  // The highlight depends on the motor step alone, not on the tested flag, so the motor is framed
  // before its row results count.
  for (int i = 0; i < kLintrelDriveMotors; ++i) diagram().set_motor_highlight(i, motor_step && i == motor);
}

// The upper panel depends on the step: swath grids in the swath step, the small motor panel in
// other states. The row strips and legend squares are drawn in both cases.
void LintrelWiringTestScreen::draw_view(cairo_t* cr) {
  if (view() == kWiringWaiting) {
    motor_picture_.draw(cr);
    return;
  }
  if (view() != kWiringRunning) return;
  if (test_state() == kWiringSwathStep) {
    draw_check_swath_grids(cr, diagram());
  } else {
    diagram().draw_small_motor_panel(cr);
  }
  draw_check_row_strips(cr, diagram());
  draw_check_legend_squares(cr, kWiringLegend);
}

int LintrelWiringTestScreen::read_test_state(const GuiDataImpl& data) const {
  return data.tests().lnm_wiring.test_state;
}

bool LintrelWiringTestScreen::is_end_state(int state) const {
  return state >= kWiringComplete && state <= kWiringFailed;
}

// Both steps open the running view themselves, so either may be the first one seen. An unlisted
// state leaves the screen as it is.
bool LintrelWiringTestScreen::handle_state(const GuiDataImpl& data, int state) {
  switch (state) {
    case kWiringMotorStep:
      open_view(kWiringRunning);
      set_title(TextSpec{0, "Step 2 of 2 - Motors", nullptr});
      return true;
    case kWiringSwathStep:
      open_view(kWiringRunning);
      set_title(TextSpec{0, "Step 1 of 2 - Swath Sections", nullptr});
      return true;
    case kWiringComplete:
      return switch_to(kResultsWindow);
    case kWiringStopped:
      return go_back();
    case kWiringRowsFailed: {
      // The configured row count limits which failure flags are named in the popup.
      const int rows = static_cast<int>(data.config().config.config().planter().num_rows());
      const std::string text = lintrel_failed_rows_text(data.tests().lnm_wiring.autoload_row_failed, rows);
      Popup popup;
      // The text is built at run time, so it is held in a named string that keeps the pointer
      // valid through post(). kBackTag is the callback tag for the answer.
      popup.set_text(TextArg(text.c_str()));
      popup.set_screen_callback(kBackTag);
      popup.post();
      return true;
    }
    case kWiringAutoloadReleased:
      post_back_popup("Health Check Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
      return true;
    case kWiringFailed:
      post_back_popup("Health Check Failed to Complete due to an unspecified error.");
      return true;
    default:
      return true;
  }
}

}  // namespace Gui
