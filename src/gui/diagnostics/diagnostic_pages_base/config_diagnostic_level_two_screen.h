// The base of the level-two diagnostic screens (windows 89 to 107 but 97):
// one screen per diagnostic system type, opened from the Diagnose tab. It
// lists the planter locations of its system, one line per location (a
// location may take several sub-lines), with one column per value the
// system reports, each value box in the colour of its diagnostic state;
// above them an optional extra table of values that belong to no location,
// below them a strip of up to 8 bottom value boxes. Diagram mode (11 lines,
// rounded boxes joined by white connectors) and table mode (18 lines,
// touching square boxes) share one drawing routine.
//
// The base owns what all of them share: the diagnostic information and the
// list of displayable locations, the two modes, the error-rows filter,
// paging, the title ("<long name> Level 2 Diagnostic Diagram|Table"), the
// two system buttons of the title row, the three control buttons, the
// bottom values, and where a tap leads (device status 15, system event log
// 157, the calibration screens). Everything particular to one system it
// asks of the screen through the hooks below.
//
// How a family screen builds on it:
//  - its constructor passes the window id;
//  - its update(data, first) calls ConfigDiagnosticLevelTwoScreen::update
//    first, then takes its own GUI data and queues a redraw;
//  - it answers the required hooks: get_value_text, get_column_header,
//    get_bottom_value_count, get_bottom_value_id, get_control_window,
//    get_location_state, get_status_window, get_event_filter,
//    get_system_type, get_column_count, update_enter_button, update_states;
//    the others have defaults;
//  - a screen with its own Enter overrides browse_enter; one that offers
//    "Reset\nModules" asks first and calls _reset_modules from
//    on_popup_answer when the answer is 1 and the tag 0;
//  - a screen with touch areas of its own overrides apply_choice, handles
//    them and hands every other touch to the base's apply_choice.
//
// Index spaces: a location is an index 0..54 into the diagnostic
// information's tables; a displayable index is a position in the list of
// displayable locations (the screen's lines in order). The hooks take
// displayable indices. GTK thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui/config_screen/config_screen.h"
#include "gui/diagnostic_model/diagnostic_value_texts.h"
#include "gui/diagnostics/diagnostic_pages_base/level_two_layout.h"
#include "gui/screen_base/scrollable_screen.h"
#include "gui/shared/diagnostic_state/diag_state.h"
#include "util/rgb_color.h"

struct gps_status;
struct system_info_data;

namespace Gui {

class ConfigDiagnosticInfo;
struct GuiDisplayData;

inline constexpr int kLevelTwoLocations = 55;
inline constexpr int kLevelTwoRows = 54;
inline constexpr int kDeviceStatusWindow = 15;

class ConfigDiagnosticLevelTwoScreen : public ConfigScreen, public ScrollableScreen {
 public:
  explicit ConfigDiagnosticLevelTwoScreen(int32_t window_id);
  ~ConfigDiagnosticLevelTwoScreen() override;

  // The common show with the window parameters, the title, and the
  // subscription to the half-second tick and the blink phase.
  void show_screen(GuiData data, GtkWidget* widget) override;
  // The base step of every update: the GUI data, the diagnostic
  // information, units and the system-log marker; at the first update the
  // display settings may choose table mode; then the displayable list, the
  // right-hand buttons and a redraw.
  void update(GuiData data, int first) override;
  // The details area, the frame, the setting buttons and the drawing.
  void draw(cairo_t* cr) override;
  // The frame's texts, then the shown lines' cell texts and the bottom boxes' texts.
  void collect_shown_texts(std::vector<std::string>* texts) override;
  // on_leave, then the dashboard (or what a wizard or "param1" 1 asks).
  void home() override;
  // With an open editor it closes; otherwise on_leave and back.
  void back() override;
  // The Enter cell blank, then update_enter_button; "Page\nUp" and
  // "Page\nDown" while the list can be paged.
  void update_enter_label() override;
  // Level-two screens edit nothing: item 0 only closes the editor.
  void open_editor(int item, int sub) override;
  // The touch on the drawing: title buttons, control buttons, bottom
  // values, location labels, value boxes, in that order. Returns item.
  int apply_choice(GdkEventButton* event, int item, int row, const char* row_text, int button_index,
                   EditResult* result) override;
  // Logs and returns item.
  int apply_value(int item, const char* text, int int_value, double double_value, EditResult* result) override;
  // Page up and page down.
  void browse_up() override;
  void browse_down() override;
  int scroll(int direction, int accelerated) override;

  // The scroll interface the window frame uses.
  bool can_scroll_up() const override { return first_shown_ > 0; }
  bool can_scroll_down() const override { return first_shown_ + shown_count_ < displayable_count_; }
  void scroll_up() override { browse_up(); }
  void scroll_down() override { browse_down(); }

  // The hooks (defaults where given).
  // Override colours of one value box (displayable, sub-line, column);
  // true: draw it with these two colours instead of its state's.
  virtual bool get_value_colors(int displayable, int sub_line, int column, RgbColor* fill, RgbColor* text);
  // Bottom boxes without frame and gaps, 41 pixels high.
  virtual bool bottom_values_joined() { return false; }
  // The third control button neither drawn nor active.
  virtual bool hide_log_button() { return false; }
  // Taps on the title buttons ignored.
  virtual bool title_buttons_inert() { return false; }
  // Only locations that are planter rows are listed; the location column
  // is titled "Row".
  virtual bool rows_only() { return false; }
  // A bottom value of the screen (identifiers 8 and up); false: not shown.
  virtual bool get_bottom_value_text(int identifier, std::string& text, DiagState& state);
  // A column's value on a combined line of displayables first..last; false:
  // "---".
  virtual bool get_combined_value_text(int first, int last, int column, std::string& text);
  virtual bool get_extra_row_header(int extra_row, std::string& text);
  virtual bool get_extra_value_text(int extra_row, int column, std::string& text, DiagState& state);
  virtual bool get_extra_column_header(int column, std::string& text);
  // Whether the location has a value there; text and state are filled when
  // not null.
  virtual bool get_value_text(int displayable, int sub_line, int column, std::string* text, DiagState* state) = 0;
  // False: no header box for that column.
  virtual bool get_column_header(int column, std::string& text) = 0;
  virtual int get_bottom_value_count() = 0;
  // The identifier of the bottom value at index (kBottomGpsSpeed ...).
  virtual int get_bottom_value_id(int index) = 0;
  // True with a window 1..201: the third control button reads "<long
  // name>\nControl" and leads there; otherwise "System Log" (window 157
  // with the parameters it left).
  virtual bool get_control_window(int& window, int& param1, int& param2) = 0;
  // The location's state for this screen's system (the base never asks).
  virtual DiagState get_location_state(int displayable) = 0;
  // The target of the title button of the screen's own system; otherwise
  // the device status screen.
  virtual bool get_status_window(int& window, int& param1, int& param2) = 0;
  // The title of the location column; empty: "Row", "Row\nLoc" or "Loc".
  virtual std::string get_location_column_title() { return {}; }
  // Lines one location may take.
  virtual int get_sub_line_count() { return 1; }
  virtual int get_extra_row_count() { return 0; }
  virtual DiagState get_extra_row_state(int extra_row);
  // The system event log's filter for a tap on a label (sub-line and
  // column -1) or a value box; true with a system id >= 0 opens window 157.
  virtual bool get_event_filter(int& system_id, int& component_or_event, int& component_index, int displayable,
                                int sub_line, int column) = 0;
  // False: the information line is the diagnostic update notice, refilled
  // at every layout; true: the screen sets it with set_info_text.
  virtual bool has_fixed_info_text() { return false; }
  // The smallest font a cell or header text too wide for its box shrinks to.
  virtual int value_min_font_size() const;
  // The screen's diagnostic system type, 0..16.
  virtual int get_system_type() const = 0;
  virtual int get_column_count() = 0;
  virtual int get_extra_column_count() { return 0; }
  // Sub-lines a column has values in.
  virtual int get_column_sub_lines(int column);
  // Before every window change away from the screen.
  virtual void on_leave() {}
  // True: the screen handled the tap on bottom box index.
  virtual bool process_bottom_value_press(int index, int& result);
  // Labels the Enter cell, which update_enter_label has just blanked.
  virtual void update_enter_button() = 0;
  // Recomputes value states and column_states() before each drawing.
  virtual void update_states() = 0;
  // The same for the extra table (only when it has rows).
  virtual void update_extra_states() {}

  // What the last update and drawing left, for the screens and the tests.
  int mode() const { return mode_; }
  int errors_only() const { return errors_only_; }
  int first_shown() const { return first_shown_; }
  int shown_count() const { return shown_count_; }
  int displayable_count() const { return displayable_count_; }
  int displayable_location(int displayable) const;
  int mixed() const { return mixed_; }
  int show_all_enabled() const { return show_all_enabled_; }
  int log_marker() const { return log_marker_; }
  int units() const { return units_; }
  const LevelTwoLayout& layout() const { return layout_; }
  // The labels drawn on the page, in drawing order, and the displayable
  // index each stands for (-1 for a combined line).
  int label_count() const { return label_count_; }
  const Rect& label_rect(int k) const { return label_rects_[static_cast<std::size_t>(k)]; }
  int label_displayable(int k) const { return label_displayables_[static_cast<std::size_t>(k)]; }
  const std::string& info_text() const { return info_text_; }
  // The title the screen last set.
  const std::string& title_text() const { return title_text_; }
  const ConfigDiagnosticInfo* diag() const { return diag_; }

  // The module reset a "Reset\nModules" Enter confirms (confirm_reset_modules
  // asks; its "Yes" comes back to on_popup_answer with tag 0 and button 1):
  // the reset event on the bus, the module reset request and the system
  // event "User-initiated Reset".
  void _reset_modules();

 protected:
  // The screen's title: "<long name> Level 2 Diagnostic Diagram|Table".
  void _update_header_text();
  // The list of displayable locations from the diagnostic information.
  void _build_displayable_list();

  // Lookups by displayable index, each checked against the list, 54 and
  // the location count: the location (-1), its planter row (-1), its seed
  // row module slot (-1), its state for this screen's system (PROBLEM when
  // a check fails, MISSING for NONE); the last for an index relative to the
  // first shown line.
  int _location_of(int displayable) const;
  int _row_of(int displayable) const;
  int _module_of(int displayable) const;
  DiagState _location_state(int displayable) const;
  DiagState _location_state_on_page(int offset) const;
  // A location 0..54 below the location count; a planter row 0..53 below
  // the planter's rows (any with diag_forced_systems or without GUI data).
  bool _is_valid_location(int location) const;
  bool _is_valid_row(int row) const;

  // The label of a combined line of displayables first..last: two row
  // names joined by "-", or the names on two lines.
  std::string combined_label(int first, int last) const;

  // Text helpers: each appends to text.
  // The GPS speed by the GPS state; speed gets the speed for states 3 and
  // 4, else 0.
  void _format_gps_speed(const gps_status& gps, int units, std::string* text, float* speed, bool two_line) const;
  // False and nothing written while the cab controller is ready.
  bool _format_controller_state(const system_info_data& info, std::string& text, DiagState* state) const;
  DiagState _active_cells_state() const;
  void _format_forward_acceleration(const gps_status& gps, int units, std::string& text) const;
  void _format_gyro(std::string& text, DiagState* state, bool with_turn, bool with_turn_label, bool with_heading) const;
  void _radar_state(std::string& text, DiagState* state, bool* has_speed, bool* stable, bool drive_system) const;
  void _format_radar_speed(int units, std::string& text, DiagState* state, bool with_heading, bool two_line,
                           float* speed, bool drive_system) const;

  // Row texts (row 0..53); each appends and returns true when it wrote.
  // "---" outside the recorded rows; "No Assign" for a row no set point
  // plants, "Not Plant" (kRotor insecticide) or "Not Apply" for one that
  // does not plant, "Row Fail" (other systems); nothing for a planting row.
  bool _format_row_not_planting(std::string& text, int row, bool check_assignment) const;
  // "Swath" while swath control shuts the row off.
  bool _format_swath_off(std::string& text, int row) const;
  // "update" while the module that senses the row's seeds is updated.
  bool _format_update(std::string& text, int row) const;
  // "CXUltra" on the test stand; else the update text; else, while the
  // modules of the row's seed-sensor system report and its seed data is
  // not MISSING, the sensor's maker ("Vellox" on a belt; from the row's
  // Glimora flag through a connector; from the seed sensor kind of the
  // module's device table record through a row module, nothing for an
  // unknown kind); else "detecting" until the cab controller is detected,
  // then "missing".
  void _format_seed_sensor(std::string& text, int row) const;
  // "Missing" for a row whose seed data is MISSING, else the swath, update
  // or not-planting text, else the population per acre (hectare).
  bool _format_row_population(std::string& text, int row) const;
  // "---" on a ground drive (or other), else the not-planting text, else
  // the row's commanded population per acre (hectare) of product (tank) 0
  // or 1, or over both for any other product.
  bool _format_row_product_rate(std::string& text, int row, int product) const;
  // That commanded population per acre as a whole number: 0 while the row
  // does not plant, -1 without a drive reading for the row.
  int _row_product_rate(int row, int product) const;
  // The tank (0 or 1) that alone has a commanded population above 0 for
  // the row; -1 when both or neither have.
  int _only_commanded_tank(int row) const;
  // The fill and text colours of tank 0 or 1, for get_value_colors; true.
  static bool _use_tank_colours(int tank, RgbColor* fill, RgbColor* text);

  // The GUI data of the last update (null before the first).
  const GuiDisplayData* live() const { return live_; }
  GuiData update_data() const { return gui_data_; }
  // The worst state of each main (extra) column, for its header; written
  // by update_states (update_extra_states).
  std::array<DiagState, kLevelTwoMaxColumns>& column_states() { return column_states_; }
  std::array<DiagState, kLevelTwoMaxColumns>& extra_column_states() { return extra_column_states_; }
  // The per-line record of the page drawn last: the displayable index on
  // each line (-1), its sub-line (-1) and the columns that got a value box.
  int line_location(int line) const { return line_location_[static_cast<std::size_t>(line)]; }
  int line_sub_line(int line) const { return line_sub_line_[static_cast<std::size_t>(line)]; }
  int line_columns(int line) const { return line_columns_[static_cast<std::size_t>(line)]; }

  // The information line of a screen whose has_fixed_info_text is true.
  void set_info_text(std::string text) { info_text_ = std::move(text); }

  // Takes a diagnostic result as update does after update_diagnostic_info;
  // the tests give one of their own.
  void use_diagnostic_result(const ConfigDiagnosticInfo* result);

  // Event log filters for a tap (system 9999: one event code; the component
  // index of the place). True when the cab controller is missing (code 112
  // with omap, else 801, component 0); for a module also when event 901 is
  // active for it; for a code when that code is active for (module, tank).
  bool _event_filter_for_controller(int& system_id, int& code, int& component_index) const;
  bool _event_filter_for_module(int& system_id, int& code, int& component_index, int module) const;
  bool _event_filter_for_code(int& system_id, int& code, int& component_index, int event_code, int module,
                              int tank) const;

  // The title buttons of the page drawn last: how many, and each one's
  // system type.
  int title_count() const { return title_count_; }
  int title_id(int index) const;

 private:
  LevelTwoLayoutInput layout_input();
  // The box width the widest label of the location column needs at the
  // smallest value font: each location's own and the combined ones above
  // and below a page.
  double location_label_width(cairo_t* cr) const;
  void calculate_areas();
  void _draw_level_two_drawing(cairo_t* cr);
  int _draw_planter_location(cairo_t* cr, int offset, int first_line);
  void _draw_combined_planter_locations(cairo_t* cr, int line, int first, int last);
  void _draw_bottom_values(cairo_t* cr);
  void _draw_title_buttons(cairo_t* cr);
  void _draw_system_button_(cairo_t* cr, int index, int system_type, const std::string& text);
  void _draw_control_buttons(cairo_t* cr);
  void _draw_control_button_(cairo_t* cr, int index, bool disabled, int marker, const std::string& text);
  void _draw_extra_table(cairo_t* cr);
  // To label k of the page, which stands for displayables first..last.
  void _draw_connector_from_system_to_location_label(cairo_t* cr, int label_index, int first, int last);
  void _draw_value_box_connector(cairo_t* cr, const Rect& from, const Rect& to);
  // min_font_size 0: the page's value_min_font_size().
  void _draw_value_box(cairo_t* cr, const std::string& text, const Rect& rect, DiagState state,
                       const RgbColor* fill_override, const RgbColor* text_override, bool framed, bool outline_only,
                       int min_font_size = 0);
  // A value box of the page, framed in diagram mode.
  void draw_cell(cairo_t* cr, const std::string& text, const Rect& rect, DiagState state);
  int _sub_line_count_of(int displayable);
  bool location_is_row(int location) const;
  // Appends a label to the page's list; returns its index (-1 when full).
  int record_label(const Rect& rect, int displayable);
  bool chained_screen() const;
  void leave_to(int window, int param1, int param2, int param3);
  bool press_title_button(int x, int y);
  bool press_control_button(int x, int y);
  bool press_bottom_value(int x, int y);
  bool press_location_label(int x, int y);
  bool press_value_box(int x, int y);
  // The text of a bottom value the base draws; false: no box.
  bool bottom_value_text(int identifier, std::string& text, DiagState& state);
  int planter_rows() const;
  bool gyro_fitted() const;
  // What the shared value texts read for this screen.
  DiagnosticTextSources text_sources() const;
  // The commanded population per acre of the row's drive slot (the row
  // with electric drives, else the row's drive section 0 to 5) for tank 0
  // or 1, or the row's target over both; none without a reading.
  std::optional<double> commanded_per_acre(int row, int product) const;
  // Some population set point with a target plants the row.
  bool row_assigned(int row) const;
  bool row_seed_sensor_updating(int row) const;
  // A planter row the configuration switches off.
  bool row_inactive(int row) const;

  std::unique_ptr<ConfigDiagnosticInfo> diag_info_;
  const ConfigDiagnosticInfo* diag_ = nullptr;
  GuiData gui_data_;
  const GuiDisplayData* live_ = nullptr;
  int units_ = 0;
  int log_marker_ = 0;
  LevelTwoLayout layout_;
  double location_label_width_ = 0.0;  // measured as the page is drawn
  std::array<DiagState, kLevelTwoMaxColumns> column_states_{};
  std::array<DiagState, kLevelTwoMaxColumns> extra_column_states_{};
  int first_update_done_ = 0;
  int errors_only_ = 0;
  std::array<int, kLevelTwoMaxLines> line_location_{};
  std::array<int, kLevelTwoMaxLines> line_sub_line_{};
  std::array<int, kLevelTwoMaxLines> line_columns_{};
  int mode_ = kLevelTwoDiagramMode;
  std::array<int, kLevelTwoLocations> displayable_{};
  int displayable_count_ = 0;
  int first_shown_ = 0;
  int last_page_step_ = 0;
  int shown_count_ = 0;
  std::array<Rect, kLevelTwoMaxLines> label_rects_{};
  std::array<int, kLevelTwoMaxLines> label_displayables_{};
  int label_count_ = 0;
  int mixed_ = 0;
  std::array<int, kLevelTwoTitleButtons> title_ids_{};
  int title_count_ = 0;
  std::string info_text_;
  std::string title_text_;
  int show_all_enabled_ = 1;
  // The identifier index drawn in each bottom box (-1: none).
  std::array<int, kLevelTwoMaxBottomValues> bottom_box_indices_{};
};

}  // namespace Gui
