// The base of the voltage/current test screens (kRotor no load and loaded,
// Vellox, whole system, kRotor insecticide). The GUI test state is the
// configuration screen's active item: prepare (the conditions and the
// start button), waiting for the Auto-Load switches, in progress (graph,
// live readings), complete or failed (the results table, paged with Page
// Up and Page Down). The test itself runs on the data processing thread:
// the screen posts its start and stop commands and follows the test record
// of the GUI data, acting on a change of its state only while waiting or in
// progress. Leaving a waiting or running test stops it; popups of abnormal
// ends stop it again and return to the hub when answered. GTK thread only.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/shared/voltage_tests/vc_graph.h"
#include "gui/shared/voltage_tests/vc_prompt_tables.h"

namespace Gui {

// The GUI test states of one member; -1 for a state it lacks.
struct VcGuiStates {
  int prepare;
  int waiting;
  int in_progress;
  int complete;
  int failed;
};

inline constexpr VcGuiStates kVcStatesWithWaiting{0, 1, 2, 3, 4};

// A title for a test that completed and one for a test that failed.
struct VcTitles {
  const char* completed;
  const char* failed;
};

// What the base reads of the member's test record.
struct VcRecordHead {
  int state;
  int64_t start_us;
  bool passed;
};

// What tells the members apart.
struct VcTestTraits {
  const char* class_name;  // of the log lines
  int hub_window;
  VcGuiStates states;
  // The GUI state from which a record turning active moves to in progress.
  int state_before_progress;
  // The record state of a running test.
  int record_active;
  std::array<uint32_t, 4> masks;
  int start_command;
  int stop_command;
  // Cancel returns to the hub (else the screen stays).
  bool cancel_opens_hub;
  const TextBoxDescriptor* text_boxes;
  int text_box_count;
  const char* start_label;
  const int* debug_option;  // the log lines are written while it is not 0
  // The record state's name in the log lines.
  const char* (*record_state_name)(int state);
  VcStateBoxes boxes;
  // The title set on entering the complete or failed state.
  VcTitles state_titles;
  // The title over the results, by the test's overall pass; null
  // completed keeps the member's title.
  VcTitles results_titles;
};

// What an end of the test while in progress does: the GUI state to select
// (-1: nothing), the popup's text (empty: none) and whether the hub opens.
struct VcTestEnd {
  int next_state = -1;
  std::string popup;
  bool open_hub = false;
  int popup_tag = 0;  // the popup's answer to on_popup_answer
};

class VoltageCurrentTestScreen : public ConfigScreen {
 public:
  static constexpr int kMaxTextBoxes = 12;
  static constexpr int kRowsPerPage = 8;
  // Unforced redraws while in progress come at most this often.
  static constexpr int64_t kRedrawIntervalUs = 250'000;

  VoltageCurrentTestScreen(int32_t window_id, const VcTestTraits& traits);
  ~VoltageCurrentTestScreen() override;

  void show_screen(GuiData data, GtkWidget* widget) override;
  void update(GuiData data, int first) override;
  void draw(cairo_t* cr) override;
  void home() override;
  void back() override;
  // Tag 0: the stop command, then the hub.
  void on_popup_answer(int tag, int button) override;

  void update_enter_label() override;
  void open_editor(int item, int sub) override;
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  void browse_enter() override;
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  int gui_state() const;
  int last_test_state() const { return last_test_state_; }
  int row_offset() const { return row_offset_; }
  int row_count() const { return row_count_; }
  float elapsed() const { return elapsed_; }
  // The test's length, set when the record turns active.
  float total_seconds() const { return total_seconds_; }
  const VcGraph& graph() const { return graph_; }
  TextBox& text_box(int i) { return text_boxes_[static_cast<std::size_t>(i)]; }
  SettingButton& start_button() { return start_button_; }
  // The GUI state's name, "?" for another value.
  const char* gui_state_name(int state) const;

 protected:
  const VcTestTraits& traits() const { return traits_; }
  bool logging() const;
  // Rows per results page.
  virtual int page_step() const { return kRowsPerPage; }
  // The results paging, by rows unless a member pages otherwise.
  virtual bool can_page_up() const;
  virtual bool can_page_down() const;
  virtual void page_up();
  virtual void page_down();
  // The title of the prepare state.
  virtual TextArg test_title() const = 0;
  // The record's test state, start time and overall pass.
  virtual VcRecordHead record_head(const GuiDataImpl& data) const = 0;
  // The record turned active: scales, times and the graph.
  virtual void on_record_active(const GuiDataImpl& data) = 0;
  // The record left the active state while in progress.
  virtual VcTestEnd end_of_test(const GuiDataImpl& data, int record_state) = 0;
  // The rows the results table lists.
  virtual int results_row_count(const GuiDataImpl& data) const = 0;
  // Box 9 (or the member's status box) while the record is active.
  virtual void update_progress_text(const GuiDataImpl& data) = 0;
  // Whether the start may go out; refusals post their popup.
  virtual bool start_allowed(const GuiDataImpl& data) = 0;
  // Posts the popup of a refused start; false.
  bool refuse_start(const char* text) const;
  // The start command's packet.
  virtual void post_start();
  // The boxes the state shows (all are hidden before) and the title of
  // the complete and failed states.
  virtual void show_state_boxes(int state);
  virtual void draw_progress(cairo_t* cr, const GuiDataImpl& data) = 0;
  virtual void draw_results(cairo_t* cr, const GuiDataImpl& data) = 0;
  // Whether the motor picture shows in the state.
  virtual bool shows_motor_image(int state) const;
  // The hub's param1.
  virtual int hub_param1() const { return -1; }

  void post_command(int command) const;
  void set_gui_state(int state);
  void show_boxes(const VcBoxList& boxes);
  void set_total_seconds(float seconds) { total_seconds_ = seconds; }
  // The format filled with the count, the percent complete and the
  // seconds remaining, into the box.
  void show_progress_count(int box, const char* format, int count, uint64_t remaining_us);
  void set_row_offset(int offset) { row_offset_ = offset; }
  void set_graph(const VcGraph& graph) { graph_ = graph; }
  // The first row of the results page the draw shows (and keeps).
  int page_start();
  // A plain log line of the member's class: "<class> <text>".
  void log_line(const std::string& text) const;
  // The calculate_graph_data lines of the graph over its area.
  void log_graph_data(const VcGraphArea& area, bool with_tank) const;
  // The draw_progress line: the record's state and stage names, the seconds
  // remaining and the points of the lines drawn.
  void log_progress_points(const char* state, const char* stage, uint64_t remaining_us,
                           const std::string& points) const;

 private:
  bool is_running(int state) const;
  bool shows_results(int state) const;
  // The row count for the results; relabels the arrows when it changed.
  void refresh_row_count(const GuiDataImpl& data);
  void abort_test_if_running();
  void go_to_hub() const;
  void draw_motor_image(cairo_t* cr);

  VcTestTraits traits_;
  SettingButton start_button_;
  std::array<TextBoxDescriptor, kMaxTextBoxes> text_box_rows_{};
  std::array<TextBox, kMaxTextBoxes> text_boxes_;
  int last_test_state_ = -1;
  int64_t last_redraw_us_ = 0;
  int row_offset_ = 0;
  int row_count_ = 0;
  float elapsed_ = 0.0f;
  float total_seconds_ = 0.0f;
  VcGraph graph_;
  cairo_surface_t* motor_image_ = nullptr;
};

}  // namespace Gui
