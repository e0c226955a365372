/*
 * Runs a health check as a set of numbered views whose texts, titles and limits come from a traits
 * table. show_screen() records the current test state as handled, and a later update() passes a
 * changed state to the subclass's handle_state(), which can open another view or leave the screen.
 * Cancelling a run only sends a command; the screen stays where it is until a new state is acted
 * on. view_ decides which boxes show, whether the start button works and whether updates redraw.
 */
#include "gui/lintrel/health_check_base/lintrel_health_check_screen.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "gui/gui_data/gui_data_impl.h"
#include "gui/lintrel/setup/lintrel_calibration_commands.h"
#include "gui/selection_window/selection_window.h"
#include "gui/widgets/button_painting.h"
#include "gui/window/window_manager.h"
#include "i18n/language.h"
#include "packets/gui_popup.h"
#include "platform/clock.h"

namespace Gui {

namespace {

constexpr int kCheckPanelStyle = 10;
constexpr int kCheckButtonStyle = 11;
constexpr int kCheckNavColour = 1;
constexpr Rect kCheckPanel{1, 51, 538, 428};
// The one-second tick in change word 0.
constexpr uint32_t kCheckTickMask0 = 0x10;
constexpr int64_t kCheckPacedRedrawUs = 1'000'000;

}  // namespace

LintrelHealthCheckScreen::LintrelHealthCheckScreen(int32_t window_id, const LintrelCheckTraits& traits)
    : ConfigScreen(window_id), traits_(traits) {
  if (traits.button_label != nullptr) {
    const SettingButtonDescriptor row{0,  kCheckButtonStyle, {50, 200, 440, 92}, TextSpec{0, traits.button_label, nullptr},
                                      TextArg(), kLabelOnlyLayout, {}, -1, -1, -1, nullptr, 0};
    set_setting_buttons(&row, &start_button_, 1);
    start_button_.label_box().set_fonts(28, 20, 0);
  }
  // At most 9 rows are copied, so a longer table is cut off rather than running past the fixed
  // arrays.
  box_count_ = std::clamp(traits.box_count, 0, kLintrelCheckMaxBoxes);
  std::copy_n(traits.boxes, box_count_, box_rows_.begin());
  set_text_boxes(box_rows_.data(), boxes_.data(), box_count_);
}

LintrelHealthCheckScreen::~LintrelHealthCheckScreen() {
  if (GuiData data = gui_data()) data->unregister_subscriber(this);
}

void LintrelHealthCheckScreen::show_screen(GuiData data, GtkWidget* widget) {
  show_with_params(data, widget);
  for (TextBox& box : boxes_) box.set_widget(drawing_area());
  set_title(TextSpec{0, traits_.prepare_title, nullptr});
  if (data) {
    data->register_subscriber(this, window_id(), kCheckTickMask0 | traits_.status_mask0, traits_.status_mask1,
                             traits_.progress_mask2, 0);
    // Taken before update() below, so a result left from an earlier run is not acted on again;
    // that update then finds both states equal and only queues a draw.
    handled_state_ = read_test_state(*data);
  }
  update(data, 1);
  open_editor(0, -1);
  update_enter_label();
}

void LintrelHealthCheckScreen::update(GuiData data, int first) {
  if (!data) return;
  test_state_ = read_test_state(*data);
  // handled_state_ is stored after handle_state() returns, so the handler still sees the old state
  // in it, and a forget_handled_state() call made inside a handler that returns true is
  // overwritten.
  if (view_ >= traits_.first_followed_view && test_state_ != handled_state_) {
    if (handle_state(*data, test_state_)) handled_state_ = test_state_;
  }
  if (drawing_area() == nullptr) return;
  const int64_t now = get_monotonic_time_us();
  if (first == 1) {
    gtk_widget_queue_draw(drawing_area());
  } else if (view_ == traits_.running_view && now - last_paced_redraw_us_ > kCheckPacedRedrawUs) {
    // The gap must exceed a full second: with the last paced redraw at 5,000,000 us, 6,000,000
    // does not draw and 6,000,001 does.
    last_paced_redraw_us_ = now;
    ++paced_redraws_;
    gtk_widget_queue_draw(drawing_area());
  }
}

void LintrelHealthCheckScreen::draw(cairo_t* cr) {
  draw_button(cr, kCheckPanel, kCheckPanelStyle, 0);
  draw_frame(cr);
  if (traits_.button_label != nullptr) draw_setting_buttons(cr);
  draw_text_boxes(cr);
  draw_view(cr);
}

void LintrelHealthCheckScreen::update_enter_label() {
  update_nav_buttons();
  // An empty text leaves the cell's text as it was, so it is cleared first.
  enter_box().set_text(drawing_area(), TextArg(""));
  set_enter_button(kCheckNavColour, 0, enter_text());
  set_up_button(TextSpec{0, "Cancel", nullptr}, kCheckNavColour, 0);
  set_down_button(TextArg(), kCheckNavColour, 0);
}

void LintrelHealthCheckScreen::open_editor(int item, int) {
  // Keeps view_ a valid index into the four view_boxes entries: item 7 opens view 3, item -1 opens
  // view 0.
  view_ = std::clamp(item, 0, kLintrelCheckViews - 1);
  selection_window().open(view_, selection_mode::kClosed, nullptr, -1, -1);
  // A mask of 0x18 has bits 3 and 4 set, so boxes 3 and 4 show and the others are hidden.
  const uint32_t shown = traits_.view_boxes[static_cast<std::size_t>(view_)];
  for (int i = 0; i < box_count_; ++i) boxes_[static_cast<std::size_t>(i)].set_hidden((shown & (1u << i)) == 0);
  if (traits_.button_label != nullptr) {
    start_button_.set_style(drawing_area(), view_ == 0 ? kCheckButtonStyle : kHiddenButtonStyle, 0);
    start_button_.set_validity(view_ == 0);
  }
  if (view_ == traits_.running_view && traits_.running_title != nullptr) {
    set_title(TextSpec{0, traits_.running_title, nullptr});
  }
}

int LintrelHealthCheckScreen::apply_choice(GdkEventButton*, int item, int, const char*, int button_index,
                                           EditResult*) {
  // Returning item leaves the view as it is; 1 asks for the view after the start press, even when
  // no command is sent.
  if (view_ != 0 || traits_.button_label == nullptr || button_index != 0) return item;
  if (traits_.start_on_press) start_check();
  return 1;
}

int LintrelHealthCheckScreen::apply_value(int item, const char*, int, double, EditResult*) { return item; }

int LintrelHealthCheckScreen::scroll(int, int) { return 0; }

void LintrelHealthCheckScreen::browse_up() { back(); }

void LintrelHealthCheckScreen::back() {
  // test_state_ is the state read by the last update, so a run that has ended is left without a
  // cancel command.
  if (view_ < traits_.first_cancel_view || is_end_state(test_state_)) {
    show_previous_window(1);
    return;
  }
  cancel_check();
}

void LintrelHealthCheckScreen::on_popup_answer(int tag, int) {
  if (tag == kBackTag) show_previous_window(1);
}

void LintrelHealthCheckScreen::start_check() const { post_lintrel_calibration_start(traits_.calibration); }

void LintrelHealthCheckScreen::cancel_check() const { post_lintrel_calibration_cancel(traits_.calibration); }

void LintrelHealthCheckScreen::post_back_popup(const char* text) {
  Popup popup;
  popup.set_text(TextArg(translate(text)));
  popup.set_screen_callback(kBackTag);
  popup.post();
}

// A false result can be handed back from handle_state(), which keeps the state unhandled for the
// next try.
bool LintrelHealthCheckScreen::switch_to(int window) { return show_window(window, -1, -1, 1, -1) == 1; }

bool LintrelHealthCheckScreen::go_back() { return show_previous_window(1) == 1; }

}  // namespace Gui
