// The base of the Lintrel health-check screens (windows 122, 123, 125,
// 127, 129, 131): views opened as the screen's items (view 0 prepares,
// with "Press to Continue" on most screens), the start and cancel commands
// of the check's calibration id, the test state followed from the GUI data
// and acted on once in the followed views (a refused window switch is
// retried on the next update; the state found at show counts as handled), the failure popups whose answer goes back,
// and whole-screen redraws at most once a second while the running view is
// open. GTK thread only.
#pragma once

#include <array>
#include <cstdint>

#include "gui/config_screen/config_screen.h"

namespace Gui {

inline constexpr int kLintrelCheckViews = 4;
inline constexpr int kLintrelCheckMaxBoxes = 9;

struct LintrelCheckTraits {
  int32_t calibration;     // of the start and cancel commands
  uint32_t progress_mask2;  // the check's progress in change word 2
  const char* prepare_title;
  const char* button_label;  // of the start button in view 0; nullptr: none
  const TextBoxDescriptor* boxes;
  int box_count;
  std::array<uint32_t, kLintrelCheckViews> view_boxes;  // bit i: box i shows in the view
  int running_view;                                    // the paced view
  const char* running_title;                           // set when the running view opens
  // A touch on the start button starts the check (else it only opens view 1).
  bool start_on_press = true;
  // Below this view Cancel and Back leave without a command.
  int first_cancel_view = 1;
  // From this view on the test state is acted on.
  int first_followed_view = 1;
  // The status blocks the screen's drawing follows, in change words 0 and 1.
  uint32_t status_mask0 = 0;
  uint32_t status_mask1 = 0;
};

class LintrelHealthCheckScreen : public ConfigScreen {
 public:
  // The tag of the popups whose answer goes back one window.
  static constexpr int kBackTag = 0;

  LintrelHealthCheckScreen(int32_t window_id, const LintrelCheckTraits& traits);
  ~LintrelHealthCheckScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  int view() const { return view_; }
  int test_state() const { return test_state_; }
  int handled_state() const { return handled_state_; }
  int paced_redraws() const { return paced_redraws_; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& start_button() { return start_button_; }

 protected:
  // The check's test state in the GUI data.
  virtual int read_test_state(const GuiDataImpl& data) const = 0;
  // Whether the state ends the run (Cancel then simply goes back).
  virtual bool is_end_state(int state) const = 0;
  // Acts on a new state; false leaves it unhandled (a refused switch).
  virtual bool handle_state(const GuiDataImpl& data, int state) = 0;
  // After the boxes, in absolute coordinates.
  virtual void draw_view(cairo_t*) {}
  // The Enter cell's text; none by default.
  virtual TextArg enter_text() const { return TextArg(); }

  // The next update acts on the test state even when it is unchanged.
  void forget_handled_state() { handled_state_ = -1; }
  void start_check() const;
  void cancel_check() const;
  // Opens the view unless it is open; redraws, relabels and clears the
  // press counters.
  void open_view(int view) { select_item(view, -1, 0); }
  static void post_back_popup(const char* text);
  // The end of a run, as the common pattern does it.
  static bool switch_to(int window);
  static bool go_back();

 private:
  LintrelCheckTraits traits_;
  SettingButton start_button_;
  std::array<TextBoxDescriptor, kLintrelCheckMaxBoxes> box_rows_{};
  std::array<TextBox, kLintrelCheckMaxBoxes> boxes_;
  int box_count_ = 0;
  int view_ = 0;
  int test_state_ = 0;
  int handled_state_ = -1;
  int64_t last_paced_redraw_us_ = 0;
  int paced_redraws_ = 0;
};

}  // namespace Gui
