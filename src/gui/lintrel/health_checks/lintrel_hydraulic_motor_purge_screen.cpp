/*
 * Follows a motor purge from a press on the start button to its end. The press sends the start
 * command, and from then on the purge_state read by read_test_state() drives the screen: the
 * base's update() hands a changed state to handle_state(), which opens the waiting or running view
 * or, for other states, calls take_return_path(). Outside the prepare view browse_up(), back() and
 * home() cancel the run, and the first two leave the view as it is until the state changes. Popups
 * only inform, and their answers move nothing.
 */
#include "gui/lintrel/health_checks/lintrel_hydraulic_motor_purge_screen.h"

#include <array>

#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/navigation/wizard_hook.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr RgbColor kPurgeBoxWhite{1, 1, 1};
constexpr RgbColor kPurgeBoxBlack{0, 0, 0};
constexpr uint32_t kPurgeProgressMask2 = 0x4000;
constexpr char kPurgeMotorImage[] = "./images/DriveMotorCalibration.png";
constexpr double kPurgeImageX = 31;
constexpr double kPurgeImageY = 271;
// The popup whose answer does nothing.
constexpr int kPurgeQuietTag = 1;

enum PurgeState : int {
  kPurgeIdle = 0,
  kPurgeWaiting = 1,
  kPurgeRunning = 2,
  kPurgeComplete = 3,
  kPurgeStopped = 4,
  kPurgeSwitchesReleased = 5,
  kPurgeFailed = 6,
};

enum PurgeView : int { kPurgePrepare = 0, kPurgeWaitView = 1, kPurgeRunView = 2 };

constexpr const char* kPurgeTitles[] = {"Hydraulic Motor Purge", "Hydraulic Motor Purge - Waiting",
                                        "Hydraulic Motor Purge - Running"};

TextBoxDescriptor purge_box(int id, const char* text, Rect rect, int font, int align) {
  return {id, TextSpec{0, text, nullptr}, rect, align, font, 12, 0, 0, kPurgeBoxBlack, kPurgeBoxWhite, {}};
}

// The position in this table is the bit number in the view masks of purge_traits(), so moving a
// box means changing the masks too.
const std::array<TextBoxDescriptor, 6> kPurgeBoxes = {{
    purge_box(0, "Prepare to Purge", {0, 15, 540, 42}, 48, kAlignCentre),
    purge_box(1,
              "- Hydraulic Pressure to Motor\n- Disengage all meters or remove\n  the motor drive chain",
              {40, 60, 460, 140}, 18, kAlignLeft),
    purge_box(2,
              "During this test, Trelix will drive the motors\nto purge any contamination that may be lodged\nin the "
              "valve. The purge will last for 1 second.",
              {0, 300, 540, 120}, 18, kAlignCentre),
    purge_box(3, "WARNING: Motor will Turn!\n\nEnsure that the\nDriveline is Clear", {20, 0, 500, 200}, 48,
              kAlignCentre),
    purge_box(4, "Lift and Hold the\nAuto-Load Switches\nto Start the Purge", {220, 230, 320, 130}, 28,
              kAlignCentre),
    purge_box(5, "Continue to Hold the\nAuto-Load Switches\nto Continue Purging", {220, 230, 320, 130}, 28,
              kAlignCentre),
}};

bool purge_logging() { return opt::d_lnm_health_check != 0 || opt::d_detailed_log != 0; }

LintrelCheckTraits purge_traits() {
  // Masks 0x07, 0x18 and 0x28 show boxes 0 to 2 in the prepare view, 3 and 4 while waiting, and 3
  // and 5 while running; the warning thus stays up in both later views.
  LintrelCheckTraits traits{LintrelHydraulicMotorPurgeScreen::kCalibration, kPurgeProgressMask2, kPurgeTitles[0],
                            "Press to Purge Motors", kPurgeBoxes.data(), static_cast<int>(kPurgeBoxes.size()),
                            {0x07, 0x18, 0x28, 0x00}, kPurgeRunView, kPurgeTitles[kPurgeRunView]};
  // With the default of 1, a change to waiting or running would be ignored while the prepare view
  // is open.
  traits.first_followed_view = kPurgePrepare;
  return traits;
}

}  // namespace

LintrelHydraulicMotorPurgeScreen::LintrelHydraulicMotorPurgeScreen(int32_t window_id)
    : LintrelHealthCheckScreen(window_id, purge_traits()) {}

LintrelHydraulicMotorPurgeScreen::~LintrelHydraulicMotorPurgeScreen() {
  if (motor_image_ != nullptr) cairo_surface_destroy(motor_image_);
}

int LintrelHydraulicMotorPurgeScreen::read_test_state(const GuiDataImpl& data) const {
  return data.tests().lintrel_motor_purge.purge_state;
}

// back() here decides by the view alone, so no state needs to count as an end.
bool LintrelHydraulicMotorPurgeScreen::is_end_state(int) const { return false; }

void LintrelHydraulicMotorPurgeScreen::update_enter_label() {
  LintrelHealthCheckScreen::update_enter_label();
  if (view() == kPurgePrepare) {
    // The base has just written Cancel here and an empty text would not replace it, so the cell is
    // cleared first, to match browse_up() doing nothing in this view.
    up_box().set_text(drawing_area(), TextArg(""));
    set_up_button(TextArg(), 1, 0);
  }
}

void LintrelHydraulicMotorPurgeScreen::open_editor(int item, int sub) {
  if (purge_logging()) {
    debug_printf(DLOG_TS "LintrelHydraulicMotorPurgeScreen::_process_active_setting_selection(%d,%d)\n",
                 get_current_time_us(), item, sub);
  }
  LintrelHealthCheckScreen::open_editor(item, sub);
  // On opening, the base sets a title only for the running view; this gives the others theirs,
  // also on the way back to prepare.
  set_title(TextSpec{0, kPurgeTitles[view()], nullptr});
}

int LintrelHydraulicMotorPurgeScreen::apply_choice(GdkEventButton* event, int item, int row, const char* row_text,
                                                   int button_index, EditResult* result) {
  const int next = LintrelHealthCheckScreen::apply_choice(event, item, row, row_text, button_index, result);
  // An accepted press turns item 0 into 1, and the base has already sent the start command by
  // then.
  if (next != item && purge_logging()) {
    debug_printf(DLOG_TS
                 "LintrelHydraulicMotorPurgeScreen::_process_details_button_release sending _START_CALIBRATION "
                 "_LINTREL_HYDRAULIC_MOTOR_PURGE\n",
                 get_current_time_us());
  }
  return next;
}

void LintrelHydraulicMotorPurgeScreen::stop_purge() const {
  cancel_check();
  if (purge_logging()) {
    debug_printf(DLOG_TS
                 "LintrelHydraulicMotorPurgeScreen::_stop_purge sending _CANCEL_CALIBRATION "
                 "_LINTREL_HYDRAULIC_MOTOR_PURGE\n",
                 get_current_time_us());
  }
}

void LintrelHydraulicMotorPurgeScreen::browse_up() {
  if (view() != kPurgePrepare) stop_purge();
}

void LintrelHydraulicMotorPurgeScreen::back() {
  if (view() == kPurgePrepare) {
    show_previous_window(1);
  } else {
    stop_purge();
  }
}

void LintrelHydraulicMotorPurgeScreen::home() {
  // Cancelled before the switch, because home leaves at once without waiting for the state to
  // change.
  if (view() != kPurgePrepare) stop_purge();
  show_window(kDashboardWindow, 0, 0, 1, -1);
}

void LintrelHydraulicMotorPurgeScreen::on_popup_answer(int, int) {}

void LintrelHydraulicMotorPurgeScreen::post_purge_popup(const char* text) {
  Popup popup;
  popup.set_text(TextArg(translate(text)));
  popup.set_screen_callback(kPurgeQuietTag);
  popup.post();
}

bool LintrelHydraulicMotorPurgeScreen::handle_state(const GuiDataImpl&, int state) {
  if (purge_logging()) {
    debug_printf(DLOG_TS "LintrelHydraulicMotorPurgeScreen::update_screen test_results->purge_state %d -> %d\n",
                 get_current_time_us(), handled_state(), state);
  }
  switch (state) {
    case kPurgeWaiting:
      open_view(kPurgeWaitView);
      break;
    case kPurgeRunning:
      open_view(kPurgeRunView);
      break;
    case kPurgeComplete:
      post_purge_popup("Hydraulic Motor Purge Complete");
      take_return_path();
      break;
    case kPurgeSwitchesReleased:
      take_return_path();
      post_purge_popup("Purge Failed to Complete due to the Auto-Load Switches not Remaining Lifted");
      break;
    case kPurgeFailed:
      take_return_path();
      post_purge_popup("Purge Failed to Complete due to an unspecified error.");
      break;
    default:
      // Idle, stopped and unknown values return without a popup.
      take_return_path();
      break;
  }
  // True for every state, so a change is acted on once and a refused window switch is not retried.
  return true;
}

void LintrelHydraulicMotorPurgeScreen::take_return_path() {
  WizardHook* wizard = current_wizard();
  // Exactly one way out is taken: a wizard whose current step does not match this window moves on;
  // otherwise a return_after_edit() of 1 closes the window; otherwise the prepare view opens for
  // another run.
  if (wizard != nullptr && !wizard->matches_current_step(window_id(), -1, 0)) {
    wizard->next_step(0);
  } else if (return_after_edit() == 1) {
    show_previous_window(1);
  } else {
    open_view(kPurgePrepare);
  }
}

void LintrelHydraulicMotorPurgeScreen::draw_view(cairo_t* cr) {
  // The surface is kept in motor_image_ between draws and released by the destructor.
  if (view() != kPurgePrepare) draw_cached_picture(cr, &motor_image_, kPurgeMotorImage, kPurgeImageX, kPurgeImageY);
}

}  // namespace Gui
