/*
 * Leads the driver through the orientation check step by step: parked, reaching speed, driving on,
 * stopping. The button in the first view only leads to step 1; the check itself starts when Enter
 * is pressed there, and the test state then picks the later steps through handle_state. show_step
 * fills two initially empty text boxes and the picture for whichever step is current, so one
 * running view serves several steps. While the driver keeps driving, update rewrites the
 * instruction as a countdown.
 */
#include "gui/lintrel/health_checks/lintrel_orientation_test_screen.h"

#include <array>
#include <string>

#include "config/planter/planter_texts.h"
#include "gui/gui_data/gui_data_impl.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr RgbColor kOrientBoxWhite{1, 1, 1};
constexpr RgbColor kOrientBoxBlack{0, 0, 0};
constexpr uint32_t kOrientProgressMask2 = 0x4000;
constexpr int kOrientDriveSeconds = 10;
constexpr int32_t kStepPictureX = 26;
constexpr int32_t kStepPictureY = 266;

enum OrientTestState : int {
  kOrientReachSpeed = 1,
  kOrientKeepDriving = 2,
  kOrientStop = 3,
  kOrientComplete = 4,
  kOrientStopped = 5,
  kOrientFailed = 6,
};

enum OrientView : int { kOrientPrepare = 0, kOrientFirstStep = 1, kOrientRunning = 2 };

TextBoxDescriptor orient_box(int id, const char* text, Rect rect, int font, int align) {
  return {id, TextSpec{0, text, nullptr}, rect, align, font, font > 20 ? 20 : 12, 0, 0, kOrientBoxBlack,
          kOrientBoxWhite, {}};
}

// Boxes 3 and 4 start empty and are filled by number in show_step and show_countdown, so they must
// keep these positions.
const std::array<TextBoxDescriptor, 5> kOrientBoxes = {{
    orient_box(0, "Prepare to Test", {0, 8, 540, 42}, 48, kAlignCentre),
    orient_box(1,
               "- Tractor Running\n- Planter Unfolded (If Applicable)\n- Planter Lowered\n- Clear Path to Drive "
               "Forward (200 ft/60 m)\n- No Seed, Hydraulics, or Vacuum Required",
               {40, 52, 460, 140}, 18, kAlignLeft),
    orient_box(2,
               "During this test, Trelix will determine if the set up LNM\norientation is correct. It will also "
               "assess the required\naccelerations to trigger the low speed start.",
               {0, 300, 540, 120}, 18, kAlignCentre),
    orient_box(3, "", {0, 50, 540, 60}, 28, kAlignCentre),
    orient_box(4, "", {0, 110, 540, 22}, 16, kAlignCentre),
}};

// The mask 0x18 selects boxes 3 and 4 for both step views. There is no running title because
// show_step sets one for each step.
LintrelCheckTraits orientation_traits() {
  LintrelCheckTraits traits{LintrelOrientationTestScreen::kCalibration,
                            kOrientProgressMask2,
                            "LNM Orientation - Prepare",
                            "Press to Continue",
                            kOrientBoxes.data(),
                            static_cast<int>(kOrientBoxes.size()),
                            {0x07, 0x18, 0x18, 0x00},
                            kOrientRunning,
                            nullptr};
  // The press opens the first step without starting the check; browse_enter does that. The cancel
  // view is therefore the running one, the first view in which a check has been started.
  traits.start_on_press = false;
  traits.first_cancel_view = kOrientRunning;
  return traits;
}

}  // namespace

LintrelOrientationTestScreen::LintrelOrientationTestScreen(int32_t window_id)
    : LintrelHealthCheckScreen(window_id, orientation_traits()) {}

int LintrelOrientationTestScreen::read_test_state(const GuiDataImpl& data) const {
  return data.tests().lnm_orientation.test_state;
}

bool LintrelOrientationTestScreen::is_end_state(int state) const {
  return state >= kOrientComplete && state <= kOrientFailed;
}

TextArg LintrelOrientationTestScreen::enter_text() const {
  return view() == kOrientFirstStep ? TextArg(TextSpec{0, "Next", nullptr}) : TextArg();
}

// The base call comes first so that view() below already names the newly opened view.
void LintrelOrientationTestScreen::open_editor(int item, int sub) {
  LintrelHealthCheckScreen::open_editor(item, sub);
  if (view() == kOrientFirstStep) {
    show_step("LNM Orientation - Step 1 of 4", "Begin in Park\nLower the Planter\n",
              "(if possible; if not, have rows just off the ground)", "./images/OrientationStopLower.png");
  }
}

void LintrelOrientationTestScreen::browse_enter() {
  // Matches enter_text, which labels the key only in this view; elsewhere Enter does nothing.
  if (view() != kOrientFirstStep) return;
  start_check();
  open_view(kOrientRunning);
}

// The base update goes first because it can bring in the keep driving state, whose handler stores
// the start time that the countdown subtracts.
void LintrelOrientationTestScreen::update(GuiData data, int first) {
  LintrelHealthCheckScreen::update(data, first);
  if (view() == kOrientRunning && test_state() == kOrientKeepDriving) show_countdown();
}

bool LintrelOrientationTestScreen::handle_state(const GuiDataImpl&, int state) {
  switch (state) {
    case kOrientReachSpeed:
      show_step("LNM Orientation - Step 2 of 4", "Drive Forward, Reach Speed\n of at least 4 mph\n",
                "(similar to planting start)", "./images/OrientationDrive.png");
      return true;
    case kOrientKeepDriving:
      drive_start_us_ = get_monotonic_time_us();
      // The 10 in this text is separate from kOrientDriveSeconds, so change both together. Without
      // a new picture, the driving picture of step 2 stays up.
      show_step("LNM Orientation - Step 3 of 4", "Continue driving forward\nfor 10 seconds\n", "(similar to planting)",
                nullptr);
      return true;
    case kOrientStop:
      show_step("LNM Orientation - Step 4 of 4", "Stop Planter, as typical\nin Field Conditions\n",
                "(non-emergency, but standard procedure)", "./images/OrientationStop.png");
      return true;
    case kOrientComplete:
      return switch_to(kResultsWindow);
    case kOrientStopped:
      return go_back();
    case kOrientFailed:
      post_back_popup("Health Check Failed to Complete due to an unspecified error.");
      return true;
    default:
      return true;
  }
}

// A null picture keeps the current one; otherwise the assignment frees the old image.
void LintrelOrientationTestScreen::show_step(const char* title, const char* instruction, const char* remark,
                                             const char* picture) {
  if (picture != nullptr) step_picture_ = std::make_unique<GuiImage>(picture, kStepPictureX, kStepPictureY, -1, -1);
  set_title(TextSpec{0, title, nullptr});
  text_box(3).set_text(drawing_area(), TextArg(TextSpec{0, instruction, nullptr}));
  text_box(4).set_text(drawing_area(), TextArg(TextSpec{0, remark, nullptr}));
}

void LintrelOrientationTestScreen::draw_view(cairo_t* cr) {
  // The first view has to be excluded, since a picture from an earlier run may still be held.
  if (view() != kOrientPrepare && step_picture_ != nullptr) step_picture_->draw(cr);
}

// Changes the text only; the step ends when the test state moves on, not when the count runs out.
// Whole seconds are used, so 3.7 s elapsed counts as 3 and shows 7 left.
void LintrelOrientationTestScreen::show_countdown() {
  const int64_t elapsed_s = (get_monotonic_time_us() - drive_start_us_) / kMicrosecondsPerSecond;
  const int remaining = kOrientDriveSeconds - static_cast<int>(elapsed_s);
  // Nine elapsed seconds leave one, the only case that takes the singular text.
  const char* format =
      elapsed_s == kOrientDriveSeconds - 1 ? "Continue driving forward\nfor %d second\n" : "Continue driving forward\nfor %d seconds\n";
  GString* text = g_string_new(nullptr);
  veltrin::config::printf_translatable(text, TextSpec{0, format, nullptr}, remaining);
  // The text is copied out before g_string_free, which with TRUE also releases the character
  // buffer.
  const std::string countdown(text->str, text->len);
  g_string_free(text, TRUE);
  text_box(3).set_text(drawing_area(), TextArg(countdown.c_str()));
}

}  // namespace Gui
