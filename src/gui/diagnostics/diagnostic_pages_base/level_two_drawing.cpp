// The drawing of the level-two diagnostic screens: title and control
// buttons, the extra table, the location table with its combined lines
// above and below the page, the bottom values, the value boxes and the
// white connectors of diagram mode.
#include <glib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "debuglog/debug_log.h"
#include "gui/diagnostic_model/config_diagnostic_info.h"
#include "gui/diagnostics/diag_tab/diagnostic_notes.h"
#include "gui/diagnostics/diagnostic_pages_base/config_diagnostic_level_two_screen.h"
#include "gui/gui_data/gui_data_impl.h"
#include "gui/shared/diagnostic_state/diagnostic_system_types.h"
#include "gui/widgets/button_painting.h"
#include "gui/widgets/rounded_button.h"
#include "gui/widgets/text_drawing.h"
#include "i18n/text_spec.h"
#include "options/options.h"
#include "platform/clock.h"
#include "platform/log_format.h"

namespace Gui {

namespace {

constexpr int kDetailsBackgroundStyle = 10;
constexpr RgbColor kLevelTwoWhite{1, 1, 1};
constexpr RgbColor kLevelTwoBlack{0, 0, 0};
constexpr RgbColor kLevelTwoRed{1, 0, 0};
constexpr RgbColor kLevelTwoYellow{1, 1, 0};
constexpr RgbColor kLevelTwoDimmed{0.25, 0.25, 0.25};
constexpr RgbColor kLevelTwoPureGreen{0, 1, 0};
constexpr RgbColor kLevelTwoBackground{9 / 255.0, 100 / 255.0, 33 / 255.0};
constexpr int kValueFontSize = 19;
constexpr int kValueMinFontSize = 11;
// The bottom boxes hold two lines of a long name and a state.
constexpr int kBottomValueMinFontSize = 8;
constexpr int kButtonFontSize = 16;
constexpr int kButtonMinFontSize = 10;
constexpr double kLevelTwoConnectorWidth = 2;
constexpr double kAlertConnectorWidth = 6;
// Both ends belong to the range: valid_screen_window accepts 1 and 201 and rejects 0 and 202.
constexpr int kFirstScreenWindow = 1;
constexpr int kLastScreenWindow = 201;
// Stands in a cell without a value while opt::diag_forced_systems is set. The three-dash text
// below is for a combined cell that has values but no common text.
constexpr char kNoValueText[] = "----";
constexpr char kNoCombinedValueText[] = "---";
constexpr double kLabelInsetPixels = 3;
constexpr double kLabelInsetShare = 0.02;

bool drawing_traced() { return opt::d_config_diagnostic_info != 0; }

// The right and bottom limits are x + w and y + h, so the limits 1 to 539 and 51 to 479 match the
// width 538 and height 428 named in the trace text.
bool inside_details(const Rect& r) { return r.x >= 1 && r.x + r.w <= 539 && r.y >= 51 && r.y + r.h <= 479; }

// Only logs. A rectangle outside the area is marked in the trace, but it is neither clipped nor
// rejected, and the caller goes on to draw it.
void trace_rect(const char* operation, const Rect& r) {
  if (!drawing_traced()) return;
  debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen %s x=%d y=%d width=%d height=%d%s\n", get_current_time_us(),
               operation, r.x, r.y, r.w, r.h,
               inside_details(r) ? ""
                                 : " ************************************** which is outside of _details_area x=1 "
                                   "y=51 width=538 height=428");
}

void level_two_set_colour(cairo_t* cr, const RgbColor& colour) {
  cairo_set_source_rgb(cr, colour.red, colour.green, colour.blue);
}

// A rectangle of one line's height centred between two lines, or (span)
// reaching from the first to the last.
Rect across_lines(const Rect& first, const Rect& last, bool span) {
  // With first at y 100, last at y 140 and both 20 high, the span gives y 100 and height 60, while
  // the centred form gives y 120 and height 20. The x and width come from first in both forms.
  if (span) return {first.x, first.y, first.w, last.y + last.h - first.y};
  return {first.x, (first.y + last.y) / 2, first.w, first.h};
}

std::string level_two_text(const char* text) { return TextSpec{0, text, nullptr}.translated(); }

// Returns at least one entry: an empty text gives one empty line, and "a\n" gives "a" and an empty
// line. Callers may therefore read the first entry without a check.
std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

bool valid_screen_window(int window) { return window >= kFirstScreenWindow && window <= kLastScreenWindow; }

// The running merge of a combined line: DISABLED only when every merged
// state is DISABLED.
struct CombinedState {
  // READY is the starting value, so a merge to which nothing was added yields READY.
  DiagState merged = DiagState::READY;
  bool any_disabled = false;
  bool any_other = false;
  void add(DiagState state) {
    // The flags are kept beside the merge because result() must tell "all DISABLED" from "some
    // DISABLED". DISABLED twice gives DISABLED; DISABLED and READY give whatever merge_diag_state
    // made of them.
    merged = merge_diag_state(merged, state);
    (state == DiagState::DISABLED ? any_disabled : any_other) = true;
  }
  DiagState result() const { return any_disabled && !any_other ? DiagState::DISABLED : merged; }
};

}  // namespace

// Paints from back to front: the background comes first because it would cover whatever was drawn
// before it. The bold font face chosen here is undone by the closing cairo_restore, so the
// caller's context keeps its own.
void ConfigDiagnosticLevelTwoScreen::draw(cairo_t* cr) {
  if (drawing_traced()) debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen draw\n", get_current_time_us());
  cairo_save(cr);
  cairo_select_font_face(cr, "Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  draw_button(cr, kConfigContent, kDetailsBackgroundStyle, 0);
  draw_frame(cr);
  draw_setting_buttons(cr);
  _draw_level_two_drawing(cr);
  cairo_restore(cr);
}

// Gathers what compute_level_two_layout needs to know about the screen. It reads info_text_ and
// location_label_width_ as they stand, so both must be brought up to date before the call.
LevelTwoLayoutInput ConfigDiagnosticLevelTwoScreen::layout_input() {
  LevelTwoLayoutInput input;
  input.mode = mode_;
  input.column_count = get_column_count();
  // The loop stops at the size of the array, but column_count itself is handed over unclamped.
  for (int k = 0; k < std::min(input.column_count, kLevelTwoMaxColumns); ++k) {
    input.column_sub_lines[static_cast<std::size_t>(k)] = get_column_sub_lines(k);
  }
  input.extra_row_count = get_extra_row_count();
  input.extra_column_count = input.extra_row_count > 0 ? get_extra_column_count() : 0;
  // Clamped because the loop below writes one identifier per value into a fixed array of
  // kLevelTwoMaxBottomValues entries.
  input.bottom_count = std::clamp(get_bottom_value_count(), 0, kLevelTwoMaxBottomValues);
  for (int i = 0; i < input.bottom_count; ++i) input.bottom_ids[static_cast<std::size_t>(i)] = get_bottom_value_id(i);
  input.bottom_values_joined = bottom_values_joined();
  input.gyro_fitted = gyro_fitted();
  input.has_info_text = !info_text_.empty();
  input.location_label_width = location_label_width_;
  return input;
}

// Finds the width the location column needs so that its longest label line still fits at the
// smallest font size. Returns 0 when there is no diagnostic data or nothing to display. The
// drawing state it changes is restored before it returns.
double ConfigDiagnosticLevelTwoScreen::location_label_width(cairo_t* cr) const {
  if (diag_ == nullptr || displayable_count_ <= 0) return 0.0;
  cairo_save(cr);
  // The extents depend on face and size, so both must be set before measuring. The size is the
  // minimum to which _draw_value_box may shrink a label by default.
  cairo_set_font_face(cr, text_font_face(cr));
  set_mapped_font_size(cr, value_min_font_size());
  double widest = 0.0;
  const auto measure = [&](const std::string& label) {
    for (const std::string& line : split_lines(label)) {
      cairo_text_extents_t extents;
      cairo_text_extents(cr, line.c_str(), &extents);
      widest = std::max(widest, extents.x_advance);
    }
  };
  const int last = displayable_count_ - 1;
  // Page borders may fall at different locations, so each possible combined label is measured: 0
  // to d for the line above the page and d to last for the line below. This keeps the column width
  // the same from page to page.
  for (int d = 0; d <= last; ++d) {
    const int location = _location_of(d);
    measure(location >= 0 ? diag_->location_labels[static_cast<std::size_t>(location)] : "?");
    measure(combined_label(0, d));
    measure(combined_label(d, last));
  }
  cairo_restore(cr);
  // The framed box's inset: 2 pixels and 2 % of the width on each side.
  return widest == 0.0 ? 0.0 : (widest + 2 * kLabelInsetPixels) / (1.0 - 2 * kLabelInsetShare);
}

// Refreshes the notice before the layout, since the layout depends on whether there is a text. A
// screen with a fixed info text keeps it, and without diagnostic data the notice is empty. Without
// gui_data_ the blink phase counts as on.
void ConfigDiagnosticLevelTwoScreen::calculate_areas() {
  if (drawing_traced()) debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen calculate_areas\n", get_current_time_us());
  if (!has_fixed_info_text()) {
    info_text_ = diag_ != nullptr
                     ? diagnostic_update_notice(live_ != nullptr ? &live_->system_info : nullptr, *diag_,
                                                kConfigContent.w, !gui_data_ || gui_data_->blink_phase() != 0)
                     : std::string();
  }
  layout_ = compute_level_two_layout(layout_input());
  // Label indices start again at 0 with each drawing. The connector code relies on this: label 0
  // is joined to the title box and later ones to the label before them.
  label_count_ = 0;
}

// Draws everything below the setting buttons. States come first, then the label width, then the
// layout, and only then the painting, as each step uses the results of the one before. The page is
// filled from the top: a combined line for the locations before it, the locations themselves, and
// a combined line for the rest.
void ConfigDiagnosticLevelTwoScreen::_draw_level_two_drawing(cairo_t* cr) {
  update_states();
  if (get_extra_row_count() > 0) update_extra_states();
  // Must precede calculate_areas, which passes this width on through layout_input.
  location_label_width_ = location_label_width(cr);
  calculate_areas();
  if (!info_text_.empty()) {
    const TextArg text(info_text_.c_str());
    const TextArg no_suffix;
    draw_text_box(cr, &layout_.info_text_rect, 0, &text, &no_suffix, 0, kButtonFontSize, kButtonMinFontSize, 0,
                  kLevelTwoBackground, kLevelTwoWhite);
  }
  _draw_title_buttons(cr);
  _draw_control_buttons(cr);
  if (layout_.extra_rows > 0) _draw_extra_table(cr);

  std::string title = get_location_column_title();
  // Without a title from the screen, the system type decides: types below 8 and row-only screens
  // get "Row", 8 to 16 get "Row" over "Loc", and 17 upwards get "Loc".
  if (title.empty()) {
    const int type = get_system_type();
    title = rows_only() || type < 8 ? level_two_text("Row")
            : type <= 16            ? level_two_text("Row\nLoc")
                                    : level_two_text("Loc");
  }
  draw_cell(cr, title, layout_.location_header_rect, DiagState::READY);
  for (int k = 0; k < layout_.columns; ++k) {
    std::string header;
    if (get_column_header(k, header)) {
      draw_cell(cr, header, layout_.header_rects[static_cast<std::size_t>(k)],
                column_states_[static_cast<std::size_t>(k)]);
    }
  }

  // Two lines of a page are set aside for the combined lines. If the list has shrunk so that the
  // page starts at or beyond its last entry, the start moves back to a multiple of step. With 12
  // page lines, 25 entries and a start of 30, step is 10 and the new start is 24 / 10 * 10 = 20.
  const int step = layout_.page_lines - 2;
  if (first_shown_ > 0 && displayable_count_ - 1 <= first_shown_ && step > 0) {
    first_shown_ = ((displayable_count_ - 1) / step) * step;
  }
  int line = 0;
  if (first_shown_ > 0) {
    _draw_combined_planter_locations(cr, line, 0, std::min(first_shown_, displayable_count_) - 1);
    ++line;
  }
  // These tables tell which location, sub-line and columns are shown on a line. They are cleared
  // on each drawing and filled by _draw_planter_location; a combined line leaves its entries at -1
  // and 0.
  line_location_.fill(-1);
  line_sub_line_.fill(-1);
  line_columns_.fill(0);
  int shown = 0;
  while (line < layout_.lines && first_shown_ + shown < displayable_count_) {
    // A location with no used sub-line still takes one line for its label.
    const int needed = std::max(1, _sub_line_count_of(first_shown_ + shown));
    const bool more_remain = displayable_count_ - (first_shown_ + shown) > 1;
    if (layout_.lines - line < needed + (more_remain ? 1 : 0)) break;
    line += _draw_planter_location(cr, shown, line);
    ++shown;
  }
  shown_count_ = shown;
  if (first_shown_ + shown_count_ < displayable_count_ && line < layout_.lines) {
    _draw_combined_planter_locations(cr, line, first_shown_ + shown_count_, displayable_count_ - 1);
  }
  if (get_bottom_value_count() > 0) _draw_bottom_values(cr);
}

// Draws up to two title boxes, DISPLAY and then the screen's own system. An entry of title_ids_
// stays -1 when its box is not drawn, so title_count_ may be smaller than the number of positions.
void ConfigDiagnosticLevelTwoScreen::_draw_title_buttons(cairo_t* cr) {
  title_count_ = 0;
  title_ids_.fill(-1);
  const int types[2] = {diag_type_index(DiagSystemType::DISPLAY), get_system_type()};
  for (int index = 0; index < 2; ++index) {
    std::string text;
    if (diag_ != nullptr) {
      GString* label = g_string_new("");
      // A product's name and type on a line each: one line would not fit.
      get_system_label(label, types[index], *diag_, true);
      // Copied into the std::string before the GString and its buffer are freed.
      text = label->str;
      g_string_free(label, TRUE);
    }
    _draw_system_button_(cr, index, types[index], text);
  }
}

// Without diagnostic data, with a type out of range or with the state NONE, it returns before the
// box is entered in title_ids_. The position then stays empty, as the next box does not move up.
void ConfigDiagnosticLevelTwoScreen::_draw_system_button_(cairo_t* cr, int index, int system_type,
                                                          const std::string& text) {
  if (diag_ == nullptr || system_type < 0 || system_type >= kDiagSystemTypes) return;
  const DiagState state = diag_->system_states[static_cast<std::size_t>(system_type)];
  if (state == DiagState::NONE) return;
  const Rect& rect = layout_.title_rects[static_cast<std::size_t>(index)];
  trace_rect("_draw_system_button_", rect);
  title_ids_[static_cast<std::size_t>(index)] = system_type;
  ++title_count_;
  _draw_value_box(cr, text, rect, state, nullptr, nullptr, true, false);
  // The line is drawn by the right-hand box, once it is certain that the left one was drawn too.
  if (index == 0 || title_ids_[static_cast<std::size_t>(index - 1)] < 0) return;
  const Rect& previous = layout_.title_rects[static_cast<std::size_t>(index - 1)];
  _draw_value_box_connector(cr, previous, rect);
}

// Draws the mode button, the filter button and a third one for either the control window or the
// system log. The first two texts name what a press would change to, not the present setting: in
// diagram mode the mode button reads "table".
void ConfigDiagnosticLevelTwoScreen::_draw_control_buttons(cairo_t* cr) {
  const std::string mode_text = level_two_text("display as\n") +
                                (mode_ == kLevelTwoDiagramMode ? level_two_text("table") : level_two_text("diagram"));
  _draw_control_button_(cr, 0, false, 0, mode_text);

  std::string filter_text;
  const bool locations = get_system_type() > 7;
  if (errors_only_ != 0) {
    filter_text = locations ? level_two_text(" show all \n  locations  ") : level_two_text(" show all \n  rows  ");
  } else {
    filter_text = locations ? level_two_text("show error\nlocations only") : level_two_text("show error\nrows only");
  }
  // The filter button also stays enabled while the filter is on, even if mixed_ is 0; otherwise
  // the user could not get back to the full list.
  show_all_enabled_ = mixed_ != 0 || errors_only_ != 0 ? 1 : 0;
  _draw_control_button_(cr, 1, show_all_enabled_ == 0, 0, filter_text);

  // This return comes before the window is looked up, so it leaves out the control button as well
  // as the log button.
  if (hide_log_button()) return;
  int window = 0;
  int param1 = 0;
  int param2 = 0;
  // A screen that names no window, or a number outside the valid range, gets the log button
  // instead. Only that button passes on log_marker_, which turns its text yellow.
  if (get_control_window(window, param1, param2) && valid_screen_window(window)) {
    GString* name = g_string_new("");
    const veltrin::config::PlanterConfig* config = gui_data_ ? &gui_data_->config().config.config() : nullptr;
    // The full type name needs the configuration; without it the fixed long name of the type is
    // used.
    if (config != nullptr) {
      SystemNameForm form;
      form.line_break = true;  // a product's name and type on a line each
      get_system_type_name(name, get_system_type(), form,
                           SystemNameInputs{*config, live_ != nullptr ? &live_->system_info : nullptr});
    } else {
      g_string_assign(name, diag_system_type_long_name(get_system_type()));
    }
    const std::string text = std::string(name->str) + level_two_text("\nControl");
    g_string_free(name, TRUE);
    _draw_control_button_(cr, 2, false, 0, text);
  } else {
    _draw_control_button_(cr, 2, false, log_marker_, level_two_text("System Log"));
  }
}

void ConfigDiagnosticLevelTwoScreen::_draw_control_button_(cairo_t* cr, int index, bool disabled, int marker,
                                                           const std::string& text) {
  const Rect& rect = layout_.control_rects[static_cast<std::size_t>(index)];
  trace_rect("_draw_control_button_", rect);
  cairo_save(cr);
  level_two_set_colour(cr, kLevelTwoBlack);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_fill(cr);
  level_two_set_colour(cr, kLevelTwoWhite);
  cairo_set_line_width(cr, kLevelTwoConnectorWidth);
  // The path runs down the left edge and along the bottom, so the top and right edges get no line.
  cairo_move_to(cr, rect.x + 1, rect.y);
  cairo_line_to(cr, rect.x + 1, rect.y + rect.h - 1);
  cairo_line_to(cr, rect.x + rect.w, rect.y + rect.h - 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  const Rect inner = level_two_inset(rect, 2);
  const TextArg label(text.c_str());
  // Disabled takes precedence over the marker: a disabled button is dimmed even when marker is
  // set.
  const RgbColor colour = disabled ? kLevelTwoDimmed : marker != 0 ? kLevelTwoYellow : kLevelTwoWhite;
  draw_label_plain(cr, &inner, 0, &label, kButtonFontSize, kButtonMinFontSize, kLevelTwoBlack, colour);
}

// Draws the headers, then each row from left to right, and finally the line that parts this table
// from the main one. It takes its column states from extra_column_states_, which must have been
// updated before.
void ConfigDiagnosticLevelTwoScreen::_draw_extra_table(cairo_t* cr) {
  for (int k = 0; k < layout_.extra_columns; ++k) {
    std::string header;
    if (get_extra_column_header(k, header)) {
      draw_cell(cr, header, layout_.extra_header_rects[static_cast<std::size_t>(k)],
                extra_column_states_[static_cast<std::size_t>(k)]);
    }
  }
  const bool table = mode_ == kLevelTwoTableMode;
  for (int row = 0; row < layout_.extra_rows; ++row) {
    const Rect& header_rect = layout_.extra_row_rects[static_cast<std::size_t>(row)];
    std::string header;
    get_extra_row_header(row, header);
    draw_cell(cr, header, header_rect, get_extra_row_state(row));
    // Points to the last box drawn in this row. A cell without a value does not move it, so in
    // diagram mode the next connector runs past the gap.
    const Rect* previous = &header_rect;
    for (int k = 0; k < layout_.extra_columns; ++k) {
      const Rect& cell = layout_.extra_cell_rects[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)];
      std::string text;
      DiagState state = DiagState::READY;
      if (get_extra_value_text(row, k, text, state)) {
        if (!table) _draw_value_box_connector(cr, *previous, cell);
        draw_cell(cr, text, cell, state);
        previous = &cell;
      } else if (opt::diag_forced_systems != 0) {
        draw_cell(cr, kNoValueText, cell, DiagState::UNEXPECTED);
      } else if (table) {
        // An empty table cell gets only an outline, in the colour of its row's state. Diagram mode
        // leaves the place blank.
        _draw_value_box(cr, "", cell, get_extra_row_state(row), nullptr, nullptr, false, true);
      }
    }
  }
  const Rect& extra = layout_.extra_area;
  const Rect& main = layout_.main_area;
  // Halfway between the bottom of the extra table and the top of the main one: 120 and 130 give
  // 125.
  const double y = (extra.y + extra.h + main.y) / 2.0;
  cairo_save(cr);
  level_two_set_colour(cr, kLevelTwoWhite);
  cairo_set_line_width(cr, kLevelTwoConnectorWidth);
  cairo_move_to(cr, std::min(extra.x, main.x), y);
  cairo_line_to(cr, std::max(extra.x + extra.w, main.x + main.w), y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Counts the sub-lines in which at least one column has a value; the page loop uses this to see
// whether a location fits. _draw_planter_location picks its sub-lines by the same tests, and the
// two must be changed together, or locations would take more or fewer lines than were reserved.
int ConfigDiagnosticLevelTwoScreen::_sub_line_count_of(int displayable) {
  const int type = get_system_type();
  const DiagState state = _location_state(displayable);
  const bool busy = state == DiagState::UPDATING || state == DiagState::DETECTING;
  // A location being updated or detected shows no separate sub-lines, except on the SYSTEMS and
  // SEED_DATA screens.
  if (busy && type != diag_type_index(DiagSystemType::SYSTEMS) && type != diag_type_index(DiagSystemType::SEED_DATA)) {
    return 0;
  }
  const int sub_lines = std::clamp(get_sub_line_count(), 1, kLevelTwoMaxLines);
  int used = 0;
  for (int j = 0; j < sub_lines; ++j) {
    for (int k = 0; k < layout_.columns; ++k) {
      // Null pointers for text and state ask only whether there is a value. Columns with fewer
      // sub-lines are not asked about sub-lines they do not have.
      if (j < get_column_sub_lines(k) && get_value_text(displayable, j, k, nullptr, nullptr)) {
        ++used;
        break;
      }
    }
  }
  return used;
}

// Stores the rectangle for the connectors and returns its index, or -1 when the table is full, in
// which case the callers draw no connector. The displayable is -1 for a combined line, which
// stands for several locations.
int ConfigDiagnosticLevelTwoScreen::record_label(const Rect& rect, int displayable) {
  if (label_count_ >= kLevelTwoMaxLines) return -1;
  label_rects_[static_cast<std::size_t>(label_count_)] = rect;
  label_displayables_[static_cast<std::size_t>(label_count_)] = displayable;
  return label_count_++;
}

// Shorthand for a filled box without colour overrides: a rounded frame in diagram mode, a plain
// rectangle in table mode.
void ConfigDiagnosticLevelTwoScreen::draw_cell(cairo_t* cr, const std::string& text, const Rect& rect,
                                               DiagState state) {
  _draw_value_box(cr, text, rect, state, nullptr, nullptr, mode_ == kLevelTwoDiagramMode, false);
}

// Draws one location, its label and its values, from first_line on. The offset counts from
// first_shown_. Returns the number of lines taken, at least 1, by which the caller moves on.
int ConfigDiagnosticLevelTwoScreen::_draw_planter_location(cairo_t* cr, int offset, int first_line) {
  const int d = first_shown_ + offset;
  const bool table = mode_ == kLevelTwoTableMode;
  const int type = get_system_type();
  const DiagState label_state = _location_state(d);
  const bool busy = label_state == DiagState::UPDATING || label_state == DiagState::DETECTING;
  const bool no_sub_lines =
      busy && type != diag_type_index(DiagSystemType::SYSTEMS) && type != diag_type_index(DiagSystemType::SEED_DATA);

  // The used sub-lines, one line each from first_line on.
  std::vector<int> used;
  const int sub_lines = std::clamp(get_sub_line_count(), 1, kLevelTwoMaxLines);
  for (int j = 0; j < sub_lines && !no_sub_lines && first_line + static_cast<int>(used.size()) < layout_.lines; ++j) {
    for (int k = 0; k < layout_.columns; ++k) {
      if (j < get_column_sub_lines(k) && get_value_text(d, j, k, nullptr, nullptr)) {
        used.push_back(j);
        break;
      }
    }
  }
  const int lines_used = std::max(1, static_cast<int>(used.size()));
  const int last_line = first_line + lines_used - 1;
  const auto line_rect = [&](int line) -> const Rect& { return layout_.line_rects[static_cast<std::size_t>(line)]; };

  // In a table the label reaches over all lines of the location; in a diagram it keeps the height
  // of one line and sits in the middle of them.
  const Rect label_rect = across_lines(line_rect(first_line), line_rect(last_line), table);
  trace_rect("_draw_planter_location", label_rect);
  // The label must be recorded first, since the connector looks up its rectangle, and the one
  // before it, by index.
  const int label_index = record_label(label_rect, d);
  if (!table && label_index >= 0) _draw_connector_from_system_to_location_label(cr, label_index, d, d);
  const int location = _location_of(d);
  const std::string name = location >= 0 ? diag_->location_labels[static_cast<std::size_t>(location)] : "?";
  draw_cell(cr, name, label_rect, label_state);

  // Columns outermost, so that each box knows the boxes to its left.
  std::vector<Rect> previous_boxes{label_rect};
  bool previous_is_label = true;
  for (int k = 0; k < layout_.columns; ++k) {
    const int column_sub_lines = get_column_sub_lines(k);
    const bool spans = column_sub_lines < static_cast<int>(used.size());
    std::vector<Rect> boxes;
    const int entries = used.empty() ? 1 : spans ? 1 : static_cast<int>(used.size());
    for (int u = 0; u < entries; ++u) {
      const int sub_line = used.empty() ? 0 : spans ? 0 : used[static_cast<std::size_t>(u)];
      const int line = first_line + u;
      const Rect& cell = layout_.cell_rects[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)];
      const Rect box =
          spans ? across_lines(
                      cell, layout_.cell_rects[static_cast<std::size_t>(last_line)][static_cast<std::size_t>(k)], table)
                : cell;
      std::string text;
      DiagState state = DiagState::READY;
      const bool has_value = sub_line < column_sub_lines && get_value_text(d, sub_line, k, &text, &state);
      if (!has_value) {
        if (opt::diag_forced_systems != 0) {
          draw_cell(cr, kNoValueText, box, DiagState::UNEXPECTED);
        } else if (table) {
          _draw_value_box(cr, "", box, label_state, nullptr, nullptr, false, true);
        }
        // No box is added, so the next column's connectors do not start from this empty place.
        continue;
      }
      // A disabled location overrides the states of its values, so the whole line looks disabled.
      if (label_state == DiagState::DISABLED) state = DiagState::DISABLED;
      line_location_[static_cast<std::size_t>(line)] = d;
      line_sub_line_[static_cast<std::size_t>(line)] = sub_line;
      // One bit per column: values in columns 0 and 2 give 1 + 4 = 5. A spanning box is entered
      // only on the first line of the location.
      line_columns_[static_cast<std::size_t>(line)] |= 1 << k;
      RgbColor fill{};
      RgbColor text_colour{};
      const bool overridden = get_value_colors(d, sub_line, k, &fill, &text_colour);
      if (!table) {
        // When several boxes stand to the left of one spanning box, each of them is joined to it.
        // Otherwise a box is joined to the one at the same position, or to the last if there are
        // fewer: position 2 with two boxes on the left uses index 1. From the label, all lines
        // start at its single box.
        if (!previous_is_label && spans && previous_boxes.size() > 1) {
          for (const Rect& from : previous_boxes) _draw_value_box_connector(cr, from, box);
        } else {
          const std::size_t from = std::min(static_cast<std::size_t>(u), previous_boxes.size() - 1);
          _draw_value_box_connector(cr, previous_boxes[previous_is_label ? 0 : from], box);
        }
      }
      _draw_value_box(cr, text, box, state, overridden ? &fill : nullptr, overridden ? &text_colour : nullptr, !table,
                      false);
      boxes.push_back(box);
    }
    // A column without any box leaves previous_boxes alone, so connectors reach across it to the
    // last column that had one.
    if (!boxes.empty()) {
      previous_boxes = boxes;
      previous_is_label = false;
    }
  }
  return lines_used;
}

// False for a negative location and without diagnostic data, so callers may pass the result of
// _location_of unchecked.
bool ConfigDiagnosticLevelTwoScreen::location_is_row(int location) const {
  return location >= 0 && diag_ != nullptr && _is_valid_row(diag_->location_rows[static_cast<std::size_t>(location)]);
}

// Names the range first to last, both included, in as few lines as possible. It reads diag_
// without a check, so callers must make sure it is set. A negative location is shown as "?".
std::string ConfigDiagnosticLevelTwoScreen::combined_label(int first, int last) const {
  const auto name_of = [&](int location) {
    return location >= 0 ? diag_->location_labels[static_cast<std::size_t>(location)] : std::string("?");
  };
  const int a = _location_of(first);
  const int b = _location_of(last);
  std::string text;
  // Two neighbours show both names on two lines, before the rule for rows.
  if (last == first + 1) {
    text = name_of(a) + "\n" + name_of(b);
  } else if (location_is_row(a) && location_is_row(b)) {
    text = name_of(a) + "-" + name_of(b);
  } else if (location_is_row(a) || !location_is_row(b)) {
    // Here the last location is not a row. If the one before it is, both go on the second line:
    // with names A, P and B the text is "A", then "P-B". Otherwise it is "A -", then "B".
    const int before_b = _location_of(last - 1);
    text = location_is_row(before_b) ? name_of(a) + "\n" + name_of(before_b) + "-" + name_of(b)
                                     : name_of(a) + " -\n" + name_of(b);
  } else {
    // Here only the last location is a row. If the second one is a row too, the rows form a range
    // of their own: "A", then "N-B", where N is the second name. Otherwise it is "A", then "- B".
    const int after_a = _location_of(first + 1);
    text = location_is_row(after_a) ? name_of(a) + "\n" + name_of(after_a) + "-" + name_of(b)
                                    : name_of(a) + "\n- " + name_of(b);
  }
  // Labels may contain line breaks themselves. Two neighbours of two lines each make four, which
  // are folded to two: "a\nb" and "c\nd" become "a b" over "c d".
  const std::vector<std::string> lines = split_lines(text);
  if (lines.size() == 4) text = lines[0] + " " + lines[1] + "\n" + lines[2] + " " + lines[3];
  return text;
}

// Draws one line that stands for the locations first to last, both included. An empty range, a
// line outside the page or missing diagnostic data draws nothing.
void ConfigDiagnosticLevelTwoScreen::_draw_combined_planter_locations(cairo_t* cr, int line, int first, int last) {
  if (drawing_traced()) {
    debug_printf(DLOG_TS "ConfigDiagnosticLevelTwoScreen _draw_combined_planter_locations line=%d first=%d last=%d\n",
                 get_current_time_us(), line, first, last);
  }
  if (first > last || line < 0 || line >= layout_.lines || diag_ == nullptr) return;
  const bool table = mode_ == kLevelTwoTableMode;
  CombinedState label_state;
  for (int d = first; d <= last; ++d) label_state.add(_location_state(d));
  const Rect& label_rect = layout_.line_rects[static_cast<std::size_t>(line)];
  const int label_index = record_label(label_rect, -1);
  if (!table && label_index >= 0) _draw_connector_from_system_to_location_label(cr, label_index, first, last);
  draw_cell(cr, combined_label(first, last), label_rect, label_state.result());

  const Rect* previous = &label_rect;
  for (int k = 0; k < layout_.columns; ++k) {
    const Rect& cell = layout_.cell_rects[static_cast<std::size_t>(line)][static_cast<std::size_t>(k)];
    CombinedState column_state;
    bool any_value = false;
    for (int d = first; d <= last; ++d) {
      DiagState state = DiagState::READY;
      if (get_value_text(d, 0, k, nullptr, &state)) {
        column_state.add(state);
        any_value = true;
      }
    }
    if (!any_value) {
      if (opt::diag_forced_systems != 0) {
        draw_cell(cr, kNoValueText, cell, DiagState::UNEXPECTED);
      } else if (table) {
        _draw_value_box(cr, "", cell, label_state.result(), nullptr, nullptr, false, true);
      }
      continue;
    }
    std::string text;
    if (!get_combined_value_text(first, last, k, text)) text = kNoCombinedValueText;
    if (!table) _draw_value_box_connector(cr, *previous, cell);
    draw_cell(cr, text, cell, column_state.result());
    previous = &cell;
  }
}

// i counts the values and j the boxes. A spacer uses up a box without drawing it; a value that is
// not shown uses none. For a value, a spacer, a hidden value and another value, the last one lands
// in box 2, and bottom_box_indices_ begins 0, -1, 3.
void ConfigDiagnosticLevelTwoScreen::_draw_bottom_values(cairo_t* cr) {
  bottom_box_indices_.fill(-1);
  const int count = get_bottom_value_count();
  const bool joined = bottom_values_joined();
  int j = 0;
  for (int i = 0; i < count && i < kLevelTwoMaxBottomValues && j < layout_.bottom_box_count; ++i) {
    const int identifier = get_bottom_value_id(i);
    if (identifier == kBottomSpacer) {
      ++j;
      continue;
    }
    std::string text;
    DiagState state = DiagState::READY;
    // Identifiers below kBottomFirstScreenValue go to the common bottom_value_text, the others to
    // get_bottom_value_text.
    const bool shown = identifier < kBottomFirstScreenValue ? bottom_value_text(identifier, text, state)
                                                            : get_bottom_value_text(identifier, text, state);
    if (!shown) continue;
    const Rect& rect = layout_.bottom_rects[static_cast<std::size_t>(j)];
    if (drawing_traced()) {
      debug_printf(DLOG_TS
                   "ConfigDiagnosticLevelTwoScreen _draw_bottom_values index=%d identifier=%d area=x=%d y=%d "
                   "width=%d height=%d\n",
                   get_current_time_us(), i, identifier, rect.x, rect.y, rect.w, rect.h);
    }
    bottom_box_indices_[static_cast<std::size_t>(j)] = i;
    _draw_value_box(cr, text, rect, state, nullptr, nullptr, !joined, false, kBottomValueMinFontSize);
    ++j;
  }
}

// Decides whether labels are linked one after another instead of hanging on one trunk. The SRM
// screen is linked, and so is the SYSTEMS screen as long as SRM has a state other than NONE.
bool ConfigDiagnosticLevelTwoScreen::chained_screen() const {
  const int type = get_system_type();
  if (type == diag_type_index(DiagSystemType::SRM)) return true;
  return type == diag_type_index(DiagSystemType::SYSTEMS) && diag_ != nullptr &&
         diag_->system_state(DiagSystemType::SRM) != DiagState::NONE;
}

// Joins a label to what precedes it by way of a vertical trunk halfway between the left border and
// the main table. first and last are the locations the label stands for and matter only for the
// alert. Colour and width are chosen after the path is built, as cairo applies them when stroking.
void ConfigDiagnosticLevelTwoScreen::_draw_connector_from_system_to_location_label(cairo_t* cr, int label_index,
                                                                                   int first, int last) {
  if (label_index < 0 || label_index >= label_count_) return;
  const bool chained = chained_screen();
  const Rect& main = layout_.main_area;
  const double trunk = (main.x + 1) / 2;
  const Rect& label = label_rects_[static_cast<std::size_t>(label_index)];
  cairo_save(cr);
  if (label_index == 0) {
    const Rect& own = layout_.title_rects[1];
    // The line from the title box turns halfway to the topmost table, which is the extra one if
    // there is one.
    const double top = layout_.extra_rows > 0 ? layout_.extra_area.y : main.y;
    const double start_x = own.x + own.w / 2;
    const double bottom = own.y + own.h;
    const double turn = (bottom + top) / 2;
    cairo_move_to(cr, start_x, bottom);
    cairo_line_to(cr, start_x, turn);
    cairo_line_to(cr, trunk, turn);
  } else {
    const Rect& above = label_rects_[static_cast<std::size_t>(label_index - 1)];
    // On a chained screen a line leaves a label at 4/6 of its height and enters at 2/6, so the two
    // stay apart; otherwise both lie at the middle. Adding 3 rounds the division by 6: a height of
    // 60 gives offsets of 40, 20 and 30.
    const int m = chained ? 4 : 3;
    const double y = above.y + (m * above.h + 3) / 6;
    cairo_move_to(cr, above.x, y);
    cairo_line_to(cr, trunk, y);
  }
  const int n = chained ? 2 : 3;
  const double y = label.y + (n * label.h + 3) / 6;
  cairo_line_to(cr, trunk, y);
  cairo_line_to(cr, main.x, y);

  // The alert: on a chained screen while the alert phase is on, the label
  // of the first marked module's location (or every label when all the
  // modules are lost) is reached by a wide red line.
  bool alert = false;
  if (chained && diag_ != nullptr && gui_data_ && gui_data_->blink_phase() != 0) {
    alert = diag_->all_srms_lost != 0;
    // A combined line is searched over its whole range, so the alert also shows when the marked
    // location is not on the present page.
    for (int d = first; d <= last && !alert; ++d) {
      alert = diag_->first_marked_location >= 0 && _location_of(d) == diag_->first_marked_location;
    }
  }
  level_two_set_colour(cr, alert ? kLevelTwoRed : kLevelTwoWhite);
  cairo_set_line_width(cr, alert ? kAlertConnectorWidth : kLevelTwoConnectorWidth);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Runs from the middle of the right edge to the middle of the left edge of the next box. Boxes at
// different heights get a step halfway between them: from x 100 to x 120 the vertical part is at
// 110.
void ConfigDiagnosticLevelTwoScreen::_draw_value_box_connector(cairo_t* cr, const Rect& from, const Rect& to) {
  const double from_x = from.x + from.w;
  const double from_y = from.y + from.h / 2.0;
  const double to_x = to.x;
  const double to_y = to.y + to.h / 2.0;
  cairo_save(cr);
  level_two_set_colour(cr, kLevelTwoWhite);
  cairo_set_line_width(cr, kLevelTwoConnectorWidth);
  cairo_move_to(cr, from_x, from_y);
  if (from_y != to_y) {
    const double turn = (from_x + to_x) / 2;
    cairo_line_to(cr, turn, from_y);
    cairo_line_to(cr, turn, to_y);
  }
  cairo_line_to(cr, to_x, to_y);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Paints fill, border and text in that order; an empty rectangle draws nothing. With outline_only
// there is neither fill nor text. A min_font_size of 0 or less stands for value_min_font_size().
void ConfigDiagnosticLevelTwoScreen::_draw_value_box(cairo_t* cr, const std::string& text, const Rect& rect,
                                                     DiagState state, const RgbColor* fill_override,
                                                     const RgbColor* text_override, bool framed, bool outline_only,
                                                     int min_font_size) {
  if (rect.empty()) return;
  DiagStateColors colours = get_diag_state_colors(state);
  // An unframed disabled box gets a white border and ignores both overrides. They are also ignored
  // when the state's border has the background colour.
  if (state == DiagState::DISABLED && !framed && !outline_only) {
    colours.border = kLevelTwoWhite;
  } else if (!(colours.border == kLevelTwoBackground)) {
    // The override replaces the fill only where the state's fill is pure green; with any other
    // fill it colours the border, and the state's own fill remains visible.
    if (fill_override != nullptr) (colours.fill == kLevelTwoPureGreen ? colours.fill : colours.border) = *fill_override;
    if (text_override != nullptr) colours.text = *text_override;
  }
  cairo_save(cr);
  if (framed) {
    rounded_button_outline(cr, rect);
  } else {
    // Half a pixel inwards puts the one-pixel line on whole pixels: x 10 and width 100 give lines
    // at 10.5 and 109.5, which colour pixels 10 and 109.
    cairo_rectangle(cr, rect.x + 0.5, rect.y + 0.5, rect.w - 1, rect.h - 1);
  }
  if (!outline_only) {
    level_two_set_colour(cr, colours.fill);
    if (framed) {
      cairo_fill_preserve(cr);
    } else {
      cairo_save(cr);
      // The fill needs the full rectangle, not the inset border path. As cairo_save does not keep
      // the path, the border rectangle has to be added again after the fill.
      cairo_new_path(cr);
      cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
      cairo_fill(cr);
      cairo_restore(cr);
      cairo_rectangle(cr, rect.x + 0.5, rect.y + 0.5, rect.w - 1, rect.h - 1);
    }
  }
  level_two_set_colour(cr, colours.border);
  cairo_set_line_width(cr, framed ? 2 : 1);
  cairo_stroke(cr);
  cairo_restore(cr);
  if (outline_only || text.empty()) return;
  // The inset equals the line width, which keeps the text and its background off the border.
  const Rect inner = level_two_inset(rect, framed ? 2 : 1);
  const TextArg label(text.c_str());
  draw_label_plain(cr, &inner, 1, &label, kValueFontSize, min_font_size > 0 ? min_font_size : value_min_font_size(),
                   colours.fill, colours.text);
}

// Used both for measuring the location column and for drawing the values, so a change affects the
// layout as well as the text.
int ConfigDiagnosticLevelTwoScreen::value_min_font_size() const { return kValueMinFontSize; }

}  // namespace Gui
