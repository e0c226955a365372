/*
 * Shows the instructions for a manual pump test and guards the way into it. A press on the button
 * goes through apply_choice to press_to_test, which posts either a refusal or a confirmation; only
 * the confirmation asks for an answer, and on_popup_answer then opens the diagnostics page. The
 * test itself does not run here, so leaving by Home or Back just writes a log line before the base
 * class acts.
 */
#include "gui/liquid/checks/kdose_manual_test_screen.h"

#include <gtk/gtk.h>

#include "PlanterConfig.pb.h"
#include "config/drives/fertility_rules.h"
#include "debuglog/debug_log.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/selection_window/selection_window.h"
#include "gui/shared/setup_data/kdose_view_modes.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/palette.h"
#include "gui/window/window_manager.h"
#include "options/options.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr uint32_t kManualTestMask0 = 4;
constexpr int kManualTestPanelStyle = 10;
constexpr Rect kManualTestPanel{1, 51, 538, 428};
constexpr int kManualTestFirstDiagWindow = 103;
constexpr int kManualTestSecondDiagWindow = 104;
constexpr const char* kManualTestPrepareState = "PREPARE_TO_TEST";

const std::array<SettingButtonDescriptor, 1> kManualTestButtons = {{
    {0, 11, {50, 200, 440, 92}, TextSpec{0, "Press to Test", nullptr}, TextArg(), kLabelOnlyLayout, {}, -1, -1, -1,
     nullptr, 0},
}};

// The heading ends at y 8 + 42 = 50, just above the panel that starts at 51. The other two boxes
// lie on the panel, above and below the button, which spans y 200 to 292.
const std::array<TextBoxDescriptor, KDoseManualTestScreen::kBoxes> kManualTestBoxes = {{
    {0, TextSpec{0, "Prepare to Test", nullptr}, {0, 8, 540, 42}, kAlignCentre, 48, 24, 0, 0, kBlack, kWhite, {}},
    {1,
     TextSpec{0,
              "- Tractor Running\n- Hydraulic Pressure to Alternator (If Applicable)\n- Liquid Pump Enabled\n- Master "
              "Plant switch ON (up)\n",
              nullptr},
     {40, 52, 460, 150},
     kAlignLeft,
     18,
     12,
     0,
     0,
     kBlack,
     kWhite,
     {}},
    {2,
     TextSpec{0,
              "During this test, you will be able to manually adjust\nkDose HD flows and simulated speed, while "
              "watching\nthe kDose HD diagnostic page to monitor your system\nperformance and to see the limits of "
              "your system.",
              nullptr},
     {0, 300, 540, 120},
     kAlignCentre,
     18,
     12,
     0,
     0,
     kBlack,
     kWhite,
     {}},
}};

}  // namespace

// The box rows are copied into the object, so set_text_boxes works on this screen's own rows and
// the shared constant table stays unchanged.
KDoseManualTestScreen::KDoseManualTestScreen(int32_t window_id)
    : KDoseProductScreen(window_id, ProductParam::kFirst), box_rows_(kManualTestBoxes) {
  set_setting_buttons(kManualTestButtons.data(), buttons_.data(), static_cast<int>(buttons_.size()));
  set_text_boxes(box_rows_.data(), boxes_.data(), kBoxes);
}

// Ends the subscription made in show_screen, which holds a plain pointer to this object.
KDoseManualTestScreen::~KDoseManualTestScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void KDoseManualTestScreen::show_screen(GuiData data, GtkWidget* widget) {
  if (opt::d_kdose_health_check != 0) {
    debug_printf(DLOG_TS "KDoseManualTestScreen show active_setting=%s process=%s\n", get_current_time_us(),
                 kManualTestPrepareState, kManualTestPrepareState);
  }
  // This comes before the loop and the update because both use drawing_area(), and update also
  // needs the product index for its title.
  show_product_screen(data, widget);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  if (data) data->register_subscriber(this, window_id(), kManualTestMask0, 0, 0, 0);
  update(data, 1);
}

void KDoseManualTestScreen::update(GuiData data, int first) {
  if (!data) return;
  set_title(TextArg(
      kdose_product_title(config(), product_index(), " Manual Test (").c_str()));
  if (first == 1 && drawing_area() != nullptr) gtk_widget_queue_draw(drawing_area());
}

// The order is back to front: the panel is painted before the button and texts that lie on it, or
// it would cover them.
void KDoseManualTestScreen::draw(cairo_t* cr) {
  draw_frame(cr);
  draw_button(cr, kManualTestPanel, kManualTestPanelStyle, 0);
  draw_setting_buttons(cr);
  draw_text_boxes(cr);
}

void KDoseManualTestScreen::update_enter_label() {
  update_nav_buttons();
  set_enter_button(1, 0, TextArg());
  set_up_button(TextArg(), 1, 0);
  set_down_button(TextArg(), 1, 0);
}

void KDoseManualTestScreen::open_editor(int item, int) {
  selection_window().open(item, selection_mode::kClosed, nullptr, -1, -1);
}

int KDoseManualTestScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index, EditResult*) {
  if (button_index == 0) press_to_test();
  return item;
}

// The checks run from the general to the particular: kDose HD first, then the rate, then the
// question. The two refusals set no buttons and no callback, so they cannot lead on to the test.
void KDoseManualTestScreen::press_to_test() {
  Popup popup;
  if (!veltrin::config::has_kdose_hd_system(config().fertility())) {
    popup.set_text(TextSpec{0, "The kDose HD Manual Test is for kDose HD systems only.", nullptr});
  } else if (!(product().default_rate() > 0)) {
    popup.set_text(TextSpec{0, "The Default Rate must be greater than 0.", nullptr});
  } else {
    popup.set_text(TextSpec{0, "Warning: The pump will spin. Do you want to continue with the test?", nullptr});
    popup.set_buttons(TextSpec{0, "Yes", nullptr}, TextSpec{0, "No", nullptr}, TextArg());
    // The tag comes back in on_popup_answer, which is how the answer is matched to this question.
    popup.set_screen_callback(kConfirmTag);
  }
  popup.post();
}

// Only button 1, the "Yes" of the confirmation, goes on; any other answer leaves the screen as it
// is. The configuration is not checked again here. Product 0 goes to window 103 and any other
// index to 104, and the last argument tells that page to start in its manual rate test mode.
void KDoseManualTestScreen::on_popup_answer(int tag, int button) {
  if (tag != kConfirmTag || button != 1) return;
  show_window(product_index() == 0 ? kManualTestFirstDiagWindow : kManualTestSecondDiagWindow, -1, -1, 0,
              KDOSE_MANUAL_RATE_TEST);
}

void KDoseManualTestScreen::abort_test_if_running() const {
  if (opt::d_kdose_health_check == 0) return;
  debug_printf(DLOG_TS "KDoseManualTestScreen _abort_test_if_running active_setting=%s\n", get_current_time_us(),
               kManualTestPrepareState);
}

// The log line is written first, while this screen is still the one being left.
void KDoseManualTestScreen::home() {
  abort_test_if_running();
  KDoseProductScreen::home();
}

void KDoseManualTestScreen::back() {
  abort_test_if_running();
  KDoseProductScreen::back();
}

int KDoseManualTestScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int KDoseManualTestScreen::scroll(int, int) { return 0; }

}  // namespace Gui
