/*
 * Runs the manual swath check by supplying texts, masks and state rules to the diagram check base
 * class. Enter starts the routine and opens the running view; from then on the test state in the
 * GUI data drives the titles, the closing popups and the way back through handle_state. The
 * record's current section decides which rows mark_diagram marks on the diagram that draw_view
 * paints. No test data is kept here: rows and state are read from the live record.
 */
#include "gui/lintrel/health_checks/lintrel_manual_swath_test_screen.h"

#include <array>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_check_diagram.h"

namespace Gui {

namespace {

constexpr RgbColor kSwathBoxWhite{1, 1, 1};
constexpr RgbColor kSwathBoxBlack{0, 0, 0};
constexpr uint32_t kSwathProgressMask2 = 0x1000;
// The order matches text boxes 2 and 3 below, black for no seeds and green for seeds present, so
// reorder them together.
constexpr std::array<RgbColor, 2> kSwathLegend = {kCheckFrameBlack, kCheckFrameGreen};

enum SwathTestState : int {
  kSwathWait = 1,
  kSwathClutches = 2,
  kSwathComplete = 3,
  kSwathStopped = 4,
  kSwathFailed = 5,
};

enum SwathView : int { kSwathPrepare = 0, kSwathRunning = 1 };

TextBoxDescriptor swath_box(int id, const char* text, Rect rect, int font, int align) {
  return {id, TextSpec{0, text, nullptr}, rect, align, font, 12, 0, 0, kSwathBoxBlack, kSwathBoxWhite, {}};
}

// Each id equals the box's position, and the view masks in the constructor select boxes by that
// number, so inserting one in the middle shifts the bits.
const std::array<TextBoxDescriptor, 4> kSwathBoxes = {{
    swath_box(0,
              "Once \"Start Routine\" is pressed, the Trelix will wait\nten (10) sec., then cycle all swath outputs "
              "twice (2x).\nAfter this, it will start at the LEFT-most swath section and\ntoggle it (1 sec. ON, 1 "
              "sec. OFF). After toggling each\nswath section individually, Trelix will end by cycling ALL\nswath "
              "sections twice (2x).",
              {10, 10, 520, 200}, 18, kAlignCentre),
    swath_box(1, "To check operation, view / listen to confirm\ncorrect swath order.", {10, 340, 520, 80}, 18,
              kAlignCentre),
    swath_box(2, "No Seeds Present", {380, 11, 154, 42}, 14, kAlignLeft),
    swath_box(3, "Seeds Present", {380, 63, 154, 42}, 14, kAlignLeft),
}};

}  // namespace

// In view_boxes, bit n of a view's mask selects box n: 0x3 gives boxes 0 and 1 while preparing,
// 0xC (4 + 8) gives the legend texts 2 and 3 while running. There is no button label because Enter
// starts this routine.
LintrelManualSwathTestScreen::LintrelManualSwathTestScreen(int32_t window_id)
    : LintrelDiagramCheckScreen(window_id, {.calibration = kCalibration,
                                           .progress_mask2 = kSwathProgressMask2,
                                           .prepare_title = "Manual Swath - Prepare",
                                           .button_label = nullptr,
                                           .boxes = kSwathBoxes.data(),
                                           .box_count = static_cast<int>(kSwathBoxes.size()),
                                           .view_boxes = {0x3, 0xC, 0x0, 0x0},
                                           .running_view = kSwathRunning,
                                           .running_title = "Manual Swath - Running",
                                           .status_mask0 = kCheckSystemStatusMask0,
                                           .status_mask1 = kCheckSwathStatusMask1}) {}

void LintrelManualSwathTestScreen::mark_diagram(const GuiDataImpl& data) {
  const GuiLnmManualSwathTestRecord& record = data.tests().lnm_manual_swath;
  const int section = record.current_section;
  // The range check has to come before the cast below, since a negative section would turn into a
  // huge index.
  if (view() != kSwathRunning || section < 0 || section >= kLintrelSwathSections) return;
  // A section's record holds the rows that saw seed once they are counted;
  // until then it names none.
  const auto& rows = record.rows_detected[static_cast<std::size_t>(section)];
  // Row flags begin at slot 1, so diagram row 0 reads slot 1. Rows without seed are set back to
  // plain, which clears marks left by the previous section.
  for (int row = 0; row < kLintrelPlanterRows; ++row) {
    set_check_row_mark(diagram(), row,
                       rows[static_cast<std::size_t>(row) + 1] != 0 ? CheckRowMark::kSeen : CheckRowMark::kPlain);
  }
}

int LintrelManualSwathTestScreen::read_test_state(const GuiDataImpl& data) const {
  return data.tests().lnm_manual_swath.test_state;
}

bool LintrelManualSwathTestScreen::is_end_state(int state) const {
  return state >= kSwathComplete && state <= kSwathFailed;
}

TextArg LintrelManualSwathTestScreen::enter_text() const {
  return view() == kSwathPrepare ? TextArg(TextSpec{0, "Start\nRoutine", nullptr}) : TextArg();
}

void LintrelManualSwathTestScreen::draw_view(cairo_t* cr) {
  if (view() == kSwathPrepare) {
    routine_picture_.draw(cr);
    return;
  }
  draw_check_swath_grids(cr, diagram());
  draw_check_row_strips(cr, diagram());
  draw_check_legend_squares(cr, kSwathLegend);
}

void LintrelManualSwathTestScreen::browse_enter() {
  // Enter acts only in the first view, so a second press during the run does not start the check
  // again.
  if (view() != kSwathPrepare) return;
  start_check();
  open_view(kSwathRunning);
}

bool LintrelManualSwathTestScreen::handle_state(const GuiDataImpl&, int state) {
  switch (state) {
    case kSwathWait:
      set_title(TextSpec{0, "Step 1 of 2 - Wait", nullptr});
      return true;
    case kSwathClutches:
      set_title(TextSpec{0, "Step 2 of 2 - Clutch Activations", nullptr});
      return true;
    case kSwathComplete:
      post_back_popup(
          "Manual Swath Health Check complete. For further validation, you may activate each swath section via the "
          "Manual Swath Control page.");
      return true;
    case kSwathStopped:
      return go_back();
    case kSwathFailed:
      post_back_popup("Health Check Failed to Complete due to an unspecified error.");
      return true;
    // A state not listed, such as 0, leaves the title and the view as they are.
    default:
      return true;
  }
}

}  // namespace Gui
