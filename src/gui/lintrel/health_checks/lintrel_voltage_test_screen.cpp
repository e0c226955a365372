/*
 * Follows the voltage / current check by turning the test state stored in the GUI data into views,
 * titles and exits. The constructor gives the diagram-check base the texts, masks and view table;
 * read_test_state picks the state, is_end_state tells a finished run from a running one, and
 * handle_state acts on it. Running states open a view or rename the step, while end states go to
 * the results, go back, or post a popup. draw_view adds the picture that suits the open view.
 */
#include "gui/lintrel/health_checks/lintrel_voltage_test_screen.h"

#include <array>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/health_check_base/lintrel_check_diagram.h"

namespace Gui {

namespace {

constexpr RgbColor kVoltageBoxWhite{1, 1, 1};
constexpr RgbColor kVoltageBoxBlack{0, 0, 0};
constexpr uint32_t kVoltageProgressMask2 = 0x200;

// The numbers identify states and do not give the order of the steps: by the titles, full load (3)
// is step 5, after swath sections (6). The end states must stay together at 7 to 10, because
// is_end_state tests them as a range.
enum VoltageTestState : int {
  kVoltageWaitingAutoload = 1,
  kVoltageNoLoad = 2,
  kVoltageFullLoad = 3,
  kVoltageSensorOutput = 4,
  kVoltageMotors = 5,
  kVoltageSwathSections = 6,
  kVoltageComplete = 7,
  kVoltageStopped = 8,
  kVoltageAutoloadReleased = 9,
  kVoltageFailed = 10,
};

enum VoltageView : int { kVoltagePrepare = 0, kVoltageStarted = 1, kVoltageAutoload = 2, kVoltageRunning = 3 };

// The size value after the font depends on the font: 48 and 28 give 20, while 18 gives 12.
TextBoxDescriptor voltage_box(int id, const char* text, Rect rect, int font, int align) {
  return {id, TextSpec{0, text, nullptr}, rect, align, font, font > 20 ? 20 : 12, 0, 0, kVoltageBoxBlack,
          kVoltageBoxWhite, {}};
}

const std::array<TextBoxDescriptor, 5> kVoltageBoxes = {{
    voltage_box(0, "Prepare to Test", {0, 8, 540, 42}, 48, kAlignCentre),
    voltage_box(1,
                "- Tractor Running (Recommended)\n- NO Hydraulic Pressure Required\n- NO Seed Required\n- NO Vaccuum "
                "Required",
                {40, 52, 460, 140}, 18, kAlignLeft),
    voltage_box(2,
                "During this test, Trelix will cycle power to\nmotors / swath sections to assess the\nstability of the "
                "electrical system.",
                {0, 300, 540, 120}, 18, kAlignCentre),
    voltage_box(3, "WARNING: Motor may Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 48,
                kAlignCentre),
    voltage_box(4, "Lift and Hold\nAuto-Load Switches\nto Start Process", {220, 230, 320, 130}, 28, kAlignCentre),
}};

}  // namespace

// view_boxes has one bit mask per view, with bit n standing for box n: 0x07 gives view 0 boxes 0
// to 2, and 0x18 gives view 2 boxes 3 and 4. Views 1 and 3 have none. The box table has static
// storage, so the pointer passed here outlives the screen.
LintrelVoltageTestScreen::LintrelVoltageTestScreen(int32_t window_id)
    : LintrelDiagramCheckScreen(window_id, {.calibration = kCalibration,
                                           .progress_mask2 = kVoltageProgressMask2,
                                           .prepare_title = "Voltage / Current - Prepare",
                                           .button_label = "Press to Continue",
                                           .boxes = kVoltageBoxes.data(),
                                           .box_count = static_cast<int>(kVoltageBoxes.size()),
                                           .view_boxes = {0x07, 0x00, 0x18, 0x00},
                                           .running_view = kVoltageRunning,
                                           .running_title = "Voltage / Current - Running",
                                           .status_mask1 = kCheckModuleRecordsMask1}) {}

void LintrelVoltageTestScreen::draw_view(cairo_t* cr) {
  if (view() == kVoltageAutoload) motor_picture_.draw(cr);
  if (view() == kVoltageRunning) diagram().draw(cr);
}

int LintrelVoltageTestScreen::read_test_state(const GuiDataImpl& data) const { return data.tests().lnm_power.test_state; }

bool LintrelVoltageTestScreen::is_end_state(int state) const {
  return state >= kVoltageComplete && state <= kVoltageFailed;
}

// The case order follows the step titles. The no-load state opens the running view; the four later
// steps change just the title and count on that view being open already. An unlisted state changes
// nothing.
bool LintrelVoltageTestScreen::handle_state(const GuiDataImpl&, int state) {
  switch (state) {
    case kVoltageWaitingAutoload:
      open_view(kVoltageAutoload);
      return true;
    case kVoltageNoLoad:
      open_view(kVoltageRunning);
      set_title(TextSpec{0, "Step 1 of 5 - No Load", nullptr});
      return true;
    case kVoltageSensorOutput:
      set_title(TextSpec{0, "Step 2 of 5 - Sensor Output", nullptr});
      return true;
    case kVoltageMotors:
      set_title(TextSpec{0, "Step 3 of 5 - Motors", nullptr});
      return true;
    case kVoltageSwathSections:
      set_title(TextSpec{0, "Step 4 of 5 - Swath Sections", nullptr});
      return true;
    case kVoltageFullLoad:
      set_title(TextSpec{0, "Step 5 of 5 - Full Load", nullptr});
      return true;
    case kVoltageComplete:
      return switch_to(kResultsWindow);
    case kVoltageStopped:
      return go_back();
    case kVoltageAutoloadReleased:
      post_back_popup("Health Check Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
      return true;
    case kVoltageFailed:
      post_back_popup("Health Check Failed to Complete due to an unspecified error.");
      return true;
    default:
      return true;
  }
}

}  // namespace Gui
