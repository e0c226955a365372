// The base of the Kalvorn test screens (applied force 118, advanced applied
// force 116, air purge 117, voltage/current 120). The GUI test state is
// the configuration screen's active item: prepare (the conditions and
// "Press to Continue"), waiting for the Auto-Load switches, in progress,
// complete, failed. The test runs on the data processing thread: the
// screen posts its start and stop commands and follows its test record of
// the GUI data, acting on a change of the record's state only while
// waiting or in progress. Home, Back and Cancel stop a waiting or running
// test; the popups of abnormal ends stop it again and open the hub when
// answered. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"

namespace Gui {

// The GUI test states.
enum KalvornGuiState : int {
  kKalvornPrepareToTest = 0,
  kKalvornWaitingForAutoload = 1,
  kKalvornTestInProgress = 2,
  kKalvornTestComplete = 3,
  kKalvornTestFailed = 4,
};
inline constexpr int kKalvornGuiStates = 5;

// The test record's test_state.
enum KalvornRecordState : int {
  kKalvornRecordIdle = 0,
  kKalvornRecordWaiting = 1,
  kKalvornRecordActive = 2,
  kKalvornRecordComplete = 3,
  kKalvornRecordStoppedUser = 4,
  kKalvornRecordStoppedAutoloadReleased = 5,
  kKalvornRecordStoppedError = 6,
  kKalvornRecordStoppedUnknown = 7,
};

// The record state's name in the log lines, "?" for another value.
const char* kalvorn_record_state_name(int state);

// A text box of the test screens: centred, no fill, text size `size`.
TextBoxDescriptor kalvorn_test_box(int id, const char* text, Rect rect, int size, RgbColor colour);
inline constexpr RgbColor kKalvornBoxWhite{1, 1, 1};
inline constexpr RgbColor kKalvornBoxYellow{1, 1, 0};

// The text boxes a GUI state shows; -1 ends a shorter list.
using KalvornBoxList = std::array<int, 5>;

// What tells the screens apart.
struct KalvornTestTraits {
  const char* class_name;  // of the log lines
  const char* title;       // set by show
  std::array<uint32_t, 4> masks;
  int start_command;
  int stop_command;
  // Unforced redraws while in progress come at most this often.
  int64_t redraw_interval_us;
  Rect start_button_rect;  // relative to the content area
  const TextBoxDescriptor* boxes;
  int box_count;
  std::array<KalvornBoxList, kKalvornGuiStates> state_boxes;
  const char* refusal;      // the start without Kalvorn configured
  const int* debug_option;  // the log lines are written while it is not 0
  bool logs_show_and_redraws;
  // Stopping a waiting or running test returns to the prepare state.
  bool abort_returns_to_prepare;
};

class KalvornTestBase : public ConfigScreen {
 public:
  static constexpr int kMaxBoxes = 13;
  static constexpr int kHubWindow = 119;
  // The tag of the popups whose answer stops the test and opens the hub.
  static constexpr int kStopAndHubTag = 0;

  KalvornTestBase(int32_t window_id, const KalvornTestTraits& traits);
  ~KalvornTestBase() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  // Waiting or in progress: the stop, then the hub; otherwise nothing.
  void browse_up() override;
  int scroll(int direction, int accelerated) override;

  int gui_state() const;
  int last_test_state() const { return last_test_state_; }
  // The redraws queued by updates since construction.
  int update_redraws() const { return update_redraws_; }
  TextBox& text_box(int i) { return boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& start_button() { return start_button_; }

 protected:
  const KalvornTestTraits& traits() const { return traits_; }
  // The record's test_state.
  virtual int record_state(const GuiDataImpl& data) const = 0;
  // The start command's values after its type.
  virtual std::vector<int32_t> start_payload(const GuiDataImpl& data) const = 0;
  // The popup of a stop reported while in progress (5, 6 or 7).
  virtual std::string failure_text(const GuiDataImpl& data, int record_state) const = 0;
  // The screen's texts after the state step (progress, pressure, title).
  virtual void update_texts(const GuiDataImpl& data) = 0;
  // Whether the picture shows in the state.
  virtual bool shows_image(int state) const = 0;
  // What the state adds when it is set (a title), after its boxes show.
  virtual void state_shown(int state);
  // Whether "Press to Continue" may start with Kalvorn configured; a
  // refusal posts its own popup.
  virtual bool start_ready(const GuiDataImpl& data);
  // Before the frame: the headings a drawing settles.
  virtual void prepare_draw(const GuiDataImpl& data, int state);
  // After the boxes, before the picture.
  virtual void draw_content(cairo_t* cr, const GuiDataImpl& data, int state);

  static bool kalvorn_configured(const GuiDataImpl& data);
  static bool is_running(int state) { return state == kKalvornWaitingForAutoload || state == kKalvornTestInProgress; }
  bool logging() const;
  // "<class> <text>" in the debug log.
  void log_line(const std::string& text) const;
  void send_start();
  void send_stop() const;
  // The stop when waiting or running (with the return to prepare where
  // the screen does that).
  void abort_test_if_running();
  void go_to_hub() const;
  void set_state(int state) { select_item(state, -1, 0); }
  void set_box_text(int box, const std::string& text);
  void post_popup(const std::string& text, int tag) const;

 private:
  void draw_image(cairo_t* cr);

  KalvornTestTraits traits_;
  SettingButton start_button_;
  std::array<TextBoxDescriptor, kMaxBoxes> box_rows_{};
  std::array<TextBox, kMaxBoxes> boxes_;
  int box_count_ = 0;
  int last_test_state_ = -1;
  int64_t last_redraw_us_ = 0;
  int update_redraws_ = 0;
  cairo_surface_t* image_ = nullptr;
};

}  // namespace Gui
